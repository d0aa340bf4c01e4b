#include "production/estacao/DestinoOrdem.h"

#include "module/db/Database.h"
#include "module/db/Valores.h"

namespace entrada {

namespace {

// The order's destinations: each item's sales-order destination, and every
// domestic destination for each item without a sales order.
const char *const kSqlResumoDestino = R"(WITH DESTINOS AS (
  SELECT D.*, 1 AS ORDEM_EXPORTACAO
    FROM KEVRA_PCP.ORDEM_PRODUCAO OP
    JOIN KEVRA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = OP.ID_TABELA_PCP
    JOIN KEVRA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA
    JOIN KEVRA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE
   WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
  UNION ALL
  SELECT D.*, 0 AS ORDEM_EXPORTACAO
    FROM KEVRA_PCP.ORDEM_PRODUCAO OP
    JOIN KEVRA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = OP.ID_TABELA_PCP AND I.ID_ORDEM_VENDA IS NULL
    JOIN KEVRA_PEC.DESTINO_ABATE D ON D.TIPO_DESTINO = 'D' AND D.MERCADO_INTERNO = 1
   WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT))
SELECT COALESCE(MAX(X.DATA_ABATE), 0) AS DATA_ABATE,
       COALESCE(MAX(X.PH), 0) AS PH,
       COALESCE(MAX(X.TEMPO_MATURACAO), 0) AS TEMPO_MATURACAO,
       COALESCE(MAX(X.CLASSIFICADO_ABATE), 0) AS CLASSIFICADO_ABATE,
       COALESCE(MAX(X.IMPRIME_ETIQUETA), 0) AS IMPRIME_ETIQUETA,
       (SELECT COALESCE(OP.DATA_ABATE, TIMESTAMP '1900-01-01')
          FROM KEVRA_PCP.ORDEM_PRODUCAO OP
         WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)) AS DATA_ABATE_OP,
       MAX(X.LAYOUT_ETIQUETA) AS LAYOUT,
       COALESCE(MAX(X.EXIGENCIA_CRONOLOGIA), 0) AS EXIGENCIA_CRONOLOGIA,
       COALESCE(MAX(X.ORDEM_EXPORTACAO), 0) AS ORDEM_EXPORTACAO,
       (SELECT L.ATIVO FROM KEVRA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = MAX(X.LAYOUT_ETIQUETA)) AS ATIVO
  FROM DESTINOS X)";

} // namespace

ResumoDestino lerResumoDestino(Database &db, const QVariant &idOrdemProducao)
{
    const Resultado r = db.exec(QString::fromUtf8(kSqlResumoDestino), {{QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao}});
    ResumoDestino d;
    if (r.isEmpty())
        return d;
    d.data_abate = int(comoInteiro(r.value(0, QStringLiteral("DATA_ABATE"))));
    d.ph = int(comoInteiro(r.value(0, QStringLiteral("PH"))));
    d.tempo_maturacao = int(comoInteiro(r.value(0, QStringLiteral("TEMPO_MATURACAO"))));
    d.classificado_abate = int(comoInteiro(r.value(0, QStringLiteral("CLASSIFICADO_ABATE"))));
    d.imprime_etiqueta = int(comoInteiro(r.value(0, QStringLiteral("IMPRIME_ETIQUETA"))));
    d.data_abate_op = r.value(0, QStringLiteral("DATA_ABATE_OP"));
    d.exigencia_cronologia = int(comoInteiro(r.value(0, QStringLiteral("EXIGENCIA_CRONOLOGIA"))));
    d.ordem_exportacao = int(comoInteiro(r.value(0, QStringLiteral("ORDEM_EXPORTACAO"))));
    d.layout.layout = r.value(0, QStringLiteral("LAYOUT"));
    d.layout.ativo = r.value(0, QStringLiteral("ATIVO"));
    return d;
}

std::optional<RecusaPeca> exigenciasPecaSemEtiqueta(const ResumoDestino &resumo, const PecaSemEtiqueta &peca)
{
    if (peca.operacaoOrdem == u"R" || peca.vFormaMovimentacao == u"S")
        return std::nullopt;
    RecusaPeca recusa;
    recusa.forma = RecusaPeca::Forma::MostrarMensagem;
    if (resumo.ph == 1 || resumo.tempo_maturacao == 1 || resumo.exigencia_cronologia == 1) {
        recusa.tamanho = 16;
        recusa.texto = QStringLiteral(
            "Operação não Permitida! O destino informado nos Itens desta O.P. exige dados da carcaça "
            "(PH, maturação ou cronologia).\rPese as peças desta O.P. pela leitura das etiquetas "
            "(Leitor ou Leitor e Balança)!");
        return recusa;
    }
    if (resumo.data_abate == 1) {
        recusa.tamanho = 20;
        if (peca.dataAbateOrdem.isNull() || !peca.dataAbateOrdem.isValid()) {
            recusa.texto = QStringLiteral("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem "
                                          "de Produção na Aba \"Lote Matéria-Prima\".");
        } else {
            recusa.texto = QStringLiteral("Operação não Permitida! O destino informado nos Itens desta O.P. exige a "
                                          "data de abate da ordem de produção (")
                + peca.dataAbateOrdem.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral(").\rPese as peças desta O.P. pela leitura das etiquetas (Leitor ou Leitor e Balança)!");
        }
        return recusa;
    }
    return std::nullopt;
}

} // namespace entrada
