// Printing through the spooler: the private CUPS scheduler ./test starts,
// raw queues whose device is a printer-sim (socket://127.0.0.1:PORT). These
// tests own that scheduler's queues and run one at a time.
#include "ApoioImpressao.h"
#include "SimuladorImpressora.h"
#include "labels/FilaImpressao.h"
#include "labels/PortasImpressora.h"
#include "labels/SaidaImpressora.h"
#include "module/db/Erros.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <cups/cups.h>
#include <QProcess>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

QString executar(const QString &programa, const QStringList &argumentos, const QByteArray &entrada = {})
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(20000);
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << " " << argumentos.join(u' ').toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF job, as poppler reads it.
QString textoDoPdf(const QByteArray &pdf)
{
    return executar(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")}, pdf);
}

class Spooler : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the scheduler ./test started, never the machine's own.
        const QString servidor = qEnvironmentVariable("CUPS_SERVER");
        ASSERT_TRUE(QFileInfo(servidor).fileName() == u"cups.sock"
                    && servidor.startsWith(qEnvironmentVariable("CUPS_SERVERROOT") + u'/'))
            << "rode pelo ./test: CUPS_SERVER precisa ser o spooler privado dos testes";
        removerFilas();
    }
    void TearDown() override { removerFilas(); }

    static void removerFilas()
    {
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
        p.waitForFinished(10000);
        for (const QString &fila : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            executar(QStringLiteral("lpadmin"), {QStringLiteral("-x"), fila.trimmed()});
    }
    static void criarFila(const QString &nome, const SimuladorImpressora &sim, bool padrao = false)
    {
        executar(QStringLiteral("lpadmin"), {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                                             QStringLiteral("socket://127.0.0.1:%1").arg(sim.porta())});
        if (padrao)
            executar(QStringLiteral("lpadmin"), {QStringLiteral("-d"), nome});
    }
    ConfiguracaoDeTeste cfg{5000};
};

} // namespace

// "generic" in any letter case is a raw job to the queue whose name holds
// GENERIC, the text as it is, even with another queue as the default; the
// default stays the process's current printer. A queue named as the port
// (any case) takes the label with its CR LF.
TEST_F(Spooler, GenericVaiParaAFilaComONome)
{
    SimuladorImpressora zebra, escritorio;
    ASSERT_TRUE(zebra.iniciado() && escritorio.iniciado());
    criarFila(QStringLiteral("Escritorio_A4"), escritorio, true);
    criarFila(QStringLiteral("Zebra_Generic_Desossa"), zebra);

    EXPECT_EQ(erroEnviar(kCoxao, QStringLiteral("generic")), QString());
    ASSERT_TRUE(zebra.esperarTrabalhos(1, 15000));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta"));
    gravarArquivo(arquivo, "^XA\r\n^FDA\nB^FS^XZ\r\n");
    EXPECT_EQ(ImprimirArquivoPorta(arquivo, QStringLiteral("GENERIC"), [](const QString &m) {
                  ADD_FAILURE() << m.toStdString();
              }),
              0);
    ASSERT_TRUE(zebra.esperarTrabalhos(2, 15000));
    EXPECT_EQ(filaPadrao(), QStringLiteral("Escritorio_A4"));

    EXPECT_EQ(erroEnviar(kCoxao, QStringLiteral("zebra_generic_desossa")), QString());
    ASSERT_TRUE(zebra.esperarTrabalhos(3, 15000));
    EXPECT_EQ(zebra.trabalhos(), (QList<QByteArray>{kCoxao1252, "^XA^FDAB^FS^XZ", kCoxao1252 + "\r\n"}));
    EXPECT_TRUE(escritorio.trabalhos().isEmpty());
}

// With no queue holding the fragment the raw job goes to the default queue;
// with no default either, it fails instead of vanishing.
TEST_F(Spooler, SemFilaGenericVaiParaAPadrao)
{
    SimuladorImpressora padrao;
    ASSERT_TRUE(padrao.iniciado());
    EXPECT_THROW(ImprimirRaw(QStringLiteral("Generic"), kCoxao), FalhaImpressora);
    criarFila(QStringLiteral("Zebra_Expedicao"), padrao, true);
    EXPECT_NO_THROW(ImprimirRaw(QStringLiteral("Generic"), kCoxao));
    ASSERT_TRUE(padrao.esperarTrabalhos(1, 15000));
    EXPECT_EQ(padrao.trabalhos(), QList<QByteArray>{kCoxao1252});
}

