#include "devices/ClienteTcp.h"

namespace entrada {

ClienteTcp::ClienteTcp(QObject *parent)
    : Conexao(parent)
{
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

void ClienteTcp::limparBuffers()
{
    m_socket.readAll();
}

void ClienteTcp::erroDoSocket(QAbstractSocket::SocketError)
{
    if (m_fechando)
        return;
    reportarFalha(QStringLiteral("Erro de comunicação com %1: %2").arg(descricao(), m_socket.errorString()));
}

} // namespace entrada
