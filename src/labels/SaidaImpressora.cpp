#include "labels/SaidaImpressora.h"

#include "labels/ConfiguracaoImpressao.h"
#include "labels/DestinosImpressao.h"
#include "labels/FilaImpressao.h"
#include "labels/PaginaCodigo.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace entrada {

FalhaImpressora::FalhaImpressora(Etapa etapa, const QString &motivo)
    : ErroModulo(motivo)
    , m_etapa(etapa)
{
}

namespace {

using Etapa = FalhaImpressora::Etapa;

QString erroSistema(int erro = errno)
{
    return QString::fromLocal8Bit(std::strerror(erro));
}

QString segundos(int ms)
{
    return QString::number((ms + 999) / 1000);
}

// Closes the descriptor on every way out.
class Descritor {
public:
    explicit Descritor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descritor() { liberar(); }
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;
    int fd() const { return m_fd; }
    void trocar(int fd)
    {
        liberar();
        m_fd = fd;
    }
    // Hands the descriptor over without closing it.
    int soltar()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now and tells whether the system reported the close failed.
    bool fechar()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    void liberar()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd;
};

int restanteMs(const QDeadlineTimer &prazo)
{
    return int(qMax<qint64>(0, prazo.remainingTime()));
}

// Writes every byte before the deadline; on a descriptor that is not ready
// waits for it, never past the deadline. Returns the error (0 when all was
// written; ETIMEDOUT when the time ran out).
int escreverTudo(int fd, const QByteArray &bytes, const QDeadlineTimer &prazo, bool soquete)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = soquete ? ::send(fd, bytes.constData() + feito, size_t(bytes.size() - feito), MSG_NOSIGNAL)
                                  : ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n > 0) {
            feito += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return errno;
        pollfd p {fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, restanteMs(prazo));
        if (r == 0)
            return ETIMEDOUT;
        if (r < 0 && errno != EINTR)
            return errno;
    }
    return 0;
}

// ---------------------------------------------------------------- status

// A Zebra label printer answers the host status request (~HS) with three
// framed lines (STX ... ETX). Asked right after a label, its answer also
// says the printer read the label to its end.
const QByteArray kPedidoStatus = QByteArrayLiteral("~HS");

// Only a label in the Zebra language is followed by the request: any other
// printer would print it.
bool pedeStatus(const QByteArray &bytes)
{
    return bytes.contains("^XA") || bytes.contains("^xa");
}

// The answer read so far; whole when it holds its three lines.
struct RespostaStatus {
    QByteArray bytes;

    QList<QByteArray> linhas() const
    {
        QList<QByteArray> r;
        qsizetype i = 0;
        for (;;) {
            const qsizetype inicio = bytes.indexOf('\x02', i);
            if (inicio < 0)
                break;
            const qsizetype fim = bytes.indexOf('\x03', inicio + 1);
            if (fim < 0)
                break;
            r << bytes.mid(inicio + 1, fim - inicio - 1);
            i = fim + 1;
        }
        return r;
    }
    bool inteira() const { return linhas().size() >= 3; }

    // Why the printer will not print now, in the operator's words; empty
    // when it is ready (or the answer cannot be read: a printer that does
    // not answer clearly keeps the rule of the printers that do not answer).
    QString motivo() const
    {
        const QList<QByteArray> l = linhas();
        if (l.size() < 3)
            return {};
        const QList<QByteArray> a = l[0].split(',');
        const QList<QByteArray> b = l[1].split(',');
        const auto ligado = [](const QList<QByteArray> &campos, int i) {
            return campos.size() > i && campos[i].trimmed() == "1";
        };
        QStringList motivos;
        if (ligado(a, 1))
            motivos << QStringLiteral("sem papel");
        if (ligado(b, 2))
            motivos << QStringLiteral("com a cabeça aberta");
        if (ligado(b, 3) && ligado(b, 4)) // ribbon out matters in thermal transfer only
            motivos << QStringLiteral("sem ribbon");
        if (ligado(a, 2))
            motivos << QStringLiteral("em pausa");
        if (motivos.isEmpty())
            return {};
        return QStringLiteral("a impressora está ") + motivos.join(QStringLiteral(", "))
               + QStringLiteral(": a etiqueta não foi impressa");
    }
};

