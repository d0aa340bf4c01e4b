// A 2 KB label from the moment its bytes are handed to the writer until
// printer-sim has stored its last byte (the job file renamed into place),
// through a file (a named pipe the simulator reads), a raw socket and the
// spooler (a raw queue whose device is the simulator; needs the private
// scheduler bench/run starts).
#include "SimuladorBench.h"
#include "labels/ConfiguracaoImpressao.h"
#include "labels/SaidaImpressora.h"

#include <ApoioBench.h>
#include <QCoreApplication>
#include <QProcess>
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

void medir(benchmark::State &state, const DestinoPorta &destino)
{
    const QByteArray etiqueta = etiqueta2k();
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
