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

// What drawing one job may cost. Whatever reaches a port is drawn (a few
// hundred bytes can ask for gigapixels), so a job past a budget is drawn up
// to it and says what it left out (DesenhoZpl::omitidos).
struct LimitesDesenho {
    // Pixels of one label: its page plus the area each field covers on it
    // (a 600 dpi 4 x 6 inch label with its fields takes about 12 million;
    // the largest page, 6000 dots a side, with a field over all of it, 72).
    qint64 pixelsPorEtiqueta = 80'000'000;
    // Pixels of all the labels of one job, counted the same way.
    qint64 pixelsPorTrabalho = 160'000'000;
    // Bytes of graphics: those kept in the printer's memory (~DG), and the
    // graphic fields (^GF) of one job.
    qint64 bytesGraficos = 16 * 1024 * 1024;
    // Time one job may take to draw.
    int milissegundos = 4000;
};

// What one piece of printer text drew.
struct DesenhoZpl {
    // One image per label (^XA … ^XZ), in the order they came, at one dot
    // per pixel, one bit per dot (Format_Mono: index 0 white paper, 1 a
    // black dot).
    QList<QImage> etiquetas;
    // Commands read but not drawn, each once, in the order first met
    // ("^MD", "~JS"): the preview says what it left out rather than guess.
    QStringList ignorados;
    // Stored graphics a label recalled (^XG, ^IM) that the printer's memory
    // does not hold, by name ("R:BOVINO.GRF").
    QStringList graficosAusentes;
    // What a budget (LimitesDesenho) left out, one sentence each, for the
    // operator: empty when the whole job was drawn.
    QStringList omitidos;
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
    explicit RenderizadorZpl(int dpi = 203, const LimitesDesenho &limites = {});

    int dpi() const { return m_dpi; }
    const LimitesDesenho &limites() const { return m_limites; }

    // Draws every label in `zpl`; stored graphics (~DG) are kept for the
    // labels that follow, here or in a later call.
    DesenhoZpl desenhar(const QByteArray &zpl);

    // A graphic as ~DG would store it (the name as the label recalls it,
    // with or without its device, "R:LOGO.GRF" or "LOGO.GRF").
    void armazenarGrafico(const QString &nome, const GraficoArmazenado &grafico);
    bool temGrafico(const QString &nome) const;
    // Bytes of the graphics the printer's memory holds.
    qint64 bytesGraficosArmazenados() const { return m_bytesGraficos; }

    // The largest label drawn, in dots on each side: a bigger ^PW or ^LL
    // is cut down to it, so a stray number cannot ask for gigabytes.
    static constexpr int kLadoMaximo = 6000;

private:
    struct Estado;
    int m_dpi;
    LimitesDesenho m_limites;
    QHash<QString, GraficoArmazenado> m_graficos;
    qint64 m_bytesGraficos = 0;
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

// The labels one under the other on one one-bit image (a grey gap between
// them, half its dots black), for a job that holds more than one; a single
// label comes back as it is. Null when there is none.
QImage empilharEtiquetas(const QList<QImage> &etiquetas);

// A one-bit picture made smaller for a screen (`escala` below 1), smoothly,
// a band at a time: never a full-size copy in 32 bits. At 1 or above, the
// picture as it is.
QImage reduzirEtiqueta(const QImage &etiquetas, double escala);

// The image as a PNG that keeps the printer's resolution (so a viewer shows
// the label at its real size).
QByteArray pngDaEtiqueta(const QImage &imagem, int dpi);

} // namespace entrada
