/*
 * Parses carcass traceability labels and looks up the stock and weighing rows they name. The pure
 * helpers read the registry digits, recognise the label shape and move the side character between
 * its letter and digit spellings. The database helpers check for an existing weighing, find a
 * box's reception type, the live quartered box of a piece, the automatic-quartering product, the
 * running hanging-rail table, and the product of a quartered piece. The Transaction overload of
 * etiquetaRastreabilidadePesada takes a transaction-scoped advisory lock on the normalised label
 * before it checks, so the lock lasts until that transaction ends.
 */
#include "production/leitura/EtiquetaRastreabilidade.h"

#include "module/db/Database.h"
#include "module/db/Transaction.h"
#include "module/db/Valores.h"

namespace entrada {

namespace {

// Both spellings of the side: what older stations stored for a piece read
// alone was the label as printed.
const char *const kSqlEtiquetaPesada = R"(SELECT 1 FROM KEVRA_PEC.PESAGEM_DESOSSA PD
 WHERE PD.ETIQUETA_RASTREABILIDADE IN (CAST(:DIGITO AS VARCHAR), CAST(:LETRA AS VARCHAR))
 LIMIT 1)";

// PG_ADVISORY_XACT_LOCK is released only at commit or rollback, so a second caller blocks until
// the first one's transaction ends.
const char *const kSqlTravaEtiqueta =
    R"(SELECT PG_ADVISORY_XACT_LOCK(HASHTEXT('PESAGEM_DESOSSA.ETIQUETA:' || CAST(:ETIQUETA AS VARCHAR))))";

// The traceability origin's reception type wins; the reception item's is the fallback. Neither
// gives NULL, which the caller treats as "X".
const char *const kSqlTipoRecepcao = R"(SELECT COALESCE(
         (SELECT TRIM(R.TIPO_RECEPCAO)
            FROM KEVRA_PCP.RECEPCAO_ITEM_RASTREADO RIR
            JOIN KEVRA_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = RIR.ID_RECEPCAO_PRODUTO
           WHERE RIR.ID_RECEPCAO_ITEM_RASTREADO = LE.ID_RASTREIO_ORIGEM),
         (SELECT TRIM(R.TIPO_RECEPCAO)
            FROM KEVRA_VEN.ITEM_RECEPCAO_PRODUTO I
            JOIN KEVRA_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO
           WHERE I.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO))
  FROM KEVRA_PCP.LOTE_ENTRADA LE
 WHERE LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS BIGINT))";

} // namespace

// Also the recording's (inside its preparation statement).
const char *const kSqlCaixaVivaDaPeca = R"(SELECT V.NUMERO_CAIXA, V.ID_LOTE_ENTRADA FROM (
 (SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, 1 AS ORDEM
    FROM KEVRA_PCP.QUARTEIO Q
    JOIN KEVRA_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
    JOIN KEVRA_PCP.LOTE_ENTRADA LE ON LE.NUMERO_CAIXA = LQ.NUMERO_CAIXA
    JOIN KEVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO
   WHERE Q.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS BIGINT)
     AND Q.TIPO_PECA = CAST(:TIPO_PECA AS SMALLINT)
     AND Q.BANDA = CAST(:BANDA AS SMALLINT)
     AND Q.DATA_ESTORNO IS NULL
     AND LE.EXPEDIDO = 0 AND LE.CANCELADO = 0
     AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
   ORDER BY LE.ID_LOTE_ENTRADA LIMIT 1)
 UNION ALL
 (SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, 2
    FROM KEVRA_PCP.LOTE_ENTRADA LQ
    JOIN KEVRA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LQ.ID_LOTE_ENTRADA
    JOIN KEVRA_PCP.LOTE_ENTRADA LE ON LE.NUMERO_CAIXA = LQ.NUMERO_CAIXA
    JOIN KEVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO
   WHERE LQ.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS VARCHAR)
     AND Q.TIPO_PECA IS NULL
     AND Q.DATA_ESTORNO IS NULL
     AND LE.EXPEDIDO = 0 AND LE.CANCELADO = 0
     AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
   ORDER BY LE.ID_LOTE_ENTRADA LIMIT 1)) V
ORDER BY V.ORDEM LIMIT 1)";

namespace {

// The same rule as the recording's: quartering is automatic only where the
// company keeps slaughter stock by quartering ("X").
const char *const kSqlQuarteioAutomatico = R"(SELECT TRIM(P.CODIGO_PRODUTO), P.SEQUENCIAL_PRODUTO,
       CASE WHEN (SELECT C.GERAR_ESTOQUE_ABATE FROM KEVRA.CONFIG_KEVRA C LIMIT 1) = 'X'
            THEN PKG_REGRA_QUARTEIO_AUTOMATICO.PRODUTO_QUARTEIO_AUTOMATICO(P.SEQUENCIAL_PRODUTO)
            ELSE 0 END AS QUARTEIO_AUTOMATICO
  FROM KEVRA_VEN.PRODUTO P
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(CAST(:CODIGO_PRODUTO AS VARCHAR))
 ORDER BY P.SEQUENCIAL_PRODUTO LIMIT 1)";

