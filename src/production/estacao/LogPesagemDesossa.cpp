/*
 * Builds the text of a weighing refusal and appends it to the deboning weighing log.
 * linhaLogPesagem turns an id, number and weight into one line, prefixed when the weight is
 * invalid; GravaLog inserts a line in a transaction of its own, finding the order's newest
 * weighing inside the same statement.
 */
#include "production/estacao/LogPesagemDesossa.h"

#include "module/db/Database.h"
#include "module/db/Transaction.h"

#include <QRegularExpression>

namespace entrada {

namespace {

// The weighing named is the order's row with the highest NUMERO, ties going to the highest id;
// COALESCE stores 0 when the order has none. The one bound order id is cast to BIGINT both in the
// lookup and in the inserted column.
const char *const kSqlGravaLog = R"(INSERT INTO KEVRA_PEC.PESAGEM_DESOSSA_LOG
  (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO)
SELECT NEXTVAL('KEVRA_PEC.SQ_PESAGEM_DESOSSA_LOG'),
       COALESCE((SELECT PD.ID_PESAGEM_DESOSSA
                   FROM KEVRA_PEC.PESAGEM_DESOSSA PD
                  WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
                  ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC
                  LIMIT 1), 0),
       CAST(:DATA AS DATE), :USERNAME, :DESCRICAO, 1, CAST(:ID_ORDEM_PRODUCAO AS BIGINT))";

// The weight with the decimals it has, the module's decimal separator (".").
QString numeroSimples(double valor)
{
    // Three decimals, then trailing zeros and a dangling point removed: 12.5 gives "12.500" then
    // "12.5", 100 gives "100.000" then "100", 0 gives "0".
    return QString::number(valor, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

} // namespace

// Example: (7, 3, 12.5) gives " ID_PESAGEM: 7 NÚMERO: 3 PESO: 12.5 ".
QString linhaLogPesagem(qint64 idPesagem, qint64 numero, double peso, bool pesoInvalido)
{
    const QString linha = QStringLiteral(" ID_PESAGEM: ") + QString::number(idPesagem) + QStringLiteral(" NÚMERO: ")
        + QString::number(numero) + QStringLiteral(" PESO: ") + numeroSimples(peso) + QStringLiteral(" ");
    return pesoInvalido ? QStringLiteral("PESO INVÁLIDO -") + linha : linha;
}

void GravaLog(Database &db, const RegistroLogPesagem &registro)
{
    Transaction t(db);
    // The user name is trimmed and upper-cased, and DATA is cast to DATE, so only the day is
    // stored.
    t.exec(QString::fromUtf8(kSqlGravaLog), {{QStringLiteral("ID_ORDEM_PRODUCAO"), registro.idOrdemProducao},
                                             {QStringLiteral("DATA"), registro.data},
                                             {QStringLiteral("USERNAME"), registro.usuario.trimmed().toUpper()},
                                             {QStringLiteral("DESCRICAO"), registro.mensagem.left(250)}});
    t.commit();
}

} // namespace entrada
