#pragma once

#include <functional>

class QDialog;

namespace entrada {

// Runs a window modally. Tests replace the runner to look at the window and
// choose its result without a nested event loop.
using ExecutorModal = std::function<int(QDialog &)>;

ExecutorModal definirExecutorModal(ExecutorModal executor);
int executarModal(QDialog &janela);

} // namespace entrada
