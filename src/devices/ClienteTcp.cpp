#include "devices/ClienteTcp.h"

#include "module/Excecoes.h"
#include "module/db/Erros.h"

namespace entrada {

ClienteTcp::ClienteTcp(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray dados = m_socket.readAll();
        if (!dados.isEmpty())
            Q_EMIT dadosRecebidos(dados);
    });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &ClienteTcp::erro);
}

void ClienteTcp::abrir()
{
    if (m_host.trimmed().isEmpty())
        throw ErroModulo(QStringLiteral("Endereço da balança não informado."));
    if (m_porta == 0)
        throw ErroModulo(QStringLiteral("Porta TCP da balança não informada."));
    m_socket.abort();
    m_socket.connectToHost(m_host.trimmed(), m_porta);
}

void ClienteTcp::fechar()
{
    m_socket.abort();
}

bool ClienteTcp::ativo() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void ClienteTcp::erro(QAbstractSocket::SocketError e)
{
    int codigo = int(e) + 1; // 0 means "no error" to the handler
    if (m_aoErro)
        m_aoErro(codigo);
    if (codigo != 0)
        tratarErro(ErroModulo(QStringLiteral("Erro de comunicação com %1:%2: %3")
                                  .arg(m_host)
                                  .arg(m_porta)
                                  .arg(m_socket.errorString())));
}

} // namespace entrada
