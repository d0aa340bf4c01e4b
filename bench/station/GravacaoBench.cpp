// What recording one weighed piece costs (GravacaoPeca: the preparation's
// reading and the server block kevra_pec.principal_grava), as the demo
// operator on one of today's orders of the measured line: a hindquarter
// quartered automatically (argument 0: quartering row, new box, its entry and
// exit on the ledgers) and a forequarter recorded plainly (1). Each piece is
// committed on its own; the time is the recording's alone (the transaction,
// the weighing id and the commit are outside it), the counter `idas` its
// exchanges with the server.
//
// Database: ENTRADA_BENCH_GRANDE_CONNINFO, an existing database filled by
// db/generate-production-data (bench_production builds one with
// ENTRADA_BENCH_GRANDE=1), or else the demo database of ENTRADA_BENCH_CONNINFO
// (bench/run sets it).
#include "module/db/Database.h"
#include "module/db/Transaction.h"
#include "production/gravacao/GravacaoPeca.h"

#include "ApoioBench.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <libpq-fe.h>

using namespace entrada;

namespace {

Database *g_db = nullptr;
bool g_grande = false;

// The first of today's orders of the measured line, as the station hands it over.
EstadoPesagem estadoMedido(const QString &produto)
{
    const Resultado o = g_db->exec(QStringLiteral(R"(SELECT op.id_ordem_producao, t.id_tabela_pcp, t.id_familia,
       l.codigo_empresa, l.codigo_almoxarifado_producao, l.id_endereco_almoxarifado
  FROM kevra_pcp.ordem_producao op
  JOIN kevra_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp
  JOIN kevra_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
 WHERE t.id_linha_producao = CAST(:LINHA AS BIGINT) AND op.data = current_date
 ORDER BY op.id_ordem_producao
 LIMIT 1)"),
                                   {{QStringLiteral("LINHA"), bench::linhaMedida(g_grande)}});
    EstadoPesagem e;
    if (o.isEmpty())
        return e;
    e.idOrdemProducao = o.value(QStringLiteral("ID_ORDEM_PRODUCAO"));
    e.idTabelaPcp = o.value(QStringLiteral("ID_TABELA_PCP"));
    e.idFamilia = o.value(QStringLiteral("ID_FAMILIA"));
    e.operacaoOrdem = QStringLiteral("C");
    e.dataProducao = QDate::currentDate();
    e.idLinhaProducao = bench::linhaMedida(g_grande);
    e.codigoEmpresa = o.value(QStringLiteral("CODIGO_EMPRESA"));
    e.codigoAlmoxarifadoProducao = o.value(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    e.idEnderecoAlmoxarifadoLinha = o.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    e.codigoProduto = produto;
    e.idParametroLote = 1;
    e.taraCarretilha = e.taraCarretilhaProduto = e.taraTotal = 1.2;
    e.usuario = QStringLiteral("OPERADOR");
    e.nomeTerminal = QStringLiteral("DESOSSA01");
    return e;
}

void BM_GravarPeca(benchmark::State &state)
{
    const EstadoPesagem e = estadoMedido(state.range(0) == 0 ? QStringLiteral("2001") : QStringLiteral("2002"));
    if (e.idOrdemProducao.isNull()) {
        state.SkipWithError("no order today on the measured line");
        return;
    }
    quint64 idas = 0;
    for (auto _ : state) {
        Transaction t(*g_db);
        const qint64 id = t.exec(QStringLiteral("SELECT nextval('kevra_pec.sq_pesagem_desossa')")).value(0, 0).toLongLong();
        GravacaoPeca g(t, {});
        const quint64 antes = g_db->roundTrips();
        const auto inicio = std::chrono::steady_clock::now();
        const auto r = g.gravar(e, {1, 1, id, 95.5});
        const auto fim = std::chrono::steady_clock::now();
        idas += g_db->roundTrips() - antes;
        if (!std::holds_alternative<PecaGravada>(r)) {
            state.SkipWithError(qPrintable(std::get<RecusaPeca>(r).texto));
            return;
        }
        t.commit();
        state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
    }
    state.counters["idas"] = benchmark::Counter(double(idas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GravarPeca)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QCoreApplication app(argc, argv);
    const QString conninfo = bench::conninfo("bench_station_gravacao", &g_grande);
    PGconn *c = conninfo.isEmpty() ? nullptr : bench::conectarOperador(conninfo, "bench_station_gravacao");
    if (!c)
        return 1;
    Database db(QStringLiteral("Data_Base"));
    db.adopt(c);
    g_db = &db;
    std::fprintf(stderr, "bench_station_gravacao: %s database, line %d\n", g_grande ? "year-sized" : "demo",
                 bench::linhaMedida(g_grande));
    bench::medir(argc, argv, "bench_station_gravacao");
    db.release();
    PQfinish(c);
    return 0;
}
