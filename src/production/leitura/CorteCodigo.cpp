/*
 * Turns a read code into a box number by looking up the code layout registered for the code's
 * length. LocalizaParametros returns the position and width of the first matching field of the
 * first layout for that length. cortarNumeroCaixa uses it for the NUMERO_CAIXA field and, when the
 * company's label setting prints the company, widens the cut by the CODIGO_FABRICA width.
 */
#include "production/leitura/CorteCodigo.h"

#include "module/db/Database.h"
#include "module/db/Valores.h"

namespace entrada {

namespace {

// An empty name asks for every field of the layout; the first counts.
const char *const kSqlCampo = R"(SELECT I.POSICAO, I.QTD_DIGITOS
  FROM KEVRA_PCP.PARAMETRO_CODIGO_BARRAS P
  JOIN KEVRA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I ON I.ID_PARAMETRO_CODIGO_BARRAS = P.ID_PARAMETRO_CODIGO_BARRAS
 WHERE P.CAMPO_CHAVE = CAST(:CAMPO_CHAVE AS INTEGER)
   AND (CAST(:COLUNA AS VARCHAR) = '' OR UPPER(TRIM(I.COLUNA_RELACIONADA)) = CAST(:COLUNA AS VARCHAR))
 ORDER BY P.ID_PARAMETRO_CODIGO_BARRAS, I.POSICAO
 LIMIT 1)";

// A company with no row here is treated as not printing the factory code.
const char *const kSqlImprimeEmpresa = R"(SELECT IMPRIME_EMPRESA FROM KEVRA_PCP.PARAMETRO_NUMERO_ETIQUETA
 WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT))";

} // namespace

// The column name is trimmed and upper-cased to match UPPER(TRIM(...)) on the layout side.
CampoCodigo LocalizaParametros(Database &db, const QString &colunaRelacionada, int campoChave)
{
    const Resultado r = db.exec(QString::fromUtf8(kSqlCampo),
                                {{QStringLiteral("CAMPO_CHAVE"), campoChave},
                                 {QStringLiteral("COLUNA"), colunaRelacionada.trimmed().toUpper()}});
    if (r.isEmpty())
        return {};
    return {int(comoInteiro(r.value(0, 0))), int(comoInteiro(r.value(0, 1)))};
}

NumeroCaixa cortarNumeroCaixa(Database &db, const QString &codigo, const QVariant &codigoEmpresa)
{
    const QString lido = codigo.trimmed();
    // A quartered-piece label is returned as read, with no layout look-up.
    if (lido.startsWith(u'R') && !lido.startsWith(u"RP"))
        return {lido, !lido.isEmpty()};

    // Layouts are keyed by the code's length; nothing longer than a column
    // can hold is a label of ours.
    if (lido.isEmpty() || lido.size() > 40)
        return {};
    // The code's own length is the layout key.
    const CampoCodigo caixa = LocalizaParametros(db, QStringLiteral("NUMERO_CAIXA"), int(lido.size()));
    // A zero position or width means no layout for this length has a box-number field.
    if (caixa.qtdDigitos <= 0 || caixa.posicao <= 0)
        return {};
    int largura = caixa.qtdDigitos;
    const Resultado empresa = db.exec(QString::fromUtf8(kSqlImprimeEmpresa), {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
    if (!empresa.isEmpty() && comoInteiro(empresa.value(0, 0)) == 1)
        largura += LocalizaParametros(db, QStringLiteral("CODIGO_FABRICA"), int(lido.size())).qtdDigitos;
    // The position is 1-based, hence the minus one. For example, position 5, width 8 and factory
    // width 3 cut 11 characters starting at the fifth.
    const QString numero = lido.mid(caixa.posicao - 1, largura);
    // A code too short for the cut yields fewer characters than the width and is marked not valid.
    // For example, a 12-character code with a cut of position 5 and width 11 gives only 8
    // characters.
    return {numero, numero.size() == largura};
}

} // namespace entrada
