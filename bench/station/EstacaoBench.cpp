// What the weighing station's refresh costs: the totals and the history that
// run after every identification, order change and weighing, and opening the
// station on an order, as the demo operator at station DESOSSA01.
//
// Database: ENTRADA_BENCH_GRANDE_CONNINFO, an existing database filled by
// db/generate-production-data (bench_production builds one with
// ENTRADA_BENCH_GRANDE=1), or else the demo database of ENTRADA_BENCH_CONNINFO
// (bench/run sets it).
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "module/db/Query.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/DadosPesagemDesossa.h"
#include "production/estacao/Estacao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"

#include "ApoioBench.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <cstdio>
#include <memory>

using namespace entrada;

namespace {

Database *g_db = nullptr;
bool g_grande = false;

QDate diaMedido()
{
    return bench::diaMedido(g_grande);
}

int linhaMedida()
{
    return bench::linhaMedida(g_grande);
}

// The order list of the measured line on a day (the measured one unless
// told), on its first order.
struct Lista {
    DadosPesagemDesossa dados;
    ContextoOrdem contexto;

    explicit Lista(QDate dia = diaMedido())
    {
        dados.NomeTerminal = QStringLiteral("DESOSSA01");
        dados.abrirLinhas(ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")));
        dados.posicionarLinha(linhaMedida());
        dados.abrirParametros();
        dados.abrirParametroBalanca();
        FiltroOrdens f;
        f.idLinhaProducao = linhaMedida();
        f.dataDesossa = dia;
        f.terminal = dados.NomeTerminal;
        dados.abrirOrdens(f);
        contexto.dados = &dados;
        contexto.data = f.dataDesossa;
    }
    QVariant ordem(const QString &campo) const { return contexto.ordem(campo); }
};

// The refresh's statements, one benchmark each (argument 0: average piece
// weight, 1: totals, 2: history) and together (3).
void BM_AtualizaGrids(benchmark::State &state)
{
    Lista lista;
    if (lista.dados.Q_PesagemDesossa.isEmpty()) {
        state.SkipWithError("no orders on the measured day");
        return;
    }
    TF_PesagemDesossaDetalhe janela(lista.contexto);
    TotaisEstacao &t = janela.estacao().totais;
    FiltroTotais f;
    f.idTabelaPcp = lista.ordem(QStringLiteral("ID_TABELA_PCP"));
    f.codigoProduto = f.codigoProdutoPrincipal = lista.ordem(QStringLiteral("CODIGO_PRODUTO")).toString();
    f.tipoLinha = lista.ordem(QStringLiteral("ORIGEM")).toString();
    f.dataProducao = lista.contexto.data;
    const QVariant idOrdem = lista.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    f.pesoBruto = TotaisEstacao::PesoMedioOP(*g_db, idOrdem);
    t.abrirTotais(f);
    t.abrirHistorico(idOrdem, 0);
    const int parte = int(state.range(0));
    const quint64 idas = g_db->roundTrips();
    for (auto _ : state) {
        if (parte == 0 || parte == 3)
            f.pesoBruto = TotaisEstacao::PesoMedioOP(*g_db, idOrdem);
        if (parte == 1 || parte == 3)
            t.abrirTotais(f);
        if (parte == 2 || parte == 3)
            t.abrirHistorico(idOrdem, 0);
    }
    state.counters["pesagens"] = t.Q_Principal.rowCount();
    state.counters["pecas_do_dia"] = comoReal(t.Q_Total.value(QStringLiteral("QTDE_A_PRODUZIR_DIA")));
    state.counters["idas_ao_servidor"] =
        benchmark::Counter(double(g_db->roundTrips() - idas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AtualizaGrids)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Opening the station on today's first started order of the list: the show
// sequence with its statements and the window's first painting. The demo's
// order opens in the reader mode, so no scale connection is waited for.
void BM_AbrirEstacao(benchmark::State &state)
{
    // Today's orders are the ones still running; the list opens the station
    // only on a started one.
    Lista lista(QDate::currentDate());
    if (!bench::irParaPrimeiraIniciada(lista.dados.Q_PesagemDesossa)) {
        state.SkipWithError("no started order today on the measured line");
        return;
    }
    const quint64 idas = g_db->roundTrips();
    for (auto _ : state) {
        auto janela = std::make_unique<TF_PesagemDesossaDetalhe>(lista.contexto);
        janela->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(janela->estacao().totais.Q_Principal.rowCount());
        state.PauseTiming();
        janela.reset();
        state.ResumeTiming();
    }
    state.counters["idas_ao_servidor"] =
        benchmark::Counter(double(g_db->roundTrips() - idas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AbrirEstacao)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QApplication app(argc, argv);
    const QString conninfo = bench::conninfo("bench_station", &g_grande);
    PGconn *c = conninfo.isEmpty() ? nullptr : bench::conectarOperador(conninfo, "bench_station");
    if (!c)
        return 1;
    Database db(QStringLiteral("Data_Base"));
    db.adopt(c);
    g_db = &db;
    std::fprintf(stderr, "bench_station: %s database, line %d, day %s\n", g_grande ? "year-sized" : "demo",
                 linhaMedida(), qPrintable(diaMedido().toString(Qt::ISODate)));

    bench::medir(argc, argv, "bench_station");
    db.release();
    PQfinish(c);
    return 0;
}
