// Feeds arbitrary bytes to the label-language renderer, as whatever reaches
// a printer port may be: the first byte picks the resolution, and the same
// printer draws the input twice, so what the first pass stored (graphics,
// settings, prefixes) is used by the second. Whatever the input, the pages
// stay one-bit, within the job's pixels, and the stored graphics within
// their memory.
#include "labels/RenderizadorZpl.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace entrada;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts need a GUI application; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 64 * 1024)
        return 0;
    static const int resolucoes[] = {203, 300, 600};
    // Budgets of a small printer, so that each input costs a few
    // milliseconds at most and the search goes on at thousands a second;
    // the budgets themselves are what is checked.
    LimitesDesenho limites;
    limites.pixelsPorEtiqueta = 2'000'000;
    limites.pixelsPorTrabalho = 4'000'000;
    limites.bytesGraficos = 512 * 1024;
    limites.milissegundos = 200;
    RenderizadorZpl r(resolucoes[data[0] % 3], limites);
    const QByteArray zpl(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    for (int passada = 0; passada < 2; ++passada) {
        const DesenhoZpl d = r.desenhar(zpl);
        qint64 pixels = 0;
        for (const QImage &e : d.etiquetas) {
            if (e.isNull() || e.format() != QImage::Format_Mono || e.width() > RenderizadorZpl::kLadoMaximo
                || e.height() > RenderizadorZpl::kLadoMaximo)
                std::abort();
            pixels += qint64(e.width()) * e.height();
        }
        if (d.etiquetas.size() > zpl.size() || pixels > limites.pixelsPorTrabalho
            || r.bytesGraficosArmazenados() > limites.bytesGraficos)
            std::abort();
    }
    return 0;
}