// A stopped queue, or one refusing jobs, would keep the label: each writer
// reports it with its own message and the spooler's reason.
TEST_F(Spooler, FilaParadaOuRecusandoFalha)
{
    SimuladorImpressora zebra;
    ASSERT_TRUE(zebra.iniciado());
    criarFila(QStringLiteral("Zebra_Generic"), zebra);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta"));
    gravarArquivo(arquivo, "^XA^XZ");

    executar(QStringLiteral("cupsdisable"), {QStringLiteral("Zebra_Generic")});
    QString erro = erroEnviar(kCoxao, QStringLiteral("GENERIC"));
    EXPECT_EQ(erro, QStringLiteral("Problemas ao abrir conexão com a porta GENERIC da impressora !\r"
                                   "A fila de impressão Zebra_Generic está parada."));
    QStringList mensagens;
    EXPECT_EQ(ImprimirArquivoPorta(arquivo, QStringLiteral("Generic"), [&](const QString &m) { mensagens << m; }), 1);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Problemas ao abrir a porta Generic da impressora !\r"
                                                    "A fila de impressão Zebra_Generic está parada.")});

    executar(QStringLiteral("cupsenable"), {QStringLiteral("Zebra_Generic")});
    executar(QStringLiteral("cupsreject"), {QStringLiteral("Zebra_Generic")});
    erro = erroEnviar(kCoxao, QStringLiteral("GENERIC"));
    EXPECT_TRUE(erro.endsWith(QStringLiteral("não está aceitando trabalhos."))) << erro.toStdString();
    EXPECT_TRUE(zebra.trabalhos().isEmpty());
}

// "TSPRN" (and "PRN" for label files and GRF graphics) is a plain-text
// print on the current printer: Qt lays the text out into a document the
// default queue receives, accents and all.
TEST_F(Spooler, TextoNaImpressoraAtual)
{
    SimuladorImpressora a4;
    ASSERT_TRUE(a4.iniciado());
    criarFila(QStringLiteral("Escritorio_A4"), a4, true);
    EXPECT_EQ(erroEnviar(kCoxao, QStringLiteral("TSPRN")), QString());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta"));
    gravarArquivo(arquivo, "Picanha\r\n 1\xBA corte\r\n");
    EXPECT_EQ(ImprimirArquivoPorta(arquivo, QStringLiteral("PRN"), [](const QString &m) {
                  ADD_FAILURE() << m.toStdString();
              }),
              0);
    EXPECT_NO_THROW(enviarArquivoGrf(QStringLiteral("~DGR:A.GRF,00002,001,FF00"), QStringLiteral("PRN")));
    ASSERT_TRUE(a4.esperarTrabalhos(3, 20000));
    const QList<QByteArray> trabalhos = a4.trabalhos();
    for (const QByteArray &t : trabalhos)
        EXPECT_TRUE(t.startsWith("%PDF")) << t.left(20).toStdString();
    EXPECT_TRUE(textoDoPdf(trabalhos[0]).contains(QStringLiteral("Coxão mole 1º")));
    EXPECT_TRUE(textoDoPdf(trabalhos[1]).contains(QStringLiteral("Picanha 1º corte")));
    EXPECT_TRUE(textoDoPdf(trabalhos[2]).contains(QStringLiteral("~DGR:A.GRF")));
}

// A spooler that is not running, or takes the connection and never
// answers: the message names the spooler and its state (never "no such
// port" or "no default printer"), and the configured wait holds.
TEST_F(Spooler, SpoolerAusenteOuMudoDizOEstadoNoPrazo)
{
    ConfiguracaoDeTeste curta(1500);
    QTemporaryDir pasta;
    const QString ausente = pasta.filePath(QStringLiteral("cups.sock"));
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    const QString silencioso = QStringLiteral("127.0.0.1:%1").arg(mudo.serverPort());
    struct Caso {
        QString servidor;
        QString estado;
    };
    const Caso casos[] = {
        {ausente, QStringLiteral(" não está em execução: não aceitou a conexão em 1.5 s.")},
        {silencioso, QStringLiteral(" não respondeu em 1.5 s.")},
    };
    for (const Caso &c : casos) {
        cupsSetServer(c.servidor.toUtf8().constData()); // this thread's spooler only
        const QString spooler = QStringLiteral("spooler de impressão (") + c.servidor + u')';
        QElapsedTimer relogio;
        relogio.start();
        const QString fila = erroEnviar(kCoxao, QStringLiteral("ETIQUETAS"));
        EXPECT_EQ(fila, QStringLiteral("Problemas ao abrir conexão com a porta ETIQUETAS da impressora !\r"
                                       "A porta ETIQUETAS só pode ser uma fila de impressão, e o ")
                            + spooler + c.estado)
            << fila.toStdString();
        const QString generic = erroEnviar(kCoxao, QStringLiteral("GENERIC"));
        EXPECT_EQ(generic, QStringLiteral("Problemas ao abrir conexão com a porta GENERIC da impressora !\rO ")
                               + spooler + c.estado)
            << generic.toStdString();
        // Measured: 1.5 s each against the silent one (5 s before).
        EXPECT_LT(relogio.elapsed(), 2 * 2500) << c.servidor.toStdString();
    }
    cupsSetServer(nullptr);
}
