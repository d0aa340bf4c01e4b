/*
 * Reads barcodes back out of a rendered label picture. The helper first pads the picture with a
 * white margin and packs it as 8-bit grey. The padded buffer then goes to zbar, for linear and QR
 * codes, or to libdmtx, for Data Matrix, and each symbol found becomes a type and data pair.
 * dadosLidos keeps only the data and sorts it, so the order in which a decoder reports symbols
 * does not matter.
 */
#include "LeituraCodigos.h"

#include <dmtx.h>
#include <zbar.h>

// In C++ the C interface lives in namespace zbar.
using namespace zbar;

#include <algorithm>
#include <vector>

namespace entrada::teste {

namespace {

// The picture as 8-bit grey, rows packed one after another.
std::vector<unsigned char> cinza(const QImage &imagem, int margem)
{
    // The canvas is larger by the margin on every side: a 799x600 picture with a margin of 40
    // becomes 879x680, filled white.
    QImage g(imagem.width() + 2 * margem, imagem.height() + 2 * margem, QImage::Format_Grayscale8);
    g.fill(255);
    const QImage origem = imagem.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < origem.height(); ++y)
        std::copy_n(origem.constScanLine(y), origem.width(), g.scanLine(y + margem) + margem);
    // Rows are copied one at a time because QImage rows may carry alignment padding, and the
    // decoders need rows packed with none.
    std::vector<unsigned char> bytes(size_t(g.width()) * size_t(g.height()));
    for (int y = 0; y < g.height(); ++y)
        std::copy_n(g.constScanLine(y), g.width(), bytes.data() + size_t(y) * size_t(g.width()));
    return bytes;
}

} // namespace

QList<CodigoLido> lerCodigos(const QImage &imagem)
{
    // A quiet zone all round, as the label's edge would give a scanner.
    constexpr int kMargem = 40;
    std::vector<unsigned char> bytes = cinza(imagem, kMargem);
    const unsigned largura = unsigned(imagem.width() + 2 * kMargem);
    const unsigned altura = unsigned(imagem.height() + 2 * kMargem);
    zbar_image_scanner_t *leitor = zbar_image_scanner_create();
    // Turns on every symbology.
    zbar_image_scanner_set_config(leitor, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *img = zbar_image_create();
    zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img, largura, altura);
    // With no cleanup handler, zbar never frees the buffer; the vector owns it and outlives img.
    zbar_image_set_data(img, bytes.data(), bytes.size(), nullptr);
    QList<CodigoLido> r;
    // A result of 0 means no symbols and a negative one means an error; both give an empty list.
    if (zbar_scan_image(leitor, img) > 0) {
        for (const zbar_symbol_t *s = zbar_image_first_symbol(img); s; s = zbar_symbol_next(s))
            r << CodigoLido{QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))),
                            QByteArray(zbar_symbol_get_data(s), int(zbar_symbol_get_data_length(s)))};
    }
    zbar_image_destroy(img);
    zbar_image_scanner_destroy(leitor);
    return r;
}

QList<CodigoLido> lerDataMatrix(const QImage &imagem)
{
    constexpr int kMargem = 20;
    std::vector<unsigned char> bytes = cinza(imagem, kMargem);
    QList<CodigoLido> r;
    DmtxImage *img = dmtxImageCreate(bytes.data(), imagem.width() + 2 * kMargem, imagem.height() + 2 * kMargem,
                                     DmtxPack8bppK);
    DmtxDecode *dec = dmtxDecodeCreate(img, 1);
    // Five seconds from now; the region search stops finding regions once this passes.
    DmtxTime limite = dmtxTimeAdd(dmtxTimeNow(), 5000);
    while (DmtxRegion *regiao = dmtxRegionFindNext(dec, &limite)) {
        if (DmtxMessage *msg = dmtxDecodeMatrixRegion(dec, regiao, DmtxUndefined)) {
            r << CodigoLido{QStringLiteral("DataMatrix"),
                            QByteArray(reinterpret_cast<const char *>(msg->output), int(msg->outputIdx))};
            dmtxMessageDestroy(&msg);
        }
        dmtxRegionDestroy(&regiao);
    }
    dmtxDecodeDestroy(&dec);
    dmtxImageDestroy(&img);
    return r;
}

QList<QByteArray> dadosLidos(const QList<CodigoLido> &codigos)
{
    QList<QByteArray> r;
    for (const CodigoLido &c : codigos)
        r << c.dados;
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace entrada::teste
