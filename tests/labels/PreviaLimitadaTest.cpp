// The preview's budgets: inputs of a few bytes that asked the preview for
// gigabytes and minutes, drawn up to the budgets with what was left out
// said, in bounded time and memory, in the renderer, in label-preview and
// in printer-sim, which keeps taking jobs while it draws.
#include "ApoioImpressao.h"
#include "SimuladorImpressora.h"
#include "labels/RenderizadorZpl.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

QByteArray repetir(const QByteArray &parte, int vezes)
{
    QByteArray r;
    for (int i = 0; i < vezes; ++i)
        r += parte;
    return r;
}

// Ten labels of the largest page, each filled by one box: 460 bytes.
const QByteArray kPaginas = repetir("^XA^PW6000^LL6000^FO0,0^GB6000,6000,3000^FS^XZ", 10);

// 340 graphics of 4.5 MB each, stored (~DG) from a row repeated: 9.5 KB.
QByteArray graficosArmazenados()
{
    QByteArray r;
    for (int i = 0; i < 340; ++i)
        r += QStringLiteral("~DGR:G%1.GRF,4500000,750,:\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    return r;
}

// One label of 57 graphic fields of 4.5 MB each: 2 KB.
const QByteArray kCamposGraficos = "^XA" + repetir("^FO0,0^GFA,4500000,4500000,750,:^FS", 57) + "^XZ";

bool preto(const QImage &img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

long picoMemoriaKb(int quem)
{
    rusage u {};
    getrusage(quem, &u);
    return u.ru_maxrss;
}

} // namespace

// Each input through the whole preview (drawn, stacked, reduced for the
// screen, made a PNG) within 10 s and the process within 400 MB (before the
// budgets: 30 to 42 s and up to 1.45 GB each).
TEST(PreviaLimitada, EntradasPequenasQuePediamGigabytes)
{
    struct Caso {
        const char *nome;
        QByteArray zpl;
        int etiquetas;
        bool pretas; // boxes filling the page; the graphics are blank
        const char *omitido;
    };
    const Caso casos[] = {
        {"páginas", kPaginas, 2, true, "Etiquetas 3 a 10 não desenhadas: além do limite de pixels do trabalho."},
        {"gráficos guardados", graficosArmazenados() + "^XA^FO0,0^XGR:G000.GRF,1,1^FS^XZ", 1, false,
         "Gráficos não guardados, além do limite de memória de gráficos: R:G003.GRF, R:G004.GRF, R:G005.GRF, "
         "R:G006.GRF, R:G007.GRF, e mais 332."},
        {"campos gráficos", kCamposGraficos, 1, false,
         "54 campo(s) gráfico(s) (^GF) não desenhado(s): além do limite de memória de gráficos."},
    };
    for (const Caso &c : casos) {
        QElapsedTimer relogio;
        relogio.start();
        RenderizadorZpl r;
        const DesenhoZpl d = r.desenhar(c.zpl);
        const QImage pilha = empilharEtiquetas(d.etiquetas);
        const QByteArray png = pngDaEtiqueta(reduzirEtiqueta(pilha, 0.59), r.dpi());
        const qint64 ms = relogio.elapsed();
        RecordProperty(c.nome, int(ms));
        EXPECT_LT(ms, 10000) << c.nome;
        EXPECT_FALSE(png.isEmpty());
        ASSERT_EQ(d.etiquetas.size(), c.etiquetas) << c.nome;
        for (const QImage &e : d.etiquetas) {
            EXPECT_EQ(e.format(), QImage::Format_Mono);
            EXPECT_EQ(e.size(), QSize(6000, 6000));
            // What was drawn is drawn whole.
            EXPECT_EQ(preto(e, 0, 0) && preto(e, 2999, 2999) && preto(e, 5999, 5999), c.pretas) << c.nome;
        }
        EXPECT_TRUE(d.omitidos.contains(QString::fromUtf8(c.omitido))) << d.omitidos.join(u'\n').toStdString();
        EXPECT_LE(r.bytesGraficosArmazenados(), r.limites().bytesGraficos);
    }
    const long kb = picoMemoriaKb(RUSAGE_SELF);
    RecordProperty("pico_kb", int(kb));
    EXPECT_LT(kb, 400 * 1024);
}

// Budgets of a small printer: a label's fields past its pixels, the labels
// past the job's, and a job past its time are left out, and said.
TEST(PreviaLimitada, CamposEtiquetasETempoAlemDoLimite)
{
    LimitesDesenho l;
    l.pixelsPorEtiqueta = 400 * 400 + 5 * 400 * 400; // the page and five full fields
    l.pixelsPorTrabalho = 2 * l.pixelsPorEtiqueta;
    // A label of 8 boxes, the fifth a reverse one (it whitens the page).
    const QByteArray etiqueta = "^XA^PW400^LL400" + repetir("^FO0,0^GB400,400,200^FS", 4)
                                + "^FO0,0^FR^GB400,400,200^FS" + repetir("^FO0,0^GB400,400,200^FS", 3) + "^XZ";
    RenderizadorZpl r(203, l);
    const DesenhoZpl d = r.desenhar(repetir(etiqueta, 4));
    ASSERT_EQ(d.etiquetas.size(), 2);
    // Drawn up to the budget: the reverse box is the last one drawn.
    EXPECT_FALSE(preto(d.etiquetas[0], 100, 100));
    EXPECT_EQ(d.omitidos, (QStringList{QStringLiteral("Etiqueta 1: 3 campo(s) não desenhado(s), além do limite de pixels."),
                                       QStringLiteral("Etiqueta 2: 3 campo(s) não desenhado(s), além do limite de pixels."),
                                       QStringLiteral("Etiquetas 3 a 4 não desenhadas: além do limite de pixels do trabalho.")}));

    LimitesDesenho pressa;
    pressa.milissegundos = 1;
    RenderizadorZpl apressado(203, pressa);
    QElapsedTimer relogio;
    relogio.start();
    const DesenhoZpl parcial = apressado.desenhar(kPaginas);
    EXPECT_LT(relogio.elapsed(), 2000);
    ASSERT_FALSE(parcial.omitidos.isEmpty());
    EXPECT_TRUE(parcial.omitidos.last().startsWith(QStringLiteral("Desenho interrompido no limite de tempo (1 ms)")))
        << parcial.omitidos.last().toStdString();
}

// The labels stacked on one one-bit picture with a grey gap, and made
// smaller for a screen without losing what is black and what is white.
TEST(PreviaLimitada, PilhaDeUmBitReduzida)
{
    RenderizadorZpl r;
    const DesenhoZpl d = r.desenhar(repetir("^XA^PW1000^LL1500^FO0,0^GB500,1500,500^FS^XZ", 2));
    const QImage pilha = empilharEtiquetas(d.etiquetas);
    EXPECT_EQ(pilha.format(), QImage::Format_Mono);
    ASSERT_EQ(pilha.size(), QSize(1000, 3024));
    EXPECT_TRUE(preto(pilha, 10, 10) && !preto(pilha, 990, 10) && preto(pilha, 10, 1600));
    const QImage menor = reduzirEtiqueta(pilha, 0.5);
    ASSERT_EQ(menor.size(), QSize(500, 1512));
    for (int y : {0, 300, 740, 800, 1500})
        EXPECT_TRUE(qGray(menor.pixel(100, y)) < 64 && qGray(menor.pixel(400, y)) > 192) << y;
    // The gap: neither black nor white.
    EXPECT_NEAR(qGray(menor.pixel(400, 755)), 128, 40);
    EXPECT_EQ(reduzirEtiqueta(pilha, 1.0).size(), pilha.size());
}

// label-preview on the ten pages: drawn up to the job's budget, the rest
// named on standard error, within 10 s and 400 MB.
TEST(PreviaLimitada, LabelPreviewDentroDoOrcamento)
{
    QTemporaryDir pasta;
    const QString entrada = pasta.filePath(QStringLiteral("paginas.zpl"));
    const QString png = pasta.filePath(QStringLiteral("paginas.png"));
    gravarArquivo(entrada, kPaginas);
    QProcess p;
    QElapsedTimer relogio;
    relogio.start();
    p.start(QStringLiteral(ENTRADA_LABEL_PREVIEW), {entrada, QStringLiteral("-o"), png});
    ASSERT_TRUE(p.waitForFinished(30000));
    RecordProperty("label_preview_ms", int(relogio.elapsed()));
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                    .contains(QStringLiteral("left out: Etiquetas 3 a 10 não desenhadas")));
    EXPECT_EQ(QImageReader(png).size(), QSize(6000, 2 * 6000 + 24));
    const long kb = picoMemoriaKb(RUSAGE_CHILDREN);
    RecordProperty("label_preview_pico_kb", int(kb));
    EXPECT_LT(kb, 400 * 1024);
}

