/*
 * Wraps a QTcpSocket as a Conexao for a scale. abrir checks host and port and starts a connect
 * that does not wait; aoConectar tunes the live socket and emits conectada; arriving bytes go out
 * as dadosRecebidos; socket errors become falhou through reportarFalha. m_fechando lets fechar's
 * abort pass without a failure being reported.
 */
#include "devices/ClienteTcp.h"

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace entrada {

namespace {
// Keep-alive probes: after this long without traffic, then this often, and
// the connection is dropped after this many unanswered.
constexpr int KeepAliveOciosoS = 5;
// With these values a silent peer is dropped about 5 + 3 × 2 = 11 seconds after traffic stops.
constexpr int KeepAliveIntervaloS = 2;
constexpr int KeepAliveTentativas = 3;
} // namespace

ClienteTcp::ClienteTcp(QObject *parent)
    : Conexao(parent)
{
    // Without this cap QTcpSocket buffers without limit; with it, unread data stays in the kernel
    // and TCP's window slows the peer.
    m_socket.setReadBufferSize(LimiteLeitura);
    connect(&m_socket, &QTcpSocket::connected, this, &ClienteTcp::aoConectar);
    // An empty read is not passed on, so listeners never see an empty dadosRecebidos.
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray dados = m_socket.readAll();
        if (!dados.isEmpty())
            Q_EMIT dadosRecebidos(dados);
    });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &ClienteTcp::erroDoSocket);
}

bool ClienteTcp::abrir()
{
    limparErro();
    if (m_host.trimmed().isEmpty()) {
        definirErro(QStringLiteral("Endereço da balança não informado."));
        return false;
    }
    if (m_porta == 0) {
        definirErro(QStringLiteral("Porta TCP da balança não informada."));
        return false;
    }
    // Any earlier connection is dropped quietly before the new one; the host is trimmed for
    // connecting while m_host keeps what was set.
    fechar();
    m_socket.connectToHost(m_host.trimmed(), m_porta);
    return true;
}

void ClienteTcp::fechar()
{
    // Closing on purpose is no failure to report.
    m_fechando = true;
    m_socket.abort();
    m_fechando = false;
}

bool ClienteTcp::conectado() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool ClienteTcp::conectando() const
{
    const auto estado = m_socket.state();
    return estado == QAbstractSocket::HostLookupState || estado == QAbstractSocket::ConnectingState;
}

void ClienteTcp::aoConectar()
{
    // Applied once connected, when the socket has a descriptor to set them on.
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
#ifdef Q_OS_LINUX
    // The system's own keep-alive waits two hours before its first probe.
    const qintptr fd = m_socket.socketDescriptor();
    // The descriptor is -1 when the socket has none, and then the Linux options are skipped.
    if (fd >= 0) {
        const int ocioso = KeepAliveOciosoS, intervalo = KeepAliveIntervaloS, tentativas = KeepAliveTentativas;
        ::setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPIDLE, &ocioso, sizeof ocioso);
        ::setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPINTVL, &intervalo, sizeof intervalo);
        ::setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPCNT, &tentativas, sizeof tentativas);
    }
#endif
    // Clears a reason left by an earlier failed attempt, so erro() is empty while connected.
    limparErro();
    Q_EMIT conectada();
}

void ClienteTcp::limparBuffers()
{
    // Discards what is already buffered; bytes still in transit arrive later as dadosRecebidos.
    m_socket.readAll();
}

void ClienteTcp::erroDoSocket(QAbstractSocket::SocketError)
{
    // Errors raised by fechar's own abort are not failures.
    if (m_fechando)
        return;
    reportarFalha(QStringLiteral("Erro de comunicação com %1: %2").arg(descricao(), m_socket.errorString()));
}

} // namespace entrada
