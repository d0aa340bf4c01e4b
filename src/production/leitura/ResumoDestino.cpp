/*
 * Reads, in one aggregate query, what all the destinations of a production order ask of its pieces
 * and copies that single row into a ResumoDestino. ExigeMesmaDataAbate then decides from the
 * summary, or from the domestic destinations, whether a piece must share the order's slaughter
 * date. The overload taking an order id runs the summary query only when the station parameter
 * makes the destinations matter.
 */
#include "production/leitura/ResumoDestino.h"

#include "module/db/Database.h"
#include "module/db/Valores.h"

namespace entrada {

namespace {

// The order's destinations (kevra_pec.destinos_ordem_producao). A
// destination that asks no age or no pH narrows nothing: it contributes the
// whole range.
const char *const kSqlResumoDestino = R"(WITH DESTINOS AS (
  SELECT D.*, O.ORDEM_EXPORTACAO
    FROM KEVRA_PEC.DESTINOS_ORDEM_PRODUCAO(CAST(:ID_ORDEM_PRODUCAO AS NUMERIC)) O
    JOIN KEVRA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE)
SELECT COALESCE(MAX(X.DATA_ABATE), 0) AS DATA_ABATE,
       COALESCE(MAX(X.PH), 0) AS PH,
       COALESCE(MAX(X.TEMPO_MATURACAO), 0) AS TEMPO_MATURACAO,
       COALESCE(MAX(X.CLASSIFICADO_ABATE), 0) AS CLASSIFICADO_ABATE,
       COALESCE(MAX(X.IMPRIME_ETIQUETA), 0) AS IMPRIME_ETIQUETA,
       (SELECT COALESCE(OP.DATA_ABATE, TIMESTAMP '1900-01-01')
          FROM KEVRA_PCP.ORDEM_PRODUCAO OP
         WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)) AS DATA_ABATE_OP,
       MAX(X.LAYOUT_ETIQUETA) AS LAYOUT,
       COALESCE(MAX(X.QUANTIDADE_TEMPO), 0) AS QTDE_TEMPO_MATURACAO,
       COALESCE(MAX(CASE X.MODELO_RASTREABILIDADE WHEN 'S' THEN 3 WHEN 'B' THEN 2 WHEN 'N' THEN 1 END), 0)
         AS MODELO_RASTREABILIDADE,
       COALESCE(MAX(X.EXIGENCIA_CRONOLOGIA), 0) AS EXIGENCIA_CRONOLOGIA,
       COALESCE(MAX(CASE WHEN X.EXIGENCIA_CRONOLOGIA = 1 THEN X.MES_MININO_CRONOLOGIA ELSE 0 END), 0)
         AS MES_MININO_CRONOLOGIA,
       COALESCE(MIN(CASE WHEN X.EXIGENCIA_CRONOLOGIA = 1 THEN X.MES_MAXIMO_CRONOLOGIA ELSE 99 END), 0)
         AS MES_MAXIMO_CRONOLOGIA,
       COALESCE(MAX(CASE WHEN X.PH = 1 THEN X.MINIMO_PH_MATURADO ELSE 0 END), 0) AS MINIMO_PH_MATURADO,
       COALESCE(MIN(CASE WHEN X.PH = 1 THEN X.LIMITE_PH_MATURADO ELSE 99 END), 0) AS MAXIMO_PH_MATURADO,
       COALESCE(MAX(CASE WHEN X.PH = 1 THEN X.MINIMO_PH ELSE 0 END), 0) AS MINIMO_PH,
       COALESCE(MIN(CASE WHEN X.PH = 1 THEN X.LIMITE_PH ELSE 99 END), 0) AS MAXIMO_PH,
       COALESCE(MAX(X.ORDEM_EXPORTACAO), 0) AS ORDEM_EXPORTACAO,
       (SELECT L.ATIVO FROM KEVRA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = MAX(X.LAYOUT_ETIQUETA)) AS ATIVO,
       EXISTS (SELECT 1 FROM KEVRA_PCP.ORDEM_PRODUCAO OP
                WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)) AS ORDEM_ENCONTRADA,
       (SELECT KEVRA_PEC.DESCLASSIFICA_DESTINO_ABATE(OP.ID_LOTE_ABATE, OP.ID_ORDEM_PRODUCAO)
          FROM KEVRA_PCP.ORDEM_PRODUCAO OP
         WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
           AND OP.ID_LOTE_ABATE IS NOT NULL) AS LOTE_ORDEM_DESCLASSIFICADO
  FROM DESTINOS X)";

