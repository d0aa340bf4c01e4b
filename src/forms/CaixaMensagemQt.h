#pragma once

#include "module/Mensagens.h"

#include <functional>

namespace entrada {

// The request as a plain Qt message box (its text as given, `pontosPadrao`
// points unless the request sets a size, `tocar` told the sound), run
// through executarModal; the chosen button's index. Without a widget
// application, the default button.
int caixaMensagemQt(const PedidoMensagem &pedido, int pontosPadrao,
                    const std::function<void(SomMensagem)> &tocar);

} // namespace entrada
