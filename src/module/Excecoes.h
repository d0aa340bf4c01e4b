#pragma once

#include <exception>
#include <functional>

namespace entrada {

// Qt does not let exceptions cross its event loop, so every entry point from
// an event (slot, timer, device packet, key) runs its work through
// `executarProtegido`. A silent abort ends quietly; anything else goes to the
// module's error handler (the error dialog once the host has synchronised).
using ManipuladorErros = std::function<void(const std::exception &)>;

ManipuladorErros definirManipuladorErros(ManipuladorErros manipulador);
void tratarErro(const std::exception &erro);

// Returns true when `acao` finished without raising.
bool executarProtegido(const std::function<void()> &acao);

} // namespace entrada