// ---------------------------------------------------------------- files

QString nomeArquivoEtiqueta()
{
    static QAtomicInteger<quint64> sequencia;
    return QStringLiteral("etiqueta-%1-%2-%3.prn")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
        .arg(::getpid())
        .arg(sequencia.fetchAndAddRelaxed(1) + 1, 6, 10, QChar(u'0'));
}

void escreverNaPasta(const QString &pasta, const QByteArray &bytes, const ConfiguracaoImpressao &cfg)
{
    const QString nome = nomeArquivoEtiqueta();
    const QByteArray final = QFile::encodeName(pasta + u'/' + nome);
    const QByteArray oculto = QFile::encodeName(pasta + QStringLiteral("/.") + nome + QStringLiteral(".part"));
    Descritor f(::open(oculto.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (f.fd() < 0)
        throw FalhaImpressora(Etapa::Abrir, pasta + QStringLiteral(": ") + erroSistema());
    const int erro = escreverTudo(f.fd(), bytes, QDeadlineTimer(cfg.esperaEscritaMs), false);
    if (erro != 0) {
        ::unlink(oculto.constData());
        throw FalhaImpressora(Etapa::Enviar, pasta + QStringLiteral(": ") + erroSistema(erro));
    }
    if (!f.fechar() || ::rename(oculto.constData(), final.constData()) != 0) {
        const int e = errno;
        ::unlink(oculto.constData());
        throw FalhaImpressora(Etapa::Fechar, pasta + QStringLiteral(": ") + erroSistema(e));
    }
}

// Two stations printing to one file take turns; a station never waits
// past its write time for the other.
bool travar(int fd, const QDeadlineTimer &prazo)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true; // a file system without locks: append alone keeps labels apart
        if (prazo.hasExpired())
            return false;
        QThread::msleep(5);
    }
}

// A serial printer's answer to the status request, read until it is whole
// or the wait ends; a printer that says nothing keeps today's rule (what
// was written was printed).
void conferirStatusSerial(int fd, const QString &caminho, const ConfiguracaoImpressao &cfg)
{
    RespostaStatus resposta;
    const QDeadlineTimer prazo(cfg.esperaFechamentoMs);
    char buffer[256];
    while (!resposta.inteira()) {
        pollfd p {fd, POLLIN, 0};
        const int pronto = ::poll(&p, 1, restanteMs(prazo));
        if (pronto < 0 && errno == EINTR)
            continue;
        if (pronto <= 0)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            break;
        resposta.bytes.append(buffer, n);
    }
    const QString motivo = resposta.motivo();
    if (!motivo.isEmpty())
        throw FalhaImpressora(Etapa::Enviar, caminho + QStringLiteral(": ") + motivo);
}

