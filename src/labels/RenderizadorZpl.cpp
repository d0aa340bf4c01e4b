/*
 * Reads printer label text and draws each label between ^XA and ^XZ as a one-bit image at the
 * renderer's resolution. RenderizadorZpl::desenhar runs a LeitorZpl over the bytes: commands fill
 * the open field's settings in `campo`, and closing a field (^FS, a new ^FO or ^FT, ^XZ) turns it
 * into an Elemento, a frame, a transform onto the page and a paint callback. Closing a label sizes
 * its page, charges the pixel budgets, paints the kept fields band by band into a colour buffer
 * and thresholds each band into the page's bits. Printer settings (prefixes, delimiter, defaults,
 * ^LH, ^PW, ^LL) and graphics stored with ~DG live in the renderer, so they carry over to later
 * calls. What the time, pixel and graphics budgets leave out is reported in words; helpers stack,
 * shrink and save the pages as PNG.
 */
#include "labels/RenderizadorZpl.h"

#include "labels/SimbolosZpl.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace entrada {

namespace {

// A one-bit square of kLadoMaximo dots a side, eight dots per byte: the ceiling on every byte
// count ^GF and ~DG may declare.
constexpr int kMaximoBytesGrafico = RenderizadorZpl::kLadoMaximo * RenderizadorZpl::kLadoMaximo / 8;

// Paints a field in its own frame; `visivel` is the part of the frame the
// band being painted shows, so big fields draw only that part.
using Pintura = std::function<void(QPainter &, const QColor &, const QRectF &visivel)>;

// A drawable thing of a label: drawn in its own frame (text along x, the
// top of the field at y = 0), placed on the label by `posicao`.
struct Elemento {
    // Maps the element's own frame onto the page: rotation by the field's orientation, then the
    // move to its origin.
    QTransform posicao;
    QRectF area; // in its own frame
    bool reverso = false;
    Pintura pintar;
    // Set only for elements kept within the pixel budgets; bands that do not cross it skip the
    // element.
    QRectF naPagina; // where it falls on the page, cut to it
};

// A page is painted in bands of about this many pixels, each turned into
// the page's one-bit rows at once: a big label never exists in 32 bits.
constexpr qint64 kPixelsFaixa = 1 << 20;

// Commands a printer acts on that change nothing drawn.
bool semEfeitoNoDesenho(const QByteArray &nome)
{
    // These are read past with their parameters and are not listed among the ignored commands.
    static const char *const nomes[] = {"PQ", "PR", "MD", "MN", "MM", "MT", "JU", "JZ", "SD", "TA",
                                        "JS", "HS", "JA", "XB", "PM", "MU", "JB", "JR", "SS", "ML"};
    for (const char *n : nomes)
        if (nome == n)
            return true;
    return false;
}

// Degrees of clockwise turn on the page (y grows downwards); N and any letter not listed give 0.
int angulo(QChar o)
{
    switch (o.toUpper().unicode()) {
    case 'R': return 90;
    case 'I': return 180;
    case 'B': return 270;
    default: return 0;
    }
}

// The same four letters angulo knows; callers fall back to the ^FW orientation for any other.
bool orientacaoValida(QChar o)
{
    const QChar u = o.toUpper();
    return u == u'N' || u == u'R' || u == u'I' || u == u'B';
}

// Windows-1252's letters where Latin-1 has control codes.
QString decodificar1252(const QByteArray &bytes)
{
    static const char16_t faixa80[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = uchar(c);
        // Bytes 0x80 to 0x9F go through the table; every other byte is the code point of the same
        // value, as in Latin-1.
        s.append(b >= 0x80 && b < 0xA0 ? QChar(faixa80[b - 0x80]) : QChar(b));
    }
    return s;
}

// ^CI 28 reads the data as UTF-8, ^CI 27 as Windows-1252; every other value, including the
// default, as Latin-1.
QString decodificarTexto(const QByteArray &bytes, int ci)
{
    if (ci == 28)
        return QString::fromUtf8(bytes);
    if (ci == 27)
        return decodificar1252(bytes);
    return QString::fromLatin1(bytes);
}

// -1 for anything that is not a hexadecimal digit, which is how callers test for one.
int hexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// ^FH: the indicator and two hexadecimal digits stand for that byte.
QByteArray trocarEscapesHexa(const QByteArray &dados, char indicador)
{
    QByteArray r;
    r.reserve(dados.size());
    for (qsizetype i = 0; i < dados.size(); ++i) {
        // The indicator needs two more characters, both hexadecimal digits: with '_', "_4A"
        // becomes the one byte 0x4A, while "_4" at the end or "_XY" is copied as written.
        if (dados[i] == indicador && i + 2 < dados.size() && hexa(dados[i + 1]) >= 0 && hexa(dados[i + 2]) >= 0) {
            r.append(char(hexa(dados[i + 1]) * 16 + hexa(dados[i + 2])));
            i += 2;
        } else {
            r.append(dados[i]);
        }
    }
    return r;
}

// The ASCII form of a graphic: hexadecimal digits, each repeated by the
// counts before it (G..Y one to nineteen, g..z twenty to four hundred),
// "," ending a row with white, "!" with black and ":" repeating the row
// above. Rows are `bytesPorLinha` bytes; the result is `total` bytes.
QByteArray decodificarHexaGrafico(const QByteArray &dados, int bytesPorLinha, int total)
{
    // `meio` holds a first hexadecimal digit until its pair arrives; `anterior` starts white, so a
    // ':' before any row repeats a white row.
    QByteArray saida;
    saida.reserve(total);
    QByteArray linha;
    linha.reserve(bytesPorLinha);
    QByteArray anterior(bytesPorLinha, '\0');
    int meio = -1; // high nibble waiting for its pair
    int repeticoes = 0;
    const auto fecharLinha = [&] {
        if (meio >= 0) {
            linha.append(char(meio << 4));
            meio = -1;
        }
        // A short row is filled with white bytes and an over-long one cut, so every row is exactly
        // bytesPorLinha bytes.
        linha.append(QByteArray(bytesPorLinha - qMin<qsizetype>(linha.size(), bytesPorLinha), '\0'));
        linha.truncate(bytesPorLinha);
        saida.append(linha);
        anterior = linha;
        linha.clear();
    };
    for (char c : dados) {
        // Digits after `total` bytes are ignored.
        if (saida.size() >= total)
            break;
        // Counts add up until a digit uses them: "gIF" is 20 + 3, so twenty-three F digits.
        if (c >= 'G' && c <= 'Y') {
            repeticoes += c - 'G' + 1;
        } else if (c >= 'g' && c <= 'z') {
            repeticoes += (c - 'g' + 1) * 20;
        } else if (hexa(c) >= 0) {
            // Without a count a digit stands once; the count is spent by this digit only.
            const int n = std::max(repeticoes, 1);
            repeticoes = 0;
            // Each repetition is one half byte; the loop stops once `total` bytes exist.
            for (int k = 0; k < n && saida.size() < total; ++k) {
                if (meio < 0) {
                    meio = hexa(c);
                } else {
                    linha.append(char(meio << 4 | hexa(c)));
                    meio = -1;
                    // A row that fills up closes by itself, with no ',' needed.
                    if (linha.size() == bytesPorLinha) {
                        saida.append(linha);
                        anterior = linha;
                        linha.clear();
                    }
                }
            }
        } else if (c == ',') {
            // A pending count is dropped by every row marker.
            repeticoes = 0;
            fecharLinha();
        } else if (c == '!') {
            repeticoes = 0;
            if (meio >= 0) {
                // A lone first digit is completed with F, then the rest of the row is filled with
                // black bytes.
                linha.append(char(meio << 4 | 0xF));
                meio = -1;
            }
            linha.append(QByteArray(bytesPorLinha - qMin<qsizetype>(linha.size(), bytesPorLinha), '\xFF'));
            fecharLinha();
        } else if (c == ':') {
            repeticoes = 0;
            // A partial row is closed (padded white) before the previous row is repeated after it.
            if (!linha.isEmpty() || meio >= 0)
                fecharLinha();
            // `anterior` is not updated here, so ":::" repeats the same row three times.
            saida.append(anterior);
        }
    }
    // Trailing digits that did not fill a row make a last row padded with white.
    if (!linha.isEmpty() || meio >= 0)
        fecharLinha();
    // Repeats may overshoot and short data may fall short: the result is cut or padded with white
    // to exactly `total`.
    saida.truncate(total);
    if (saida.size() < total)
        saida.append(QByteArray(total - saida.size(), '\0'));
    return saida;
}

// ":B64:data:crc" and ":Z64:data:crc" (deflated), else the ASCII form.
QByteArray decodificarDadosGrafico(const QByteArray &dados, int bytesPorLinha, int total, bool &ok)
{
    // `ok` turns false only when deflated data fails to inflate; base64 and ASCII data always give
    // some result.
    ok = true;
    const QByteArray inicio = dados.left(5).toUpper();
    if (inicio == ":B64:" || inicio == ":Z64:") {
        QByteArray base64 = dados.mid(5);
        // Whatever follows the data's colon is dropped without being checked.
        const qsizetype fim = base64.indexOf(':');
        if (fim >= 0)
            base64.truncate(fim);
        QByteArray bytes = QByteArray::fromBase64(base64);
        if (inicio == ":Z64:") {
            // qUncompress expects the inflated size as four big-endian bytes ahead of the zlib
            // stream, so the declared `total` is put there.
            QByteArray comTamanho(4, '\0');
            comTamanho[0] = char((total >> 24) & 0xFF);
            comTamanho[1] = char((total >> 16) & 0xFF);
            comTamanho[2] = char((total >> 8) & 0xFF);
            comTamanho[3] = char(total & 0xFF);
            bytes = qUncompress(comTamanho + bytes);
            if (bytes.isEmpty()) {
                ok = false;
                return {};
            }
        }
        // Base64 data of any length is made exactly `total` bytes, missing bytes white.
        bytes.truncate(total);
        if (bytes.size() < total)
            bytes.append(QByteArray(total - bytes.size(), '\0'));
        return bytes;
    }
    return decodificarHexaGrafico(dados, bytesPorLinha, total);
}

// The dots of a graphic from column x and row y, w by h, white transparent.
QImage imagemDoGrafico(const GraficoArmazenado &g, const QColor &tinta, int x, int y, int w, int h)
{
    // Index 0 is transparent white, so only the graphic's black dots cover what was painted
    // before.
    QImage mono(w, h, QImage::Format_Mono);
    mono.setColorTable({qRgba(255, 255, 255, 0), tinta.rgba()});
    mono.fill(0);
    for (int linha = 0; linha < h; ++linha) {
        const auto *origem = reinterpret_cast<const uchar *>(g.bits.constData()) + qsizetype(y + linha) * g.bytesPorLinha;
        uchar *destino = mono.scanLine(linha);
        // When the window starts on a byte boundary whole bytes are copied; otherwise each dot is
        // moved one bit at a time.
        if (x % 8 == 0) {
            std::copy_n(origem + x / 8, (w + 7) / 8, destino);
            continue;
        }
        for (int c = 0; c < w; ++c)
            if (origem[(x + c) >> 3] & (0x80 >> ((x + c) & 7)))
                destino[c >> 3] |= uchar(0x80 >> (c & 7));
    }
    // The painter draws with the alpha only once the image is in a 32-bit format.
    return mono.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The band's rows, dark pixels as black dots, into the page's rows from y.
void limiarFaixa(const QImage &faixa, int linhas, QImage &pagina, int y)
{
    // The page is only ORed into, so it must start all white; any pixel not pure white and darker
    // than mid grey becomes a black dot.
    const int largura = pagina.width();
    for (int l = 0; l < linhas; ++l) {
        const auto *origem = reinterpret_cast<const QRgb *>(faixa.constScanLine(l));
        uchar *destino = pagina.scanLine(y + l);
        for (int x = 0; x < largura; ++x)
            if (origem[x] != 0xFFFFFFFF && qGray(origem[x]) < 128)
                destino[x >> 3] |= uchar(0x80 >> (x & 7));
    }
}

// Names are compared in upper case without the device prefix, and a name without an extension gets
// ".GRF": " r:logo " and "E:LOGO.GRF" are one graphic, "LOGO.PNG" another.
QString nomeGrafico(QString nome)
{
    nome = nome.trimmed().toUpper();
    const qsizetype dois = nome.indexOf(u':');
    if (dois >= 0)
        nome = nome.mid(dois + 1);
    if (!nome.contains(u'.'))
        nome += QStringLiteral(".GRF");
    return nome;
}

// The size of a bitmap font's cell, in dots (height, width).
bool tamanhoFonteMatricial(QChar letra, int &altura, int &largura)
{
    // Letters not in the table, such as the scalable font '0', return false and are drawn with the
    // scalable face.
    struct F {
        char letra;
        int h, w;
    };
    static const F fontes[] = {{'A', 9, 5},   {'B', 11, 7},  {'C', 18, 10}, {'D', 18, 10}, {'E', 28, 15},
                               {'F', 26, 13}, {'G', 60, 40}, {'H', 21, 13}, {'P', 20, 18}, {'Q', 28, 24},
                               {'R', 35, 31}, {'S', 40, 35}, {'T', 48, 42}, {'U', 59, 53}, {'V', 80, 71}};
    for (const F &f : fontes)
        if (letra == QLatin1Char(f.letra)) {
            altura = f.h;
            largura = f.w;
            return true;
        }
    return false;
}

// A font as drawn: the Qt font, the horizontal stretch, the cell height and
// the baseline's distance from the cell's top, in dots.
struct Fonte {
    QFont fonte;
    double escalaX = 1;
    int altura = 0;
    int linhaBase = 0;

    double largura(const QString &texto) const { return QFontMetricsF(fonte).horizontalAdvance(texto) * escalaX; }
};

// Bitmap fonts: the requested size, else the ^CF default, divided by the cell and rounded, from 1
// to 10 times. Font D (18 by 10) at height 36 with no width gives magH 2, magW 2 as well, so each
// character is 20 dots wide.
Fonte resolverFonte(QChar letra, int altura, int largura, int alturaPadrao, int larguraPadrao)
{
    Fonte f;
    int bh = 0, bw = 0;
    const QChar l = letra.toUpper();
    if (tamanhoFonteMatricial(l, bh, bw)) {
        // Bitmap fonts grow by whole multiples of their cell.
        const int ph = altura > 0 ? altura : alturaPadrao;
        const int pw = largura > 0 ? largura : larguraPadrao;
        const int magH = std::clamp(ph > 0 ? int(std::lround(double(ph) / bh)) : 1, 1, 10);
        const int magW = std::clamp(pw > 0 ? int(std::lround(double(pw) / bw)) : magH, 1, 10);
        f.altura = bh * magH;
        f.fonte = QFont(QStringLiteral("DejaVu Sans Mono"));
        f.fonte.setPixelSize(std::max(1, f.altura));
        f.fonte.setStyleStrategy(QFont::NoAntialias);
        const double avanco = QFontMetricsF(f.fonte).horizontalAdvance(QLatin1Char('0'));
        // The stretch makes the monospaced face's '0' exactly the cell width times its
        // magnification.
        f.escalaX = avanco > 0 ? bw * magW / avanco : 1;
    } else {
        // The scalable font: any height and width in dots.
        int h = altura > 0 ? altura : (alturaPadrao > 0 ? alturaPadrao : 15);
        // A field that sets a height but no width gets the height as width; otherwise the ^CF
        // width, else the height.
        int w = largura > 0 ? largura : (altura > 0 ? h : (larguraPadrao > 0 ? larguraPadrao : h));
        // No glyph taller or wider than the largest label.
        h = std::clamp(h, 1, RenderizadorZpl::kLadoMaximo);
        w = std::clamp(w, 1, RenderizadorZpl::kLadoMaximo);
        f.altura = h;
        f.fonte = QFont(QStringLiteral("DejaVu Sans"));
        f.fonte.setBold(true);
        f.fonte.setPixelSize(h);
        f.fonte.setStyleStrategy(QFont::NoAntialias);
        // The printer's font is a condensed one: three quarters of a
        // regular face's width at the same height.
        f.escalaX = 0.75 * w / h;
    }
    // The baseline sits at four fifths of the cell: a 30-dot cell puts it 24 dots down.
    f.linhaBase = int(std::lround(f.altura * 0.8));
    return f;
}

} // namespace

// One reading of printer text: the current label and field, and the
// printer's state (the renderer's).
struct LeitorZpl {
    RenderizadorZpl &r;
    RenderizadorZpl::Persistente &p;
    const QByteArray &in;
    DesenhoZpl &saida;
    // Index of the next byte to read in `in`; command handlers advance it past what they consume.
    qsizetype pos = 0;

