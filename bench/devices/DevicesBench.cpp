// Frames per second of the scale frame parser and the packet splitter.
#include "Frames.h"
#include "devices/DivisorPacotes.h"
#include "devices/RotinaBalanca.h"

#include <benchmark/benchmark.h>

using namespace entrada;

namespace {

// Builds n frames with scalesim::formatFrame. The weight cycles through 50 values starting at 10
// in steps of 0.125: i=0 gives 10.000, i=49 gives 16.125, and i=50 starts over at 10. Every third
// frame (i % 3 == 0) gets false as the last argument.
QList<QString> quadros(int n)
{
    scalesim::FrameLayout l;
    QList<QString> r;
    for (int i = 0; i < n; ++i)
        r << QString::fromLatin1(scalesim::formatFrame(l, 10 + (i % 50) * 0.125, i % 3 != 0));
    return r;
}

void BM_processarString(benchmark::State &state)
{
    const QList<QString> q = quadros(256);
    TBalanca b;
    b.FPosicaoCaracterEstabilizacao = 2;
    b.FCaracterPesoEstavel = QStringLiteral("S");
    b.FPosicaoInicioPeso = 4;
    b.FTamanhoPeso = 7;
    b.FCasasDecimaisPeso = 3;
    // Set from the benchmark argument, so Arg(0) and Arg(1) measure the parser with this setting
    // off and on against the same frames.
    b.FUtilizaEstabilizacaoBalanca = int(state.range(0));
    b.FQuantidadeVerificacoesPeso = 2;
    qsizetype i = 0;
    for (auto _ : state) {
        // The mask wraps the index over the frames without a branch. This works only because
        // quadros(256) returns exactly 256 entries; a count that is not a power of two needs a
        // different wrap.
        b.processarString(q[i++ & 255]);
        benchmark::DoNotOptimize(b.FPeso);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_processarString)->Arg(0)->Arg(1);

// The same stream fed in reads of the given size (1: byte by byte, as a slow
// line delivers; 4096: a backlog read at once).
void BM_DivisorPacotes(benchmark::State &state)
{
    scalesim::FrameLayout l;
    QByteArray fluxo;
    int nQuadros = 0;
    // Grows the stream until it holds at least 64 KiB. nQuadros counts the frames so the rate
    // below can be given in frames.
    while (fluxo.size() < 64 * 1024) {
        fluxo += scalesim::formatFrame(l, 12.5 + nQuadros * 0.001, true);
        ++nQuadros;
    }
    // The last slice taken by mid may be shorter than pedaco, so stream sizes that are not
    // multiples still feed every byte.
    const qsizetype pedaco = state.range(0);
    DivisorPacotes d;
    d.setInicio("\x02");
    d.setFim("\r");
    qint64 pacotes = 0;
    for (auto _ : state) {
        for (qsizetype de = 0; de < fluxo.size(); de += pedaco)
            pacotes += d.receber(fluxo.mid(de, pedaco)).size();
    }
    state.SetBytesProcessed(state.iterations() * fluxo.size());
    // Each iteration feeds the whole stream, so frames per second is iterations × nQuadros over
    // the elapsed time.
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()) * nQuadros, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(pacotes);
}
BENCHMARK(BM_DivisorPacotes)->Arg(1)->Arg(13)->Arg(4096);

} // namespace

BENCHMARK_MAIN();
