// What the data layer costs over raw libpq, and how many round trips each
// common routine makes. Needs ENTRADA_BENCH_CONNINFO naming a database made
// by db/create-database (bench/run does all of it).
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "module/db/Query.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <string>

using namespace entrada;

namespace {

// Both globals are set in main before any benchmark runs. g_db wraps the same connection as
// g_conn, so the raw and layered benchmarks query the same session.
PGconn *g_conn = nullptr;
Database *g_db = nullptr;

// One statement in two spellings: $n for PQexecParams and :NAME for Query. With id 4711, grupo 1
// and ativo 1, exactly one row matches, since ids 1..10000 are unique and 4711 % 10 = 1.
const char *kSqlRaw = "select id, nome, valor from bench_item where id = $1 and grupo = $2 and ativo = $3";
const char *kSqlQuery = "select id, nome, valor from bench_item where id = :ID and grupo = :GRUPO and ativo = :ATIVO";

void BM_LibpqRaw(benchmark::State &state)
{
    const std::string id = "4711", grupo = "1", ativo = "1";
    const char *valores[] = {id.c_str(), grupo.c_str(), ativo.c_str()};
    for (auto _ : state) {
        // Parameters are sent as text with no type OIDs, so the server infers the types. Result
        // format 0 is text, which is why VALOR is parsed with strtod.
        PGresult *r = PQexecParams(g_conn, kSqlRaw, 3, nullptr, valores, nullptr, nullptr, 0);
        // Anything other than one row ends the run. The result is cleared before break, because
        // the clear at the loop's end is skipped.
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
            state.SkipWithError("consulta falhou");
            PQclear(r);
            break;
        }
        std::string nome = PQgetvalue(r, 0, 1);
        double valor = std::strtod(PQgetvalue(r, 0, 2), nullptr);
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(valor);
        PQclear(r);
    }
}
BENCHMARK(BM_LibpqRaw);

void BM_QueryReaberta(benchmark::State &state)
{
    // A single Query is reused across iterations and only rebound and reopened, which sets it
    // against BM_QueryNova building one per iteration.
    Query q(*g_db);
    q.setSql(QString::fromLatin1(kSqlQuery));
    for (auto _ : state) {
        q.bind(QStringLiteral("ID"), 4711.0);
        q.bind(QStringLiteral("GRUPO"), 1);
        q.bind(QStringLiteral("ATIVO"), 1);
        q.reopen();
        QString nome = q.asString(QStringLiteral("NOME"));
        double valor = q.asFloat(QStringLiteral("VALOR"));
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(valor);
    }
}
BENCHMARK(BM_QueryReaberta);

// As the common routines do it: a new statement object each time.
void BM_QueryNova(benchmark::State &state)
{
    for (auto _ : state) {
        Query q(*g_db);
        q.setSql(QString::fromLatin1(kSqlQuery));
        q.bind(QStringLiteral("ID"), 4711.0);
        q.bind(QStringLiteral("GRUPO"), 1);
        q.bind(QStringLiteral("ATIVO"), 1);
        // Only NOME is read here, one column fewer than in BM_QueryReaberta, so the two times
        // differ by that read as well.
        q.open();
        QString nome = q.asString(QStringLiteral("NOME"));
        benchmark::DoNotOptimize(nome);
    }
}
BENCHMARK(BM_QueryNova);