    // True between ^XA and the label's close; fields outside a label are read but never drawn.
    bool dentro = false;
    // The closed fields of the current label, in the order they were read, which is the order they
    // are painted.
    QList<Elemento> elementos;

    // The job's budgets and what they have left out.
    const LimitesDesenho &lim = r.m_limites;
    // The deadline starts when the reader is built, so the time limit covers the whole desenhar
    // call, not each label.
    QDeadlineTimer prazo{qint64(lim.milissegundos)};
    qint64 pixelsTrabalho = 0;
    qint64 bytesGraficosTrabalho = 0;
    int numeroEtiqueta = 0; // the label being read; 1 is the job's first
    // Stays 0 while the job's pixels last; once set, every later label is only read through and
    // counted.
    int primeiraSemPixels = 0; // the first label the job's pixels did not reach
    int etiquetasSemPixels = 0;
    int graficosSemMemoria = 0; // ^GF fields over the graphics budget
    QStringList armazenadosSemMemoria; // ~DG refused, by name
    bool tempoEsgotado = false;
    // Fields of a label left out, and the label.
    QList<QPair<int, int>> camposSemPixels;

    // After the first label over the job's pixels, nothing more is decoded or drawn.
    bool semPixels() const { return primeiraSemPixels > 0; }
    // Polled between commands, fields, paragraphs and bands; once expired it stays true so
    // relatarOmissoes can tell the operator.
    bool esgotado()
    {
        if (!tempoEsgotado && prazo.hasExpired())
            tempoEsgotado = true;
        return tempoEsgotado;
    }

