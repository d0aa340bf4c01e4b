// The demo plant's labels drawn as they were sent, their barcodes read back
// to the box numbers in the database: the station's record labels through
// printer-sim's pictures, the box template at its three resolutions, and
// label-preview on a file.
#include "ApoioLayouts.h"
#include "LeituraCodigos.h"
#include "SimuladorImpressora.h"
#include "labels/EtiquetaZPL.h"
#include "labels/ImpressaoEtiquetaEstacao.h"
#include "labels/RenderizadorZpl.h"
#include "labels/SaidaImpressora.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

bool preto(const QImage &img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 128;
}

class PreviaEtiqueta : public Layouts {
protected:
    // The demo's GRF files, in one job, as "&Carregar GRF" sends them.
    QByteArray graficos()
    {
        QByteArray r;
        const Resultado g = database->exec(
            QStringLiteral("select arquivo from kevra_pcp.arquivos_grf order by id_arquivos_grf"));
        for (int i = 0; i < g.rowCount(); ++i)
            r += g.value(i, 0).toString().toLatin1();
        return r;
    }

    // The box numbers the database gives the weighings, as their labels print them.
    QList<QByteArray> caixas(const QString &pesagens)
    {
        QList<QByteArray> r;
        const Resultado c = database->exec(
            QStringLiteral("select coalesce(le.numero_caixa, to_char(pd.id_pesagem_desossa, 'FM00000000000')) "
                           "from kevra_pec.pesagem_desossa pd "
                           "left join kevra_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada "
                           "where pd.id_pesagem_desossa in (")
            + pesagens + QStringLiteral(") order by 1"));
        for (int i = 0; i < c.rowCount(); ++i)
            r << c.value(i, 0).toString().toLatin1();
        return r;
    }

    static QStringList pngs(const QString &pasta)
    {
        return QDir(pasta).entryList({QStringLiteral("job-*.png")}, QDir::Files, QDir::Name);
    }

    static bool esperarPngs(const QString &pasta, int n)
    {
        const QDeadlineTimer prazo(15000);
        while (pngs(pasta).size() < n && !prazo.hasExpired())
            QThread::msleep(20);
        return pngs(pasta).size() >= n;
    }
};

} // namespace

