#pragma once

#include "labels/ImpressaoEtiquetaEstacao.h"
#include "production/gravacao/GravacaoPeca.h"

#include <QVariant>
#include <optional>

namespace entrada {

class Database;

// What the destinations of an order ask of the pieces weighed for it,
// folded into one row: a requirement is asked when any destination asks it,
// ranges are the narrowest. A sales order's destination counts for each item
// that has one; the domestic destinations ("D", domestic market) count for
// each item without. An order without items asks nothing.
struct ResumoDestino {
    int data_abate = 0;
    int ph = 0;
    int tempo_maturacao = 0;
    int classificado_abate = 0;
    int imprime_etiqueta = 0;
    QVariant data_abate_op;  // the order's slaughter date; 01/01/1900 when none
    int exigencia_cronologia = 0;
    int ordem_exportacao = 0; // some destination comes from a sales order
    // The highest label layout of the destinations and its ATIVO.
    LayoutDestino layout;
};

ResumoDestino lerResumoDestino(Database &db, const QVariant &idOrdemProducao);

// The destination checks of a piece weighed without a label (the "Balança"
// and "Manual" modes). Nothing ties such a piece to a carcass or a box, so
// nothing can show that it meets a requirement of the carcass (pH,
// maturation, age) or the order's slaughter date: a destination asking any of
// them refuses it, and the operator weighs those orders from their labels. A
// reprocessing order (operation "R") and a product that moves by the unit
// ("S") are not checked.
struct PecaSemEtiqueta {
    QString operacaoOrdem;
    QString vFormaMovimentacao;
    QVariant dataAbateOrdem; // the order list row's DATA_ABATE
};
std::optional<RecusaPeca> exigenciasPecaSemEtiqueta(const ResumoDestino &resumo, const PecaSemEtiqueta &peca);

} // namespace entrada
