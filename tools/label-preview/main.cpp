// label-preview: draws the labels of a label-language file (what the
// station sends, a job printer-sim stored, a GRF package) to a PNG, for
// plant IT and layout authors checking a label without a printer.
#include "labels/RenderizadorZpl.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace entrada;

namespace {

// Shown on standard output for -h, and on standard error when inputs or -o are missing.
const char *const kHelp =
    "Usage: label-preview FILE.zpl [MORE.zpl ...] -o FILE.png [--dpi N]\n"
    "\n"
    "Draws the labels (^XA ... ^XZ) of the files, read in order as one printer would get them,\n"
    "to one PNG: a GRF file given before a label supplies the graphics the label recalls.\n"
    "Several labels are drawn one under the other. The PNG keeps the resolution, so a viewer\n"
    "shows the label at its real size.\n"
    "\n"
    "  -o FILE.png   where the picture goes\n"
    "  --dpi N       the printer's resolution: 203 (default), 300 or 600\n"
    "  -h, --help    this text\n"
    "\n"
    "The files are one job for the preview's budgets: pixels per label and per job, graphics\n"
    "memory and time. A job past a budget is drawn up to it.\n"
    "\n"
    "Commands read but not drawn, graphics recalled but never stored, and what a budget left\n"
    "out are listed on standard error. Exit status: 0 drawn, 1 nothing to draw or a file could\n"
    "not be read or written, 2 wrong arguments.\n";

} // namespace

// Reads every input into one buffer and draws it in a single renderer call. It reports what was
// skipped on standard error and writes all labels, stacked, into one PNG.
int main(int argc, char **argv)
{
    std::vector<std::string> entradas;
    std::string saida;
    int dpi = 203;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "-o" || a == "--dpi") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "label-preview: %s needs a value\n", a.c_str());
                return 2;
            }
            // Advancing i keeps the value from being read as an input; given twice, the later -o
            // or --dpi wins.
            const std::string v = argv[++i];
            if (a == "-o") {
                saida = v;
            } else {
                char *fim = nullptr;
                const long n = std::strtol(v.c_str(), &fim, 10);
                // The whole value must be a decimal number. "300x" stops strtol at 'x' and is
                // refused, and an empty value parses to 0, which is not an allowed resolution.
                if (!fim || *fim || (n != 203 && n != 300 && n != 600)) {
                    std::fprintf(stderr, "label-preview: --dpi is 203, 300 or 600\n");
                    return 2;
                }
                dpi = int(n);
            }
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            std::fprintf(stderr, "label-preview: unknown option %s (see --help)\n", a.c_str());
            return 2;
        } else {
            entradas.push_back(a);
        }
    }
    if (entradas.empty() || saida.empty()) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    // Fonts need a GUI application; no display is needed to draw.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed only after the platform variable is set, since the platform is chosen here; a
    // platform already set in the environment is kept.
    QGuiApplication app(argc, argv);

    // The files in order, as one printer gets them: one job.
    QByteArray trabalho;
    for (const std::string &nome : entradas) {
        QFile f(QString::fromLocal8Bit(nome.c_str()));
        // The first input that cannot be opened ends the run with status 1 before anything is
        // drawn.
        if (nome == "-" ? !f.open(stdin, QIODevice::ReadOnly) : !f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "label-preview: cannot read %s: %s\n", nome.c_str(),
                         f.errorString().toLocal8Bit().constData());
            return 1;
        }
        // Inputs are joined byte for byte in command-line order, so the renderer sees one stream.
        trabalho += f.readAll();
    }
    RenderizadorZpl renderizador(dpi);
    const DesenhoZpl tudo = renderizador.desenhar(trabalho);
    // These reports are warnings: they never change the exit status.
    if (!tudo.ignorados.isEmpty())
        std::fprintf(stderr, "label-preview: not drawn: %s\n", tudo.ignorados.join(QStringLiteral(", ")).toLocal8Bit().constData());
    if (!tudo.graficosAusentes.isEmpty())
        std::fprintf(stderr, "label-preview: graphics not stored: %s\n",
                     tudo.graficosAusentes.join(QStringLiteral(", ")).toLocal8Bit().constData());
    for (const QString &o : tudo.omitidos)
        std::fprintf(stderr, "label-preview: left out: %s\n", o.toLocal8Bit().constData());
    // No complete label means status 1 even when the warnings above were printed, and no PNG is
    // created.
    if (tudo.etiquetas.isEmpty()) {
        std::fprintf(stderr, "label-preview: no label (^XA ... ^XZ) in the input\n");
        return 1;
    }
    QFile png(QString::fromLocal8Bit(saida.c_str()));
    // Evaluation stops at the first failure, so nothing is written to a file that did not open.
    // The labels are stacked into one image, encoded at the renderer's dpi.
    if (!png.open(QIODevice::WriteOnly) || png.write(pngDaEtiqueta(empilharEtiquetas(tudo.etiquetas), dpi)) < 0
        || !png.flush()) {
        std::fprintf(stderr, "label-preview: cannot write %s: %s\n", saida.c_str(),
                     png.errorString().toLocal8Bit().constData());
        return 1;
    }
    std::printf("%lld label(s) %s\n", (long long)tudo.etiquetas.size(), saida.c_str());
    return 0;
}