// The station's destination and line labels (one job) after the GRF
// graphics (another): printer-sim draws the second job with the graphics
// the first stored, the two labels one under the other, and their Code 128
// read back to the weighings' box numbers.
TEST_F(PreviaEtiqueta, EtiquetasDaEstacaoDesenhadasPeloSimulador)
{
    SimuladorImpressora impressora;
    ASSERT_TRUE(impressora.iniciado());
    enviarBytes(resolverPorta(impressora.enderecoRede()), graficos());
    database->exec(QStringLiteral("update kevra_pec.pesagem_desossa set usuario = upper(session_user) "
                                  "where id_pesagem_desossa = 4"));
    bool v_erro = false, erroUSB = false;
    ImpressaoEtiquetaEstacao impressao(*database, {v_erro, erroUSB});
    ASSERT_TRUE(impressao.ImprimirEtiquetaDestino({3, 1}, {QStringLiteral("0015"), QDate::currentDate(),
                                                          QDate::currentDate().addDays(-1), 1}));
    ASSERT_TRUE(impressao.ImprimirEtiquetaLinha({1, 1, QStringLiteral("ENTRADA")}, 1001));
    impressao.enviar(impressora.enderecoRede());
    ASSERT_TRUE(impressora.esperarTrabalhos(2));
    ASSERT_TRUE(esperarPngs(impressora.pasta(), 1));

    // Only the labels' job has a picture, named as the job.
    const QStringList nomes = pngs(impressora.pasta());
    ASSERT_EQ(nomes.size(), 1);
    const QStringList jobs =
        QDir(impressora.pasta()).entryList({QStringLiteral("job-*.prn")}, QDir::Files, QDir::Name);
    EXPECT_EQ(nomes[0], QString(jobs.value(1)).replace(QStringLiteral(".prn"), QStringLiteral(".png")));
    QImage img;
    ASSERT_TRUE(img.load(QDir(impressora.pasta()).filePath(nomes[0])));
    EXPECT_EQ(img.width(), 799);
    EXPECT_GT(img.height(), 2 * 600);
    EXPECT_NEAR(img.dotsPerMeterX() * 0.0254, 203, 0.5);
    EXPECT_EQ(dadosLidos(lerCodigos(img)), caixas(QStringLiteral("3, 4")));
    // The frame, and the line label's BOVINO.GRF (a frame of its own at 640,30).
    EXPECT_TRUE(preto(img, 20, 20));
    const int segunda = img.height() - 600;
    EXPECT_TRUE(preto(img, 640, segunda + 30));
    EXPECT_TRUE(preto(img, 640 + 95, segunda + 30 + 31));
    const QString saida = impressora.saida();
    EXPECT_TRUE(saida.contains(QStringLiteral(" 2\n"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("not stored"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("not drawn"))) << saida.toStdString();
}

// The box template at 203, 300 and 600 dpi: each at its size, with the SIF
// logo it recalls, and its Code 128 read back to the box's number.
TEST_F(PreviaEtiqueta, ModeloDaDemonstracaoNasTresResolucoes)
{
    struct Caso {
        int resolucao;
        int dpi;
        QSize tamanho;
        QPoint logo; // the SIF logo's top-left dot (its frame)
    } casos[] = {{1, 203, {799, 600}, {650, 28}}, {2, 300, {1181, 887}, {961, 41}}, {3, 600, {2362, 1773}, {1921, 83}}};
    const QList<QByteArray> esperado = {database
                                            ->exec(QStringLiteral("select numero_caixa from kevra_pcp.lote_entrada "
                                                                  "where id_lote_entrada = 1"))
                                            .value(0, 0)
                                            .toString()
                                            .toLatin1()};
    ASSERT_EQ(esperado, QList<QByteArray>{"00000001001"});
    for (const Caso &c : casos) {
        resolucao(QString::number(c.resolucao));
        const QString porta = temporaria.filePath(QStringLiteral("caixa-%1.zpl").arg(c.dpi));
        TParametrosEtiquetaList parametros;
        parametros.Add({QStringLiteral("ID_LOTE_ENTRADA"), 1, TParametrosEtiqueta::Inteiro});
        ASSERT_TRUE(ImprimirEtiquetaZPL(parametros, porta, 2, *database));
        QFile f(porta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        RenderizadorZpl r(c.dpi);
        r.desenhar(graficos());
        const DesenhoZpl d = r.desenhar(f.readAll());
        ASSERT_EQ(d.etiquetas.size(), 1) << c.dpi;
        EXPECT_TRUE(d.ignorados.isEmpty()) << d.ignorados.join(u' ').toStdString();
        EXPECT_TRUE(d.graficosAusentes.isEmpty()) << d.graficosAusentes.join(u' ').toStdString();
        const QImage &img = d.etiquetas[0];
        EXPECT_EQ(img.size(), c.tamanho);
        EXPECT_TRUE(preto(img, c.logo.x(), c.logo.y())) << c.dpi;
        EXPECT_FALSE(preto(img, c.logo.x() - 1, c.logo.y())) << c.dpi;
        EXPECT_EQ(dadosLidos(lerCodigos(img)), esperado) << c.dpi;
    }
}

// label-preview: files in order into one picture at the resolution asked;
// what it could not draw on standard error; its exit status.
TEST_F(PreviaEtiqueta, FerramentaLabelPreview)
{
    const QString grf = temporaria.filePath(QStringLiteral("selo.grf"));
    const QString zpl = temporaria.filePath(QStringLiteral("etiqueta.zpl"));
    const QString vazio = temporaria.filePath(QStringLiteral("vazio.zpl"));
    const QString png = temporaria.filePath(QStringLiteral("etiqueta.png"));
    const auto gravar = [](const QString &caminho, const QByteArray &bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    gravar(grf, "~DGR:SELO.GRF,2,1,FFFF\r\n");
    gravar(zpl, "^XA^PW300^LL200^FO10,10^XGR:SELO.GRF,1,1^FS^MD9^QQ^FO20,50^BY2^BCN,80^FD00000006001^FS^XZ");
    gravar(vazio, "~DGR:OUTRO.GRF,1,1,FF");
    struct Caso {
        QStringList argumentos;
        int status;
        const char *erro; // a piece of standard error
    } casos[] = {
        {{grf, zpl, QStringLiteral("-o"), png, QStringLiteral("--dpi"), QStringLiteral("300")}, 0, "not drawn: ^QQ"},
        {{zpl, QStringLiteral("-o"), png}, 0, "graphics not stored: R:SELO.GRF"},
        {{vazio, QStringLiteral("-o"), png}, 1, "no label"},
        {{temporaria.filePath(QStringLiteral("nao-existe.zpl")), QStringLiteral("-o"), png}, 1, "cannot read"},
        {{zpl, QStringLiteral("-o"), png, QStringLiteral("--dpi"), QStringLiteral("150")}, 2, "--dpi"},
        {{zpl}, 2, "Usage"},
    };
    for (const Caso &c : casos) {
        QFile::remove(png);
        QProcess p;
        p.start(QStringLiteral(ENTRADA_LABEL_PREVIEW), c.argumentos);
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.status) << c.argumentos.join(u' ').toStdString() << "\n" << erro.toStdString();
        EXPECT_TRUE(erro.contains(QLatin1String(c.erro))) << erro.toStdString();
        EXPECT_EQ(QFile::exists(png), c.status == 0);
    }
    // The first case again, to look at its picture.
    QProcess p;
    p.start(QStringLiteral(ENTRADA_LABEL_PREVIEW), casos[0].argumentos);
    ASSERT_TRUE(p.waitForFinished(30000));
    QImage img;
    ASSERT_TRUE(img.load(png));
    EXPECT_EQ(img.size(), QSize(300, 200));
    EXPECT_NEAR(img.dotsPerMeterX() * 0.0254, 300, 0.5);
    EXPECT_TRUE(preto(img, 10, 10) && preto(img, 17, 11));
    EXPECT_FALSE(preto(img, 18, 10) || preto(img, 10, 12));
    EXPECT_EQ(dadosLidos(lerCodigos(img)), QList<QByteArray>{"00000006001"});
}
