#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace entrada {

// Runs a window modally. Tests replace the runner to look at the window and
// choose its result without a nested event loop.
using ExecutorModal = std::function<int(QDialog &)>;

ExecutorModal definirExecutorModal(ExecutorModal executor);
int executarModal(QDialog &janela);

// Maximises a window so that it fills its screen also where no window
// manager maximises it (a kiosk session): its geometry is the screen's
// available area as well.
void ocuparTela(QWidget &janela);

} // namespace entrada
