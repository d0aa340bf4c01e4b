/*
 * Reads a carcass's slaughter registry for the station. lerRegistroAbate runs one query that looks
 * through up to three sources in a fixed order and keeps only the registries of the first source
 * that finds any. It raises ErroModulo when that source leads to more than one registry, and
 * otherwise maps the single row into RegistroAbate, with null columns turned into 0, empty text or
 * an invalid date. registroPorQuarteio finds, from a box number alone, the registry and carcass
 * weighing of the quartering that made that box.
 */
#include "production/leitura/RegistroAbate.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Linha.h"
#include "module/db/Valores.h"

namespace entrada {

namespace {

// The registry rows of the carcass weighing (1), then those reached through
// the quartering of the box (2; live quarterings before reversed ones), then
// the registry by its id (3); the first source that finds any counts. Every
// registry that source found comes back: one carcass weighing or one box
// leading to two registries is a fault of the data, and the reading says so
// instead of choosing one of them by chance. The origin: the box's own, the registry's final one for the side,
// the slaughter lot's destination and, through the box, its reception's.
const char *const kSqlRegistroAbate = R"(WITH CAIXA AS (
  SELECT LE.ID_LOTE_ENTRADA, LE.PROCEDENCIA, RP.ID_DESTINO_ABATE AS DESTINO_RECEPCAO
    FROM KEVRA_PCP.LOTE_ENTRADA LE
    LEFT JOIN KEVRA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
    LEFT JOIN KEVRA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO
   WHERE LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS BIGINT)),
ACHADOS AS (
  SELECT 1 AS PARTE, 0 AS ESTORNADO, R.ID_REGISTRO_ABATE, NULL::BIGINT AS DESTINO_RECEPCAO
    FROM KEVRA_PEC.REGISTRO_ABATE R
   WHERE R.ID_CARCACA_PESAGEM = CAST(:ID_CARCACA_PESAGEM AS BIGINT)
     AND CAST(:ID_CARCACA_PESAGEM AS BIGINT) <> 0
  UNION ALL
  SELECT 2, CASE WHEN Q.DATA_ESTORNO IS NULL THEN 0 ELSE 1 END, Q.ID_REGISTRO_ABATE, C.DESTINO_RECEPCAO
    FROM KEVRA_PCP.QUARTEIO Q
    JOIN CAIXA C ON C.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
  UNION ALL
  SELECT 3, 0, R.ID_REGISTRO_ABATE, NULL
    FROM KEVRA_PEC.REGISTRO_ABATE R
   WHERE R.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS BIGINT)),
ESCOLHIDOS AS (
  SELECT DISTINCT A.ID_REGISTRO_ABATE, A.DESTINO_RECEPCAO
    FROM ACHADOS A
   WHERE (A.PARTE, A.ESTORNADO) = (SELECT B.PARTE, B.ESTORNADO FROM ACHADOS B
                                    ORDER BY B.PARTE, B.ESTORNADO LIMIT 1))
SELECT R.ID_REGISTRO_ABATE, R.ID_CARCACA_PESAGEM, R.ID_LOTE_ABATE, R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE,
       R.ID_ENDERECO_ALMOXARIFADO, R.DATA_ABATE, R.SEQUENCIA AS SEQUENCIA_ABATE, R.BRINCO,
       R.RESULTADO_CLASSIFICACAO, R.CLASSIFICACAO_CHILE_A, R.CLASSIFICACAO_CHILE_B,
       LA.NUMERO_LOTE, LA.SEQUENCIA, TO_CHAR(R.SEQUENCIA, 'FM0000') AS LOTE_ETIQUETA,
       COALESCE(DI.NUMERO_DIA::VARCHAR, R.BRINCO) AS DIA,
       ID.MESES_INICIO AS IDADE_MINIMA, ID.MESES_FIM AS IDADE_MAXIMA,
       COALESCE((SELECT C.PROCEDENCIA FROM CAIXA C),
                CASE WHEN CAST(:BANDA AS VARCHAR) = 'B' THEN R.PROCEDENCIA_FINAL_B ELSE R.PROCEDENCIA_FINAL END,
                LA.ID_DESTINO_ABATE, A.DESTINO_RECEPCAO) AS ID_DESTINO_PROCEDENCIA
  FROM ESCOLHIDOS A
  JOIN KEVRA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = A.ID_REGISTRO_ABATE
  LEFT JOIN KEVRA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE
  LEFT JOIN KEVRA_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA
  LEFT JOIN KEVRA_PEC.IDADE ID ON ID.ID_IDADE = R.ID_IDADE
 ORDER BY R.ID_REGISTRO_ABATE)";

// The first live quartering wins over one reversed; the newest box first.
const char *const kSqlRegistroPorQuarteio = R"(SELECT Q.ID_REGISTRO_ABATE, R.ID_CARCACA_PESAGEM
  FROM KEVRA_PCP.LOTE_ENTRADA L
  JOIN KEVRA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
  JOIN KEVRA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
 WHERE L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS VARCHAR)
 ORDER BY CASE WHEN Q.DATA_ESTORNO IS NULL THEN 0 ELSE 1 END, L.ID_LOTE_ENTRADA DESC, Q.ID_QUARTEIO DESC
 LIMIT 1)";

} // namespace

QString RegistroAbate::classificacaoChile(const QString &bandaLetra) const
{
    // Only an exact "A" picks side A's classification; an empty, unknown or lower-case letter
    // falls to side B's.
    return bandaLetra == u"A" ? classificacao_chile_a : classificacao_chile_b;
}