    // Settings of the field being read, back to these defaults at each ^XA and after each field
    // closes.
    struct Campo {
        bool posicionado = false;
        // Set by ^FT: the origin is the field's anchor rather than its top-left corner.
        bool typeset = false;
        int x = 0, y = 0;
        // ^A
        bool temFonte = false;
        // Used only when temFonte is set; otherwise the ^CF font and the ^FW orientation apply.
        QChar fonte;
        QChar orientacao;
        int altura = 0, largura = 0;
        // Text unless ^GB, a graphic command or a barcode command changes it; a text field without
        // data closes to nothing.
        enum class Tipo { Texto, Caixa, Grafico, Barras } tipo = Tipo::Texto;
        // ^GB
        int gbL = 1, gbA = 1, gbE = 1, gbR = 0;
        bool gbBranco = false;
        // ^GF, ^XG, ^IM
        GraficoArmazenado grafico;
        // ^XG's magnification; ^GF and ^IM use 1.
        int magX = 1, magY = 1;
        // barcodes
        char simbologia = 0;
        QChar orientacaoBarras;
        int alturaBarras = 0;
        bool linhaLegivel = true, legivelAcima = false, digitoControle = false;
        QChar modo = QLatin1Char('N');
        int ampliacao = 0; // QR magnification, Data Matrix module
        // ^FH
        bool hexa = false;
        char indicador = '_';
        // ^FB
        bool bloco = false;
        int blocoLargura = 0, blocoLinhas = 1, blocoEspaco = 0, blocoRecuo = 0;
        QChar blocoAlinhamento = QLatin1Char('L');
        bool reverso = false;
        bool temDados = false;
        QByteArray dados;
        // Combined with the barcode encoder's error in the list of ignored commands.
        QByteArray comando; // what drew the field, for the list of what was not drawn
    } campo;

    LeitorZpl(RenderizadorZpl &renderizador, const QByteArray &zpl, DesenhoZpl &d)
        : r(renderizador), p(renderizador.m_persistente), in(zpl), saida(d)
    {
    }

    // Each command is listed once, however often it occurs.
    void ignorar(const QByteArray &nome)
    {
        const QString n = QString::fromLatin1(nome);
        if (!saida.ignorados.contains(n))
            saida.ignorados << n;
    }

    // Both prefixes may be changed by ^CC and ^CT, so they are read from the printer state, not
    // fixed.
    bool ehPrefixo(char c) const { return c == p.prefixoFormato || c == p.prefixoControle; }

    // The parameters up to the next command; line ends are not part of them.
    QByteArray parametros(bool soFormato = false)
    {
        QByteArray r;
        while (pos < in.size()) {
            const char c = in[pos];
            // Field data (soFormato) stops only at the format prefix, so it may hold the control
            // prefix; other parameters stop at either prefix.
            if (soFormato ? c == p.prefixoFormato : ehPrefixo(c))
                break;
            if (c != '\r' && c != '\n')
                r.append(c);
            ++pos;
        }
        return r;
    }

    QList<QByteArray> separar(const QByteArray &texto, int maximo = 0) const
    {
        // With a maximum the last part takes the rest, delimiters included: "a,b,c,d,e" with 4
        // gives "a", "b", "c" and "d,e".
        QList<QByteArray> partes;
        qsizetype de = 0;
        while (true) {
            if (maximo > 0 && partes.size() == maximo - 1) {
                partes << texto.mid(de);
                break;
            }
            const qsizetype fim = texto.indexOf(p.delimitador, de);
            if (fim < 0) {
                partes << texto.mid(de);
                break;
            }
            partes << texto.mid(de, fim - de);
            de = fim + 1;
        }
        return partes;
    }