// This picks a table of origin 'T' on the company's lines that has an open hours row (situation
// 'A', no end). The highest id wins when several are running.
const char *const kSqlOrdemTendal = R"(SELECT T.ID_TABELA_PCP
  FROM KEVRA_PCP.TABELA_PCP T
  JOIN KEVRA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
 WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
   AND T.ORIGEM = 'T'
   AND EXISTS (SELECT 1 FROM KEVRA_PCP.HISTORICO_HORAS_TABELA_PCP H
                WHERE H.ID_TABELA_PCP = T.ID_TABELA_PCP AND H.SITUACAO = 'A' AND H.DATA_FIM IS NULL)
 ORDER BY T.ID_TABELA_PCP DESC LIMIT 1)";

// The first branch is the live quartering of that registry, part and side, taking its oldest lot.
// The second is the newest live stock row numbered as the code itself that has no quartering row
// at all, reversed or not. ORDEM makes the first branch win.
const char *const kSqlBuscaProdutoQuarteio = R"((SELECT TRIM(P.CODIGO_PRODUTO), LE.ID_LOTE_ENTRADA, 1 AS ORDEM
   FROM KEVRA_PCP.QUARTEIO Q
   JOIN KEVRA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
   JOIN KEVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO
   JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  WHERE Q.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS BIGINT)
    AND Q.TIPO_PECA = CAST(:TIPO_PECA AS SMALLINT)
    AND Q.BANDA = CAST(:BANDA AS SMALLINT)
    AND Q.DATA_ESTORNO IS NULL
    AND LE.EXPEDIDO = 0 AND LE.CANCELADO = 0
    AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
  ORDER BY LE.ID_LOTE_ENTRADA LIMIT 1)
UNION ALL
(SELECT TRIM(P.CODIGO_PRODUTO), LE.ID_LOTE_ENTRADA, 2
   FROM KEVRA_PCP.LOTE_ENTRADA LE
   JOIN KEVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO
   JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  WHERE LE.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS VARCHAR)
    AND LE.EXPEDIDO = 0 AND LE.CANCELADO = 0
    AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
    AND NOT EXISTS (SELECT 1 FROM KEVRA_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)
  ORDER BY LE.ID_LOTE_ENTRADA DESC LIMIT 1)
ORDER BY ORDEM LIMIT 1)";

} // namespace

// Takes characters 2 to 14. For example, "R123456789012312" gives 1234567890123. Thirteen digits
// always fit in qint64.
std::optional<qint64> registroDaEtiqueta(const QString &codigo)
{
    if (codigo.size() < 14)
        return std::nullopt;
    const QString digitos = codigo.mid(1, 13);
    // Only ASCII 0 to 9 pass, so other Unicode digits or a sign are rejected before toLongLong
    // sees them.
    for (const QChar c : digitos)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return digitos.toLongLong();
}

// Only the 15th character is rewritten; shorter codes and other characters come back unchanged.
QString normalizarBanda(const QString &codigo)
{
    QString c = codigo;
    if (c.size() >= 15) {
        if (c[14] == u'A')
            c[14] = u'1';
        else if (c[14] == u'B')
            c[14] = u'2';
    }
    return c;
}

// Checks only the prefix and the side character; neither the length of 16 nor the registry digits
// are verified here.
bool pareceEtiquetaRastreabilidade(const QString &codigo)
{
    if (!codigo.startsWith(u'R') || codigo.startsWith(u"RP") || codigo.size() < 15)
        return false;
    const QChar banda = codigo.at(14);
    return banda == u'1' || banda == u'2' || banda == u'A' || banda == u'B';
}

namespace {

// The look-up of a label in both spellings of its side.
Parametros etiquetaNasDuasFormas(const QString &codigo)
{
    // The letter spelling is built from the digit spelling, so both forms come out whichever one
    // was read.
    const QString digito = normalizarBanda(codigo);
    QString letra = digito;
    if (letra.size() >= 15) {
        if (letra[14] == u'1')
            letra[14] = u'A';
        else if (letra[14] == u'2')
            letra[14] = u'B';
    }
    return {{QStringLiteral("DIGITO"), digito}, {QStringLiteral("LETRA"), letra}};
}

} // namespace

// Runs outside any transaction and takes no lock, so a concurrent recording of the same label can
// still be missed.
bool etiquetaRastreabilidadePesada(Database &db, const QString &codigoNormalizado)
{
    return !db.exec(QString::fromUtf8(kSqlEtiquetaPesada), etiquetaNasDuasFormas(codigoNormalizado)).isEmpty();
}

