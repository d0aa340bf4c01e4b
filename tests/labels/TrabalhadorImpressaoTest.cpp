// The print worker of a port: labels sent off the window thread, failures
// back on it, and an end that waits bounded and says what was not printed.
#include "ApoioImpressao.h"
#include "SimuladorImpressora.h"
#include "labels/TrabalhadorImpressao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

EtiquetaPendente etiqueta(const QString &texto)
{
    EtiquetaPendente e;
    e.texto = texto;
    e.mensagemFalha = QStringLiteral("Não impressa:\r%1");
    return e;
}

} // namespace

// A printer that takes the connection and never reads holds the worker for
// the whole wait; the window thread's events (a scale's frames every 20 ms)
// keep coming meanwhile, and then the failure arrives there, with its reason.
TEST(TrabalhadorImpressao, ImpressoraParadaNaoSeguraOsEventos)
{
    ConfiguracaoDeTeste cfg(1500);
    SimuladorImpressora parada({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--stall")});
    ASSERT_TRUE(parada.iniciado());
    TrabalhadorImpressao t(parada.enderecoRede());
    QList<EtiquetaPendente> falhas;
    QObject::connect(&t, &TrabalhadorImpressao::falhou, [&](const EtiquetaPendente &e) { falhas << e; });

    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimo = 0, maiorIntervalo = 0;
    int quadros = 0;
    QTimer quadro;
    QObject::connect(&quadro, &QTimer::timeout, [&] {
        maiorIntervalo = qMax(maiorIntervalo, relogio.elapsed() - ultimo);
        ultimo = relogio.elapsed();
        ++quadros;
    });
    quadro.start(20);
    ASSERT_TRUE(t.enviar(etiqueta(kCoxao)));
    EXPECT_LT(relogio.elapsed(), 50); // handed over, not sent
    while (falhas.isEmpty() && relogio.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(falhas.size(), 1);
    // Measured: a frame every 20-21 ms all through the 1.5 s wait.
    EXPECT_GT(quadros, 30);
    EXPECT_LT(maiorIntervalo, 200);
    EXPECT_TRUE(falhas[0].falha.contains(QStringLiteral("a impressora não confirmou a etiqueta em 2 s")))
        << falhas[0].falha.toStdString();
    EXPECT_EQ(falhas[0].porta, parada.enderecoRede());
    EXPECT_EQ(t.pendentes(), 0);
}

// Labels to one port go out in order, each whole; the bytes come back with
// each. A full queue refuses more instead of piling them up.
TEST(TrabalhadorImpressao, EmOrdemEComFilaLimitada)
{
    ConfiguracaoDeTeste cfg(3000);
    SimuladorImpressora sim;
    ASSERT_TRUE(sim.iniciado());
    TrabalhadorImpressao t(sim.enderecoRede());
    QList<QByteArray> enviadas;
    QObject::connect(&t, &TrabalhadorImpressao::enviada,
                     [&](const EtiquetaPendente &, const QByteArray &bytes) { enviadas << bytes; });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(t.enviar(etiqueta(QStringLiteral("^XA^FD%1^FS^XZ").arg(i))));
    QElapsedTimer relogio;
    relogio.start();
    while (enviadas.size() < 3 && relogio.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(enviadas, (QList<QByteArray>{"^XA^FD0^FS^XZ\r\n", "^XA^FD1^FS^XZ\r\n", "^XA^FD2^FS^XZ\r\n"}));
    ASSERT_TRUE(sim.esperarTrabalhos(3));
    EXPECT_EQ(sim.trabalhos(), enviadas);

    SimuladorImpressora parada({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--stall")});
    TrabalhadorImpressao cheio(parada.enderecoRede(), 2);
    int aceitas = 0;
    for (int i = 0; i < 5; ++i)
        aceitas += cheio.enviar(etiqueta(kCoxao)) ? 1 : 0;
    EXPECT_GE(aceitas, 2);
    EXPECT_LE(aceitas, 3); // the first may already be in flight
    EXPECT_EQ(cheio.encerrar(0).size(), aceitas);
}

// Ending (the station closing, the module unloading): the label in flight
// ends within its own bounded waits, those queued are not sent once the wait
// is over, and every one not printed is returned with its reason; nothing
// is signalled afterwards. A worker destroyed mid-send ends the same way.
TEST(TrabalhadorImpressao, EncerrarEsperaLimitadoEDizOQueNaoSaiu)
{
    ConfiguracaoDeTeste cfg(800);
    SimuladorImpressora parada({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--stall")});
    ASSERT_TRUE(parada.iniciado());
    int sinais = 0;
    {
        TrabalhadorImpressao t(parada.enderecoRede());
        QObject::connect(&t, &TrabalhadorImpressao::falhou, [&](const EtiquetaPendente &) { ++sinais; });
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(t.enviar(etiqueta(QStringLiteral("^XA^FD%1^FS^XZ").arg(i))));
        QThread::msleep(100); // the first one in flight
        QElapsedTimer relogio;
        relogio.start();
        const QList<EtiquetaPendente> naoImpressas = t.encerrar(0);
        // Measured: the label in flight's 0.8 s close wait, and no more.
        EXPECT_LT(relogio.elapsed(), TrabalhadorImpressao::esperaMaximaEnvio());
        ASSERT_EQ(naoImpressas.size(), 3);
        for (const EtiquetaPendente &e : naoImpressas)
            EXPECT_FALSE(e.falha.isEmpty());
        EXPECT_TRUE(naoImpressas[0].falha.contains(QStringLiteral("não confirmou")))
            << naoImpressas[0].falha.toStdString();
        EXPECT_TRUE(naoImpressas[2].falha.contains(QStringLiteral("encerrado antes")))
            << naoImpressas[2].falha.toStdString();
        EXPECT_FALSE(t.enviar(etiqueta(kCoxao)));
        QCoreApplication::processEvents();
    }
    {
        TrabalhadorImpressao t(parada.enderecoRede());
        QObject::connect(&t, &TrabalhadorImpressao::falhou, [&](const EtiquetaPendente &) { ++sinais; });
        ASSERT_TRUE(t.enviar(etiqueta(kCoxao)));
        QThread::msleep(50);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(sinais, 0);
}
