// printer-sim: plays a Zebra-type label printer for tests, the demo and plant
// IT checking what a station sends to a port.
#include "PrinterSim.h"

#include "labels/RenderizadorZpl.h"

#include <QFile>
#include <QGuiApplication>
#include <memory>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace printersim;

namespace {

// Set only by onSignal and read by the simulator's run loop through a volatile pointer, so each
// pass of the loop reads it afresh.
volatile int g_stop = 0;

void onSignal(int) { g_stop = 1; }

// Printed on standard output with status 0 for -h or --help.
const char *const kHelp =
    "Usage: printer-sim [options]\n"
    "\n"
    "Plays a Zebra-type label printer. Every job it receives is stored as a file of its own\n"
    "in the job folder, named job-YYYYMMDD-HHMMSS-mmm-NNNNNN.prn (local time, milliseconds,\n"
    "a sequence that goes on from the files already there). A file is written under a hidden\n"
    "name and renamed when complete: a job file that is there is whole.\n"
    "\n"
    "What a job is:\n"
    "  TCP        what one connection sent, stored when the host closes its side; the printer\n"
    "             then closes too (the host waiting for that knows the label was taken).\n"
    "  named pipe what one opening of the pipe sent, up to the last writer closing it.\n"
    "  terminal   a burst of bytes ended by --gap milliseconds of silence.\n"
    "The host-status query ~HS is answered at once with the printer's three status lines\n"
    "(ready, or as --paper-out, --head-open, --pause say); the queries are not part of the\n"
    "job stored, and a job of nothing but queries is not stored.\n"
    "\n"
    "Beside each job that holds labels it stores what they look like printed, job-....png (the\n"
    "labels one under the other), drawn on a thread of its own: a job is stored and acknowledged\n"
    "at once, however long the pictures before it take. A picture is drawn within the preview's\n"
    "budgets (pixels per label and per job, graphics memory, time); what they left out is listed.\n"
    "Like a printer it keeps the graphics a job stored (~DG) for the labels of later jobs.\n"
    "\n"
    "Options:\n"
    "  --dir FOLDER       job folder, created when missing (jobs)\n"
    "  --tcp PORT         listen on this TCP port; 0 picks a free one (9100 is the usual one)\n"
    "  --address IP       address to listen on (127.0.0.1)\n"
    "  --fifo PATH        read jobs from this named pipe, created when missing\n"
    "  --pty              serve on a new pseudo-terminal (a serial label printer)\n"
    "  --gap MS           terminal: silence that ends a job (300)\n"
    "  --refuse           TCP: keep the port but refuse every connection\n"
    "  --stall            TCP: take connections in but never read them (out of labels, paused)\n"
    "  --drop-after N     TCP: abort the connection (reset) once a job has N bytes; nothing\n"
    "                     is stored\n"
    "  --paper-out        ~HS reports paper out and paused; jobs are still taken and stored\n"
    "  --head-open        ~HS reports the print head open and paused; jobs are still stored\n"
    "  --pause            ~HS reports paused; jobs are still stored\n"
    "  --dpi N            the printer's resolution for the pictures: 203 (default), 300 or 600\n"
    "  --no-png           store the jobs only\n"
    "  -h, --help         this text\n"
    "\n"
    "On start it prints one line per endpoint, then one line per job:\n"
    "  tcp ADDRESS PORT | fifo PATH | pty DEVICE\n"
    "  job N tcp|fifo|pty BYTES PATH\n"
    "  png PATH LABELS [not drawn: COMMANDS] [graphics not stored: NAMES] [left out: WHAT]\n"
    "SIGINT or SIGTERM ends it.\n"
    "\n"
    "Example: printer-sim --tcp 9100 --dir /tmp/etiquetas, then the station's port 127.0.0.1:9100.\n";

// Accepts only a whole base-10 number: empty text, trailing characters such as "12ms" and values
// past long long (ERANGE) are refused. errno is cleared first since strtoll leaves it alone on
// success.
bool number(const char *text, long long &value)
{
    char *end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end && *end == '\0' && end != text;
}

} // namespace

