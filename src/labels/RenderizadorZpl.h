#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace entrada {

// A graphic kept in the printer's memory (~DG), one bit per dot, 1 = black.
struct GraficoArmazenado {
    int bytesPorLinha = 0;
    int linhas = 0;
    QByteArray bits;
};

// What one piece of printer text drew.
struct DesenhoZpl {
    // One image per label (^XA … ^XZ), in the order they came, at one dot
    // per pixel; white paper, black dots.
    QList<QImage> etiquetas;
    // Commands read but not drawn, each once, in the order first met
    // ("^MD", "~JS"): the preview says what it left out rather than guess.
    QStringList ignorados;
    // Stored graphics a label recalled (^XG, ^IM) that the printer's memory
    // does not hold, by name ("R:BOVINO.GRF").
    QStringList graficosAusentes;
};

// Draws what a Zebra-type label printer would print from the label language
// the module's layouts and GRF packages are written in: field origin and
// typeset (^FO, ^FT), fonts (^A, ^CF), field data with hexadecimal escapes
// (^FD, ^FV, ^FH), field blocks (^FB), reverse fields (^FR, ^LR), boxes
// and lines (^GB), graphic fields (^GF) and stored graphics (~DG, ^XG, ^IM),
// label home, width and length (^LH, ^PW, ^LL), orientation (^FW, ^PO),
// the code page (^CI), changed prefixes and delimiter (^CC, ^CT, ^CD) and
// the barcodes the labels use: Code 128 (^BC), Interleaved 2 of 5 (^B2),
// EAN-13 (^BE), QR (^BQ) and Data Matrix (^BX), with their module width
// and height (^BY), encoded by libzint.
//
// Like a printer it keeps what outlives a label: the stored graphics and
// the settings a printer remembers (^CI, ^LH, ^PW, ^LL, ^BY, ^CF, ^FW and
// the prefixes). Feed it the GRF files first and the labels after, as the
// printer gets them. Anything else is read past and listed, never a
// failure: the input is whatever reached a port.
class RenderizadorZpl {
public:
    // The printer's resolution in dots per inch (203, 300 or 600): the
    // defaults that depend on it (bitmap font and QR sizes) and the PNG's
    // physical size.
    explicit RenderizadorZpl(int dpi = 203);

    int dpi() const { return m_dpi; }

    // Draws every label in `zpl`; stored graphics (~DG) are kept for the
    // labels that follow, here or in a later call.
    DesenhoZpl desenhar(const QByteArray &zpl);

    // A graphic as ~DG would store it (the name as the label recalls it,
    // with or without its device, "R:LOGO.GRF" or "LOGO.GRF").
    void armazenarGrafico(const QString &nome, const GraficoArmazenado &grafico);
    bool temGrafico(const QString &nome) const;

    // The largest label drawn, in dots on each side: a bigger ^PW or ^LL
    // is cut down to it, so a stray number cannot ask for gigabytes.
    static constexpr int kLadoMaximo = 6000;

private:
    struct Estado;
    int m_dpi;
    QHash<QString, GraficoArmazenado> m_graficos;
    // Settings that outlive a label.
    struct Persistente {
        int ci = 0;
        int lhX = 0, lhY = 0;
        int pw = 0, ll = 0;
        int byModulo = 2;
        double byRazao = 3.0;
        int byAltura = 10;
        QChar cfFonte = QLatin1Char('A');
        int cfAltura = 0, cfLargura = 0;
        QChar fw = QLatin1Char('N');
        char prefixoFormato = '^';
        char prefixoControle = '~';
        char delimitador = ',';
        bool po = false; // ^POI: the whole label upside down
        bool lr = false; // ^LRY: every field reversed
    } m_persistente;

    friend struct LeitorZpl;
};

// The labels one under the other on one image (a gap between them), for a
// job that holds more than one; a single label comes back as it is. Null
// when there is none.
QImage empilharEtiquetas(const QList<QImage> &etiquetas);

// The image as a PNG that keeps the printer's resolution (so a viewer shows
// the label at its real size).
QByteArray pngDaEtiqueta(const QImage &imagem, int dpi);

} // namespace entrada