std::optional<RegistroAbate> lerRegistroAbate(Database &db, qint64 idCarcacaPesagem, qint64 idLoteEntrada,
                                              const QString &bandaLetra, qint64 idRegistroAbate)
{
    // With all three ids at 0 no source can match, so the query is not run and the result is none.
    if (idCarcacaPesagem == 0 && idLoteEntrada == 0 && idRegistroAbate == 0)
        return std::nullopt;
    // The side letter reaches the query only to choose the final origin: "B" reads
    // PROCEDENCIA_FINAL_B, and any other letter, empty included, reads PROCEDENCIA_FINAL.
    const Resultado r = db.exec(QString::fromUtf8(kSqlRegistroAbate),
                                {{QStringLiteral("ID_CARCACA_PESAGEM"), idCarcacaPesagem},
                                 {QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada},
                                 {QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate},
                                 {QStringLiteral("BANDA"), bandaLetra}});
    // Registries are already made distinct per source in the query, so two rows here mean two
    // different registries. For example, weighing 0 and box 55 quartered from registries 10 and 11
    // give "10, 11" in the message, next to 0 and 55.
    if (r.rowCount() > 1) {
        QStringList ids;
        // The ids are listed in ascending registry id, following the query's ORDER BY.
        for (int i = 0; i < r.rowCount(); ++i)
            ids << textoDoValor(r.value(i, QStringLiteral("ID_REGISTRO_ABATE")));
        throw ErroModulo(QStringLiteral("A mesma carcaça aponta para mais de um Registro Abate (%1): não é possível "
                                        "saber qual é o desta peça. Verifique a pesagem da carcaça (%2) e o "
                                        "quarteio da caixa (%3).")
                             .arg(ids.join(QStringLiteral(", ")))
                             .arg(idCarcacaPesagem)
                             .arg(idLoteEntrada));
    }
    // After the check above at most one row is left, so linha is absent only when no source found
    // a registry.
    const std::optional<Linha> linha = umaOuNenhuma(r);
    if (!linha)
        return std::nullopt;
    const Linha &l = *linha;
    // The registry's id is never null; every other column may be, and its
    // absence reads as the struct says (0, "", an invalid date).
    const auto id = [&l](const char *c) { return l.inteiroOuNulo(QString::fromLatin1(c)).value_or(0); };
    // Texts are trimmed, so a column holding only spaces reads as empty, the same as a null one.
    const auto texto = [&l](const char *c) { return l.textoOuNulo(QString::fromLatin1(c)).value_or(QString()).trimmed(); };
    RegistroAbate a;
    // This id comes from the join on the chosen registry, so it is read without a null fallback.
    a.id_registro_abate = l.inteiro(QStringLiteral("ID_REGISTRO_ABATE"));
    a.id_carcaca_pesagem = id("ID_CARCACA_PESAGEM");
    a.id_lote_abate = id("ID_LOTE_ABATE");
    a.id_especie = id("ID_ESPECIE");
    a.id_tipificacao = id("ID_TIPIFICACAO");
    a.id_qualidade = id("ID_QUALIDADE");
    a.id_endereco_almoxarifado = id("ID_ENDERECO_ALMOXARIFADO");
    // A null slaughter date stays an invalid QDateTime instead of a default date, so callers must
    // test isValid().
    a.data_abate = l.dataHoraOuNulo(QStringLiteral("DATA_ABATE")).value_or(QDateTime());
    a.sequencia_abate = id("SEQUENCIA_ABATE");
    a.brinco = texto("BRINCO");
    a.resultado_classificacao = texto("RESULTADO_CLASSIFICACAO");
    a.classificacao_chile_a = texto("CLASSIFICACAO_CHILE_A");
    a.classificacao_chile_b = texto("CLASSIFICACAO_CHILE_B");
    a.numero_lote = texto("NUMERO_LOTE");
    a.sequencia = id("SEQUENCIA");
    a.Lote_Etiqueta = texto("LOTE_ETIQUETA");
    a.dia = texto("DIA");
    const std::optional<qint64> minima = l.inteiroOuNulo(QStringLiteral("IDADE_MINIMA"));
    const std::optional<qint64> maxima = l.inteiroOuNulo(QStringLiteral("IDADE_MAXIMA"));
    // Only the class's end decides whether the age is known: a class with an end but no start
    // counts as known, with idade_minima 0.
    a.idadeConhecida = maxima.has_value();
    a.idade_minima = int(minima.value_or(0));
    a.idade_maxima = int(maxima.value_or(0));
    // Already resolved by the query's COALESCE: the box's own origin, then the side's final
    // origin, then the lot's destination, then the reception's destination. It is 0 only when all
    // four are null.
    a.id_destino_procedencia = id("ID_DESTINO_PROCEDENCIA");
    return a;
}

std::optional<RegistroQuarteio> registroPorQuarteio(Database &db, const QString &numeroCaixa)
{
    // An empty box number is not queried and reads as "not quartered".
    if (numeroCaixa.isEmpty())
        return std::nullopt;
    // The query keeps one row: live quarterings before reversed ones, then the newest box and
    // quartering. Several boxes sharing a number therefore never raise an error here, unlike
    // lerRegistroAbate.
    const Resultado r = db.exec(QString::fromUtf8(kSqlRegistroPorQuarteio), {{QStringLiteral("NUMERO_CAIXA"), numeroCaixa}});
    const std::optional<Linha> l = umaOuNenhuma(r);
    if (!l)
        return std::nullopt;
    // The registry id comes from the quartering and is joined to an existing registry, so it is
    // read directly. The registry's carcass weighing may be null and then reads as 0.
    return RegistroQuarteio{l->inteiro(QStringLiteral("ID_REGISTRO_ABATE")),
                            l->inteiroOuNulo(QStringLiteral("ID_CARCACA_PESAGEM")).value_or(0)};
}

} // namespace entrada
