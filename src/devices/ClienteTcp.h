#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <functional>

namespace entrada {

// TCP client of a scale: host, port, active while connected. Connecting does
// not wait; the connection comes up as the event loop runs. Received bytes
// go out through `dadosRecebidos`.
class ClienteTcp : public QObject {
    Q_OBJECT
public:
    explicit ClienteTcp(QObject *parent = nullptr);

    QString host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    quint16 porta() const { return m_porta; }
    void setPorta(quint16 porta) { m_porta = porta; }

    // Starts connecting; throws ErroModulo when there is nothing to connect to.
    void abrir();
    void fechar();
    bool ativo() const;

    // Socket errors: the handler gets the error code and may clear it to
    // silence the error; a code left non-zero goes to the module's error
    // handling.
    using ManipuladorErro = std::function<void(int &codigo)>;
    void setAoErro(ManipuladorErro m) { m_aoErro = std::move(m); }

Q_SIGNALS:
    void dadosRecebidos(const QByteArray &dados);

private:
    void erro(QAbstractSocket::SocketError e);

    QTcpSocket m_socket;
    QString m_host;
    quint16 m_porta = 0;
    ManipuladorErro m_aoErro;
};

} // namespace entrada
