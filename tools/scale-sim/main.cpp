// scale-sim: plays an industrial scale for tests, demos and training.
#include "Simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace scalesim;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Also the name QCommandLineParser shows in help and error messages.
    QCoreApplication::setApplicationName(QStringLiteral("scale-sim"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Plays an industrial scale for the weighing station: it writes weight frames over TCP (it listens,\n"
        "the station connects) or on a pseudo-terminal (it prints the device path for the station's\n"
        "serial port setting).\n"
        "\n"
        "Layouts:\n"
        "  generic   record of --length characters: start character at 1 (when not 0), stability\n"
        "            character at --stable-pos, --weight-len digits at --weight-pos with --decimals\n"
        "            implied decimals, then the end character. Positions are 1-based.\n"
        "  toledo    STX, status, stability, status, 6 weight digits, 5 tare digits, CR.\n"
        "  lider     STX, 6 weight digits, stability, ETX.\n"
        "  digitron  stability, 6 weight digits, CR.\n"
        "\n"
        "Script (--script or --script-file; steps separated by \";\" or new lines):\n"
        "  weight KG [stable|unstable] [xN]   N frames of that reading\n"
        "  noend KG [stable|unstable] [xN]    the same without their end character\n"
        "  settle KG N                        N unstable frames closing in on KG\n"
        "  noise KG AMPLITUDE [xN]            unstable frames wandering around KG\n"
        "  garbage                            one frame of random bytes\n"
        "  truncated                          half a frame\n"
        "  disconnect                         TCP: drop the station; terminal: 1 s of silence\n"
        "  pause MS                           silence\n"
        "  repeat                             from the top\n"
        "Without a script: a load placed, settling, held, removed, over and over.\n"
        "\n"
        "Example: scale-sim --pty --script \"weight 0 x5; settle 12.5 3; weight 12.5 x20; repeat\""));
    p.addHelpOption();
    // Takes a port value; 0 asks the system for a free port, and the port actually bound is
    // printed below.
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Listen on this TCP port (0: any free port)."),
                                 QStringLiteral("port"));
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Address to listen on (127.0.0.1)."),
                                     QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    // A plain flag with no value; together with --tcp it picks the transport.
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve on a new pseudo-terminal."));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("generic, toledo, lider or digitron (generic)."),
                                    QStringLiteral("name"), QStringLiteral("generic"));
    const QCommandLineOption weightPos(QStringLiteral("weight-pos"), QStringLiteral("Generic: weight position (4)."),
                                       QStringLiteral("n"), QStringLiteral("4"));
    const QCommandLineOption weightLen(QStringLiteral("weight-len"), QStringLiteral("Generic: weight digits (7)."),
                                       QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption decimals(QStringLiteral("decimals"), QStringLiteral("Implied decimals (3)."),
                                      QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption stablePos(QStringLiteral("stable-pos"),
                                       QStringLiteral("Generic: stability character position (2)."),
                                       QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption length(QStringLiteral("length"),
                                    QStringLiteral("Generic: record length without the end character (11)."),
                                    QStringLiteral("n"), QStringLiteral("11"));
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("Generic: start character code, 0 none (2)."),
                                   QStringLiteral("code"), QStringLiteral("2"));
    const QCommandLineOption end(QStringLiteral("end"), QStringLiteral("Generic: end character code, 0 none (13)."),
                                 QStringLiteral("code"), QStringLiteral("13"));
    const QCommandLineOption stableChar(QStringLiteral("stable-char"), QStringLiteral("Stable mark (S)."),
                                        QStringLiteral("c"), QStringLiteral("S"));
    const QCommandLineOption unstableChar(QStringLiteral("unstable-char"), QStringLiteral("Unstable mark (M)."),
                                          QStringLiteral("c"), QStringLiteral("M"));
    const QCommandLineOption interval(QStringLiteral("interval"), QStringLiteral("Milliseconds between frames (200)."),
                                      QStringLiteral("ms"), QStringLiteral("200"));
    // Has no default, so only isSet below decides between continuous sending and answering.
    const QCommandLineOption readCommand(QStringLiteral("read-command"),
                                         QStringLiteral("Answer this byte code with one frame and send nothing "
                                                        "unasked (the Prix protocol's read command, e.g. 5)."),
                                         QStringLiteral("code"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Script text."), QStringLiteral("text"));
    const QCommandLineOption scriptFile(QStringLiteral("script-file"), QStringLiteral("Script file."),
                                       QStringLiteral("file"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of noise and garbage (1)."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    p.addOptions({tcp, address, pty, layout, weightPos, weightLen, decimals, stablePos, length, start, end, stableChar,
                  unstableChar, interval, readCommand, script, scriptFile, seed});
    // Handles --help and rejects unknown options before any of the checks below.
    p.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    // Both set or neither set make the two values equal, so this one test catches both mistakes
    // and exits with 2, the code this function uses for bad usage.
    if (p.isSet(tcp) == p.isSet(pty)) {
        err << "scale-sim: choose one of --tcp PORT or --pty (see --help)\n";
        return 2;
    }
    FrameLayout l;
    if (!FrameLayout::kindFromName(p.value(layout), &l.kind)) {
        err << "scale-sim: unknown layout \"" << p.value(layout) << "\"\n";
        return 2;
    }
    // toInt gives 0 for text that is not a number, and nothing here checks the result; the generic
    // fields are filled whatever layout was chosen.
    l.weightPosition = p.value(weightPos).toInt();
    l.weightLength = p.value(weightLen).toInt();
    l.decimals = p.value(decimals).toInt();
    l.stablePosition = p.value(stablePos).toInt();
    l.length = p.value(length).toInt();
    l.startChar = p.value(start).toInt();
    l.endChar = p.value(end).toInt();
    // Only the first character is used, and an empty value falls back to the usual mark.
    l.stableChar = p.value(stableChar).isEmpty() ? 'S' : p.value(stableChar).at(0).toLatin1();
    l.unstableChar = p.value(unstableChar).isEmpty() ? 'M' : p.value(unstableChar).at(0).toLatin1();

    // The demo is used unless a non-empty script is given.
    Script s = Script::demo();
    QString text;
    // When both are given, --script-file is used and --script is ignored.
    if (p.isSet(scriptFile)) {
        QFile f(p.value(scriptFile));
        if (!f.open(QIODevice::ReadOnly)) {
            err << "scale-sim: cannot read " << f.fileName() << "\n";
            return 2;
        }
        // The file is read as UTF-8.
        text = QString::fromUtf8(f.readAll());
    } else if (p.isSet(script)) {
        text = p.value(script);
    }
    // Empty text, from an empty file or an empty --script, keeps the demo.
    if (!text.isEmpty()) {
        QString e;
        s = Script::parse(text, &e);
        // Failure is told by the error text, not by the script, since parse returns an empty
        // script along with the reason.
        if (!e.isEmpty()) {
            err << "scale-sim: " << e << "\n";
            return 2;
        }
    }

    // toUInt gives 0 for a seed that is not a number.
    Simulator sim(Player(s, l, p.value(seed).toUInt()));
    // qMax keeps the timer period at 1 ms or more, so 0, a negative value or non-numeric text all
    // become 1.
    sim.setInterval(qMax(1, p.value(interval).toInt()));
    if (p.isSet(readCommand))
        sim.setReadCommand(p.value(readCommand).toInt());
    QString e;
    if (p.isSet(tcp)) {
        const quint16 porta = sim.listenTcp(quint16(p.value(tcp).toUInt()), p.value(address), &e);
        // Failing to open a transport exits with 1, apart from the 2 used for bad usage.
        if (porta == 0) {
            err << "scale-sim: " << e << "\n";
            return 1;
        }
        // Prints the bound port, which matters when 0 was asked for; Qt::endl flushes, so a
        // process reading stdout sees the line at once.
        out << "TCP " << p.value(address) << ":" << porta << Qt::endl;
    } else {
        const QString device = sim.openPty(&e);
        if (device.isEmpty()) {
            err << "scale-sim: " << e << "\n";
            return 1;
        }
        // The station's serial port setting must name this path.
        out << "PTY " << device << Qt::endl;
    }
    // Starts only after a transport is open.
    sim.start();
    // Runs until the process is stopped; nothing here asks the loop to quit.
    return app.exec();
}