// A heavy job never holds printer-sim up: the label sent while it draws
// the heavy one's picture is taken at once (the station's short wait), and
// its picture follows.
TEST(PreviaLimitada, SimuladorRecebeEnquantoDesenha)
{
    ConfiguracaoDeTeste configuracao(700);
    SimuladorImpressora sim;
    ASSERT_TRUE(sim.iniciado());
    EXPECT_EQ(erroEnviar(QString::fromLatin1(kPaginas), sim.enderecoRede()), QString());
    ASSERT_TRUE(sim.esperarTrabalhos(1));
    EXPECT_EQ(erroEnviar(QStringLiteral("^XA^FO10,10^GB50,50,5^FS^XZ"), sim.enderecoRede()), QString());
    ASSERT_TRUE(sim.esperarTrabalhos(2));
    const QDeadlineTimer prazo(30000);
    while (sim.saida().count(QStringLiteral("\npng ")) < 2 && !prazo.hasExpired())
        QThread::msleep(20);
    const QString s = sim.saida();
    ASSERT_EQ(s.count(QStringLiteral("\npng ")), 2) << s.toStdString();
    // The second job was stored before the first one's picture was done.
    EXPECT_LT(s.indexOf(QStringLiteral("\njob 2 ")), s.indexOf(QStringLiteral("\npng "))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("left out: Etiquetas 3 a 10 não desenhadas")));
}
