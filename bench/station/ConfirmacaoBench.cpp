// What one confirmation costs the operator at the scale: from F5 on a typed
// weight to the weighing stored, committed and its labels written to the
// printer port, with the station's refresh afterwards (totals, history, the
// next piece's number). The station is opened as the list opens it, on
// today's first started order of the measured line, in the manual mode (no
// scale to wait for); the labels go to a file port, so the figure is the
// station's and the server's, not a printer's.
//
// Each confirmation is timed on its own: the counters give the median and
// the 99th percentile over the run (at least 1,000 confirmations) and the
// exchanges with the server per confirmation.
//
// Database: ENTRADA_BENCH_GRANDE_CONNINFO, an existing database filled by
// db/generate-production-data (bench_production builds one with
// ENTRADA_BENCH_GRANDE=1), or else the demo database of ENTRADA_BENCH_CONNINFO
// (bench/run sets it). The measured order is switched to the manual mode in
// that database.
#include "module/db/Database.h"
#include "production/ContextoOrdem.h"
#include "production/DadosPesagemDesossa.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/Estacao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"
#include "module/Rotinas.h"

#include "ApoioBench.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

using namespace entrada;

namespace {

Database *g_db = nullptr;
bool g_grande = false;
QString g_conninfo;

// Today's orders of the measured line in the manual mode: the line's
// default, and no slaughter date (which would force the reader mode).
bool modoManual()
{
    PGconn *c = PQconnectdb(g_conninfo.toUtf8().constData());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        const QByteArray linha = QByteArray::number(bench::linhaMedida(g_grande));
        const char *valores[] = {linha.constData()};
        PGresult *r = PQexecParams(c,
                                   "with o as (update kevra_pcp.ordem_producao op set data_abate = null "
                                   "from kevra_pcp.tabela_pcp t where t.id_tabela_pcp = op.id_tabela_pcp "
                                   "and t.id_linha_producao = $1::bigint and op.data = current_date returning 1) "
                                   "update kevra_pcp.linha_producao set forma_entrada_padrao = 'M' "
                                   "where id_linha_producao = $1::bigint",
                                   1, nullptr, valores, nullptr, nullptr, 0);
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            std::fprintf(stderr, "bench_station_confirmacao: %s\n", PQerrorMessage(c));
        PQclear(r);
    }
    PQfinish(c);
    return ok;
}

void BM_Confirmacao(benchmark::State &state)
{
    if (!modoManual()) {
        state.SkipWithError("could not switch the measured line to the manual mode");
        return;
    }
    DadosPesagemDesossa dados;
    dados.NomeTerminal = QStringLiteral("DESOSSA01");
    dados.abrirLinhas(ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")));
    dados.posicionarLinha(bench::linhaMedida(g_grande));
    dados.abrirParametros();
    dados.abrirParametroBalanca();
    FiltroOrdens f;
    f.idLinhaProducao = bench::linhaMedida(g_grande);
    f.dataDesossa = QDate::currentDate();
    f.terminal = dados.NomeTerminal;
    dados.abrirOrdens(f);
    ContextoOrdem contexto;
    contexto.dados = &dados;
    contexto.data = f.dataDesossa;
    if (!bench::irParaPrimeiraIniciada(dados.Q_PesagemDesossa)) {
        state.SkipWithError("no started order today on the measured line");
        return;
    }

    QTemporaryDir pasta;
    TF_PesagemDesossaDetalhe janela(contexto);
    janela.show();
    QCoreApplication::processEvents();
    Estacao &e = janela.estacao();
    if (e.modelo.formaEntrada() != feManual) {
        state.SkipWithError("the station did not open in the manual mode");
        return;
    }
    e.impressora.dialogo()->ComboBox1->setEditText(pasta.filePath(QStringLiteral("etiqueta.prn")));
    auto *produto = janela.findChild<QLineEdit *>(QStringLiteral("Edit3"));
    produto->setText(contexto.ordem(QStringLiteral("CODIGO_PRODUTO")).toString());
    e.identificacao.Edit3Exit();

    ResultadoConfirmacao ultimo = ResultadoConfirmacao::Ignorada;
    QObject::connect(&e.confirmacao, &ConfirmacaoEstacao::confirmacaoConcluida, &janela,
                     [&ultimo](ResultadoConfirmacao r) { ultimo = r; });

    std::vector<double> tempos;
    tempos.reserve(size_t(state.max_iterations));
    const quint64 idas = g_db->roundTrips();
    int i = 0;
    for (auto _ : state) {
        e.modelo.setPeso(90.0 + (i++ % 100) * 0.137);
        const auto inicio = std::chrono::steady_clock::now();
        e.modelo.pedirConfirmacao(OrigemConfirmacao::Botao);
        const auto fim = std::chrono::steady_clock::now();
        tempos.push_back(std::chrono::duration<double, std::milli>(fim - inicio).count());
        if (ultimo != ResultadoConfirmacao::Gravada) {
            state.SkipWithError("a confirmation was not recorded (see the message above)");
            break;
        }
        // The window's own events between two loads (the 3 s banner's timer
        // is not due).
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (tempos.empty())
        return;
    std::sort(tempos.begin(), tempos.end());
    const auto percentil = [&](double p) { return tempos[std::min(tempos.size() - 1, size_t(p * double(tempos.size())))]; };
    state.counters["p50_ms"] = percentil(0.50);
    state.counters["p99_ms"] = percentil(0.99);
    state.counters["max_ms"] = tempos.back();
    state.counters["idas_ao_servidor"] =
        benchmark::Counter(double(g_db->roundTrips() - idas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Confirmacao)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QApplication app(argc, argv);
    g_conninfo = bench::conninfo("bench_station_confirmacao", &g_grande);
    PGconn *c = g_conninfo.isEmpty() ? nullptr : bench::conectarOperador(g_conninfo, "bench_station_confirmacao");
    if (!c)
        return 1;
    Database db(QStringLiteral("Data_Base"));
    db.adopt(c);
    g_db = &db;
    std::fprintf(stderr, "bench_station_confirmacao: %s database, line %d\n", g_grande ? "year-sized" : "demo",
                 bench::linhaMedida(g_grande));
    bench::medir(argc, argv, "bench_station_confirmacao");
    db.release();
    PQfinish(c);
    return 0;
}