void escreverCaminho(const QString &caminho, const QByteArray &bytes, const ConfiguracaoImpressao &cfg)
{
    const QByteArray c = QFile::encodeName(caminho);
    struct stat st {};
    const bool existe = ::stat(c.constData(), &st) == 0;
    if (existe && S_ISDIR(st.st_mode)) {
        escreverNaPasta(caminho, bytes, cfg);
        return;
    }
    // Devices and pipes are written as they are, never created: a missing
    // printer device must not become a file that swallows the labels.
    const bool arquivoComum = existe ? S_ISREG(st.st_mode) : !caminho.startsWith(QLatin1String("/dev/"));
    const int flags = O_NOCTTY | O_CLOEXEC | (arquivoComum ? (O_CREAT | O_APPEND) : O_NONBLOCK);
    Descritor f;
    // A serial printer answers on the line it is written on.
    if (existe && S_ISCHR(st.st_mode))
        f.trocar(::open(c.constData(), O_RDWR | flags, 0644));
    if (f.fd() < 0)
        f.trocar(::open(c.constData(), O_WRONLY | flags, 0644));
    if (f.fd() < 0) {
        const QString motivo = errno == ENXIO ? QStringLiteral("nenhum programa lê este dispositivo") : erroSistema();
        throw FalhaImpressora(Etapa::Abrir, caminho + QStringLiteral(": ") + motivo);
    }
    // One label is one write under the lock, for devices and pipes as for
    // files: two stations (or two print workers) on one printer take turns,
    // and a long label never arrives cut into another.
    const QDeadlineTimer prazo(cfg.esperaEscritaMs);
    if (!travar(f.fd(), prazo))
        throw FalhaImpressora(Etapa::Abrir, caminho + QStringLiteral(": em uso por outra estação há mais de ")
                                                + segundos(cfg.esperaEscritaMs) + QStringLiteral(" s"));
    off_t tamanhoAntes = -1;
    if (arquivoComum) {
        struct stat agora {};
        if (::fstat(f.fd(), &agora) == 0)
            tamanhoAntes = agora.st_size;
    }
    const bool serial = ::isatty(f.fd()) == 1 && (::fcntl(f.fd(), F_GETFL) & O_ACCMODE) == O_RDWR;
    const bool status = serial && pedeStatus(bytes);
    if (status)
        ::tcflush(f.fd(), TCIFLUSH); // what the printer said before is not the answer
    const int erro = escreverTudo(f.fd(), status ? bytes + kPedidoStatus : bytes, prazo, false);
    if (erro != 0) {
        // A cut label in a shared file would be read as a label: take it back.
        if (tamanhoAntes >= 0) {
            const int cortado = ::ftruncate(f.fd(), tamanhoAntes);
            Q_UNUSED(cortado); // the label's own failure is what the operator must see
        }
        const QString motivo = erro == ETIMEDOUT ? QStringLiteral("o dispositivo não recebeu a etiqueta em ")
                                                       + segundos(cfg.esperaEscritaMs) + QStringLiteral(" s")
                                                 : erroSistema(erro);
        throw FalhaImpressora(Etapa::Enviar, caminho + QStringLiteral(": ") + motivo);
    }
    if (status)
        conferirStatusSerial(f.fd(), caminho, cfg);
    if (!f.fechar())
        throw FalhaImpressora(Etapa::Fechar, caminho + QStringLiteral(": ") + erroSistema());
}

// ---------------------------------------------------------------- network

