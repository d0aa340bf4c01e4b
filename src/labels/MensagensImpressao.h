#pragma once

#include <QString>

namespace entrada {

// The standard boxes of the printing windows (the ERP's MessageDlg with one
// OK button): an error, and an information. Warnings use avisar().
void mostrarErroImpressao(const QString &texto);
void informarImpressao(const QString &texto);

} // namespace entrada
