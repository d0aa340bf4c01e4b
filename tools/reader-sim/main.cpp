// reader-sim: plays a barcode reader for tests, demos and plant IT.
#include "ReaderSim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <unistd.h>

using namespace readersim;

namespace {

// The fixed name made for the terminal, removed however the program ends.
char g_link[4096] = {};

// Runs after the event loop ends. Clearing the first byte makes a second call, or a later signal,
// a no-op.
void removeLink()
{
    if (g_link[0])
        ::unlink(g_link);
    g_link[0] = 0;
}

// Uses only unlink and _exit, which may be called from a signal handler; it exits with status 0,
// as the help text promises for an interrupt.
void onSignal(int)
{
    if (g_link[0])
        ::unlink(g_link);
    ::_exit(0);
}

const char *const Description =
    "Plays a barcode reader for the weighing station: it sends codes as a reader does, each between a\n"
    "prefix and a suffix, over TCP (it listens and the station connects: a network reader, reader type\n"
    "\"I\" with the reader's port \"host:port\") or on a pseudo-terminal (it prints the device path for\n"
    "the station's serial reader, reader type \"S\").\n"
    "\n"
    "Codes come from --send (in order), then from the --script file, then from standard input: every\n"
    "line typed is sent as a code (script lines work there too). Over TCP nothing is sent until a\n"
    "station is connected. A terminal keeps what is written until the station reads it, but a station\n"
    "opening its port empties it: start the station first, or give --delay.\n"
    "\n"
    "Script lines (\"#\" starts a comment):\n"
    "  CODE                 the code, framed by the prefix and suffix\n"
    "  send CODE            the same, for a code that reads like a command\n"
    "  sleep MS             nothing for MS milliseconds\n"
    "  garbage N            N bytes of line noise framed like a code\n"
    "  partial CODE         the prefix and the code without the suffix (a code cut short)\n"
    "  burst N CODE         the code N times in one write\n"
    "  raw HEX              bytes as they are (\"02 41 42 0d 0a\")\n"
    "  disconnect           TCP: drop the station's connection\n"
    "\n"
    "Prefix and suffix take escapes: \\r \\n \\t \\0 \\\\ and \\xHH.\n"
    "\n"
    "Exit status: 0 done (or interrupted), 1 the terminal or the port could not be opened, 2 bad\n"
    "arguments or script.\n"
    "\n"
    "Example: reader-sim --tcp 51236 --suffix '\\r\\n' --send 00000005001\n"
    "         reader-sim --pty --link /tmp/leitor --prefix '\\x02' --suffix '\\x03' --script codes.txt";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("reader-sim"));
    QTextStream err(stderr);
    QTextStream out(stdout);

    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(Description));
    const QCommandLineOption help = p.addHelpOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Listen on this TCP port (0: any free port)."),
                                 QStringLiteral("port"));
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Address to listen on (127.0.0.1)."),
                                     QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve on a new pseudo-terminal."));
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("With --pty: also make this symbolic link to the terminal (a "
                                                 "fixed name for the station's settings); removed at exit."),
                                  QStringLiteral("path"));
    const QCommandLineOption prefix(QStringLiteral("prefix"), QStringLiteral("Text before each code (none)."),
                                    QStringLiteral("text"));
    const QCommandLineOption suffix(QStringLiteral("suffix"), QStringLiteral("Text after each code (\\r\\n)."),
                                    QStringLiteral("text"), QStringLiteral("\\r\\n"));
    const QCommandLineOption send(QStringLiteral("send"), QStringLiteral("Send this code (repeatable)."),
                                  QStringLiteral("code"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Play this script file."),
                                    QStringLiteral("file"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Milliseconds to wait before the first code (0)."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the garbage (1)."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption exitWhenDone(QStringLiteral("exit"),
                                          QStringLiteral("Quit once --send and --script are written."));
    p.addOptions({tcp, address, pty, link, prefix, suffix, send, script, delay, seed, exitWhenDone});

    if (!p.parse(app.arguments())) {
        err << "reader-sim: " << p.errorText() << " (see --help)\n";
        return 2;
    }
    if (p.isSet(help)) {
        out << p.helpText();
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        err << "reader-sim: unexpected argument \"" << p.positionalArguments().first() << "\" (see --help)\n";
        return 2;
    }
    // Exactly one transport is required: both or neither is refused.
    if (p.isSet(tcp) == p.isSet(pty)) {
        err << "reader-sim: choose one of --tcp PORT or --pty (see --help)\n";
        return 2;
    }
    if (p.isSet(link) && !p.isSet(pty)) {
        err << "reader-sim: --link needs --pty\n";
        return 2;
    }
    bool ok = false;
    // With --tcp unset the value is empty and ok is false, but the check below applies only when
    // --tcp is set.
    const uint port = p.value(tcp).toUInt(&ok);
    if (p.isSet(tcp) && (!ok || port > 65535)) {
        err << "reader-sim: --tcp needs a port from 0 to 65535, not \"" << p.value(tcp) << "\"\n";
        return 2;
    }
    const int delayMs = p.value(delay).toInt(&ok);
    if (!ok || delayMs < 0) {
        err << "reader-sim: --delay needs milliseconds, not \"" << p.value(delay) << "\"\n";
        return 2;
    }
    const uint seedValue = p.value(seed).toUInt(&ok);
    if (!ok) {
        err << "reader-sim: --seed needs a number, not \"" << p.value(seed) << "\"\n";
        return 2;
    }
    QByteArray prefixBytes, suffixBytes;
    QString e;
    // e is filled by whichever call failed. The default suffix "\\r\\n" decodes to CR LF.
    if (!unescape(p.value(prefix), &prefixBytes, &e) || !unescape(p.value(suffix), &suffixBytes, &e)) {
        err << "reader-sim: " << e << "\n";
        return 2;
    }

    QList<Step> steps;
    // --send values are whole codes, not script lines: "--send 'sleep 5'" sends the text "sleep
    // 5". They are not trimmed.
    for (const QString &code : p.values(send)) {
        if (code.trimmed().isEmpty()) {
            err << "reader-sim: --send needs a code\n";
            return 2;
        }
        steps.append(Step{Step::Kind::Code, code.toLatin1(), 0});
    }
    if (p.isSet(script)) {
        QFile f(p.value(script));
        if (!f.open(QIODevice::ReadOnly)) {
            err << "reader-sim: cannot read " << f.fileName() << ": " << f.errorString() << "\n";
            return 2;
        }
        const Script s = Script::parse(QString::fromUtf8(f.readAll()), &e);
        // unescape and parse write e only on failure, so an empty e here means the script parsed.
        if (!e.isEmpty()) {
            err << "reader-sim: " << f.fileName() << ", " << e << "\n";
            return 2;
        }
        steps += s.steps;
    }
    if (delayMs > 0)
        steps.prepend(Step{Step::Kind::Sleep, {}, delayMs});

    ReaderSim sim(Framer(prefixBytes, suffixBytes, seedValue));
    if (p.isSet(tcp)) {
        const quint16 listening = sim.listenTcp(quint16(port), p.value(address), &e);
        if (listening == 0) {
            err << "reader-sim: " << e << "\n";
            return 1;
        }
        // Each line is flushed at once by endl, so a program reading stdout sees the port or
        // device as soon as it exists.
        out << "TCP " << p.value(address) << ":" << listening << Qt::endl;
    } else {
        const QString device = sim.openPty(&e);
        if (device.isEmpty()) {
            err << "reader-sim: " << e << "\n";
            return 1;
        }
        out << "PTY " << device << Qt::endl;
        if (p.isSet(link)) {
            const QString path = p.value(link);
            const QFileInfo existing(path);
            // exists() follows the link, so a dangling link is caught by isSymLink and replaced. A
            // regular file or directory is never removed.
            if (existing.exists() || existing.isSymLink()) {
                if (!existing.isSymLink()) {
                    err << "reader-sim: " << path << " exists and is not a symbolic link; not replaced\n";
                    return 1;
                }
                QFile::remove(path);
            }
            if (!QFile::link(device, path)) {
                err << "reader-sim: cannot make the link " << path << "\n";
                return 1;
            }
            const QByteArray local = QFile::encodeName(path);
            // g_link is zero-filled and only size−1 bytes are copied, so it stays terminated; a
            // longer path is cut. The signal handlers are installed only once there is a link to
            // remove.
            std::strncpy(g_link, local.constData(), sizeof g_link - 1);
            std::signal(SIGINT, onSignal);
            std::signal(SIGTERM, onSignal);
            std::signal(SIGHUP, onSignal);
            out << "LINK " << path << Qt::endl;
        }
    }
    QObject::connect(&sim, &ReaderSim::stationConnectedChanged, [&err](bool connected) {
        err << (connected ? "reader-sim: station connected\n" : "reader-sim: station disconnected\n");
        err.flush();
    });

    // Standard input: a line typed is a code (or a script line).
    QByteArray typed;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        // At end of input (0) or on error, the notifier is turned off so it stops firing.
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        // Bytes build up until a newline. Each complete line is parsed as a one-line script, so
        // "sleep 500" typed here pauses. A bad line is reported and skipped, and text after the
        // last newline waits for more input.
        typed.append(buf, n);
        qsizetype end;
        while ((end = typed.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(typed.left(end));
            typed.remove(0, end + 1);
            QString lineError;
            const Script s = Script::parse(line, &lineError);
            if (!lineError.isEmpty()) {
                err << "reader-sim: " << lineError << "\n";
                err.flush();
                continue;
            }
            // Only a notice: play queues the steps anyway.
            if (p.isSet(tcp) && !sim.stationConnected())
                err << "reader-sim: no station connected; sent when one connects\n";
            err.flush();
            sim.play(s.steps);
        }
    });

    if (p.isSet(exitWhenDone)) {
        input.setEnabled(false);
        // Queued, because drained can be emitted inside play below, before exec. A direct quit
        // there would be lost, while a queued one runs once the loop starts. With no steps at all
        // the program ends at once.
        QObject::connect(&sim, &ReaderSim::drained, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        if (steps.isEmpty())
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    sim.play(steps);
    const int status = app.exec();
    removeLink();
    return status;
}
