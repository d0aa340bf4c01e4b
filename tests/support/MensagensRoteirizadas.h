#pragma once

#include "module/Mensagens.h"

#include <QList>
#include <QQueue>

#include <functional>

namespace entrada::teste {

// Answers every message from a script (the index of the button to press; -1
// for Esc) and records what was shown. With the script empty it presses the
// default button. Registered for its lifetime.
class MensagensRoteirizadas : public ApresentadorMensagens {
public:
    MensagensRoteirizadas();
    ~MensagensRoteirizadas() override;

    void responder(int botao) { m_respostas.enqueue(botao); }
    int apresentar(const PedidoMensagem &pedido) override;

    // Runs while a message is up, as the events that reach a window behind
    // a modal box (a scale frame, a key) would.
    std::function<void(const PedidoMensagem &)> enquantoMostra;

    const QList<PedidoMensagem> &mostradas() const { return m_mostradas; }
    void limpar() { m_mostradas.clear(); }
    QStringList textos() const;
    // The texts shown that start with `inicio`.
    QStringList textosComecandoCom(const QString &inicio) const;

private:
    ApresentadorMensagens *m_anterior;
    QQueue<int> m_respostas;
    QList<PedidoMensagem> m_mostradas;
};

} // namespace entrada::teste
