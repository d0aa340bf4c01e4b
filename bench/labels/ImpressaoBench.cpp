// A 2 KB label from the moment its bytes are handed to the writer until
// printer-sim has stored its last byte (the job file renamed into place),
// through a file (a named pipe the simulator reads), a raw socket and the
// spooler (a raw queue whose device is the simulator; needs the private
// scheduler bench/run starts).
#include "SimuladorBench.h"
#include "labels/ConfiguracaoImpressao.h"
#include "labels/PortasImpressora.h"
#include "labels/SaidaImpressora.h"
#include "labels/TrabalhadorImpressao.h"
#include "module/db/Erros.h"

#include <ApoioBench.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace entrada;
using bench::Simulador;
using bench::simulador;

namespace {

QByteArray etiqueta2k()
{
    QByteArray e = "^XA^CI27^PW799^LL600^FO20,20^GB760,560,3^FS\r\n";
    for (int linha = 0; e.size() < 2048 - 64; ++linha)
        e += "^FO40," + QByteArray::number(40 + linha * 30) + "^A0N,24,24^FDLinha " + QByteArray::number(linha)
             + " Cox\xE3o mole^FS\r\n";
    e += "^XZ\r\n";
    e.append(QByteArray(2048 - e.size(), ' '));
    return e;
}

void medir(benchmark::State &state, const DestinoPorta &destino, const QByteArray &etiqueta = etiqueta2k())
{
    Simulador &sim = simulador();
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        try {
            enviarBytes(destino, etiqueta);
        } catch (const FalhaImpressora &f) {
            state.SkipWithError(qPrintable(f.mensagem()));
            return;
        }
        if (!sim.esperarTrabalho()) {
            state.SkipWithError("printer-sim stored nothing in 10 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
    state.SetBytesProcessed(state.iterations() * etiqueta.size());
}

void BM_EtiquetaArquivo(benchmark::State &state)
{
    DestinoPorta d;
    d.tipo = DestinoPorta::Tipo::Caminho;
    d.alvo = simulador().fifo();
    medir(state, d);
}
BENCHMARK(BM_EtiquetaArquivo)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EtiquetaSoqueteRaw(benchmark::State &state)
{
    DestinoPorta d;
    d.tipo = DestinoPorta::Tipo::Rede;
    d.alvo = QStringLiteral("127.0.0.1");
    d.portaRede = simulador().porta();
    medir(state, d);
}
BENCHMARK(BM_EtiquetaSoqueteRaw)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same label as text that is no Zebra label: no status request follows
// it, as every label went before. The difference to BM_EtiquetaSoqueteRaw is
// what asking the printer's status costs.
void BM_EtiquetaSoqueteRawSemStatus(benchmark::State &state)
{
    DestinoPorta d;
    d.tipo = DestinoPorta::Tipo::Rede;
    d.alvo = QStringLiteral("127.0.0.1");
    d.portaRede = simulador().porta();
    QByteArray texto = etiqueta2k();
    texto.replace("^XA", "^XB");
    medir(state, d, texto);
}
BENCHMARK(BM_EtiquetaSoqueteRawSemStatus)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A printer that takes the connection and never reads, with the waits at
// 1 s: the longest the window thread's events (a scale frame every 20 ms)
// wait while one label is sent. Arg 0 sends on the window thread itself, as
// the station did; arg 1 hands the label to the port's print worker.
void BM_QuadrosComImpressoraParada(benchmark::State &state)
{
    const bool trabalhador = state.range(0) == 1;
    QTemporaryDir pasta;
    QProcess parada;
    parada.setStandardOutputFile(pasta.filePath(QStringLiteral("log")));
    parada.start(QStringLiteral(ENTRADA_PRINTER_SIM), {QStringLiteral("--dir"), pasta.path(), QStringLiteral("--tcp"),
                                                       QStringLiteral("0"), QStringLiteral("--stall"),
                                                       QStringLiteral("--no-png")});
    quint16 porta = 0;
    for (int i = 0; i < 500 && porta == 0; ++i) {
        QFile f(pasta.filePath(QStringLiteral("log")));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &linha : f.readAll().split('\n'))
                if (linha.startsWith("tcp "))
                    porta = linha.trimmed().split(' ').value(2).toUShort();
        if (porta == 0)
            QThread::msleep(10);
    }
    ConfiguracaoImpressao antes = configuracaoImpressao();
    ConfiguracaoImpressao c = antes;
    c.esperaConexaoMs = c.esperaEscritaMs = c.esperaFechamentoMs = 1000;
    definirConfiguracaoImpressao(c);
    const QString endereco = QStringLiteral("127.0.0.1:%1").arg(porta);
    const QString texto = QString::fromLatin1(etiqueta2k());
    double maiorIntervaloMs = 0;
    for (auto _ : state) {
        TrabalhadorImpressao t(endereco);
        bool terminou = false;
        QObject::connect(&t, &TrabalhadorImpressao::falhou, [&](const EtiquetaPendente &) { terminou = true; });
        QElapsedTimer relogio;
        relogio.start();
        qint64 ultimo = 0;
        QTimer quadro;
        QObject::connect(&quadro, &QTimer::timeout, [&] {
            maiorIntervaloMs = qMax(maiorIntervaloMs, double(relogio.elapsed() - ultimo));
            ultimo = relogio.elapsed();
        });
        quadro.start(20);
        if (trabalhador) {
            EtiquetaPendente e;
            e.texto = texto;
            t.enviar(e);
        } else {
            try {
                EnviarImpressora(texto, endereco);
            } catch (const ErroModulo &) {
                terminou = true;
            }
        }
        while (!terminou && relogio.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
        maiorIntervaloMs = qMax(maiorIntervaloMs, double(relogio.elapsed() - ultimo));
        state.SetIterationTime(relogio.elapsed() / 1000.0);
    }
    state.counters["maior_intervalo_entre_quadros_ms"] = maiorIntervaloMs;
    definirConfiguracaoImpressao(antes);
    parada.terminate();
    parada.waitForFinished(3000);
}
BENCHMARK(BM_QuadrosComImpressoraParada)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EtiquetaSpooler(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        state.SkipWithError("no private print scheduler (run through bench/run)");
        return;
    }
    static const bool fila = [] {
        QProcess lp;
        lp.start(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("Bench_Zebra"), QStringLiteral("-E"),
                                             QStringLiteral("-v"),
                                             QStringLiteral("socket://127.0.0.1:%1").arg(simulador().porta())});
        lp.waitForFinished(20000);
        return lp.exitCode() == 0;
    }();
    if (!fila) {
        state.SkipWithError("lpadmin could not create the queue");
        return;
    }
    DestinoPorta d;
    d.tipo = DestinoPorta::Tipo::Fila;
    d.alvo = QStringLiteral("Bench_Zebra");
    medir(state, d);
}
BENCHMARK(BM_EtiquetaSpooler)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QCoreApplication app(argc, argv);
    ConfiguracaoImpressao c = configuracaoImpressao();
    c.esperaConexaoMs = c.esperaEscritaMs = c.esperaFechamentoMs = 10000;
    definirConfiguracaoImpressao(c);
    bench::medir(argc, argv, "bench_labels");
    return 0;
}
