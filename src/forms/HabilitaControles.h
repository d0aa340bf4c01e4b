#pragma once

class QWidget;

namespace entrada {

// Enables or disables every data control inside a container, nested panels
// included. Plain edits only become read-only, so their text can still be
// selected and copied.
void HabilitaControles(QWidget *container, bool habilitar);

} // namespace entrada
