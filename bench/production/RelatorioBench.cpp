// The weighing report of the plant's largest order: reading it, laying out
// the preview and each export (PDF, spreadsheet, CSV), with the peak memory
// of the process after each. Argument 0 is the largest order the database
// holds (on the year-sized plant after bench_production built it); 50000 an
// order of fifty thousand weighings this program adds for the run and
// removes afterwards.
#include "forms/ExportacaoRelatorio.h"
#include "forms/RelatorioPaginas.h"
#include "forms/TF_Preview.h"
#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/RelatorioPesagemDesossa.h"

#include "ApoioBench.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sys/resource.h>
#include <cstdio>

using namespace entrada;

namespace {

// Id of the order this program adds. The same value appears as a literal in kOrdemGrande, in the
// largest-order query and in the final cleanup, so all of them must change together.
constexpr qint64 kOrdemSintetica = 9900001;

// main sets these globals to its own locals before bench::medir runs any benchmark, and they stay
// valid until it returns.
Database *g_db = nullptr;
FiltroRelatorioPesagem g_maior;
qint64 g_pesagensMaior = 0;
QTemporaryDir *g_pasta = nullptr;

// Argument 0 selects the largest existing order found by main. Any other argument selects the
// inserted order: company 1, order kOrdemSintetica, and the date 2000-01-03 that its rows use.
FiltroRelatorioPesagem filtro(const benchmark::State &state)
{
    if (state.range(0) == 0)
        return g_maior;
    return {1, kOrdemSintetica, QDate(2000, 1, 3), true};
}

// On Linux, ru_maxrss is the process's peak resident size in kilobytes, so 524288 is reported as
// 512 MB. It is a peak for the whole process so far, so a later benchmark shows at least the peak
// of any earlier one.
void anotar(benchmark::State &state, qint64 pesagens)
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["pesagens"] = double(pesagens);
    state.counters["pico_rss_MB"] = double(uso.ru_maxrss) / 1024.0;
}

// For argument 50000 the count is the argument itself, because the script inserts exactly that
// many rows (generate_series 1 to 50000).
qint64 pesagens(const benchmark::State &state)
{
    return state.range(0) == 0 ? g_pesagensMaior : state.range(0);
}

void BM_ConsultaAnalitico(benchmark::State &state)
{
    RelatorioPesagemDesossa r(*g_db);
    // The round trips are counted before the loop, and the difference is divided by the iteration
    // count (kAvgIterations). For example, 30 trips over 10 iterations reports 3.
    const quint64 idas = g_db->roundTrips();
    for (auto _ : state) {
        r.abrir(filtro(state), false);
        benchmark::DoNotOptimize(r.ler().totalPeso);
        // The report is closed on every pass so that the next abrir runs the query again, instead
        // of reading from a report that is still open.
        r.fechar();
    }
    state.counters["idas_ao_servidor"] =
        benchmark::Counter(double(g_db->roundTrips() - idas), benchmark::Counter::kAvgIterations);
    anotar(state, pesagens(state));
}

void BM_ConsultaSintetico(benchmark::State &state)
{
    RelatorioPesagemDesossa r(*g_db);
    for (auto _ : state) {
        // This is the same cycle as BM_ConsultaAnalitico, with true as abrir's second argument.
        r.abrir(filtro(state), true);
        benchmark::DoNotOptimize(r.ler().totalPeso);
        r.fechar();
    }
    anotar(state, pesagens(state));
}

// From the figures read to the preview's first page on screen: the pages
// laid out and the page drawn at the preview's default zoom (page width).
void BM_LayoutPreview(benchmark::State &state)
{
    RelatorioPesagemDesossa r(*g_db);
    r.abrir(filtro(state), false);
    // The figures are read once, outside the loop, so only the layout and drawing are timed.
    const DadosRelatorioPesagem dados = r.ler();
    TF_Preview preview;
    preview.resize(1000, 800);
    preview.show();
    int paginas = 0;
    for (auto _ : state) {
        auto relatorio = montarRelatorioPesagem(dados, {}, QDateTime::currentDateTime());
        preview.setRelatorio(relatorio.get());
        paginas = relatorio->paginas();
        // The preview lets go of the report before relatorio goes out of scope at the end of the
        // pass.
        preview.setRelatorio(nullptr);
    }
    state.counters["paginas"] = paginas;
    anotar(state, pesagens(state));
}

void BM_ExportaPdf(benchmark::State &state)
{
    RelatorioPesagemDesossa r(*g_db);
    r.abrir(filtro(state), false);
    // The report is laid out once. Each pass rewrites the same file, so the size read after the
    // loop is that of the last write.
    auto relatorio = montarRelatorioPesagem(r.ler(), {}, QDateTime::currentDateTime());
    const QString caminho = g_pasta->filePath(QStringLiteral("relatorio.pdf"));
    for (auto _ : state)
        gravarPdf(*relatorio, caminho);
    state.counters["paginas"] = relatorio->paginas();
    state.counters["kB"] = double(QFile(caminho).size()) / 1024.0;
    anotar(state, pesagens(state));
}

template <bool Planilha>
void exportarLinhas(benchmark::State &state)
{
    RelatorioPesagemDesossa r(*g_db);
    r.abrir(filtro(state), false);
    // The report is read first, and then its export records are taken. The loop times only the
    // writing.
    r.ler();
    const RegistrosExportacao registros = r.registrosExportacao();
    const QString caminho = g_pasta->filePath(Planilha ? QStringLiteral("pesagens.xlsx") : QStringLiteral("pesagens.csv"));
    for (auto _ : state) {
        if (Planilha)
            gravarPlanilha(registros, caminho);
        else
            gravarCsv(registros, registros.campos, caminho);
    }
    state.counters["linhas"] = registros.query->rowCount();
    state.counters["kB"] = double(QFile(caminho).size()) / 1024.0;
    anotar(state, pesagens(state));
}