    // Parsed as a number and rounded: "12.6" gives 13, "-5" with minimum 0 gives 0; a missing,
    // unreadable or infinite parameter gives `padrao`, which is not clamped.
    static int inteiro(const QList<QByteArray> &ps, int i, int padrao, int minimo = -32000, int maximo = 32000)
    {
        if (i >= ps.size())
            return padrao;
        bool ok = false;
        const double v = ps[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return padrao;
        // The first clamp keeps lround within int for any finite input.
        return std::clamp(int(std::lround(std::clamp(v, -1e9, 1e9))), minimo, maximo);
    }

    // The first character of the trimmed parameter, upper case; a missing or blank parameter gives
    // `padrao`.
    static QChar letra(const QList<QByteArray> &ps, int i, QChar padrao)
    {
        if (i >= ps.size() || ps[i].trimmed().isEmpty())
            return padrao;
        return QChar(uchar(ps[i].trimmed()[0])).toUpper();
    }

    // Y or N in either case; any other letter keeps the default.
    static bool simNao(const QList<QByteArray> &ps, int i, bool padrao)
    {
        const QChar c = letra(ps, i, padrao ? QLatin1Char('Y') : QLatin1Char('N'));
        return c == u'Y' ? true : c == u'N' ? false : padrao;
    }

    void executar()
    {
        // Bytes outside commands are skipped; reading stops at the end or when time runs out.
        while (pos < in.size() && !esgotado()) {
            const char c = in[pos];
            if (!ehPrefixo(c)) {
                ++pos;
                continue;
            }
            const bool formato = c == p.prefixoFormato;
            ++pos;
            if (pos >= in.size())
                break;
            // A name is one letter plus the next, except ^A, whose next byte is the font letter,
            // and a letter followed by a prefix: "^XA" is XA, "^A0N,30" is A.
            QByteArray nome(1, char(QChar::toUpper(uchar(in[pos]))));
            ++pos;
            if (!(formato && nome == "A") && pos < in.size() && !ehPrefixo(in[pos])) {
                nome.append(char(QChar::toUpper(uchar(in[pos]))));
                ++pos;
            }
            comando(formato, nome);
        }
        // A label left open at the end is still drawn, unless time ran out.
        if (dentro && !tempoEsgotado)
            terminarEtiqueta();
        relatarOmissoes();
    }

    // What the budgets left out, in words for the operator.
    void relatarOmissoes()
    {
        // One line per label that lost fields to the pixel limits.
        for (const auto &[etiqueta, campos] : std::as_const(camposSemPixels))
            saida.omitidos << QStringLiteral("Etiqueta %1: %2 campo(s) não desenhado(s), além do limite de pixels.")
                                  .arg(etiqueta)
                                  .arg(campos);
        // A label over the job's pixels stops all later ones, so they form one range from the
        // first.
        if (etiquetasSemPixels == 1)
            saida.omitidos << QStringLiteral("Etiqueta %1 não desenhada: além do limite de pixels do trabalho.")
                                  .arg(primeiraSemPixels);
        else if (etiquetasSemPixels > 1)
            saida.omitidos << QStringLiteral("Etiquetas %1 a %2 não desenhadas: além do limite de pixels do trabalho.")
                                  .arg(primeiraSemPixels)
                                  .arg(primeiraSemPixels + etiquetasSemPixels - 1);
        if (graficosSemMemoria > 0)
            saida.omitidos << QStringLiteral("%1 campo(s) gráfico(s) (^GF) não desenhado(s): além do limite de "
                                             "memória de gráficos.")
                                  .arg(graficosSemMemoria);
        if (!armazenadosSemMemoria.isEmpty()) {
            // At most five names are listed: seven refused graphics read as five names and "e mais
            // 2".
            QStringList nomes = armazenadosSemMemoria.mid(0, 5);
            if (armazenadosSemMemoria.size() > nomes.size())
                nomes << QStringLiteral("e mais %1").arg(armazenadosSemMemoria.size() - nomes.size());
            saida.omitidos << QStringLiteral("Gráficos não guardados, além do limite de memória de gráficos: %1.")
                                  .arg(nomes.join(QStringLiteral(", ")));
        }
        if (tempoEsgotado)
            saida.omitidos << QStringLiteral("Desenho interrompido no limite de tempo (%1 ms), na etiqueta %2: o "
                                             "que vinha depois não foi desenhado.")
                                  .arg(lim.milissegundos)
                                  .arg(std::max(numeroEtiqueta, 1));
    }

    void comando(bool formato, const QByteArray &nome)
    {
        // The name shown in messages always uses '^' or '~', even after ^CC or ^CT changed the
        // prefix.
        const QByteArray completo = QByteArray(1, formato ? '^' : '~') + nome;
        if (nome == "XA") {
            // A second ^XA closes and draws the open label first, as ^XZ would.
            if (dentro)
                terminarEtiqueta();
            dentro = true;
            ++numeroEtiqueta;
            elementos.clear();
            // Field settings start fresh; printer settings in `p` carry over.
            campo = Campo{};
        } else if (nome == "XZ") {
            terminarEtiqueta();
        } else if (nome == "FO" || nome == "FT") {
            // A field with data or a drawing type is closed here, so ^FO...^FD...^FO starts a
            // second field even without ^FS; one with only settings keeps them and just moves.
            if (campo.temDados || campo.tipo != Campo::Tipo::Texto)
                terminarCampo();
            const auto ps = separar(parametros());
            campo.posicionado = true;
            campo.typeset = nome == "FT";
            // A coordinate that is missing, unreadable or negative becomes 0.
            campo.x = inteiro(ps, 0, 0, 0, 32000);
            campo.y = inteiro(ps, 1, 0, 0, 32000);
        } else if (nome == "A") {
            const QByteArray t = parametros();
            campo.temFonte = true;
            // The font is the byte right after A; orientation, height and width follow the
            // delimiter: "^A0N,30,20" is font '0', N, 30 and 20.
            campo.fonte = t.isEmpty() ? QLatin1Char('A') : QChar(uchar(t[0])).toUpper();
            const auto ps = separar(t.mid(1));
            campo.orientacao = letra(ps, 0, p.fw);
            // An orientation letter outside N, R, I, B falls back to ^FW's.
            if (!orientacaoValida(campo.orientacao))
                campo.orientacao = p.fw;
            campo.altura = inteiro(ps, 1, 0, 0, 32000);
            campo.largura = inteiro(ps, 2, 0, 0, 32000);
        } else if (nome == "CF") {
            const auto ps = separar(parametros());
            p.cfFonte = letra(ps, 0, p.cfFonte);
            p.cfAltura = inteiro(ps, 1, p.cfAltura, 0, 32000);
            // Giving a height resets the width to 0, so it follows the height later; "^CFA" alone
            // keeps both sizes.
            p.cfLargura = inteiro(ps, 2, ps.size() > 1 ? 0 : p.cfLargura, 0, 32000);
        } else if (nome == "FW") {
            const auto ps = separar(parametros());
            const QChar o = letra(ps, 0, p.fw);
            if (orientacaoValida(o))
                p.fw = o;
        } else if (nome == "FD" || nome == "FV") {
            // The data runs to the next format prefix; its line breaks are dropped.
            campo.dados = parametros(true);
            campo.temDados = true;
        } else if (nome == "FH") {
            const QByteArray t = parametros();
            campo.hexa = true;
            // Without an indicator '_' is used.
            campo.indicador = t.isEmpty() ? '_' : t[0];
        } else if (nome == "FS") {
            // Parameters after ^FS are read past.
            parametros();
            terminarCampo();
        } else if (nome == "FB") {
            const auto ps = separar(parametros());
            campo.bloco = true;
            campo.blocoLargura = inteiro(ps, 0, 0, 0, 32000);
            // At least one line; the spacing may be negative.
            campo.blocoLinhas = inteiro(ps, 1, 1, 1, 9999);
            campo.blocoEspaco = inteiro(ps, 2, 0, -9999, 9999);
            campo.blocoAlinhamento = letra(ps, 3, QLatin1Char('L'));
            campo.blocoRecuo = inteiro(ps, 4, 0, 0, 9999);
        } else if (nome == "FR") {
            parametros();
            campo.reverso = true;
        } else if (nome == "FX") {
            parametros();
        } else if (nome == "GB") {
            const auto ps = separar(parametros());
            campo.tipo = Campo::Tipo::Caixa;
            campo.comando = completo;
            // Width and height are never less than the thickness: "^GB300,0,3" is a 300 by 3 line.
            campo.gbE = inteiro(ps, 2, 1, 1, 32000);
            campo.gbL = std::max(inteiro(ps, 0, campo.gbE, 0, 32000), campo.gbE);
            campo.gbA = std::max(inteiro(ps, 1, campo.gbE, 0, 32000), campo.gbE);
            // Only W makes the box white; B, missing or any other letter is black.
            campo.gbBranco = letra(ps, 3, QLatin1Char('B')) == u'W';
            // Corner rounding from 0 to 8.
            campo.gbR = inteiro(ps, 4, 0, 0, 8);
        } else if (nome == "GF") {
            campoGrafico();
        } else if (nome == "XG" || nome == "IM") {
            const auto ps = separar(parametros());
            // A graphic is found by its normalized name; one not stored is recorded once, as
            // written, and the field is left as it was.
            const QString n = nomeGrafico(QString::fromLatin1(ps.value(0)));
            if (!r.m_graficos.contains(n)) {
                const QString citado = QString::fromLatin1(ps.value(0).trimmed());
                if (!saida.graficosAusentes.contains(citado))
                    saida.graficosAusentes << citado;
                return;
            }
            campo.tipo = Campo::Tipo::Grafico;
            campo.comando = completo;
            campo.grafico = r.m_graficos.value(n);
            // ^IM draws the graphic at its own size.
            campo.magX = nome == "XG" ? inteiro(ps, 1, 1, 1, 10) : 1;
            campo.magY = nome == "XG" ? inteiro(ps, 2, 1, 1, 10) : 1;
        } else if (nome == "DG") {
            armazenarGrafico();
        } else if (nome == "LH") {
            const auto ps = separar(parametros());
            // ^LH is kept by the renderer: it shifts the fields of this and later labels until
            // changed.
            p.lhX = inteiro(ps, 0, p.lhX, 0, 32000);
            p.lhY = inteiro(ps, 1, p.lhY, 0, 32000);
        } else if (nome == "PW") {
            p.pw = inteiro(separar(parametros()), 0, p.pw, 0, 32000);
        } else if (nome == "LL") {
            p.ll = inteiro(separar(parametros()), 0, p.ll, 0, 32000);
        } else if (nome == "CI") {
            // Read by texto() when it decodes field data.
            p.ci = inteiro(separar(parametros()), 0, p.ci, 0, 99);
        } else if (nome == "PO") {
            p.po = letra(separar(parametros()), 0, QLatin1Char('N')) == u'I';
        } else if (nome == "LR") {
            p.lr = simNao(separar(parametros()), 0, false);
        } else if (nome == "CC" || nome == "CT" || nome == "CD") {
            // The new character follows the command at once.
            if (pos >= in.size())
                return;
            // The character is consumed even when refused: a line break or space leaves the old
            // one in force.
            const char novo = in[pos++];
            if (novo == '\r' || novo == '\n' || novo == ' ')
                return;
            if (nome == "CC")
                p.prefixoFormato = novo;
            else if (nome == "CT")
                p.prefixoControle = novo;
            else
                p.delimitador = novo;
        } else if (nome == "BY") {
            const auto ps = separar(parametros());
            // Module 1 to 10 dots; a ratio is taken only when it reads as a number, then kept
            // between 2 and 3.
            p.byModulo = inteiro(ps, 0, p.byModulo, 1, 10);
            bool ok = false;
            const double razao = ps.size() > 1 ? ps[1].trimmed().toDouble(&ok) : 0;
            if (ok && std::isfinite(razao))
                p.byRazao = std::clamp(razao, 2.0, 3.0);
            p.byAltura = inteiro(ps, 2, p.byAltura, 1, 32000);
        } else if (nome == "BC" || nome == "B2" || nome == "BE" || nome == "BQ" || nome == "BX") {
            campoBarras(nome, completo);
        } else if (semEfeitoNoDesenho(nome)) {
            parametros();
        } else {
            // An unknown command's parameters are skipped so they are not read as field content.
            parametros();
            ignorar(completo);
        }
    }

    void campoBarras(const QByteArray &nome, const QByteArray &completo)
    {
        const auto ps = separar(parametros());
        campo.tipo = Campo::Tipo::Barras;
        campo.comando = completo;
        // The second letter of the command ('C', '2', 'E', 'Q', 'X') selects the encoder in
        // barras().
        campo.simbologia = nome[1];
        campo.orientacaoBarras = letra(ps, 0, p.fw);
        if (!orientacaoValida(campo.orientacaoBarras))
            campo.orientacaoBarras = p.fw;
        if (nome == "BQ") {
            // ^BQo,model,magnification,...
            const int padrao = r.m_dpi >= 600 ? 6 : r.m_dpi >= 300 ? 3 : 2;
            campo.ampliacao = inteiro(ps, 2, padrao, 1, 10);
            return;
        }
        if (nome == "BX") {
            // ^BXo,module,quality,...
            campo.ampliacao = inteiro(ps, 1, p.byModulo, 1, 100);
            return;
        }
        // Linear codes take their height from ^BY unless the field sets one.
        campo.alturaBarras = inteiro(ps, 1, p.byAltura, 1, 32000);
        campo.linhaLegivel = simNao(ps, 2, true);
        campo.legivelAcima = simNao(ps, 3, false);
        if (nome == "BC")
            campo.modo = letra(ps, 5, QLatin1Char('N'));
        if (nome == "B2")
            campo.digitoControle = simNao(ps, 4, false);
    }

    // ^GFa,b,c,d,data: compression, binary bytes, graphic bytes, bytes per row.
    void campoGrafico()
    {
        QList<QByteArray> ps;
        QByteArray atual;
        // The first four parameters; binary data may hold any byte after them.
        while (pos < in.size() && ps.size() < 4) {
            const char c = in[pos];
            if (ehPrefixo(c))
                break;
            ++pos;
            if (c == p.delimitador) {
                ps << atual;
                atual.clear();
            } else if (c != '\r' && c != '\n') {
                atual.append(c);
            }
        }
        // Fewer than four parameters before the next command: the field is listed as ignored and
        // drawn as nothing.
        if (ps.size() < 4) {
            ps << atual;
            ignorar("^GF");
            return;
        }
        const QChar tipo = letra(ps, 0, QLatin1Char('A'));
        // Byte counts beyond kMaximoBytesGrafico are clamped to it.
        const int binarios = inteiro(ps, 1, 0, 0, kMaximoBytesGrafico);
        const int total = inteiro(ps, 2, 0, 0, kMaximoBytesGrafico);
        const int porLinha = inteiro(ps, 3, 0, 0, kMaximoBytesGrafico);
        QByteArray bits;
        bool ok = total > 0 && porLinha > 0;
        // Past the job's pixels nothing is drawn: nor decoded. Past the
        // graphics budget the field is read past.
        const bool semMemoria = ok && bytesGraficosTrabalho + total > lim.bytesGraficos;
        // A skipped ^GF must still be read past: B data by its declared byte count, so its bytes
        // are not read as commands; A data up to the next command.
        if (semPixels() || semMemoria || !dentro) {
            if (tipo == u'B')
                pos += std::min<qsizetype>(binarios, in.size() - pos);
            else
                parametros();
            // Only a field inside a label that would otherwise be drawn counts as left out for
            // memory.
            if (semMemoria && dentro && !semPixels())
                ++graficosSemMemoria;
            return;
        }
        // Charged before decoding, so a ^GF that fails to decode still uses up budget.
        bytesGraficosTrabalho += total;
        if (tipo == u'B') {
            const qsizetype n = std::min<qsizetype>(binarios, in.size() - pos);
            const QByteArray dados = in.mid(pos, n);
            pos += n;
            // Binary data with a base64 header is decoded; other binary data is taken raw, cut or
            // padded white to `total`.
            if (dados.left(5).toUpper() == ":B64:" || dados.left(5).toUpper() == ":Z64:") {
                bool decod = false;
                bits = decodificarDadosGrafico(dados, std::max(porLinha, 1), total, decod);
                ok = ok && decod;
            } else {
                bits = dados.left(total);
                bits.append(QByteArray(std::max<qsizetype>(0, total - bits.size()), '\0'));
            }
        } else if (tipo == u'A') {
            bool decod = false;
            const QByteArray dados = parametros();
            // A field declaring zero bytes or zero bytes per row is not decoded and is listed as
            // ignored.
            if (ok)
                bits = decodificarDadosGrafico(dados, porLinha, total, decod);
            ok = ok && decod;
        } else {
            parametros();
            ok = false;
        }
        if (!ok) {
            ignorar("^GF");
            return;
        }
        campo.tipo = Campo::Tipo::Grafico;
        campo.comando = "^GF";
        // Rows are the whole quotient: 800 bytes at 10 per row make 80 rows of 80 dots; a partial
        // last row is dropped.
        campo.grafico = GraficoArmazenado{porLinha, total / porLinha, bits};
        campo.magX = campo.magY = 1;
    }

    // ~DGd:o.x,t,w,data: a graphic kept in memory under its name.
    void armazenarGrafico()
    {
        // At most four parts, so the data after the third delimiter keeps its own delimiters.
        const auto ps = separar(parametros(), 4);
        const int total = inteiro(ps, 1, 0, 0, kMaximoBytesGrafico);
        const int porLinha = inteiro(ps, 2, 0, 0, kMaximoBytesGrafico);
        if (ps.size() < 4 || total <= 0 || porLinha <= 0 || ps[0].trimmed().isEmpty()) {
            ignorar("~DG");
            return;
        }
        // The printer's memory holds so much: what it already holds under
        // this name is replaced.
        const QString nome = nomeGrafico(QString::fromLatin1(ps[0]));
        const qint64 substituido = r.m_graficos.contains(nome) ? r.m_graficos.value(nome).bits.size() : 0;
        // The budget counts the renderer's stored bytes less what the name already holds: 1000
        // stored, replacing 200 with 500 against 1200 gives 1300, so it is refused and the old
        // graphic kept.
        if (r.m_bytesGraficos - substituido + total > lim.bytesGraficos) {
            const QString citado = QString::fromLatin1(ps[0].trimmed());
            if (!armazenadosSemMemoria.contains(citado))
                armazenadosSemMemoria << citado;
            return;
        }
        bool ok = false;
        const QByteArray bits = decodificarDadosGrafico(ps[3], porLinha, total, ok);
        if (!ok) {
            ignorar("~DG");
            return;
        }
        // Stored in the renderer, so later calls to desenhar can still use it with ^XG or ^IM.
        r.armazenarGrafico(QString::fromLatin1(ps[0]), GraficoArmazenado{porLinha, total / porLinha, bits});
    }

    // Where a field goes: its frame turned by `graus` and moved so that its
    // top-left corner (^FO) or its anchor (^FT: the text's baseline, the
    // bottom of bars and graphics) falls on the field's origin.
    QTransform posicionar(const QRectF &area, int graus, QPointF ancora) const
    {
        QTransform giro;
        giro.rotate(graus);
        // ^LH shifts every origin: ^FO100,50 under ^LH10,10 places the field at (110, 60).
        const QPointF origem(p.lhX + campo.x, p.lhY + campo.y);
        // ^FO puts the turned field's top-left corner on the origin, whatever the turn; ^FT puts
        // the turned anchor there.
        const QPointF ponto = campo.typeset ? giro.map(ancora) : giro.mapRect(area).topLeft();
        // In Qt's order the turn applies first, then the move to the origin.
        return giro * QTransform::fromTranslate(origem.x() - ponto.x(), origem.y() - ponto.y());
    }

    void acrescentar(const QRectF &area, int graus, QPointF ancora, Pintura pintar)
    {
        Elemento e;
        e.area = area;
        e.posicao = posicionar(area, graus, ancora);
        // ^LR reverses every field, ^FR just this one.
        e.reverso = campo.reverso || p.lr;
        e.pintar = std::move(pintar);
        elementos << e;
    }

    void terminarCampo()
    {
        // The geometry below reads the field being closed.
        const Campo &c = campo;
        // Past the job's pixels a label is only read through.
        if (dentro && !semPixels() && !esgotado()) {
            switch (c.tipo) {
        case Campo::Tipo::Caixa: caixa(c); break;
        case Campo::Tipo::Grafico: grafico(c); break;
        case Campo::Tipo::Barras:
            // Barcodes and text without data add nothing; boxes and graphics need none.
            if (c.temDados)
                barras(c);
            break;
        case Campo::Tipo::Texto:
            if (c.temDados)
                texto(c);
            break;
        }
        }
        // Every close starts a fresh field, so a font or ^FB set for one field does not carry to
        // the next.
        campo = Campo{};
    }

    void caixa(const Campo &c)
    {
        const QRectF area(0, 0, c.gbL, c.gbA);
        const int e = c.gbE;
        // Rounding 8 on a 300 by 100 box gives a radius of 50.
        const double raio = c.gbR * std::min(c.gbL, c.gbA) / 16.0;
        const bool branco = c.gbBranco;
        // The anchor is the box's bottom-left corner, so ^FT sets where the box ends.
        acrescentar(area, 0, QPointF(0, c.gbA), [area, e, raio, branco](QPainter &pt, const QColor &tinta, const QRectF &) {
            // A white box paints the opposite of the ink, so it erases what earlier fields painted
            // in the band; on a reversed field it paints black.
            const QColor cor = branco ? (tinta == Qt::black ? QColor(Qt::white) : QColor(Qt::black)) : tinta;
            if (raio <= 0) {
                // Four bands: a line is a box whose thickness fills it.
                const double w = area.width(), h = area.height();
                pt.fillRect(QRectF(0, 0, w, std::min<double>(e, h)), cor);
                if (h > e) {
                    // The bottom band starts no higher than the top band ends, and the sides fill
                    // only between them, so a box 3 high and 3 thick is just its top band.
                    pt.fillRect(QRectF(0, std::max<double>(h - e, e), w, std::min<double>(e, h - e)), cor);
                    pt.fillRect(QRectF(0, e, std::min<double>(e, w), h - e), cor);
                    if (w > e)
                        pt.fillRect(QRectF(std::max<double>(w - e, e), e, std::min<double>(e, w - e), h - e), cor);
                }
                return;
            }
            // A rounded ring: the outer shape minus one inset by the thickness, with the radius
            // shrunk by it too; a box too small for an inside is filled solid.
            QPainterPath fora;
            fora.addRoundedRect(area, raio, raio);
            QPainterPath dentro;
            const QRectF interna = area.adjusted(e, e, -e, -e);
            if (interna.width() > 0 && interna.height() > 0)
                dentro.addRoundedRect(interna, std::max(0.0, raio - e), std::max(0.0, raio - e));
            pt.fillPath(fora.subtracted(dentro), cor);
        });
    }

    void grafico(const Campo &c)
    {
        const GraficoArmazenado g = c.grafico;
        // A graphic with no rows or no bytes adds no field.
        if (g.linhas <= 0 || g.bytesPorLinha <= 0)
            return;
        const int magX = c.magX, magY = c.magY;
        // Ten bytes per row, 80 rows, under ^XG magnification 2 by 2 make a field of 160 by 160
        // dots.
        const QRectF area(0, 0, double(g.bytesPorLinha) * 8 * magX, double(g.linhas) * magY);
        acrescentar(area, 0, QPointF(0, area.height()), [g, magX, magY](QPainter &pt, const QColor &tinta, const QRectF &visivel) {
            // Only the dots the band shows, each magnified.
            const int x0 = std::clamp(int(std::floor(visivel.left() / magX)), 0, g.bytesPorLinha * 8);
            const int x1 = std::clamp(int(std::ceil(visivel.right() / magX)), x0, g.bytesPorLinha * 8);
            const int y0 = std::clamp(int(std::floor(visivel.top() / magY)), 0, g.linhas);
            const int y1 = std::clamp(int(std::ceil(visivel.bottom() / magY)), y0, g.linhas);
            if (x1 <= x0 || y1 <= y0)
                return;
            pt.drawImage(QRectF(double(x0) * magX, double(y0) * magY, double(x1 - x0) * magX, double(y1 - y0) * magY),
                         imagemDoGrafico(g, tinta, x0, y0, x1 - x0, y1 - y0));
        });
    }

    void texto(const Campo &c)
    {
        // ^FH escapes are resolved to bytes first; then the ^CI in force decodes them.
        QByteArray bytes = c.dados;
        if (c.hexa)
            bytes = trocarEscapesHexa(bytes, c.indicador);
        QString t = decodificarTexto(bytes, p.ci);
        const QChar letraFonte = c.temFonte ? c.fonte : p.cfFonte;
        const QChar orientacao = c.temFonte ? c.orientacao : p.fw;
        const Fonte f = resolverFonte(letraFonte, c.temFonte ? c.altura : 0, c.temFonte ? c.largura : 0,
                                      p.cfAltura, p.cfLargura);
        const int graus = angulo(orientacao);
        if (!c.bloco) {
            const double largura = f.largura(t);
            // The area is at least one dot wide, so an empty text still has a place on the label.
            acrescentar(QRectF(0, 0, std::max(largura, 1.0), f.altura), graus, QPointF(0, f.linhaBase),
                        [f, t](QPainter &pt, const QColor &tinta, const QRectF &) {
                            // The stretch scales only x, so the glyphs keep their cell height.
                            pt.scale(f.escalaX, 1);
                            pt.setFont(f.fonte);
                            pt.setPen(tinta);
                            pt.drawText(QPointF(0, f.linhaBase), t);
                        });
            return;
        }
        // A field block: words wrapped to its width, "\&" breaking a line.
        t.replace(QStringLiteral("\\&"), QStringLiteral("\n"));
        t.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        // A block width of 0 wraps at 32000 dots, in effect not at all.
        const double largura = c.blocoLargura > 0 ? c.blocoLargura : 32000;
        QStringList linhas;
        for (const QString &paragrafo : t.split(u'\n')) {
            QString linha;
            // Time runs out between paragraphs: the field adds nothing.
            if (esgotado())
                return;
            for (const QString &palavra : paragrafo.split(u' ')) {
                const QString tentativa = linha.isEmpty() ? palavra : linha + u' ' + palavra;
                // The indent applies to every line of the block after its first.
                const double recuo = linhas.isEmpty() ? 0 : c.blocoRecuo;
                // A word wider than the block still goes on a line of its own, overflowing it.
                if (!linha.isEmpty() && f.largura(tentativa) + recuo > largura) {
                    linhas << linha;
                    linha = palavra;
                } else {
                    linha = tentativa;
                }
            }
            linhas << linha;
        }
        // The step is the cell height plus the spacing, at least one dot even when the spacing is
        // negative.
        const int passo = std::max(1, f.altura + c.blocoEspaco);
        const int maximo = c.blocoLinhas;
        const QRectF area(0, 0, largura, double(passo) * maximo);
        const QChar alinhamento = c.blocoAlinhamento;
        const int recuo = c.blocoRecuo;
        // For ^FT the anchor is the baseline of the block's last line.
        acrescentar(area, graus, QPointF(0, double(passo) * (maximo - 1) + f.linhaBase),
                    [f, linhas, passo, maximo, largura, alinhamento, recuo](QPainter &pt, const QColor &tinta,
                                                                            const QRectF &visivel) {
                        pt.setFont(f.fonte);
                        pt.setPen(tinta);
                        for (int i = 0; i < linhas.size(); ++i) {
                            // Lines past the block's count print over its last one.
                            const int n = std::min(i, maximo - 1);
                            // Lines outside the band being painted are skipped.
                            if (double(n + 1) * passo < visivel.top() || double(n) * passo > visivel.bottom())
                                continue;
                            const double lw = f.largura(linhas[i]);
                            // Centred and right-aligned lines ignore the indent; any other letter
                            // is taken as left.
                            double x = i > 0 ? recuo : 0;
                            if (alinhamento == u'C')
                                x = (largura - lw) / 2;
                            else if (alinhamento == u'R')
                                x = largura - lw;
                            pt.save();
                            pt.translate(x, double(n) * passo);
                            pt.scale(f.escalaX, 1);
                            pt.drawText(QPointF(0, f.linhaBase), linhas[i]);
                            pt.restore();
                        }
                    });
    }

    void barras(const Campo &c)
    {
        QByteArray bytes = c.dados;
        if (c.hexa)
            bytes = trocarEscapesHexa(bytes, c.indicador);
        SimboloZpl s;
        QString erro;
        switch (c.simbologia) {
        // The mode read from ^BC is passed only as whether it is N.
        case 'C': s = codificarCode128(bytes, c.modo == u'N', erro); break;
        case '2': s = codificarIntercalado2de5(bytes, c.digitoControle, erro); break;
        case 'E': s = codificarEan13(bytes, erro); break;
        case 'Q': s = codificarQr(bytes, erro); break;
        case 'X': s = codificarDataMatrix(bytes, erro); break;
        // A symbology letter with no encoder adds nothing.
        default: return;
        }
        if (!s.valido()) {
            // A value the encoder refuses is listed as ignored with the command and the reason,
            // and drawn as nothing.
            ignorar(c.comando + ": " + erro.toUtf8());
            return;
        }
        const int graus = angulo(c.orientacaoBarras);
        // Symbols of several rows, QR and Data Matrix, draw each module as an m by m square of
        // dots.
        if (s.linhas > 1 || c.simbologia == 'Q' || c.simbologia == 'X') {
            const int m = c.ampliacao;
            const QRectF area(0, 0, double(s.colunas) * m, double(s.linhas) * m);
            acrescentar(area, graus, QPointF(0, area.height()), [s, m](QPainter &pt, const QColor &tinta, const QRectF &visivel) {
                // Only the module rows the band shows are painted.
                const int y0 = std::clamp(int(std::floor(visivel.top() / m)), 0, s.linhas);
                const int y1 = std::clamp(int(std::ceil(visivel.bottom() / m)), y0, s.linhas);
                for (int y = y0; y < y1; ++y)
                    for (int x = 0; x < s.colunas; ++x)
                        if (s.modulo(y, x))
                            pt.fillRect(QRect(x * m, y * m, m, m), tinta);
            });
            return;
        }
        // One row of bars: each module `^BY` dots wide; the wide elements of
        // Interleaved 2 of 5 take the ^BY ratio.
        const int w = p.byModulo;
        const int largo = int(std::lround(w * p.byRazao));
        QList<QPair<int, int>> barrasX; // start, width
        int x = 0;
        // Runs of modules of one colour become one bar or space; ^BY2,3 makes narrow elements 2
        // dots and a three-module run in Interleaved 2 of 5 lround(2 * 3) = 6.
        for (int col = 0; col < s.colunas;) {
            const bool preto = s.modulo(0, col);
            int fim = col;
            while (fim < s.colunas && s.modulo(0, fim) == preto)
                ++fim;
            const int modulos = fim - col;
            const int dots = c.simbologia == '2' && modulos == 3 ? largo : modulos * w;
            if (preto)
                barrasX << qMakePair(x, dots);
            x += dots;
            col = fim;
        }
        const int largura = x;
        const int h = c.alturaBarras;
        const bool legivel = c.linhaLegivel && !s.texto.isEmpty();
        // The readable text uses the scalable font at 18 dots at 203 dpi, scaled with the
        // resolution: 300 dpi gives 27.
        const Fonte f = resolverFonte(QLatin1Char('0'), int(std::lround(18.0 * r.m_dpi / 203)), 0, 0, 0);
        // Text takes its cell plus a quarter as gap; no room is kept when the line is off or there
        // is no text.
        const int alturaTexto = legivel ? f.altura + f.altura / 4 : 0;
        // Text above pushes the bars down by that room.
        const int topoBarras = legivel && c.legivelAcima ? alturaTexto : 0;
        const QString textoLegivel = s.texto;
        const bool acima = c.legivelAcima;
        const QRectF area(0, 0, largura, h + alturaTexto);
        // The anchor is the bottom of the bars, whichever side the text is on.
        acrescentar(area, graus, QPointF(0, topoBarras + h),
                    [barrasX, h, topoBarras, legivel, f, textoLegivel, largura, acima](QPainter &pt, const QColor &tinta,
                                                                                        const QRectF &) {
                        for (const auto &b : barrasX)
                            pt.fillRect(QRect(b.first, topoBarras, b.second, h), tinta);
                        if (!legivel)
                            return;
                        const double lw = f.largura(textoLegivel);
                        // Text above sits at the top; text below starts a quarter cell under the
                        // bars.
                        const double y = acima ? f.linhaBase : h + f.altura / 4 + f.linhaBase;
                        // The text is centred on the bars' width; the stretch applies after the
                        // move.
                        pt.translate((largura - lw) / 2, 0);
                        pt.scale(f.escalaX, 1);
                        pt.setFont(f.fonte);
                        pt.setPen(tinta);
                        pt.drawText(QPointF(0, y), textoLegivel);
                    });
    }

    void terminarEtiqueta()
    {
        // A field still open is closed into the label first.
        if (campo.temDados || campo.tipo != Campo::Tipo::Texto)
            terminarCampo();
        // ^XZ without ^XA draws nothing.
        if (!dentro)
            return;
        dentro = false;
        // The list is emptied here, so fields read after the close cannot join this label.
        const QList<Elemento> campos = std::exchange(elementos, {});
        // After the job's pixels ran out, each later label is only counted.
        if (semPixels()) {
            ++etiquetasSemPixels;
            return;
        }
        QRectF limites;
        for (const Elemento &e : campos)
            limites = limites.united(e.posicao.mapRect(e.area));
        // Without ^PW or ^LL the page reaches the right and bottom edges of the fields; the 1e6
        // cap keeps the rounding within int, and the page is 1 to kLadoMaximo dots a side.
        const int largura = std::clamp(p.pw > 0 ? p.pw : int(std::ceil(std::min(limites.right(), 1e6))), 1,
                                       RenderizadorZpl::kLadoMaximo);
        const int comprimento = std::clamp(p.ll > 0 ? p.ll : int(std::ceil(std::min(limites.bottom(), 1e6))), 1,
                                           RenderizadorZpl::kLadoMaximo);
        const QRectF pagina(0, 0, largura, comprimento);
        const qint64 pixelsPagina = qint64(largura) * comprimento;
        // A page whose own area would pass the job's pixels is not drawn, and it becomes the first
        // of the labels reported as left out.
        if (pixelsTrabalho + pixelsPagina > lim.pixelsPorTrabalho) {
            primeiraSemPixels = numeroEtiqueta;
            etiquetasSemPixels = 1;
            return;
        }
        pixelsTrabalho += pixelsPagina;
        // The fields in order while the label's and the job's pixels last:
        // a field's cost is the page area it covers.
        qint64 pixelsEtiqueta = pixelsPagina;
        QList<Elemento> desenhados;
        for (const Elemento &e : campos) {
            const QRectF r = e.posicao.mapRect(e.area).intersected(pagina);
            // A field costs the page area it covers, rounded up; the first field over either limit
            // stops the label's fields there, later and smaller ones included.
            const qint64 custo = r.isEmpty() ? 0 : qint64(std::ceil(r.width())) * qint64(std::ceil(r.height()));
            if (pixelsEtiqueta + custo > lim.pixelsPorEtiqueta || pixelsTrabalho + custo > lim.pixelsPorTrabalho)
                break;
            desenhados << e;
            desenhados.last().naPagina = r;
            pixelsEtiqueta += custo;
            pixelsTrabalho += custo;
        }
        // The fields cut off are reported with the label's number.
        if (desenhados.size() < campos.size())
            camposSemPixels << qMakePair(numeroEtiqueta, int(campos.size() - desenhados.size()));

        // One bit per dot; painted a band at a time.
        QImage mono(largura, comprimento, QImage::Format_Mono);
        // Index 1 is black, which is the bit limiarFaixa sets.
        mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        mono.fill(0);
        // A band is about kPixelsFaixa pixels: an 800-dot page paints 1048576 / 800 = 1310 rows at
        // a time, never fewer than 8 nor more than the page.
        const int altura = int(std::clamp<qint64>(kPixelsFaixa / largura, 8, comprimento));
        QImage faixa(largura, altura, QImage::Format_RGB32);
        // When time runs out the remaining bands stay white, but the page is still returned.
        for (int y = 0; y < comprimento && !esgotado(); y += altura) {
            const int linhas = std::min(altura, comprimento - y);
            const QRectF naFaixa(0, y, largura, linhas);
            // Each band starts white, so a pixel never painted is never a dot.
            faixa.fill(Qt::white);
            {
                QPainter pt(&faixa);
                pt.setRenderHint(QPainter::Antialiasing, false);
                pt.setRenderHint(QPainter::TextAntialiasing, false);
                pt.setRenderHint(QPainter::SmoothPixmapTransform, false);
                for (const Elemento &e : std::as_const(desenhados)) {
                    if (!e.naPagina.intersects(naFaixa))
                        continue;
                    if (esgotado())
                        break;
                    // Shifting every field up by y makes the band's row 0 the page's row y.
                    const QTransform t = e.posicao * QTransform::fromTranslate(0, -y);
                    // The band's rectangle taken back into the field's frame and cut to its area,
                    // so the paint callbacks draw only what shows.
                    const QRectF visivel = t.inverted().mapRect(QRectF(0, 0, largura, linhas)).intersected(e.area);
                    pt.save();
                    pt.setTransform(t);
                    // Difference with white ink inverts whatever is already painted under the
                    // field.
                    if (e.reverso)
                        pt.setCompositionMode(QPainter::CompositionMode_Difference);
                    e.pintar(pt, e.reverso ? QColor(Qt::white) : QColor(Qt::black), visivel);
                    pt.restore();
                }
            }
            limiarFaixa(faixa, linhas, mono, y);
        }
        // ^POI: the whole label upside down.
        if (p.po)
            mono = mono.mirrored(true, true);
        // Dots per inch in dots per metre: 203 dpi gives lround(7992.1), 7992.
        const int porMetro = int(std::lround(r.m_dpi / 0.0254));
        mono.setDotsPerMeterX(porMetro);
        mono.setDotsPerMeterY(porMetro);
        saida.etiquetas << mono;
    }
};

RenderizadorZpl::RenderizadorZpl(int dpi, const LimitesDesenho &limites)
    : m_dpi(std::clamp(dpi, 100, 1200))
    , m_limites(limites)
{
}

DesenhoZpl RenderizadorZpl::desenhar(const QByteArray &zpl)
{
    // Each call reads with a fresh field and label count; the printer settings and stored graphics
    // carry over.
    DesenhoZpl d;
    LeitorZpl leitor(*this, zpl, d);
    leitor.executar();
    return d;
}

void RenderizadorZpl::armazenarGrafico(const QString &nome, const GraficoArmazenado &grafico)
{
    const QString chave = nomeGrafico(nome);
    // Keeps m_bytesGraficos the sum of all stored graphics: the old graphic's size (zero for a new
    // name) comes off before the new one's goes on.
    m_bytesGraficos -= m_graficos.value(chave).bits.size();
    m_graficos.insert(chave, grafico);
    m_bytesGraficos += grafico.bits.size();
}

bool RenderizadorZpl::temGrafico(const QString &nome) const
{
    return m_graficos.contains(nomeGrafico(nome));
}

QImage empilharEtiquetas(const QList<QImage> &etiquetas)
{
    // No labels give a null image; one is returned as it is.
    if (etiquetas.isEmpty())
        return {};
    if (etiquetas.size() == 1)
        return etiquetas.first();
    constexpr int kVao = 24;
    int largura = 0, altura = 0;
    for (const QImage &e : etiquetas) {
        largura = std::max(largura, e.width());
        altura += e.height();
    }
    // A 24-row gap between labels; the width is the widest label's, so narrower ones have grey to
    // their right.
    altura += kVao * int(etiquetas.size() - 1);
    QImage todas(largura, altura, QImage::Format_Mono);
    todas.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Grey: every other dot black, the rows shifted by one.
    const int bytes = int(todas.bytesPerLine());
    for (int y = 0; y < altura; ++y)
        std::memset(todas.scanLine(y), y % 2 ? 0x55 : 0xAA, size_t(bytes));
    int y = 0;
    for (const QImage &e : etiquetas) {
        // Any other format or colour table is thresholded to this one, so that index 1 is black in
        // every row copied.
        const QImage mono = e.format() == QImage::Format_Mono && e.colorTable() == todas.colorTable()
                                ? e
                                : e.convertToFormat(QImage::Format_Mono, todas.colorTable(),
                                                    Qt::ThresholdDither | Qt::AvoidDither);
        // Whole bytes are copied; for a width of 803 that is 100 bytes, and the mask 0xE0 keeps
        // the last 3 dots.
        const int cheios = mono.width() / 8;
        const int resto = mono.width() % 8;
        for (int l = 0; l < mono.height(); ++l) {
            const uchar *origem = mono.constScanLine(l);
            uchar *destino = todas.scanLine(y + l);
            std::copy_n(origem, cheios, destino);
            // The last byte's dots past the label stay grey.
            if (resto) {
                const uchar mascara = uchar(0xFF << (8 - resto));
                destino[cheios] = uchar((origem[cheios] & mascara) | (destino[cheios] & ~mascara));
            }
        }
        y += mono.height() + kVao;
    }
    // The stack takes the first label's resolution.
    todas.setDotsPerMeterX(etiquetas.first().dotsPerMeterX());
    todas.setDotsPerMeterY(etiquetas.first().dotsPerMeterY());
    return todas;
}

QImage reduzirEtiqueta(const QImage &etiquetas, double escala)
{
    // A null image or a scale of 1 or more comes back unchanged: this only shrinks.
    if (etiquetas.isNull() || !(escala < 1))
        return etiquetas;
    const int largura = std::max(1, int(std::lround(etiquetas.width() * escala)));
    const int altura = std::max(1, int(std::lround(etiquetas.height() * escala)));
    QImage reduzida(largura, altura, QImage::Format_RGB32);
    // Bands of whole target rows: the source rows each one covers, with a
    // row of margin either side so the smoothing sees its neighbours.
    const int linhasDestino = std::max(1, int(kPixelsFaixa / std::max(etiquetas.width(), 1)) / 4);
    for (int y = 0; y < altura; y += linhasDestino) {
        const int fim = std::min(altura, y + linhasDestino);
        // At scale 0.5 the target rows 0 to 100 read source rows 0 to 201: the rows they cover
        // plus one of margin, cut to the image.
        const int origemDe = std::max(0, int(std::floor(y / escala)) - 1);
        const int origemAte = std::min(etiquetas.height(), int(std::ceil(fim / escala)) + 1);
        const QImage faixa = etiquetas.copy(0, origemDe, etiquetas.width(), origemAte - origemDe)
                                 .convertToFormat(QImage::Format_RGB32)
                                 .scaled(largura, std::max(1, int(std::lround((origemAte - origemDe) * escala))),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Where the band's first source row lands in the target, so each target row picks its row
        // from the band.
        const int deslocamento = int(std::lround(origemDe * escala));
        for (int l = y; l < fim; ++l) {
            // Rounding may put a row just outside the band; clamping reuses its nearest row.
            const int linhaFaixa = std::clamp(l - deslocamento, 0, faixa.height() - 1);
            // Four bytes per RGB32 pixel, a whole row at a time.
            std::copy_n(faixa.constScanLine(linhaFaixa), size_t(largura) * 4, reduzida.scanLine(l));
        }
    }
    reduzida.setDotsPerMeterX(etiquetas.dotsPerMeterX());
    reduzida.setDotsPerMeterY(etiquetas.dotsPerMeterY());
    return reduzida;
}

QByteArray pngDaEtiqueta(const QImage &imagem, int dpi)
{
    // A copy, so the caller's image keeps its own resolution.
    QImage copia = imagem;
    // The PNG's resolution follows `dpi`, whatever the image held: 203 dpi gives 7992 dots per
    // metre.
    const int porMetro = int(std::lround(dpi / 0.0254));
    copia.setDotsPerMeterX(porMetro);
    copia.setDotsPerMeterY(porMetro);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Saved through a buffer in memory; the PNG bytes are the result.
    copia.save(&buffer, "PNG");
    return png;
}

} // namespace entrada
