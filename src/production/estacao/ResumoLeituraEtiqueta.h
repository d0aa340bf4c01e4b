#pragma once

#include <QDialog>
#include <QPointer>

namespace entrada {

// The label reading summary of the station, while one exists (one for the
// whole module; the station that created it destroys it).
QPointer<QDialog> &F_PesagemDesossaLeituraEtiqueta();

// The summary is on screen: the hook box may not change meanwhile.
bool leituraEtiquetaEmAndamento();

} // namespace entrada
