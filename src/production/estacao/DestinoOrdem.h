#pragma once

#include "production/gravacao/GravacaoPeca.h"
#include "production/leitura/ResumoDestino.h"

#include <QVariant>
#include <optional>

namespace entrada {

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
