// The label-language renderer on small fragments of known geometry, checked
// by pixel, and its barcodes read back by a scanner library.
#include "LeituraCodigos.h"
#include "labels/RenderizadorZpl.h"

#include <QRect>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace entrada;
using namespace entrada::teste;

namespace {

bool preto(const QImage &img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 128;
}

// The smallest rectangle holding every black dot.
QRect tinta(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (preto(img, x, y))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

int pretos(const QImage &img, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += preto(img, x, y);
    return n;
}

QImage umaEtiqueta(const QByteArray &zpl, int dpi = 203)
{
    RenderizadorZpl r(dpi);
    const DesenhoZpl d = r.desenhar(zpl);
    EXPECT_EQ(d.etiquetas.size(), 1) << zpl.constData();
    return d.etiquetas.value(0);
}

} // namespace

// Boxes and lines where their origin, home and size put them: each case a
// fragment, then dots that must be black and dots that must stay white.
TEST(RenderizadorZpl, CaixasELinhasNoLugar)
{
    struct Caso {
        const char *zpl;
        std::vector<QPoint> pretos;
        std::vector<QPoint> brancos;
    } casos[] = {
        // a 50 x 30 box, two dots thick
        {"^XA^PW200^LL200^FO10,20^GB50,30,2^FS^XZ",
         {{10, 20}, {59, 20}, {10, 49}, {59, 49}, {11, 21}, {58, 48}},
         {{9, 20}, {60, 20}, {10, 19}, {10, 50}, {12, 22}, {57, 47}, {35, 35}}},
        // a line is a box of no height: as thick as its thickness
        {"^XA^PW200^LL200^FO0,5^GB100,0,3^FS^XZ", {{0, 5}, {99, 7}}, {{0, 4}, {0, 8}, {100, 6}}},
        // the label home moves every field
        {"^XA^PW200^LL200^LH30,40^FO10,10^GB5,5,5^FS^XZ", {{40, 50}, {44, 54}}, {{39, 50}, {40, 49}, {45, 54}}},
        // ^FT puts the bottom-left corner on the origin
        {"^XA^PW200^LL200^FT10,50^GB20,20,20^FS^XZ", {{10, 30}, {29, 49}}, {{10, 29}, {10, 50}, {30, 40}}},
        // a thickness past half the box fills it; a white box prints nothing on white
        {"^XA^PW200^LL200^FO0,0^GB10,10,6^FS^FO50,50^GB10,10,10,W^FS^XZ", {{5, 5}}, {{55, 55}}},
        // a white box over a black one clears it
        {"^XA^PW200^LL200^FO0,0^GB40,40,40^FS^FO10,10^GB20,20,20,W^FS^XZ", {{5, 5}, {35, 35}}, {{15, 15}, {29, 29}}},
        // a reversed field turns what is under it over
        {"^XA^PW200^LL200^FO0,0^GB40,40,40^FS^FO10,10^FR^GB20,20,20^FS^FO100,100^FR^GB10,10,10^FS^XZ",
         {{5, 5}, {105, 105}},
         {{15, 15}}},
        // the whole label upside down
        {"^XA^POI^PW100^LL100^FO0,0^GB10,10,10^FS^XZ", {{95, 95}}, {{5, 5}}},
    };
    for (const Caso &c : casos) {
        const QImage img = umaEtiqueta(c.zpl);
        for (const QPoint &p : c.pretos)
            EXPECT_TRUE(preto(img, p.x(), p.y())) << c.zpl << " (" << p.x() << "," << p.y() << ") should be black";
        for (const QPoint &p : c.brancos)
            EXPECT_FALSE(preto(img, p.x(), p.y())) << c.zpl << " (" << p.x() << "," << p.y() << ") should be white";
    }
}

// The label's size is its ^PW and ^LL; without them, what it draws; and
// the picture keeps the printer's resolution.
TEST(RenderizadorZpl, TamanhoEResolucao)
{
    QImage img = umaEtiqueta("^XA^PW799^LL600^FO0,0^GB10,10,1^FS^XZ");
    EXPECT_EQ(img.size(), QSize(799, 600));
    EXPECT_NEAR(img.dotsPerMeterX() * 0.0254, 203, 0.5);
    img = umaEtiqueta("^XA^FO100,50^GB30,20,1^FS^XZ", 600);
    EXPECT_EQ(img.size(), QSize(130, 70));
    EXPECT_NEAR(img.dotsPerMeterY() * 0.0254, 600, 0.5);
    // A size no printer has is cut down rather than allocated.
    img = umaEtiqueta("^XA^PW32000^LL32000^FO0,0^GB10,10,1^FS^XZ");
    EXPECT_EQ(img.size(), QSize(RenderizadorZpl::kLadoMaximo, RenderizadorZpl::kLadoMaximo));
}

// Text in each orientation: "H" then dots, so the heavy end of the ink
// shows where the text starts. ^FO is the field's top-left corner whatever
// the turn; ^FT is the start of the baseline.
TEST(RenderizadorZpl, TextoNasQuatroOrientacoes)
{
    struct Caso {
        const char *zpl;
        bool deitado; // runs along x
        const char *inicio; // where the "H" is: left, right, top, bottom
    } casos[] = {
        {"^XA^PW400^LL400^FO100,100^A0N,40,40^FDH.....^FS^XZ", true, "left"},
        {"^XA^PW400^LL400^FO100,100^A0R,40,40^FDH.....^FS^XZ", false, "top"},
        {"^XA^PW400^LL400^FO100,100^A0I,40,40^FDH.....^FS^XZ", true, "right"},
        {"^XA^PW400^LL400^FO100,100^A0B,40,40^FDH.....^FS^XZ", false, "bottom"},
        // ^FW turns a field whose font names no orientation
        {"^XA^PW400^LL400^FWR^FO100,100^A0,40,40^FDH.....^FS^XZ", false, "top"},
        {"^XA^PW400^LL400^FWB^CF0,40^FO100,100^FDH.....^FS^XZ", false, "bottom"},
        // a bitmap font
        {"^XA^PW400^LL400^FO100,100^ADR,36,20^FDH.....^FS^XZ", false, "top"},
    };
    for (const Caso &c : casos) {
        const QImage img = umaEtiqueta(c.zpl);
        const QRect r = tinta(img);
        ASSERT_FALSE(r.isEmpty()) << c.zpl;
        EXPECT_EQ(r.width() > r.height(), c.deitado) << c.zpl;
        // ^FO: the ink starts at or just past the origin, within one cell.
        EXPECT_GE(r.left(), 100) << c.zpl;
        EXPECT_GE(r.top(), 100) << c.zpl;
        EXPECT_LT(std::min(r.left(), r.top()) - 100, 12) << c.zpl;
        EXPECT_LE((c.deitado ? r.height() : r.width()), 40) << c.zpl;
        // Compare the ink at the two ends of the text.
        const QRect a = c.deitado ? QRect(r.left(), r.top(), r.width() / 4, r.height())
                                  : QRect(r.left(), r.top(), r.width(), r.height() / 4);
        const QRect b = c.deitado ? QRect(r.right() - r.width() / 4, r.top(), r.width() / 4, r.height())
                                  : QRect(r.left(), r.bottom() - r.height() / 4, r.width(), r.height() / 4);
        const bool primeiro = pretos(img, a) > pretos(img, b);
        const QString inicio = QString::fromLatin1(c.inicio);
        EXPECT_EQ(primeiro, inicio == u"left" || inicio == u"top") << c.zpl;
    }
    // ^FT: the baseline on the origin, the letters above it.
    const QRect r = tinta(umaEtiqueta("^XA^PW400^LL400^FT100,100^A0N,40,40^FDHHH^FS^XZ"));
    EXPECT_EQ(r.bottom(), 99);
    EXPECT_GE(r.left(), 100);
    EXPECT_LT(r.top(), 80);
    // Rotated, the baseline runs down x = 100 and the letters stand to its right.
    const QRect rr = tinta(umaEtiqueta("^XA^PW400^LL400^FT100,100^A0R,40,40^FDHHH^FS^XZ"));
    EXPECT_GE(rr.left(), 100);
    EXPECT_LE(rr.left(), 102);
    EXPECT_GE(rr.top(), 100);
}

// A field block wraps and aligns; bigger fonts draw bigger.
TEST(RenderizadorZpl, BlocoDeTextoEFontes)
{
    // centred in a 300-dot block
    QRect r = tinta(umaEtiqueta("^XA^PW400^LL200^FO50,10^FB300,1,0,C^A0N,30,30^FDIII^FS^XZ"));
    EXPECT_NEAR(r.center().x(), 200, 4);
    // right-aligned
    r = tinta(umaEtiqueta("^XA^PW400^LL200^FO50,10^FB300,1,0,R^A0N,30,30^FDIII^FS^XZ"));
    EXPECT_NEAR(r.right(), 349, 4);
    // words wrapped onto three lines of 30 dots plus 10 between them; "\&" breaks a line
    r = tinta(umaEtiqueta("^XA^PW400^LL300^FO0,0^FB120,3,10,L^A0N,30,30^FDHHHH HHHH HHHH^FS^XZ"));
    EXPECT_LE(r.right(), 120);
    EXPECT_GT(r.height(), 2 * 40);
    EXPECT_LT(r.height(), 3 * 40);
    r = tinta(umaEtiqueta("^XA^PW400^LL300^FO0,0^FB400,2,0,L^A0N,30,30^FDHH\\&HH^FS^XZ"));
    EXPECT_GT(r.height(), 40);
    // lines past the block's count print over its last line
    r = tinta(umaEtiqueta("^XA^PW400^LL300^FO0,0^FB400,1,0,L^A0N,30,30^FDHH\\&HH\\&HH^FS^XZ"));
    EXPECT_LT(r.height(), 30);
    // height and width as given: twice the size, twice the ink
    const QRect p = tinta(umaEtiqueta("^XA^PW800^LL300^FO0,0^A0N,30,30^FDHHHH^FS^XZ"));
    const QRect g = tinta(umaEtiqueta("^XA^PW800^LL300^FO0,0^A0N,60,60^FDHHHH^FS^XZ"));
    EXPECT_NEAR(double(g.width()) / p.width(), 2.0, 0.2);
    EXPECT_NEAR(double(g.height()) / p.height(), 2.0, 0.2);
    // a narrower width condenses the text, the height stays
    const QRect e = tinta(umaEtiqueta("^XA^PW800^LL300^FO0,0^A0N,60,30^FDHHHH^FS^XZ"));
    EXPECT_NEAR(double(e.width()) / g.width(), 0.5, 0.1);
    EXPECT_EQ(e.height(), g.height());
}

// The code page (^CI) and hexadecimal escapes (^FH) give the same letter
// from different bytes; the prefixes and delimiter can be changed.
TEST(RenderizadorZpl, PaginaDeCodigoEscapesEPrefixos)
{
    const QImage utf8 = umaEtiqueta("^XA^PW300^LL60^CI28^FO0,0^A0N,40,40^FD\xC3\x89XITO^FS^XZ");
    const QImage w1252 = umaEtiqueta("^XA^PW300^LL60^CI27^FO0,0^A0N,40,40^FD\xC9XITO^FS^XZ");
    const QImage hexa = umaEtiqueta("^XA^PW300^LL60^CI27^FO0,0^A0N,40,40^FH^FD_C9XITO^FS^XZ");
    const QImage outroIndicador = umaEtiqueta("^XA^PW300^LL60^CI28^FO0,0^A0N,40,40^FH#^FD#C3#89XITO^FS^XZ");
    const QImage latin1 = umaEtiqueta("^XA^PW300^LL60^CI0^FO0,0^A0N,40,40^FD\xC3\x89XITO^FS^XZ");
    EXPECT_EQ(utf8, w1252);
    EXPECT_EQ(utf8, hexa);
    EXPECT_EQ(utf8, outroIndicador);
    EXPECT_NE(utf8, latin1);
    // Line ends between and inside commands are not part of the label.
    EXPECT_EQ(utf8, umaEtiqueta("^XA\r\n^PW300^LL60\r\n^CI28\r\n^FO0,0^A0N,40,40^FD\xC3\x89XI\r\nTO^FS\r\n^XZ\r\n"));
    // ^CC, ^CT and ^CD: other characters, the same label.
    EXPECT_EQ(umaEtiqueta("^XA^PW100^LL100^FO10,10^GB20,20,2^FS^XZ"),
              umaEtiqueta("^CC+~CT#+XA+PW100+LL100+CD;+FO10;10+GB20;20;2+FS+XZ"));
}

// Graphic fields in their ASCII, compressed and base-64 forms, and graphics
// stored with ~DG and recalled with ^XG (magnified) in a later job.
TEST(RenderizadorZpl, GraficosEGraficosArmazenados)
{
    // Two bytes a row, four rows: FFFF, FFFF, 0000, FFFF. Compressed: "J"
    // repeats the next digit four times, ":" repeats the row above, ","
    // ends a row in white and "!" in black.
    const QByteArray formas[] = {
        "^XA^PW64^LL16^FO8,4^GFA,8,8,2,FFFFFFFF0000FFFF^FS^XZ",
        "^XA^PW64^LL16^FO8,4^GFA,8,8,2,JF:,!^FS^XZ",
        "^XA^PW64^LL16^FO8,4^GFA,8,8,2,:B64://///wAA//8=:0000^FS^XZ",
        "^XA^PW64^LL16^FO8,4^GFA,8,8,2,:Z64:eJz7////fwaG//8BHOsF+w==:0000^FS^XZ",
        QByteArray("^XA^PW64^LL16^FO8,4^GFB,8,8,2,") + QByteArray("\xFF\xFF\xFF\xFF\x00\x00\xFF\xFF", 8)
            + "^FS^XZ",
    };
    for (const QByteArray &zpl : formas) {
        const QImage img = umaEtiqueta(zpl);
        for (int x = 8; x < 24; ++x) {
            EXPECT_TRUE(preto(img, x, 4) && preto(img, x, 5) && preto(img, x, 7)) << zpl.constData() << " x=" << x;
            EXPECT_FALSE(preto(img, x, 6)) << zpl.constData() << " x=" << x;
        }
        EXPECT_FALSE(preto(img, 7, 4)) << zpl.constData();
        EXPECT_FALSE(preto(img, 24, 4)) << zpl.constData();
        EXPECT_FALSE(preto(img, 8, 8)) << zpl.constData();
    }

    RenderizadorZpl r;
    EXPECT_TRUE(r.desenhar("~DGR:SELO.GRF,2,1,F00F\r\n").etiquetas.isEmpty());
    EXPECT_TRUE(r.temGrafico(QStringLiteral("SELO.GRF")));
    const DesenhoZpl d = r.desenhar("^XA^PW64^LL16^FO10,2^XGR:SELO.GRF,2,3^FS^XZ");
    EXPECT_TRUE(d.graficosAusentes.isEmpty());
    ASSERT_EQ(d.etiquetas.size(), 1);
    const QImage &img = d.etiquetas[0];
    // F0, magnified twice across and three times down: dots 10..17, rows 2..4
    EXPECT_TRUE(preto(img, 10, 2) && preto(img, 17, 4));
    EXPECT_FALSE(preto(img, 18, 2) || preto(img, 9, 2) || preto(img, 10, 1));
    // 0F, the second row: dots 18..25, rows 5..7
    EXPECT_TRUE(preto(img, 18, 5) && preto(img, 25, 7));
    EXPECT_FALSE(preto(img, 17, 5) || preto(img, 26, 5) || preto(img, 18, 8));

    // A graphic never stored is named, the rest of the label drawn.
    RenderizadorZpl novo;
    const DesenhoZpl sem = novo.desenhar("^XA^PW64^LL16^FO0,0^XGR:SELO.GRF,1,1^FS^FO0,0^GB4,4,4^FS^XZ");
    EXPECT_EQ(sem.graficosAusentes, QStringList{QStringLiteral("R:SELO.GRF")});
    ASSERT_EQ(sem.etiquetas.size(), 1);
    EXPECT_TRUE(preto(sem.etiquetas[0], 1, 1));
}

// Commands the renderer does not draw are listed once each and skipped;
// the label around them is drawn. Each ^XA ... ^XZ is a label of its own;
// a field outside any label draws nothing.
TEST(RenderizadorZpl, ComandosDesconhecidosELabelsDoTrabalho)
{
    RenderizadorZpl r;
    const DesenhoZpl d = r.desenhar("^FO0,0^GB9,9,9^FS^XA^MD5^PQ2^PW50^LL50^ZZ1,2^FO0,0^GB10,10,10^FS~QQ^ZZ^XZ"
                                    "^XA^PW50^LL50^GCbad^FO20,20^GB5,5,5^FS^XZ");
    EXPECT_EQ(d.ignorados, (QStringList{QStringLiteral("^ZZ"), QStringLiteral("~QQ"), QStringLiteral("^GC")}));
    ASSERT_EQ(d.etiquetas.size(), 2);
    EXPECT_TRUE(preto(d.etiquetas[0], 5, 5));
    EXPECT_FALSE(preto(d.etiquetas[1], 5, 5));
    EXPECT_TRUE(preto(d.etiquetas[1], 22, 22));
    // A label cut short still draws what it has; nothing at all draws nothing.
    EXPECT_EQ(RenderizadorZpl().desenhar("^XA^PW20^LL20^FO0,0^GB5,5,5^FS").etiquetas.size(), 1);
    EXPECT_TRUE(RenderizadorZpl().desenhar("").etiquetas.isEmpty());
    EXPECT_TRUE(RenderizadorZpl().desenhar("^").etiquetas.isEmpty());
}

// Every barcode the labels use reads back to its data, also turned, also
// at 600 dpi; data a symbology cannot hold is listed, not drawn.
TEST(RenderizadorZpl, CodigosDeBarrasLidosDeVolta)
{
    struct Caso {
        const char *zpl;
        int dpi;
        const char *tipo;
        QByteArray esperado;
    } casos[] = {
        {"^XA^PW600^LL300^FO40,40^BY3^BCN,120,Y,N,N,A^FD00000006001^FS^XZ", 203, "CODE-128", "00000006001"},
        {"^XA^PW1800^LL900^FO120,120^BY9^BCN,355,Y,N,N,A^FD00000006001^FS^XZ", 600, "CODE-128", "00000006001"},
        {"^XA^PW300^LL600^FO40,40^BY2^BCR,100,N,N,N^FDCaixa-42^FS^XZ", 203, "CODE-128", "Caixa-42"},
        {"^XA^PW600^LL300^FO40,40^BY2^BCB,100^FD>;1234>6AB^FS^XZ", 203, "CODE-128", "1234AB"},
        {"^XA^PW600^LL300^FO40,40^BY2^BCI,100^FH^FD_41_42C^FS^XZ", 203, "CODE-128", "ABC"},
        // the three characters field data cannot hold, by the symbol's escapes
        {"^XA^PW600^LL300^FO40,40^BY2^BCN,100^FDA><B>0C>=D^FS^XZ", 203, "CODE-128", "A^B>C~D"},
        {"^XA^PW600^LL300^FO40,40^BY2,2.5^B2N,100,Y,N,N^FD1234567890^FS^XZ", 203, "I2/5", "1234567890"},
        {"^XA^PW600^LL300^FO40,40^BY2^B2N,100,Y,N,Y^FD123456789^FS^XZ", 203, "I2/5", "1234567895"},
        {"^XA^PW600^LL300^FO40,40^BY3^BEN,100,Y,N^FD789123456789^FS^XZ", 203, "EAN-13", "7891234567895"},
        // a thirteenth digit is the printer's to compute
        {"^XA^PW600^LL300^FO40,40^BY3^BEN,100^FD7891234567890^FS^XZ", 203, "EAN-13", "7891234567895"},
        {"^XA^PW400^LL400^FO40,40^BQN,2,5^FDQA,Entrada Producao 42^FS^XZ", 203, "QR-Code", "Entrada Producao 42"},
        {"^XA^PW400^LL400^FO40,40^BQR,2,4^FDHM,N0123456789^FS^XZ", 203, "QR-Code", "0123456789"},
        {"^XA^PW800^LL800^FO60,60^BQN,2^FDLA,00000006001^FS^XZ", 600, "QR-Code", "00000006001"},
    };
    for (const Caso &c : casos) {
        RenderizadorZpl r(c.dpi);
        const DesenhoZpl d = r.desenhar(c.zpl);
        ASSERT_EQ(d.etiquetas.size(), 1) << c.zpl;
        EXPECT_TRUE(d.ignorados.isEmpty()) << c.zpl << ": " << d.ignorados.join(u' ').toStdString();
        const QList<CodigoLido> lidos = lerCodigos(d.etiquetas[0]);
        EXPECT_EQ(lidos, (QList<CodigoLido>{{QString::fromLatin1(c.tipo), c.esperado}}))
            << c.zpl << " read " << (lidos.isEmpty() ? "nothing" : lidos[0].tipo.toStdString() + " " + lidos[0].dados.toStdString());
    }
    for (const char *zpl : {"^XA^PW400^LL400^FO40,40^BXN,6,200^FD00000006001^FS^XZ",
                            "^XA^PW400^LL400^FO40,40^BXR,8,200^FDCaixa 42^FS^XZ"}) {
        const DesenhoZpl d = RenderizadorZpl().desenhar(zpl);
        ASSERT_EQ(d.etiquetas.size(), 1);
        const QByteArray esperado = QByteArray(zpl).split('^').at(6).mid(2);
        EXPECT_EQ(dadosLidos(lerDataMatrix(d.etiquetas[0])), QList<QByteArray>{esperado}) << zpl;
    }
    // Letters in an EAN-13 and in an Interleaved 2 of 5: listed, nothing drawn.
    const DesenhoZpl ruim = RenderizadorZpl().desenhar(
        "^XA^PW300^LL300^FO10,10^BEN,50^FDABC^FS^FO10,100^B2N,50^FD12A4^FS^FO0,0^GB2,2,2^FS^XZ");
    ASSERT_EQ(ruim.ignorados.size(), 2);
    EXPECT_TRUE(ruim.ignorados[0].startsWith(QStringLiteral("^BE: ")));
    EXPECT_TRUE(ruim.ignorados[1].startsWith(QStringLiteral("^B2: ")));
    EXPECT_EQ(tinta(ruim.etiquetas.value(0)), QRect(0, 0, 2, 2));
}