// Draws a stored job beside it, under a hidden name renamed when whole
// (called on the preview thread only, which owns the renderer).
void storePicture(entrada::RenderizadorZpl &renderer, const std::string &path, const std::string &data)
{
    // One renderer object is reused for every job, on the preview thread, in the order the jobs
    // were stored; the job bytes are copied into a QByteArray for it.
    const entrada::DesenhoZpl d = renderer.desenhar(QByteArray(data.data(), qsizetype(data.size())));
    // A job with no labels gets no PNG; a line is printed only when the renderer reports something
    // left out, otherwise nothing is printed.
    if (d.etiquetas.isEmpty()) {
        if (!d.omitidos.isEmpty()) {
            std::printf("png none %s left out: %s\n", path.c_str(), d.omitidos.join(QStringLiteral(" ")).toStdString().c_str());
            std::fflush(stdout);
        }
        return;
    }
    // For "jobs/job-X-001-000007.prn" the picture is "jobs/job-X-001-000007.png", first written as
    // "jobs/.job-X-001-000007.png.part". With no slash, rfind gives npos and slash + 1 wraps to 0,
    // so the dot goes at the front.
    const std::string png = path.substr(0, path.rfind('.')) + ".png";
    const auto slash = png.rfind('/');
    const std::string hidden = png.substr(0, slash + 1) + "." + png.substr(slash + 1) + ".part";
    QFile f(QString::fromLocal8Bit(hidden.c_str()));
    const QByteArray bytes = entrada::pngDaEtiqueta(entrada::empilharEtiquetas(d.etiquetas), renderer.dpi());
    // A short write counts as a failure, and the partial hidden file is removed so no picture
    // appears.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        std::fprintf(stderr, "printer-sim: cannot store %s\n", png.c_str());
        f.remove();
        return;
    }
    f.close();
    // The rename is what makes the picture appear, whole, under its final name; if it fails the
    // hidden file is deleted and nothing is printed.
    if (std::rename(hidden.c_str(), png.c_str()) != 0) {
        std::remove(hidden.c_str());
        return;
    }
    std::string line = "png " + png + " " + std::to_string(d.etiquetas.size());
    if (!d.ignorados.isEmpty())
        line += " not drawn: " + d.ignorados.join(QStringLiteral(", ")).toStdString();
    if (!d.graficosAusentes.isEmpty())
        line += " graphics not stored: " + d.graficosAusentes.join(QStringLiteral(", ")).toStdString();
    if (!d.omitidos.isEmpty())
        line += " left out: " + d.omitidos.join(QStringLiteral(" ")).toStdString();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Parses the options, installs the signal handlers, and sets up the renderer and preview callback
// unless --no-png. It then starts the simulator, prints its endpoints and serves until stopped.
int main(int argc, char **argv)
{
    Options o;
    int dpi = 203;
    bool pictures = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Exits with status 2 from inside the lambda when a value-taking option comes last;
        // otherwise it advances the outer i, so the value is never read as an option.
        auto valor = [&](const char *nome) -> const char * {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "printer-sim: %s needs a value\n", nome);
                std::exit(2);
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "-h" || a == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--dir") {
            o.dir = valor("--dir");
        } else if (a == "--tcp") {
            // 0 is accepted and lets the system pick a free port; the tcp line printed after start
            // shows the one actually bound.
            if (!number(valor("--tcp"), n) || n < 0 || n > 65535) {
                std::fprintf(stderr, "printer-sim: invalid --tcp port\n");
                return 2;
            }
            o.tcpPort = int(n);
        } else if (a == "--address") {
            o.address = valor("--address");
        } else if (a == "--fifo") {
            o.fifo = valor("--fifo");
        } else if (a == "--pty") {
            o.pty = true;
        } else if (a == "--gap") {
            if (!number(valor("--gap"), n) || n < 1) {
                std::fprintf(stderr, "printer-sim: invalid --gap\n");
                return 2;
            }
            o.gapMs = int(n);
        } else if (a == "--refuse") {
            o.refuse = true;
        } else if (a == "--stall") {
            o.stall = true;
        } else if (a == "--drop-after") {
            // 0 is accepted and aborts a connection as soon as any byte of a job arrives.
            if (!number(valor("--drop-after"), n) || n < 0) {
                std::fprintf(stderr, "printer-sim: invalid --drop-after\n");
                return 2;
            }
            o.dropAfter = n;
        } else if (a == "--paper-out") {
            o.paperOut = true;
        } else if (a == "--head-open") {
            o.headOpen = true;
        } else if (a == "--pause") {
            o.paused = true;
        } else if (a == "--dpi") {
            if (!number(valor("--dpi"), n) || (n != 203 && n != 300 && n != 600)) {
                std::fprintf(stderr, "printer-sim: --dpi is 203, 300 or 600\n");
                return 2;
            }
            dpi = int(n);
        } else if (a == "--no-png") {
            pictures = false;
        } else {
            std::fprintf(stderr, "printer-sim: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }

    // Ignored so that writing to a peer that has closed returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // sa_flags stays zero, so SA_RESTART is off: a signal interrupts the blocking poll in run with
    // EINTR, and the loop test then sees the flag.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    // Fonts need a GUI application; no display is needed to draw.
    std::unique_ptr<QGuiApplication> app;
    // The callback captures renderer by reference, so renderer and app must outlive sim. sim is
    // declared after them and so is destroyed first, which joins the preview thread before they
    // go.
    std::unique_ptr<entrada::RenderizadorZpl> renderer;
    if (pictures) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        renderer = std::make_unique<entrada::RenderizadorZpl>(dpi);
        // Set before the simulator is built, because its constructor creates the preview queue
        // only when afterStore is set.
        o.afterStore = [&renderer](const std::string &path, const std::string &data) {
            storePicture(*renderer, path, data);
        };
    }

    PrinterSim sim(o);
    std::string error;
    if (!sim.start(error)) {
        std::fprintf(stderr, "printer-sim: %s\n", error.c_str());
        return 1;
    }
    if (o.tcpPort >= 0)
        std::printf("tcp %s %d\n", o.address.c_str(), sim.tcpPort());
    if (!o.fifo.empty())
        std::printf("fifo %s\n", o.fifo.c_str());
    if (o.pty)
        std::printf("pty %s\n", sim.ptyPath().c_str());
    // Flushed so a reader of a piped stdout sees the endpoint lines before any job line.
    std::fflush(stdout);
    sim.run(&g_stop);
    // Reached once the flag ends run, which has by then drawn every job it stored.
    return 0;
}