void travarEtiquetaRastreabilidade(Transaction &t, const QString &codigo)
{
    // The key is the digit spelling, so "A" and "1" readings of one label contend for the same
    // lock.
    t.exec(QString::fromUtf8(kSqlTravaEtiqueta), {{QStringLiteral("ETIQUETA"), normalizarBanda(codigo)}});
}

bool etiquetaRastreabilidadePesada(Transaction &t, const QString &codigo)
{
    // The lock comes before the look-up, so a second station waits until the first transaction
    // ends and only then checks for its weighing.
    travarEtiquetaRastreabilidade(t, codigo);
    return !t.exec(QString::fromUtf8(kSqlEtiquetaPesada), etiquetaNasDuasFormas(codigo)).isEmpty();
}

QString tipoRecepcaoCaixa(Database &db, qint64 idLoteEntrada)
{
    // A non-positive lot id answers "X" without querying.
    if (idLoteEntrada <= 0)
        return QStringLiteral("X");
    const QString tipo = db.exec(QString::fromUtf8(kSqlTipoRecepcao), {{QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada}})
                             .value(0, 0)
                             .toString()
                             .trimmed();
    // Blank or null text from the query is reported as "X".
    return tipo.isEmpty() ? QStringLiteral("X") : tipo;
}

std::optional<CaixaQuarteada> Q_RegistroQuarteio(Database &db, qint64 idRegistroAbate, int tipoPeca, int banda,
                                                 const QString &codigo, const QVariant &codigoEmpresa)
{
    // All five values are always bound; the statement itself prefers the quartering of registry,
    // part and side over a quartering row without part.
    const Resultado r = db.exec(QString::fromUtf8(kSqlCaixaVivaDaPeca),
                                {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa},
                                 {QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate},
                                 {QStringLiteral("TIPO_PECA"), tipoPeca},
                                 {QStringLiteral("BANDA"), banda},
                                 {QStringLiteral("NUMERO_CAIXA"), codigo}});
    if (r.isEmpty())
        return std::nullopt;
    // The box number is trimmed here.
    return CaixaQuarteada{r.value(0, 0).toString().trimmed(), r.value(0, 1).toLongLong()};
}

QuarteioAutomatico Q_VerificaQuarteioAutomatico(Database &db, const QString &codigoProduto)
{
    QuarteioAutomatico q;
    // A blank product code returns an inactive result with no query.
    if (codigoProduto.trimmed().isEmpty())
        return q;
    const Resultado r = db.exec(QString::fromUtf8(kSqlQuarteioAutomatico), {{QStringLiteral("CODIGO_PRODUTO"), codigoProduto}});
    if (r.isEmpty())
        return q;
    q.codigoProduto = r.value(0, 0).toString();
    q.sequencialProduto = r.value(0, 1).toLongLong();
    // Active only when the query's third column is exactly 1, which requires the company setting
    // to be "X".
    q.ativo = comoInteiro(r.value(0, 2)) == 1;
    return q;
}

std::optional<qint64> ordemTendalAtiva(Database &db, const QVariant &codigoEmpresa)
{
    const Resultado r = db.exec(QString::fromUtf8(kSqlOrdemTendal), {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
    if (r.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toLongLong();
}

std::optional<PecaQuarteio> Q_BuscaProdutoQuarteio(Database &db, const QString &codigo, const QVariant &codigoEmpresa)
{
    // Only full 16-character labels are looked up.
    if (codigo.size() != 16)
        return std::nullopt;
    const QString normal = normalizarBanda(codigo);
    bool ok2 = false, ok3 = false;
    const std::optional<qint64> registro = registroDaEtiqueta(normal);
    const bool ok1 = registro.has_value();
    // The side is read from the normalised code, so "A" and "B" parse as 1 and 2. An unparsable
    // part or side is bound as null, which matches no quartering row, leaving only the box-number
    // branch.
    const int banda = normal.mid(14, 1).toInt(&ok2);
    const int tipoPeca = normal.mid(15, 1).toInt(&ok3);
    const Resultado r = db.exec(QString::fromUtf8(kSqlBuscaProdutoQuarteio),
                                {{QStringLiteral("ID_REGISTRO_ABATE"), ok1 ? QVariant(qlonglong(*registro)) : QVariant()},
                                 {QStringLiteral("TIPO_PECA"), ok3 ? QVariant(tipoPeca) : QVariant()},
                                 {QStringLiteral("BANDA"), ok2 ? QVariant(banda) : QVariant()},
                                 {QStringLiteral("NUMERO_CAIXA"), codigo},
                                 {QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
    if (r.isEmpty())
        return std::nullopt;
    // The product code was already trimmed in the statement.
    return PecaQuarteio{r.value(0, 0).toString(), r.value(0, 1).toLongLong()};
}

} // namespace entrada
