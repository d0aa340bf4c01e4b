// printer-sim: plays a Zebra-type label printer for tests, the demo and plant
// IT checking what a station sends to a port.
#include "PrinterSim.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace printersim;

namespace {

volatile int g_stop = 0;

void onSignal(int) { g_stop = 1; }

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
    "(ready, or paper out with --paper-out); a job of nothing but such queries is not stored.\n"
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
    "  -h, --help         this text\n"
    "\n"
    "On start it prints one line per endpoint, then one line per job:\n"
    "  tcp ADDRESS PORT | fifo PATH | pty DEVICE\n"
    "  job N tcp|fifo|pty BYTES PATH\n"
    "SIGINT or SIGTERM ends it.\n"
    "\n"
    "Example: printer-sim --tcp 9100 --dir /tmp/etiquetas, then the station's port 127.0.0.1:9100.\n";

bool number(const char *text, long long &value)
{
    char *end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end && *end == '\0' && end != text;
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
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
            if (!number(valor("--drop-after"), n) || n < 0) {
                std::fprintf(stderr, "printer-sim: invalid --drop-after\n");
                return 2;
            }
            o.dropAfter = n;
        } else if (a == "--paper-out") {
            o.paperOut = true;
        } else {
            std::fprintf(stderr, "printer-sim: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }

    std::signal(SIGPIPE, SIG_IGN);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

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
    std::fflush(stdout);
    sim.run(&g_stop);
    return 0;
}
