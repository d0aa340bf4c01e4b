#include "stops/ConexaoLogin.h"

#include "module/db/Database.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QtEndian>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <libpq-fe.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace entrada {

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");
constexpr int kPrazoMs = 10000;
// No message of the handshake comes near this; a bigger one is not a server's.
constexpr qint32 kMaiorMensagem = 64 * 1024;

// Authentication requests (message 'R') of the protocol that the check accepts.
constexpr qint32 kAutenticado = 0;
constexpr qint32 kSasl = 10;
constexpr qint32 kSaslContinua = 11;
constexpr qint32 kSaslFinal = 12;

// Overwrites a buffer that held a password before it is freed.
void apagar(QByteArray &dados)
{
    dados.fill('\0');
    dados.clear();
}

class Descritor {
public:
    explicit Descritor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descritor() { fechar(); }
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;

    int fd() const { return m_fd; }
    bool valido() const { return m_fd >= 0; }
    void trocar(int fd)
    {
        fechar();
        m_fd = fd;
    }
    int soltar() { return std::exchange(m_fd, -1); }
    void fechar()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// Reads what the server sends until the session is ready and lets through
// only a SCRAM-SHA-256 exchange carried to its end: the server offers
// SCRAM-SHA-256, continues it, sends its final message (whose signature libpq
// checks: only a server that holds the user's verifier gets it right) and
// only then lets the user in. A cleartext or MD5 request, a login without a
// password, a step skipped or anything else ends the attempt before libpq
// reads it, so libpq never answers it with the password.
class VigiaAutenticacao {
public:
    // Moves the complete messages at the head of `recebido` to `liberado`;
    // false when one of them strays from the exchange.
    bool examinar(QByteArray &recebido, QByteArray &liberado)
    {
        while (recebido.size() >= 5) {
            const qint32 tamanho = qFromBigEndian<qint32>(recebido.constData() + 1);
            if (tamanho < 4 || tamanho > kMaiorMensagem)
                return false;
            if (recebido.size() < 1 + tamanho)
                return true;
            if (!aceitar(recebido.at(0), recebido.mid(5, tamanho - 4)))
                return false;
            liberado.append(recebido.left(1 + tamanho));
            recebido.remove(0, 1 + tamanho);
        }
        return true;
    }

    bool pronto() const { return m_etapa == Etapa::Pronta; }

private:
    enum class Etapa { Inicio, Sasl, Continuacao, Final, Autenticada, Pronta };

    static bool ofereceScram(const QByteArray &mecanismos)
    {
        for (const QByteArray &m : mecanismos.split('\0'))
            if (m == "SCRAM-SHA-256")
                return true;
        return false;
    }

    bool avancar(qint32 codigo, qint32 esperado, Etapa proxima)
    {
        if (codigo != esperado)
            return false;
        m_etapa = proxima;
        return true;
    }

    bool aceitar(char tipo, const QByteArray &corpo)
    {
        switch (tipo) {
        case 'E': // an error ends the attempt in libpq too
        case 'N':
            return true;
        case 'R': {
            if (corpo.size() < 4)
                return false;
            const qint32 codigo = qFromBigEndian<qint32>(corpo.constData());
            switch (m_etapa) {
            case Etapa::Inicio:
                return ofereceScram(corpo.mid(4)) && avancar(codigo, kSasl, Etapa::Sasl);
            case Etapa::Sasl:
                return avancar(codigo, kSaslContinua, Etapa::Continuacao);
            case Etapa::Continuacao:
                return avancar(codigo, kSaslFinal, Etapa::Final);
            case Etapa::Final:
                return avancar(codigo, kAutenticado, Etapa::Autenticada);
            default:
                return false;
            }
        }
        case 'S': // session parameters and the cancel key, after the login
        case 'K':
            return m_etapa == Etapa::Autenticada;
        case 'Z':
            if (m_etapa != Etapa::Autenticada)
                return false;
            m_etapa = Etapa::Pronta;
            return true;
        default:
            return false;
        }
    }