void escreverRede(const QString &host, quint16 porta, const QByteArray &bytes, const ConfiguracaoImpressao &cfg)
{
    const QString nome = host.contains(u':') ? u'[' + host + QStringLiteral("]:") + QString::number(porta)
                                             : host + u':' + QString::number(porta);
    addrinfo dica {};
    dica.ai_socktype = SOCK_STREAM;
    dica.ai_flags = AI_NUMERICSERV;
    addrinfo *enderecos = nullptr;
    const int r = ::getaddrinfo(host.toUtf8().constData(), QByteArray::number(porta).constData(), &dica, &enderecos);
    if (r != 0)
        throw FalhaImpressora(Etapa::Abrir, nome + QStringLiteral(": endereço não encontrado (")
                                                + QString::fromLocal8Bit(gai_strerror(r)) + u')');

    const QDeadlineTimer prazoConexao(cfg.esperaConexaoMs);
    Descritor s;
    QString motivo;
    for (addrinfo *a = enderecos; a && s.fd() < 0; a = a->ai_next) {
        Descritor tentativa(::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
        if (tentativa.fd() < 0) {
            motivo = erroSistema();
            continue;
        }
        int erro = 0;
        if (::connect(tentativa.fd(), a->ai_addr, a->ai_addrlen) != 0) {
            erro = errno;
            if (erro == EINPROGRESS) {
                pollfd p {tentativa.fd(), POLLOUT, 0};
                int pronto;
                while ((pronto = ::poll(&p, 1, restanteMs(prazoConexao))) < 0 && errno == EINTR) {
                }
                if (pronto == 0) {
                    erro = ETIMEDOUT;
                } else {
                    socklen_t tamanho = sizeof erro;
                    ::getsockopt(tentativa.fd(), SOL_SOCKET, SO_ERROR, &erro, &tamanho);
                }
            }
        }
        if (erro == 0) {
            s.trocar(tentativa.soltar());
        } else {
            motivo = erro == ETIMEDOUT ? QStringLiteral("a impressora não atendeu em ") + segundos(cfg.esperaConexaoMs)
                                             + QStringLiteral(" s")
                     : erro == ECONNREFUSED ? QStringLiteral("conexão recusada")
                                            : erroSistema(erro);
        }
    }
    ::freeaddrinfo(enderecos);
    if (s.fd() < 0)
        throw FalhaImpressora(Etapa::Abrir, nome + QStringLiteral(": ") + motivo);

    const bool status = pedeStatus(bytes);
    const int erro = escreverTudo(s.fd(), status ? bytes + kPedidoStatus : bytes, QDeadlineTimer(cfg.esperaEscritaMs), true);
    if (erro == ETIMEDOUT)
        throw FalhaImpressora(Etapa::Enviar, nome + QStringLiteral(": a impressora não recebeu a etiqueta em ")
                                                 + segundos(cfg.esperaEscritaMs) + QStringLiteral(" s"));
    if (erro != 0)
        throw FalhaImpressora(Etapa::Enviar, nome + QStringLiteral(": a impressora interrompeu a conexão (")
                                                 + erroSistema(erro) + u')');

    // The label is whole at the printer once it has read up to our end: it
    // closes its side, or answers the status request that came after the
    // label. A reset instead means it dropped the job.
    if (::shutdown(s.fd(), SHUT_WR) != 0)
        throw FalhaImpressora(Etapa::Enviar, nome + QStringLiteral(": a impressora interrompeu a conexão (")
                                                 + erroSistema() + u')');
    const QDeadlineTimer prazoFim(cfg.esperaFechamentoMs);
    RespostaStatus resposta;
    char buffer[512];
    bool fechou = false;
    for (;;) {
        pollfd p {s.fd(), POLLIN, 0};
        const int pronto = ::poll(&p, 1, restanteMs(prazoFim));
        if (pronto < 0 && errno == EINTR)
            continue;
        if (pronto == 0)
            break;
        const ssize_t n = ::recv(s.fd(), buffer, sizeof buffer, 0);
        if (n == 0) {
            fechou = true;
            break;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n < 0)
            throw FalhaImpressora(Etapa::Enviar, nome + QStringLiteral(": a impressora interrompeu a conexão (")
                                                     + erroSistema() + u')');
        // Anything else the printer volunteers is not ours to read.
        if (status && resposta.bytes.size() < 4096)
            resposta.bytes.append(buffer, n);
    }
    const QString estado = resposta.motivo();
    if (!estado.isEmpty())
        throw FalhaImpressora(Etapa::Enviar, nome + QStringLiteral(": ") + estado);
    if (!fechou && !resposta.inteira())
        throw FalhaImpressora(Etapa::Fechar, nome + QStringLiteral(": a impressora não confirmou a etiqueta em ")
                                                 + segundos(cfg.esperaFechamentoMs) + QStringLiteral(" s"));
    if (!s.fechar())
        throw FalhaImpressora(Etapa::Fechar, nome + QStringLiteral(": ") + erroSistema());
}

} // namespace

