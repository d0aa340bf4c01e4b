// Feeds arbitrary bytes to the label-language renderer, as whatever reaches
// a printer port may be: the first byte picks the resolution, and the same
// printer draws the input twice, so what the first pass stored (graphics,
// settings, prefixes) is used by the second.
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
    RenderizadorZpl r(resolucoes[data[0] % 3]);
    const QByteArray zpl(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    for (int passada = 0; passada < 2; ++passada) {
        const DesenhoZpl d = r.desenhar(zpl);
        for (const QImage &e : d.etiquetas)
            if (e.isNull() || e.width() > RenderizadorZpl::kLadoMaximo || e.height() > RenderizadorZpl::kLadoMaximo)
                std::abort();
        if (d.etiquetas.size() > zpl.size())
            std::abort();
    }
    return 0;
}
