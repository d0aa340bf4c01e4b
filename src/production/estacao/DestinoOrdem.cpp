/*
 * Decides whether a piece weighed without a label may go to its order's destination, and returns
 * either a refusal shown as a message box or nothing. Checks run in a fixed order: the
 * disqualified lot, then the carcass requirements, then the slaughter date; the first one that
 * applies gives the message.
 */
#include "production/estacao/DestinoOrdem.h"

namespace entrada {

std::optional<RecusaPeca> exigenciasPecaSemEtiqueta(const ResumoDestino &resumo, const PecaSemEtiqueta &peca)
{
    // A reprocessing order or a product moved by the unit skips every check, even a disqualified
    // lot.
    if (peca.operacaoOrdem == u"R" || peca.vFormaMovimentacao == u"S")
        return std::nullopt;
    RecusaPeca recusa;
    recusa.forma = RecusaPeca::Forma::MostrarMensagem;
    // The order's own slaughter lot disqualified for one of its markets: no
    // piece of it is weighed for them, whatever the entry mode.
    if (!resumo.lote_ordem_desclassificado.isEmpty()) {
        recusa.tamanho = 18;
        recusa.texto = QStringLiteral("Operação não permitida!\rO lote de abate desta Ordem de Produção está "
                                      "desclassificado para o Mercado de Destino ")
            + resumo.lote_ordem_desclassificado + QStringLiteral("!");
        return recusa;
    }
    // Any one of the three flags set to 1 refuses the piece. This test comes before the slaughter
    // date, so a destination that asks for both gets the carcass message.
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
        // A null or unparsable date gets a message asking for the date to be filled in. A valid
        // one is shown as dd/MM/yyyy, so the operator sees which date the destination would need.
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
