// reader-sim as plant IT runs it: a real process on a real socket or
// pseudo-terminal, its codes cut by the station's own packet splitter.
#include "Pty.h"
#include "devices/DivisorPacotes.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace entrada;

namespace {

// Each script line is one step: a plain line is a code, "garbage 50" is 50 bytes of noise,
// "partial" is a code sent without its suffix, "burst 3" repeats a code three times, "sleep"
// pauses, "raw" gives hex bytes, and "send" sends the rest of the line as a literal code.
const char *const Roteiro = "# a shift in short\n"
                            "00000005001\n"
                            "garbage 50\n"
                            "partial 00000009999\n"
                            "burst 3 R0000000000002B1\n"
                            "sleep 50\n"
                            "raw 41 42 0d 0a\n"
                            "send sleep 5\n";

class ReaderSim : public ::testing::Test {
protected:
    // The simulator is terminated here if a test ended before stopping it, with up to 5 s for it
    // to exit.
    void TearDown() override
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.terminate();
            processo.waitForFinished(5000);
        }
    }
    QString roteiro()
    {
        // The script is written into the test's temporary folder, and its path is returned.
        const QString caminho = pasta.filePath(QStringLiteral("roteiro.txt"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Roteiro);
        return caminho;
    }
    // Started, with its first line ("TCP ..." or "PTY ...").
    QString iniciar(const QStringList &argumentos)
    {
        processo.start(QStringLiteral(ENTRADA_READER_SIM), argumentos);
        // The result is an empty string if the process does not start or prints nothing within 5
        // s; the loop below waits until a whole line is available.
        if (!processo.waitForStarted(5000) || !processo.waitForReadyRead(5000))
            return {};
        QDeadlineTimer prazo(5000);
        while (!processo.canReadLine() && !prazo.hasExpired())
            processo.waitForReadyRead(100);
        return QString::fromUtf8(processo.readLine()).trimmed();
    }
    // What the station's splitter makes of the bytes.
    static QList<QByteArray> pacotes(const QByteArray &dados, const QByteArray &inicio, const QByteArray &fim)
    {
        // Each call builds a fresh splitter that drops the delimiters, so the whole buffer
        // collected so far is split again from its start.
        DivisorPacotes d;
        d.setIncluirDelimitadores(false);
        d.setInicio(inicio);
        d.setFim(fim);
        return d.receber(dados);
    }
    static void conferirRuido(const QByteArray &ruido)
    {
        EXPECT_EQ(ruido.size(), 50);
        // A first byte of 0x80 or more marks the packet as noise, since no barcode has such a
        // byte.
        EXPECT_GE(static_cast<unsigned char>(ruido.at(0)), 0x80) << "starts with a byte no barcode has";
    }

    QTemporaryDir pasta;
    QProcess processo;
};

} // namespace

// Over TCP with the default suffix (CR LF): the codes of --send, then the
// script's, once a station is connected. A code cut short is glued to the
// next, as a reader that lost the end of one sends them.
TEST_F(ReaderSim, RoteiroPorTcp)
{
    const QString primeira = iniciar({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--send"),
                                      QStringLiteral("PRIMEIRO"), QStringLiteral("--script"), roteiro()});
    ASSERT_TRUE(primeira.startsWith(QStringLiteral("TCP 127.0.0.1:"))) << qPrintable(primeira);
    QTcpSocket estacao;
    // The text after the colon is the port number.
    estacao.connectToHost(QStringLiteral("127.0.0.1"), quint16(primeira.section(u':', 1).toUInt()));
    ASSERT_TRUE(estacao.waitForConnected(5000));
    QByteArray recebido;
    QList<QByteArray> p;
    QDeadlineTimer prazo(5000);
    // Eight packets are expected: PRIMEIRO, the plain code, the noise, the partial code glued to
    // the first burst code, two more burst codes, "AB" from the raw bytes (which carry their own
    // CR LF), and "sleep 5".
    while (p.size() < 8 && !prazo.hasExpired()) {
        if (estacao.waitForReadyRead(100))
            recebido += estacao.readAll();
        p = pacotes(recebido, {}, "\r\n");
    }
    ASSERT_EQ(p.size(), 8) << recebido.toHex().constData();
    EXPECT_EQ(p[0], "PRIMEIRO");
    EXPECT_EQ(p[1], "00000005001");
    conferirRuido(p[2]);
    // The partial code had no suffix, so it shares a packet with the first burst code.
    EXPECT_EQ(p.mid(3), (QList<QByteArray>{"00000009999R0000000000002B1", "R0000000000002B1", "R0000000000002B1",
                                           "AB", "sleep 5"}));

    // A line typed on its standard input is a code.
    processo.write("DIGITADO\n");
    ASSERT_TRUE(processo.waitForBytesWritten(5000));
    recebido.clear();
    prazo = QDeadlineTimer(5000);
    // A single code is expected, ending with the default CR LF suffix.
    while (!recebido.endsWith("\r\n") && !prazo.hasExpired())
        if (estacao.waitForReadyRead(100))
            recebido += estacao.readAll();
    EXPECT_EQ(recebido, "DIGITADO\r\n");
}

