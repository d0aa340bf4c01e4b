// What opening the production order list and refreshing it cost, as the
// demo operator at station DESOSSA01.
//
// Database, in this order of preference:
//   ENTRADA_BENCH_GRANDE_CONNINFO  an existing database already filled by
//                                  db/generate-production-data;
//   ENTRADA_BENCH_GRANDE=1         builds that database itself next to
//                                  ENTRADA_BENCH_CONNINFO's (database
//                                  entrada_bench_grande: create-database --demo
//                                  plus the generator; a few minutes), once;
//   otherwise                      the demo database of ENTRADA_BENCH_CONNINFO.
// bench/run sets ENTRADA_BENCH_CONNINFO.
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "module/db/Query.h"
#include "production/DadosPesagemDesossa.h"
#include "production/TF_PesagemDesossa.h"

#include "ApoioBench.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QRegularExpression>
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

bool executar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(programa, argumentos);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString bancoGrande(const QString &conninfoDemo)
{
    const QString base = conninfoDemo + QStringLiteral(" dbname=postgres");
    PGconn *c = PQconnectdb(base.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "bench_production: %s\n", PQerrorMessage(c));
        PQfinish(c);
        return {};
    }
    PGresult *r = PQexec(c, "select 1 from pg_database where datname = 'entrada_bench_grande'");
    const bool existe = PQntuples(r) > 0;
    PQclear(r);
    const QString conninfo = conninfoDemo + QStringLiteral(" dbname=entrada_bench_grande");
    if (!existe) {
        PQclear(PQexec(c, "create database entrada_bench_grande"));
        std::fprintf(stderr, "bench_production: building a year of production in entrada_bench_grande...\n");
        const QString pasta = QStringLiteral(ENTRADA_PASTA_DB);
        if (!executar(pasta + QStringLiteral("/create-database"), {conninfo, QStringLiteral("--demo")})
            || !executar(pasta + QStringLiteral("/generate-production-data"), {conninfo})) {
            PQclear(PQexec(c, "drop database entrada_bench_grande"));
            PQfinish(c);
            return {};
        }
    }
    PQfinish(c);
    return conninfo;
}

// The statement alone, as the refresh runs it.
void BM_ConsultaOrdens(benchmark::State &state)
{
    DadosPesagemDesossa dados;
    FiltroOrdens f;
    f.idLinhaProducao = linhaMedida();
    f.dataDesossa = diaMedido();
    f.terminal = QStringLiteral("DESOSSA01");
    int linhas = 0;
    for (auto _ : state) {
        dados.abrirOrdens(f);
        linhas = dados.Q_PesagemDesossa.rowCount();
    }
    state.counters["ordens"] = linhas;
}
BENCHMARK(BM_ConsultaOrdens)->Unit(benchmark::kMillisecond);

// A click of "Localizar": date check, company and scale parameters, the
// order list and the grid's reload.
void BM_AtualizarLista(benchmark::State &state)
{
    TF_PesagemDesossa janela;
    janela.show();
    const int indice = janela.DBLookupComboBox2->findData(linhaMedida());
    janela.DBLookupComboBox2->setCurrentIndex(indice);
    Q_EMIT janela.DBLookupComboBox2->activated(indice);
    janela.AdrockDateTimeEdit1->setDate(diaMedido());
    const quint64 idas = g_db->roundTrips();
    for (auto _ : state) {
        janela.Localizar();
        QCoreApplication::processEvents();
    }
    state.counters["ordens"] = janela.Q_PesagemDesossa.rowCount();
    state.counters["idas_ao_servidor"] =
        benchmark::Counter(double(g_db->roundTrips() - idas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AtualizarLista)->Unit(benchmark::kMillisecond);

// Opening the list: the window is created and shown (show sequence, first
// refresh on today's orders of the default line) and painted once.
void BM_AbrirLista(benchmark::State &state)
{
    for (auto _ : state) {
        auto janela = std::make_unique<TF_PesagemDesossa>();
        janela->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(janela->Q_PesagemDesossa.rowCount());
        state.PauseTiming();
        janela.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirLista)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QApplication app(argc, argv);
    QString conninfo = qEnvironmentVariable("ENTRADA_BENCH_GRANDE_CONNINFO");
    g_grande = !conninfo.isEmpty();
    if (!g_grande && qEnvironmentVariable("ENTRADA_BENCH_GRANDE") == QLatin1String("1")) {
        conninfo = bancoGrande(qEnvironmentVariable("ENTRADA_BENCH_CONNINFO").remove(QRegularExpression(
            QStringLiteral("dbname=\\S+"))));
        if (conninfo.isEmpty())
            return 1;
        g_grande = true;
    }
    if (conninfo.isEmpty())
        conninfo = qEnvironmentVariable("ENTRADA_BENCH_CONNINFO");
    if (conninfo.isEmpty()) {
        std::fprintf(stderr, "bench_production: set ENTRADA_BENCH_CONNINFO (bench/run does)\n");
        return 1;
    }
    PGconn *c = bench::conectarOperador(conninfo, "bench_production");
    if (!c)
        return 1;
    Database db(QStringLiteral("Data_Base"));
    db.adopt(c);
    g_db = &db;
    std::fprintf(stderr, "bench_production: %s database, line %d, day %s\n", g_grande ? "year-sized" : "demo",
                 linhaMedida(), qPrintable(diaMedido().toString(Qt::ISODate)));

    bench::medir(argc, argv, "bench_production");
    db.release();
    PQfinish(c);
    return 0;
}
