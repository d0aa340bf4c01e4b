#pragma once

#include "devices/Conexao.h"

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

namespace entrada {

// TCP client of a scale: host and port, connected or not. Connecting does
// not wait; the connection comes up as the event loop runs. A connection
// refused, lost or closed by the peer is reported through `falhou` with
// the socket's reason. A connection up is probed by TCP keep-alive, so a
// peer that vanished without closing (a switch rebooted, a cable pulled
// beyond it) is found out even while nothing is expected from it.
class ClienteTcp : public Conexao {
    Q_OBJECT
public:
    explicit ClienteTcp(QObject *parent = nullptr);

    QString host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    quint16 porta() const { return m_porta; }
    void setPorta(quint16 porta) { m_porta = porta; }

    Tipo tipo() const override { return Tipo::Tcp; }
    QString descricao() const override { return m_host + u':' + QString::number(m_porta); }
    // False, with the reason in `erro()`, when there is nothing to connect to.
    bool abrir() override;
    void fechar() override;
    bool conectado() const override;
    bool conectando() const override;
    void limparBuffers() override;
    QIODevice &dispositivo() override { return m_socket; }

private:
    void erroDoSocket(QAbstractSocket::SocketError e);
    void aoConectar();

    QTcpSocket m_socket;
    QString m_host;
    quint16 m_porta = 0;
    bool m_fechando = false;
};

} // namespace entrada