DestinoPorta resolverPorta(const QString &porta)
{
    const QString p = porta.trimmed();
    DestinoPorta d;
    d.alvo = p;
    if (p.isEmpty())
        return d;
    const ConfiguracaoImpressao cfg = configuracaoImpressao();
    const auto configurado = cfg.dispositivos.constFind(p.toUpper());
    if (configurado != cfg.dispositivos.constEnd()) {
        d.tipo = DestinoPorta::Tipo::Caminho;
        d.alvo = *configurado;
        return d;
    }
    if (p.contains(u'/')) {
        d.tipo = DestinoPorta::Tipo::Caminho;
        return d;
    }
    if (portaDeRede(p)) {
        const qsizetype doisPontos = p.lastIndexOf(u':');
        QString host = p.left(doisPontos);
        if (host.startsWith(u'[') && host.endsWith(u']'))
            host = host.mid(1, host.size() - 2);
        d.tipo = DestinoPorta::Tipo::Rede;
        d.alvo = host;
        d.portaRede = quint16(p.mid(doisPontos + 1).toUInt());
        return d;
    }
    QString fila;
    try {
        fila = filaChamada(p);
    } catch (const FalhaImpressora &falha) {
        // The spooler's state, not "no such port": the queue may be there.
        throw FalhaImpressora(falha.etapa(), QStringLiteral("A porta ") + p
                                                 + QStringLiteral(" só pode ser uma fila de impressão, e ")
                                                 + falha.mensagem().left(1).toLower() + falha.mensagem().mid(1));
    }
    if (!fila.isEmpty()) {
        d.tipo = DestinoPorta::Tipo::Fila;
        d.alvo = fila;
    }
    return d;
}

void enviarBytes(const DestinoPorta &destino, const QByteArray &bytes)
{
    enviarBytes(destino, bytes, configuracaoImpressao());
}

void enviarBytes(const DestinoPorta &destino, const QByteArray &bytes, const ConfiguracaoImpressao &configuracao)
{
    switch (destino.tipo) {
    case DestinoPorta::Tipo::Caminho:
        escreverCaminho(destino.alvo, bytes, configuracao);
        return;
    case DestinoPorta::Tipo::Rede:
        escreverRede(destino.alvo, destino.portaRede, bytes, configuracao);
        return;
    case DestinoPorta::Tipo::Fila:
        enviarTrabalhoFila(destino.alvo, bytes, "application/vnd.cups-raw");
        return;
    case DestinoPorta::Tipo::Nenhum:
        break;
    }
    throw FalhaImpressora(Etapa::Outra, QStringLiteral("A porta ") + destino.alvo
                                            + QStringLiteral(" não existe neste computador (dispositivo, fila de "
                                                             "impressão, caminho ou endereço:porta)."));
}

QByteArray codificarEtiqueta(const QString &texto)
{
    const PaginaCodigo pagina(configuracaoImpressao().paginaCodigo);
    QByteArray bytes;
    QString fora;
    if (pagina.codificar(texto, bytes, fora))
        return bytes;
    if (fora.isEmpty())
        throw FalhaImpressora(Etapa::Outra, QStringLiteral("Página de código desconhecida: ")
                                                + QString::fromLatin1(pagina.nome()) + u'.');
    // Surrogate pairs travel as two QChars; show the characters whole. Half
    // a pair, or a character that shows nothing, goes by its code.
    QStringList lista;
    for (qsizetype i = 0; i < fora.size(); ++i) {
        const bool par = fora.at(i).isHighSurrogate() && i + 1 < fora.size() && fora.at(i + 1).isLowSurrogate();
        const qsizetype n = par ? 2 : 1;
        const QChar c = fora.at(i);
        if (!par && (c.isSurrogate() || !c.isPrint()))
            lista << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
        else
            lista << u'"' + fora.mid(i, n) + u'"';
        i += n - 1;
    }
    throw FalhaImpressora(Etapa::Outra, QStringLiteral("A etiqueta tem caracteres que a impressora não imprime na "
                                                       "página de código ")
                                            + QString::fromLatin1(pagina.nome()) + QStringLiteral(": ")
                                            + lista.join(QStringLiteral(", ")) + u'.');
}

} // namespace entrada