// One row read through the checked, typed path: the count checked, each
// value checked for null and kind.
void BM_UmaLinhaTipada(benchmark::State &state)
{
    const QString sql = QString::fromLatin1(kSqlQuery);
    for (auto _ : state) {
        const Linha l = g_db->umaLinha(sql, {{QStringLiteral("ID"), 4711},
                                             {QStringLiteral("GRUPO"), 1},
                                             {QStringLiteral("ATIVO"), 1}});
        QString nome = l.texto(QStringLiteral("NOME"));
        double valor = l.real(QStringLiteral("VALOR"));
        qint64 id = l.inteiro(QStringLiteral("ID"));
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(valor);
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_UmaLinhaTipada);

// The same read taken from the result as it comes, without the checks.
void BM_ExecSemVerificacao(benchmark::State &state)
{
    const QString sql = QString::fromLatin1(kSqlQuery);
    for (auto _ : state) {
        const Resultado r = g_db->exec(sql, {{QStringLiteral("ID"), 4711},
                                            {QStringLiteral("GRUPO"), 1},
                                            {QStringLiteral("ATIVO"), 1}});
        QString nome = r.value(0, QStringLiteral("NOME")).toString();
        double valor = r.value(0, QStringLiteral("VALOR")).toDouble();
        qint64 id = r.value(0, QStringLiteral("ID")).toLongLong();
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(valor);
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_ExecSemVerificacao);

// Measures a routine and reports the round trips it made. The Database counter is read before and
// after the loop, and kAvgIterations divides the difference by the iteration count. For example,
// 200 trips over 100 iterations shows 2.
template <typename F>
void rotina(benchmark::State &state, F f)
{
    const quint64 antes = g_db->roundTrips();
    for (auto _ : state)
        f();
    state.counters["round_trips"] = benchmark::Counter(double(g_db->roundTrips() - antes),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_UsuarioConectado(benchmark::State &s) { rotina(s, [] { benchmark::DoNotOptimize(UsuarioConectado()); }); }
void BM_BuscaCampo(benchmark::State &s)
{
    rotina(s, [] {
        benchmark::DoNotOptimize(BuscaCampo(QStringLiteral("KEVRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                            QStringLiteral("CODIGO_EMPRESA"), {}, 1));
    });
}
void BM_ConfigKevra(benchmark::State &s) { rotina(s, [] { benchmark::DoNotOptimize(ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"))); }); }
void BM_EmpresaAtual(benchmark::State &s) { rotina(s, [] { benchmark::DoNotOptimize(EmpresaAtual()); }); }
void BM_ProximoValorSequence(benchmark::State &s) { rotina(s, [] { benchmark::DoNotOptimize(ProximoValorSequence(QStringLiteral("KEVRA_PCP.SQ_LOTE_ENTRADA"))); }); }
void BM_DataHoraServidor(benchmark::State &s) { rotina(s, [] { benchmark::DoNotOptimize(DataHoraServidor()); }); }
void BM_ClausulaIN_10(benchmark::State &s)
{
    rotina(s, [] {
        // Slot 3 is emptied first in each iteration, so every iteration inserts the same ten
        // values 0..9.
        LimpaClausulaIN(3);
        for (int i = 0; i < 10; ++i)
            InsereClausulaIN(3, i);
    });
}
void BM_NomeEmpresa(benchmark::State &s) { rotina(s, [] { benchmark::DoNotOptimize(NomeEmpresa(1)); }); }
BENCHMARK(BM_UsuarioConectado);
BENCHMARK(BM_BuscaCampo);
BENCHMARK(BM_ConfigKevra);
BENCHMARK(BM_EmpresaAtual);
BENCHMARK(BM_ProximoValorSequence);
BENCHMARK(BM_DataHoraServidor);
BENCHMARK(BM_ClausulaIN_10);
BENCHMARK(BM_NomeEmpresa);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without a connection string there is nothing to measure, so the program exits with 1 before
    // registering any run.
    const QByteArray conninfo = qgetenv("ENTRADA_BENCH_CONNINFO");
    if (conninfo.isEmpty()) {
        fprintf(stderr, "ENTRADA_BENCH_CONNINFO não definido (use bench/run)\n");
        return 1;
    }
    g_conn = PQconnectdb(conninfo.constData());
    if (PQstatus(g_conn) != CONNECTION_OK) {
        fprintf(stderr, "%s", PQerrorMessage(g_conn));
        return 1;
    }
    // A temp table exists only in the session that created it. That is why db adopts g_conn
    // instead of opening its own connection. The statement's result is cleared without a check, so
    // a failure here shows up later as skipped runs.
    PQclear(PQexec(g_conn, "create temp table bench_item as select g as id, (g % 10) as grupo, 1 as ativo, "
                           "'item ' || g as nome, g * 1.5 as valor from generate_series(1, 10000) g; "
                           "create index on bench_item (id); analyze bench_item"));
    Database db(QStringLiteral("Data_Base"));
    db.adopt(g_conn);
    g_db = &db;
    // Initialize runs after the connection and table exist, so a bad connection ends the program
    // before any benchmark starts.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // db is released before PQfinish closes the connection it adopted. PQfinish comes last, after
    // every user of g_conn is done.
    db.release();
    PQfinish(g_conn);
    return 0;
}