void BM_ExportaPlanilha(benchmark::State &state) { exportarLinhas<true>(state); }
void BM_ExportaCsv(benchmark::State &state) { exportarLinhas<false>(state); }

// Each benchmark runs twice, once on the largest existing order and once on the inserted one.
BENCHMARK(BM_ConsultaAnalitico)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaSintetico)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutPreview)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportaPdf)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportaPlanilha)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportaCsv)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

// Each call opens and closes its own connection. When PQexec is given several statements, it
// returns the result of the last one. On failure, the error is printed and false is returned.
bool sql(const QString &conninfo, const QString &texto)
{
    PGconn *c = PQconnectdb(conninfo.toUtf8().constData());
    PGresult *r = PQexec(c, texto.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "bench_relatorio: %s\n", PQerrorMessage(c));
    PQclear(r);
    PQfinish(c);
    return ok;
}

// An order of fifty thousand weighings on a day and line no other benchmark
// reads: two species, seven products, three qualities.
const char *const kOrdemGrande = R"(
delete from kevra_pec.pesagem_desossa where id_ordem_producao = 9900001;
delete from kevra_pcp.ordem_producao where id_ordem_producao = 9900001;
delete from kevra_pcp.tabela_pcp where id_tabela_pcp = 9900001;
insert into kevra_pcp.tabela_pcp (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_familia,
   id_ordem_producao, data_programacao, situacao, prioridade, operacao, origem, codigo_unidade_medida,
   lote_abate_etiqueta, peso_entrada, qtde_a_produzir_produto, peso_a_produzir_produto)
values (9900001, 'RELATORIO GRANDE', 1, 1, 1, 9900001, date '2000-01-03', 'C', 1, 'C', 'P', 'KG', 0, 0, 0, 0);
insert into kevra_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, id_procedencia,
   sequencial_produto, quantidade, codigo_unidade_medida, numero_certificado, placa, situacao)
values (9900001, 9900001, 1, date '2000-01-03', 1, 9, 50000, 'UN', 'GTA 0001/00', 'REL0000', 'A');
insert into kevra_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, sequencial_produto, peso,
   data_movimento, usuario, id_especie_gado, id_qualidade_carcaca, tara_gancheira, tara_carretilha)
select 990000000 + n, n, 9900001, 1 + n % 7, round((10 + random() * 90)::numeric, 3),
       date '2000-01-03' + n * interval '1 second', 'OPERADOR', 1 + n % 2, 1 + n % 3, 0, 1.2
  from generate_series(1, 50000) n;
analyze kevra_pec.pesagem_desossa;)";

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QApplication app(argc, argv);
    bool grande = false;
    // bench::conninfo also reports, through grande, whether the database is the year-sized one. An
    // empty string ends the program with status 1.
    const QString conninfo = bench::conninfo("bench_relatorio", &grande);
    if (conninfo.isEmpty())
        return 1;
    // The script deletes any leftover rows of the inserted order before inserting, so it can run
    // again after a run that ended before its cleanup.
    if (!sql(conninfo, QString::fromUtf8(kOrdemGrande)))
        return 1;
    PGconn *c = bench::conectarOperador(conninfo, "bench_relatorio");
    if (!c)
        return 1;
    Database db(QStringLiteral("Data_Base"));
    // From here on, db works on the operator's connection; db.release() and PQfinish at the end
    // undo this.
    db.adopt(c);
    g_db = &db;
    // Picks the order with the most weighings, excluding the inserted one. Ties go to the lowest
    // id, so two orders with 3000 weighings each yield the smaller id.
    const Resultado maior = db.exec(QStringLiteral(
        "select op.codigo_empresa, op.id_ordem_producao, cast(op.data as date) as data, count(*) as pesagens "
        "from kevra_pec.pesagem_desossa pd join kevra_pcp.ordem_producao op using (id_ordem_producao) "
        "where op.id_ordem_producao <> 9900001 "
        "group by 1, 2, 3 order by count(*) desc, op.id_ordem_producao limit 1"));
    // The fields are company, order, date and true, the same shape filtro builds for the inserted
    // order.
    g_maior = {maior.value(0, 0), maior.value(0, 1), maior.value(0, 2).toDate(), true};
    g_pesagensMaior = comoInteiro(maior.value(0, 3));
    std::fprintf(stderr, "bench_relatorio: %s database, largest order %lld (%lld weighings)\n",
                 grande ? "year-sized" : "demo", comoInteiro(maior.value(0, 1)), g_pesagensMaior);
    // The exported files live in this directory, which is removed when pasta is destroyed as main
    // returns.
    QTemporaryDir pasta;
    g_pasta = &pasta;

    bench::medir(argc, argv, "bench_relatorio");
    db.release();
    PQfinish(c);
    // The inserted rows are removed in the same order as the script's own deletes, weighings
    // first, so later programs see the database as it was before.
    sql(conninfo, QStringLiteral("delete from kevra_pec.pesagem_desossa where id_ordem_producao = 9900001; "
                                 "delete from kevra_pcp.ordem_producao where id_ordem_producao = 9900001; "
                                 "delete from kevra_pcp.tabela_pcp where id_tabela_pcp = 9900001;"));
    return 0;
}
