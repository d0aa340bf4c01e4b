#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QtEndian>
#include <arpa/inet.h>
#include <atomic>
#include <limits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace entrada::teste {

// A listener on the loopback that plays a PostgreSQL server for one
// connection, as a machine an operator points the check at would: it reads
// the startup packet, follows its script (send these bytes; wait for one
// message of the client) and records every byte the client sends until it
// closes.
class ServidorFalso {
public:
    struct Passo {
        QByteArray enviar;
        bool esperarMensagem = false;
    };

    static QByteArray mensagem(char tipo, const QByteArray &corpo)
    {
        QByteArray m(1, tipo);
        m.append(int32(4 + corpo.size()));
        return m + corpo;
    }
    // An authentication request ('R') with its code and data.
    static QByteArray autenticacao(qint32 codigo, const QByteArray &dados = {})
    {
        return mensagem('R', int32(codigo) + dados);
    }

    explicit ServidorFalso(QList<Passo> roteiro)
        : m_roteiro(std::move(roteiro))
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t t = sizeof a;
        ::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_escuta, 4);
        ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &t);
        m_porta = ntohs(a.sin_port);
        m_thread = std::thread([this] { atender(); });
    }
    ~ServidorFalso() { terminar(); }
    ServidorFalso(const ServidorFalso &) = delete;
    ServidorFalso &operator=(const ServidorFalso &) = delete;

    QString porta() const { return QString::number(m_porta); }

    // Waits until the client is done (or no one came); then what it sent
    // after the startup packet, and the types of those messages.
    void terminar()
    {
        m_parar = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_escuta >= 0)
            ::close(m_escuta);
        m_escuta = -1;
    }
    bool conectaram() const { return m_conectaram; }
    const QByteArray &recebido() const { return m_recebido; }
    QByteArray tipos() const
    {
        QByteArray r;
        for (qsizetype i = 0; i + 5 <= m_recebido.size();) {
            r.append(m_recebido.at(i));
            i += 1 + qFromBigEndian<qint32>(m_recebido.constData() + i + 1);
        }
        return r;
    }

private:
    static qint32 tamanho(const QByteArray &dados, qsizetype em)
    {
        return qFromBigEndian<qint32>(dados.constData() + em);
    }

    static QByteArray int32(qint32 v)
    {
        QByteArray b(4, '\0');
        qToBigEndian(v, b.data());
        return b;
    }

    // Reads until `quantos` bytes arrived, the client closed or time ran out.
    bool lerAte(int fd, QByteArray &dados, qsizetype quantos, const QDeadlineTimer &prazo)
    {
        while (dados.size() < quantos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, int(qMax<qint64>(prazo.remainingTime(), 0))) <= 0)
                return false;
            char bloco[4096];
            const ssize_t n = ::recv(fd, bloco, sizeof bloco, 0);
            if (n <= 0)
                return false;
            dados.append(bloco, n);
        }
        return true;
    }

    void atender()
    {
        int cliente = -1;
        while (!m_parar && cliente < 0) {
            pollfd p{m_escuta, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                cliente = ::accept(m_escuta, nullptr, nullptr);
        }
        if (cliente < 0)
            return;
        m_conectaram = true;
        const QDeadlineTimer prazo(20000);
        QByteArray inicio;
        if (lerAte(cliente, inicio, 4, prazo) && lerAte(cliente, inicio, tamanho(inicio, 0), prazo)) {
            m_recebido = inicio.mid(tamanho(inicio, 0));
            qsizetype lido = 0;
            for (const Passo &passo : m_roteiro) {
                if (!passo.enviar.isEmpty())
                    ::send(cliente, passo.enviar.constData(), size_t(passo.enviar.size()), MSG_NOSIGNAL);
                if (!passo.esperarMensagem)
                    continue;
                if (!lerAte(cliente, m_recebido, lido + 5, prazo)
                    || !lerAte(cliente, m_recebido, lido + 1 + tamanho(m_recebido, lido + 1), prazo))
                    break;
                lido += 1 + tamanho(m_recebido, lido + 1);
            }
            // Whatever else comes until the client hangs up.
            lerAte(cliente, m_recebido, std::numeric_limits<qsizetype>::max(), prazo);
        }
        ::close(cliente);
    }

    QList<Passo> m_roteiro;
    int m_escuta = -1;
    quint16 m_porta = 0;
    std::thread m_thread;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_conectaram{false};
    QByteArray m_recebido;
};

} // namespace entrada::teste
