// One label from its layout to the last byte stored by printer-sim, on the
// demo plant, with the exchanges with the server it took:
// - the record path: the line's layout (1) of order 101 built by the
//   station's routine (the layout and its fields, the layout SQL opened for
//   its columns, the generated statement) and sent over a raw socket; alone
//   and inside the confirmation's unit of work;
// - the template path: the box template (2) at 203 dpi for box 1
//   (the template and the station's resolution, the layout SQL, the use
//   date) through ImprimirEtiquetaZPL.
#include "SimuladorBench.h"
#include "labels/EtiquetaZPL.h"
#include "labels/ImpressaoEtiquetaEstacao.h"
#include "module/db/Database.h"
#include "module/db/Transaction.h"

#include <ApoioBench.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace entrada;

namespace {

// The demo plant as the demo operator, on the module's alias.
Database *demo()
{
    static std::unique_ptr<Database> banco;
    static bool tentado = false;
    if (!tentado) {
        tentado = true;
        bool grande = false;
        const QString c = bench::conninfo("bench_labels", &grande);
        if (PGconn *conexao = c.isEmpty() ? nullptr : bench::conectarOperador(c, "bench_labels")) {
            banco = std::make_unique<Database>(QStringLiteral("Data_Base"));
            banco->adopt(conexao); // the process ends with it
        }
    }
    return banco.get();
}

QString portaSimulador()
{
    return QStringLiteral("127.0.0.1:%1").arg(bench::simulador().porta());
}

// Runs `etiqueta` once per iteration (it ends when printer-sim has stored
// the label) and reports the exchanges and statements per label.
template <typename Etiqueta>
void medir(benchmark::State &state, Etiqueta etiqueta)
{
    Database *banco = demo();
    if (!banco) {
        state.SkipWithError("no demo database (run through bench/run)");
        return;
    }
    const quint64 idas = banco->roundTrips();
    const quint64 instrucoes = banco->statementsSent();
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        try {
            etiqueta(*banco);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return;
        }
        if (!bench::simulador().esperarTrabalho()) {
            state.SkipWithError("printer-sim stored nothing in 10 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
    const double n = double(state.iterations());
    state.counters["idas/etiqueta"] = double(banco->roundTrips() - idas) / n;
    state.counters["instrucoes/etiqueta"] = double(banco->statementsSent() - instrucoes) / n;
}

void etiquetaLinha(Database &banco)
{
    bool v_erro = false;
    bool erroUSB = false;
    ImpressaoEtiquetaEstacao impressao(banco, {v_erro, erroUSB, false});
    impressao.ImprimirEtiquetaLinha({1, 1, QStringLiteral("ETIQUETA ENTRADA DESOSSA - ORDEM")}, 1001);
    impressao.enviar(portaSimulador());
}

void BM_EtiquetaRegistros(benchmark::State &state)
{
    medir(state, etiquetaLinha);
}
BENCHMARK(BM_EtiquetaRegistros)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EtiquetaRegistrosNaConfirmacao(benchmark::State &state)
{
    medir(state, [](Database &banco) {
        bool v_erro = false;
        bool erroUSB = false;
        ImpressaoEtiquetaEstacao impressao(banco, {v_erro, erroUSB, false});
        {
            Transaction confirmacao(banco);
            impressao.ImprimirEtiquetaLinha({1, 1, QStringLiteral("ETIQUETA ENTRADA DESOSSA - ORDEM")}, 1001);
            confirmacao.commit();
        }
        impressao.enviar(portaSimulador());
    });
}
BENCHMARK(BM_EtiquetaRegistrosNaConfirmacao)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EtiquetaModelo(benchmark::State &state)
{
    medir(state, [](Database &banco) {
        TParametrosEtiquetaList parametros;
        parametros.Add({QStringLiteral("ID_LOTE_ENTRADA"), 1, TParametrosEtiqueta::Real});
        ImprimirEtiquetaZPL(parametros, portaSimulador(), 2, banco);
    });
}
BENCHMARK(BM_EtiquetaModelo)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
