#pragma once

#include "module/Mensagens.h"

class QDialog;
class QWidget;

namespace entrada {

// Modal results as the message dialogs report them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// Shows a message dialog the caller has filled through the module's message
// seam: the request describes it (text, font size, buttons, sound) and the
// presenter either shows this very dialog (the form library's presenter) or
// answers in its place (tests). Returns the presenter's answer; `exibido`
// tells whether the dialog itself ran, in which case its own state holds the
// outcome.
int exibirPeloApresentador(QDialog &dialogo, const PedidoMensagem &pedido, bool &exibido);

// The form library's presenter: the dialog being shown through
// exibirPeloApresentador runs modally, large and on top of everything; any
// other request becomes a plain large box with its buttons.
class ApresentadorFormularios : public ApresentadorMensagens {
public:
    int apresentar(const PedidoMensagem &pedido) override;
};

// Centres a message window on its screen and brings it above every window.
void trazerAFrente(QWidget &janela);

// The message texts use "\r" for line breaks; the screen uses "\n".
QString quebrasDeLinha(const QString &texto);

} // namespace entrada