// HAVING COUNT(*) > 0 drops the single aggregate row when no domestic destination of type 'D'
// exists, so the result comes back empty instead of holding a NULL maximum.
const char *const kSqlDataAbateMercadoInterno = R"(SELECT MAX(D.DATA_ABATE) AS DATA_ABATE
  FROM KEVRA_PEC.DESTINO_ABATE D
 WHERE D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D'
HAVING COUNT(*) > 0)";

// Reads the named column of the first row and narrows comoInteiro's result to int; the summary's
// flags and month limits all come through here.
int inteiro(const Resultado &r, const char *coluna)
{
    return int(comoInteiro(r.value(0, QString::fromLatin1(coluna))));
}

double real(const Resultado &r, const char *coluna)
{
    return comoReal(r.value(0, QString::fromLatin1(coluna)));
}

} // namespace

// Returns a default ResumoDestino (every number 0, ordemEncontrada false, empty strings) when the
// query yields no row. The MIN/MAX folding works like this: with two destinations, one asking ages
// 6 to 30 and one asking none, MES_MININO is MAX(6, 0) = 6 and MES_MAXIMO is MIN(30, 99) = 30.
ResumoDestino lerResumoDestino(Database &db, const QVariant &idOrdemProducao)
{
    const Resultado r = db.exec(QString::fromUtf8(kSqlResumoDestino), {{QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao}});
    ResumoDestino d;
    if (r.isEmpty())
        return d;
    d.data_abate = inteiro(r, "DATA_ABATE");
    d.ph = inteiro(r, "PH");
    d.tempo_maturacao = inteiro(r, "TEMPO_MATURACAO");
    d.classificado_abate = inteiro(r, "CLASSIFICADO_ABATE");
    d.imprime_etiqueta = inteiro(r, "IMPRIME_ETIQUETA");
    // Kept as the raw QVariant so callers can turn it into a date; the 1900 timestamp marks an
    // order without a slaughter date.
    d.data_abate_op = r.value(0, QStringLiteral("DATA_ABATE_OP"));
    d.layout.layout = r.value(0, QStringLiteral("LAYOUT"));
    d.layout.ativo = r.value(0, QStringLiteral("ATIVO"));
    d.qtde_tempo_maturacao = real(r, "QTDE_TEMPO_MATURACAO");
    d.modelo_rastreabilidade = inteiro(r, "MODELO_RASTREABILIDADE");
    d.exigencia_cronologia = inteiro(r, "EXIGENCIA_CRONOLOGIA");
    d.mes_minino_cronologia = inteiro(r, "MES_MININO_CRONOLOGIA");
    d.mes_maximo_cronologia = inteiro(r, "MES_MAXIMO_CRONOLOGIA");
    d.minimo_ph_maturado = real(r, "MINIMO_PH_MATURADO");
    d.maximo_ph_maturado = real(r, "MAXIMO_PH_MATURADO");
    d.minimo_ph = real(r, "MINIMO_PH");
    d.maximo_ph = real(r, "MAXIMO_PH");
    // The same ATIVO column as layout.ativo, read through comoInteiro; the subquery gives NULL
    // when no layout matches.
    d.ativo = inteiro(r, "ATIVO");
    d.ordem_exportacao = inteiro(r, "ORDEM_EXPORTACAO");
    d.ordemEncontrada = r.value(0, QStringLiteral("ORDEM_ENCONTRADA")).toBool();
    // toString() on a NULL (no lot, or no disqualification) gives an empty string, which is the
    // "none" case.
    d.lote_ordem_desclassificado = r.value(0, QStringLiteral("LOTE_ORDEM_DESCLASSIFICADO")).toString().trimmed();
    return d;
}

// Trace: with the parameter 1 and no sales-order destination, domestic destinations with
// DATA_ABATE 0 and 1 give MAX = 1, so the same date is required. With no domestic destination the
// empty result also requires it.
bool ExigeMesmaDataAbate(Database &db, const ResumoDestino &resumo, int dataAbateMercadoDestino)
{
    if (dataAbateMercadoDestino != 1)
        return true;
    if (resumo.ordem_exportacao == 1)
        return resumo.data_abate == 1;
    const Resultado r = db.exec(QString::fromUtf8(kSqlDataAbateMercadoInterno));
    return r.isEmpty() || comoInteiro(r.value(0, 0)) == 1;
}

// Checks the parameter before reading the summary, so the destination query is skipped whenever
// the answer is already true.
bool ExigeMesmaDataAbate(Database &db, const QVariant &idOrdemProducao, int dataAbateMercadoDestino)
{
    if (dataAbateMercadoDestino != 1)
        return true;
    return ExigeMesmaDataAbate(db, lerResumoDestino(db, idOrdemProducao), dataAbateMercadoDestino);
}

} // namespace entrada