    Etapa m_etapa = Etapa::Inicio;
};

int esperarConexao(int fd, const QDeadlineTimer &prazo)
{
    pollfd p{fd, POLLOUT, 0};
    while (!prazo.hasExpired()) {
        const int n = ::poll(&p, 1, int(qMax<qint64>(prazo.remainingTime(), 0)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        int erro = 0;
        socklen_t t = sizeof erro;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &t) != 0 || erro != 0)
            return -1;
        return fd;
    }
    return -1;
}

// Our own connection to the server: a socket folder or a host, resolved here.
int conectarServidor(const DestinoLogin &destino, const QDeadlineTimer &prazo)
{
    if (destino.host.startsWith(u'/')) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray caminho = (destino.host + QStringLiteral("/.s.PGSQL.") + destino.porta).toLocal8Bit();
        if (caminho.size() >= int(sizeof a.sun_path))
            return -1;
        std::memcpy(a.sun_path, caminho.constData(), size_t(caminho.size()));
        Descritor s(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!s.valido())
            return -1;
        if (::connect(s.fd(), reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 && errno != EINPROGRESS)
            return -1;
        return esperarConexao(s.fd(), prazo) >= 0 ? s.soltar() : -1;
    }
    addrinfo dicas{};
    dicas.ai_family = AF_UNSPEC;
    dicas.ai_socktype = SOCK_STREAM;
    dicas.ai_flags = AI_NUMERICSERV;
    addrinfo *enderecos = nullptr;
    if (getaddrinfo(destino.host.toUtf8().constData(), destino.porta.toUtf8().constData(), &dicas, &enderecos) != 0)
        return -1;
    int resultado = -1;
    for (addrinfo *e = enderecos; e && resultado < 0 && !prazo.hasExpired(); e = e->ai_next) {
        Descritor s(::socket(e->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!s.valido())
            continue;
        if (::connect(s.fd(), e->ai_addr, e->ai_addrlen) != 0 && errno != EINPROGRESS)
            continue;
        if (esperarConexao(s.fd(), prazo) >= 0)
            resultado = s.soltar();
    }
    freeaddrinfo(enderecos);
    return resultado;
}

// Where libpq reaches the relay: a port of the loopback that only this
// attempt listens on.
int abrirEscuta(quint16 &porta)
{
    Descritor s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!s.valido())
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t t = sizeof a;
    if (::bind(s.fd(), reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(s.fd(), 1) != 0
        || ::getsockname(s.fd(), reinterpret_cast<sockaddr *>(&a), &t) != 0)
        return -1;
    porta = ntohs(a.sin_port);
    return s.soltar();
}

// Accepts libpq's connection, and only libpq's: another program of this
// machine that reached the port first is not relayed.
bool aceitarLibpq(int escuta, int socketLibpq, Descritor &cliente)
{
    sockaddr_in par{};
    sockaddr_in deLibpq{};
    socklen_t t1 = sizeof par;
    socklen_t t2 = sizeof deLibpq;
    cliente.trocar(::accept4(escuta, reinterpret_cast<sockaddr *>(&par), &t1, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!cliente.valido())
        return errno == EAGAIN || errno == EINTR;
    if (::getsockname(socketLibpq, reinterpret_cast<sockaddr *>(&deLibpq), &t2) != 0
        || par.sin_family != AF_INET || deLibpq.sin_family != AF_INET || par.sin_port != deLibpq.sin_port
        || par.sin_addr.s_addr != deLibpq.sin_addr.s_addr) {
        cliente.fechar();
        return false;
    }
    return true;
}

// Reads what is there; false at the end of the stream or on an error.
bool ler(int fd, QByteArray &destino)
{
    char bloco[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, bloco, sizeof bloco, 0);
        if (n > 0) {
            destino.append(bloco, n);
            if (destino.size() > 2 * kMaiorMensagem)
                return false;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

bool escrever(int fd, QByteArray &pendente)
{
    while (!pendente.isEmpty()) {
        const ssize_t n = ::send(fd, pendente.constData(), size_t(pendente.size()), MSG_NOSIGNAL);
        if (n > 0) {
            pendente.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

// Drives libpq's connection through the relay until libpq is connected
// (true) or the attempt ends. libpq's bytes go to the server as they come;
// the server's reach libpq only once the vigil has read them.
bool conduzirHandshake(PGconn *conn, int escuta, int servidor, const QDeadlineTimer &prazo, Descritor &cliente)
{
    VigiaAutenticacao vigia;
    QByteArray doServidor;
    QByteArray paraCliente;
    QByteArray paraServidor;
    bool servidorFechou = false;
    bool clienteAvisado = false;
    PostgresPollingStatusType estado = PGRES_POLLING_WRITING;
    for (;;) {
        if (estado == PGRES_POLLING_OK)
            return vigia.pronto();
        if (estado == PGRES_POLLING_FAILED || prazo.hasExpired())
            return false;
        const int socketLibpq = PQsocket(conn);
        if (socketLibpq < 0)
            return false;
        pollfd p[4] = {};
        p[0] = {socketLibpq, short(estado == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        p[1] = {cliente.valido() ? -1 : escuta, POLLIN, 0};
        p[2] = {cliente.fd(), short(POLLIN | (paraCliente.isEmpty() ? 0 : POLLOUT)), 0};
        p[3] = {servidorFechou ? -1 : servidor, short(POLLIN | (paraServidor.isEmpty() ? 0 : POLLOUT)), 0};
        const int n = ::poll(p, 4, int(qBound<qint64>(qint64(0), prazo.remainingTime(), qint64(1000))));
        if (n < 0 && errno != EINTR)
            return false;
        if (n <= 0)
            continue;
        if (p[1].revents && !aceitarLibpq(escuta, socketLibpq, cliente))
            return false;
        if ((p[2].revents & (POLLIN | POLLHUP | POLLERR)) && !ler(cliente.fd(), paraServidor))
            return false;
        if (p[3].revents & (POLLIN | POLLHUP | POLLERR)) {
            servidorFechou = !ler(servidor, doServidor);
            if (!vigia.examinar(doServidor, paraCliente))
                return false;
        }
        if (!escrever(cliente.fd(), paraCliente) || (!servidorFechou && !escrever(servidor, paraServidor)))
            return false;
        // What the server said before closing (a refusal) reaches libpq, then the end.
        if (servidorFechou && paraCliente.isEmpty() && cliente.valido() && !clienteAvisado) {
            ::shutdown(cliente.fd(), SHUT_WR);
            clienteAvisado = true;
        }
        if (p[0].revents)
            estado = PQconnectPoll(conn);
    }
}

} // namespace

DestinoLogin destinoDoModulo(Database &modulo)
{
    PGconn *c = modulo.handle();
    DestinoLogin d;
    d.host = QString::fromUtf8(PQhostaddr(c));
    if (d.host.isEmpty())
        d.host = kLoopback;
    d.porta = QString::fromUtf8(PQport(c));
    d.banco = QString::fromUtf8(PQdb(c));
    return d;
}

ConexaoLogin::~ConexaoLogin()
{
    desconectar();
}

void ConexaoLogin::desconectar()
{
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    if (m_servidor >= 0) {
        // Nothing is relayed after the login: the server gets its goodbye from us.
        static const char kTerminar[] = {'X', 0, 0, 0, 4};
        [[maybe_unused]] const ssize_t n = ::send(m_servidor, kTerminar, sizeof kTerminar, MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(m_servidor);
        m_servidor = -1;
    }
    if (m_cliente >= 0) {
        ::close(m_cliente);
        m_cliente = -1;
    }
}

bool ConexaoLogin::conectado() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

bool ConexaoLogin::conectar(const DestinoLogin &destino, const QString &usuario, const QString &senha)
{
    desconectar();
    const QString nome = usuario.trimmed().toLower();
    if (nome.isEmpty() || senha.isEmpty())
        return false;
    const QDeadlineTimer prazo(kPrazoMs);
    Descritor servidor(conectarServidor(destino, prazo));
    quint16 porta = 0;
    Descritor escuta(abrirEscuta(porta));
    if (!servidor.valido() || !escuta.valido())
        return false;

    // Every setting that could send the password elsewhere, or bring another
    // one, is given here, so none comes from the environment or a service
    // file (PGHOST, PGHOSTADDR, PGPORT, PGPASSWORD, PGPASSFILE, PGSSLMODE...).
    // Keywords and values travel apart, so nothing typed can add an option.
    const QByteArray portaRelay = QByteArray::number(porta);
    const QByteArray banco = destino.banco.toUtf8();
    const QByteArray usuarioUtf8 = nome.toUtf8();
    QByteArray senhaUtf8 = senha.toUtf8();
    const QByteArray loopback = kLoopback.toLatin1();
    const char *chaves[] = {"host", "hostaddr", "port", "dbname", "user", "password", "passfile", "sslmode",
                            "gssencmode", "channel_binding", "target_session_attrs", "connect_timeout",
                            "application_name", nullptr};
    const char *valores[] = {loopback.constData(), loopback.constData(), portaRelay.constData(), banco.constData(),
                             usuarioUtf8.constData(), senhaUtf8.constData(), "/dev/null", "disable", "disable",
                             "disable", "any", "10", "Entrada Producao - liberacao", nullptr};
    PGconn *c = PQconnectStartParams(chaves, valores, 0);
    apagar(senhaUtf8);
    if (!c)
        return false;
    Descritor cliente;
    if (PQstatus(c) == CONNECTION_BAD || !conduzirHandshake(c, escuta.fd(), servidor.fd(), prazo, cliente)
        || PQstatus(c) != CONNECTION_OK || !PQconnectionUsedPassword(c)) {
        PQfinish(c);
        return false;
    }
    m_conn = c;
    m_cliente = cliente.soltar();
    m_servidor = servidor.soltar();
    return true;
}

} // namespace entrada