// On a pseudo-terminal with STX/ETX framing and a fixed name: the partial
// code is dropped by the next start character, the raw bytes outside any
// frame are noise; the name goes when the simulator does.
TEST_F(ReaderSim, RoteiroPorTerminal)
{
    const QString link = pasta.filePath(QStringLiteral("leitor"));
    // The escapes give STX as the prefix and ETX as the suffix; --link asks the simulator for a
    // symbolic link to the terminal at this path.
    const QString primeira = iniciar({QStringLiteral("--pty"), QStringLiteral("--link"), link, QStringLiteral("--prefix"),
                                      QStringLiteral("\\x02"), QStringLiteral("--suffix"), QStringLiteral("\\x03"),
                                      QStringLiteral("--script"), roteiro()});
    ASSERT_TRUE(primeira.startsWith(QStringLiteral("PTY /dev/"))) << qPrintable(primeira);
    // Dropping the "PTY " prefix leaves the device path.
    const QString dispositivo = primeira.mid(4);
    // The link can appear after the first line is printed, so the test polls for it.
    ASSERT_TRUE(esperarAte([&] { return QFileInfo(link).isSymLink(); }));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), dispositivo);

    // O_NOCTTY keeps the terminal from becoming the controlling one; O_NONBLOCK lets read return
    // at once, and the loop sleeps 10 ms whenever no data is there.
    const int fd = ::open(QFile::encodeName(link).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    QByteArray recebido;
    QList<QByteArray> p;
    QDeadlineTimer prazo(5000);
    // Six packets are expected: the partial code is dropped when the next STX restarts the frame,
    // and the raw "AB" bytes lie outside any frame.
    while (p.size() < 6 && !prazo.hasExpired()) {
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0)
            recebido.append(buf, n);
        else
            usleep(10000);
        p = pacotes(recebido, "\x02", "\x03");
    }
    ::close(fd);
    ASSERT_EQ(p.size(), 6) << recebido.toHex().constData();
    EXPECT_EQ(p[0], "00000005001");
    conferirRuido(p[1]);
    EXPECT_EQ(p.mid(2), (QList<QByteArray>{"R0000000000002B1", "R0000000000002B1", "R0000000000002B1", "sleep 5"}));

    // Once the simulator exits, its link must be gone as well.
    processo.terminate();
    ASSERT_TRUE(processo.waitForFinished(5000));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// Bad arguments and scripts: status 2 and a message naming the fault.
TEST_F(ReaderSim, ArgumentosRuins)
{
    const QString ruim = pasta.filePath(QStringLiteral("ruim.txt"));
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script's second line is a sleep without a number of milliseconds.
    f.write("00000005001\nsleep logo\n");
    f.close();
    struct Caso {
        QStringList argumentos;
        QString mensagem;
    };
    // Each case pairs a set of arguments with text its error output must contain.
    const QList<Caso> casos = {
        {{}, QStringLiteral("choose one of --tcp PORT or --pty")},
        {{QStringLiteral("--pty"), QStringLiteral("--tcp"), QStringLiteral("0")}, QStringLiteral("choose one of")},
        {{QStringLiteral("--tcp"), QStringLiteral("porta")}, QStringLiteral("--tcp needs a port")},
        {{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--suffix"), QStringLiteral("\\q")},
         QStringLiteral("unknown escape \\q")},
        {{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--prefix"), QStringLiteral("\\x2")},
         QStringLiteral("\\x needs two hex digits")},
        {{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--link"), QStringLiteral("/tmp/x")},
         QStringLiteral("--link needs --pty")},
        {{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--script"), ruim},
         QStringLiteral("line 2: \"sleep\" needs milliseconds")},
        {{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--script"), pasta.filePath(QStringLiteral("nada"))},
         QStringLiteral("cannot read")},
        {{QStringLiteral("--bogus")}, QStringLiteral("Unknown option")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(qPrintable(c.argumentos.join(u' ')));
        QProcess p;
        p.start(QStringLiteral(ENTRADA_READER_SIM), c.argumentos);
        // Every bad case must end on its own, with status 2.
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitCode(), 2);
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(erro.contains(c.mensagem)) << qPrintable(erro);
    }
    // --help exits with status 0 and lists the burst step in its usage.
    QProcess ajuda;
    ajuda.start(QStringLiteral(ENTRADA_READER_SIM), {QStringLiteral("--help")});
    ASSERT_TRUE(ajuda.waitForFinished(5000));
    EXPECT_EQ(ajuda.exitCode(), 0);
    EXPECT_TRUE(ajuda.readAllStandardOutput().contains("burst N CODE"));
}
