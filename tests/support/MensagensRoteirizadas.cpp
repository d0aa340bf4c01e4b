/*
 * Installs itself as the message presenter while it lives and puts back the previous presenter
 * when it is destroyed, so instances must be destroyed in the reverse of the order they were
 * created. Each request is recorded before the hook runs.
 */
#include "support/MensagensRoteirizadas.h"

namespace entrada::teste {

MensagensRoteirizadas::MensagensRoteirizadas()
    : m_anterior(definirApresentadorMensagens(this))
{
}

MensagensRoteirizadas::~MensagensRoteirizadas()
{
    definirApresentadorMensagens(m_anterior);
}

int MensagensRoteirizadas::apresentar(const PedidoMensagem &pedido)
{
    m_mostradas.append(pedido);
    if (enquantoMostra)
        enquantoMostra(pedido);
    // Queued answers are used in FIFO order.
    return m_respostas.isEmpty() ? pedido.botaoPadrao : m_respostas.dequeue();
}

QStringList MensagensRoteirizadas::textos() const
{
    QStringList r;
    for (const auto &m : m_mostradas)
        r.append(m.texto);
    return r;
}

QStringList MensagensRoteirizadas::textosComecandoCom(const QString &inicio) const
{
    QStringList r;
    for (const auto &m : m_mostradas)
        if (m.texto.startsWith(inicio))
            r.append(m.texto);
    return r;
}

} // namespace entrada::teste
