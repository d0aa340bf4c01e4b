// What one confirmation costs at the scale, two ways, each timed on its own
// over 1,000 confirmations (median, 99th percentile and the exchanges with
// the server per confirmation in the counters):
//
// - BM_QuadroAteEtiqueta: a stable frame of a new load leaves the simulated
//   scale (TCP) with automatic weighing on; the clock stops when printer-sim
//   has stored the last byte of the weighing's labels. Between loads the
//   platform is emptied (not timed).
// - BM_Confirmacao: F5 on a weight typed in the manual mode until the
//   weighing is committed, its labels written to a file port and the station
//   refreshed (totals, history, the next piece's number).
// - BM_ConfirmacaoPiso: the floor under BM_Confirmacao. One confirmation is
//   run inside a transaction of the benchmark's (as a host's), every
//   statement it sends is noted and the transaction rolled back; then a
//   plain libpq client sends the same statements with the same values as
//   one pipelined transaction (BEGIN … COMMIT, one exchange) on a
//   connection of its own. Only that exchange is timed.
//
// The station is opened as the list opens it, on today's first started
// order of the measured line, in the mode each needs (the line's default;
// today's orders lose their slaughter date, which would force the reader
// mode).
//
// Database: ENTRADA_BENCH_GRANDE_CONNINFO, an existing database filled by
// db/generate-production-data (bench_production builds one with
// ENTRADA_BENCH_GRANDE=1), or else the demo database of ENTRADA_BENCH_CONNINFO
// (bench/run sets it).
#include "module/db/Database.h"
#include "production/ContextoOrdem.h"
#include "production/DadosPesagemDesossa.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/Estacao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"
#include "module/Rotinas.h"

#include "ApoioBench.h"
#include "Frames.h"
#include "Simulator.h"
#include "SimuladorBench.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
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
PGconn *g_conexao = nullptr; // g_db's connection
bool g_grande = false;
QString g_conninfo;

// Today's orders of the measured line in an entry mode ("M", "B"): the
// line's default, and no slaughter date (which would force the reader mode).
// With a scale port, the station's network scale item points at it.
bool modo(const char *forma, quint16 portaBalanca = 0)
{
    PGconn *c = PQconnectdb(g_conninfo.toUtf8().constData());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        const QByteArray linha = QByteArray::number(bench::linhaMedida(g_grande));
        const QByteArray porta = portaBalanca ? QByteArray::number(portaBalanca) : QByteArray();
        const char *valores[] = {linha.constData(), forma, porta.isEmpty() ? nullptr : porta.constData()};
        PGresult *r = PQexecParams(c,
                                   "with o as (update kevra_pcp.ordem_producao op set data_abate = null "
                                   "from kevra_pcp.tabela_pcp t where t.id_tabela_pcp = op.id_tabela_pcp "
                                   "and t.id_linha_producao = $1::bigint and op.data = current_date returning 1), "
                                   "b as (update kevra_pcp.parametro_balanca_item set ip = '127.0.0.1', "
                                   "ip_porta = $3::integer where $3::integer is not null and comunicacao = 'I' "
                                   "returning 1) "
                                   "update kevra_pcp.linha_producao set forma_entrada_padrao = $2 "
                                   "where id_linha_producao = $1::bigint",
                                   3, nullptr, valores, nullptr, nullptr, 0);
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            std::fprintf(stderr, "bench_station_confirmacao: %s\n", PQerrorMessage(c));
        PQclear(r);
    }
    PQfinish(c);
    return ok;
}

// Runs statements of the benchmark's own (values from code only) on a
// connection of its own; false with the reason printed.
bool executarSql(const QByteArray &sql)
{
    PGconn *c = PQconnectdb(g_conninfo.toUtf8().constData());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult *r = PQexec(c, sql.constData());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (!ok)
        std::fprintf(stderr, "bench_station_confirmacao: %s\n", PQerrorMessage(c));
    PQfinish(c);
    return ok;
}

// What `modo` changes, put back when the benchmark ends: the programs that
// run after this one find the plant as it was.
class Devolver {
public:
    Devolver()
    {
        const QByteArray linha = QByteArray::number(bench::linhaMedida(g_grande));
        executarSql("drop table if exists public.bench_antes_linha, public.bench_antes_ordens, "
                    "public.bench_antes_balancas;"
                    "create table public.bench_antes_linha as select id_linha_producao, forma_entrada_padrao "
                    "from kevra_pcp.linha_producao where id_linha_producao = " + linha + ";"
                    "create table public.bench_antes_ordens as select op.id_ordem_producao, op.data_abate "
                    "from kevra_pcp.ordem_producao op join kevra_pcp.tabela_pcp t on t.id_tabela_pcp = op.id_tabela_pcp "
                    "where t.id_linha_producao = " + linha + " and op.data = current_date;"
                    "create table public.bench_antes_balancas as select id_parametro_balanca_item, ip, ip_porta "
                    "from kevra_pcp.parametro_balanca_item where comunicacao = 'I'");
    }
    ~Devolver()
    {
        executarSql("update kevra_pcp.linha_producao l set forma_entrada_padrao = a.forma_entrada_padrao "
                    "from public.bench_antes_linha a where a.id_linha_producao = l.id_linha_producao;"
                    "update kevra_pcp.ordem_producao o set data_abate = a.data_abate "
                    "from public.bench_antes_ordens a where a.id_ordem_producao = o.id_ordem_producao;"
                    "update kevra_pcp.parametro_balanca_item b set ip = a.ip, ip_porta = a.ip_porta "
                    "from public.bench_antes_balancas a where a.id_parametro_balanca_item = b.id_parametro_balanca_item;"
                    "drop table public.bench_antes_linha, public.bench_antes_ordens, public.bench_antes_balancas");
    }
    Devolver(const Devolver &) = delete;
    Devolver &operator=(const Devolver &) = delete;
};

// The order list of the measured line on today's first started order, and
// the station opened on it as the list opens it.
struct EstacaoMedida {
    DadosPesagemDesossa dados;
    ContextoOrdem contexto;
    std::unique_ptr<TF_PesagemDesossaDetalhe> janela;
    ResultadoConfirmacao ultimo = ResultadoConfirmacao::Ignorada;
    int confirmadas = 0;

    // Empty when it could not: the reason is in `erro`.
    QString abrir(const QString &porta)
    {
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
        contexto.dados = &dados;
        contexto.data = f.dataDesossa;
        if (!bench::irParaPrimeiraIniciada(dados.Q_PesagemDesossa))
            return QStringLiteral("no started order today on the measured line");
        janela = std::make_unique<TF_PesagemDesossaDetalhe>(contexto);
        janela->show();
        QCoreApplication::processEvents();
        Estacao &e = janela->estacao();
        e.impressora.dialogo()->ComboBox1->setEditText(porta);
        QObject::connect(&e.confirmacao, &ConfirmacaoEstacao::confirmacaoConcluida, janela.get(),
                         [this](ResultadoConfirmacao r) {
                             ultimo = r;
                             ++confirmadas;
                         });
        return QString();
    }
    void identificar()
    {
        auto *produto = janela->findChild<QLineEdit *>(QStringLiteral("Edit3"));
        produto->setText(contexto.ordem(QStringLiteral("CODIGO_PRODUTO")).toString());
        janela->estacao().identificacao.Edit3Exit();
    }
};

void contar(benchmark::State &state, std::vector<double> &tempos, quint64 idas)
{
    if (tempos.empty())
        return;
    std::sort(tempos.begin(), tempos.end());
    const auto percentil = [&](double p) {
        return tempos[std::min(tempos.size() - 1, size_t(p * double(tempos.size())))];
    };
    state.counters["p50_ms"] = percentil(0.50);
    state.counters["p99_ms"] = percentil(0.99);
    state.counters["max_ms"] = tempos.back();
    state.counters["idas_ao_servidor"] =
        benchmark::Counter(double(g_db->roundTrips() - idas), benchmark::Counter::kAvgIterations);
}

bool esperarAte(const std::function<bool()> &condicao, int ms = 10000)
{
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (condicao())
            return true;
    }
    return condicao();
}

void BM_QuadroAteEtiqueta(benchmark::State &state)
{
    const scalesim::FrameLayout layout = scalesim::FrameLayout::demoStation();
    scalesim::Simulator balanca(scalesim::Player(scalesim::Script{}, layout));
    const quint16 portaBalanca = balanca.listenTcp(0, QStringLiteral("127.0.0.1"), nullptr);
    Devolver devolver;
    if (portaBalanca == 0 || !modo("B", portaBalanca)) {
        state.SkipWithError("could not put the measured line on the simulated scale");
        return;
    }
    bench::Simulador &impressora = bench::simulador();
    EstacaoMedida m;
    const QString erro = m.abrir(QStringLiteral("127.0.0.1:%1").arg(impressora.porta()));
    if (!erro.isEmpty()) {
        state.SkipWithError(qPrintable(erro));
        return;
    }
    Estacao &e = m.janela->estacao();
    if (e.modelo.formaEntrada() != feBalanca
        || !esperarAte([&] { return e.perifericos.ssClientBalanca.conectado(); })) {
        state.SkipWithError("the station is not on the simulated scale");
        return;
    }
    e.modelo.setPesagemAutomatica(true);
    m.identificar();
    if (!e.modelo.pesando()) {
        state.SkipWithError("the weighing did not open with the product");
        return;
    }
    // A load the product's limits accept.
    const double tara = e.modelo.tara();
    const double medio = std::max(10.0, e.modelo.PesoMedioProduto);
    // A scale that flags stability settles a load on its first stable
    // frame; one that does not, after that many equal frames.
    const TParametrizacaoPeriferico &item = e.modelo.parametroPeriferico;
    const int verificacoes = item.UtilizaEstabilizacaoBalanca == 1 ? 1 : std::max(1, item.QuantidadeVerificacaoPeso);

    std::vector<double> tempos;
    tempos.reserve(size_t(state.max_iterations));
    const quint64 idas = g_db->roundTrips();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The platform emptied: the next load is a new one.
        const auto lidos = [&] { return e.leitura.quadrosLidos(); };
        qint64 esperados = lidos() + 1;
        balanca.send(scalesim::formatFrame(layout, 0, false));
        esperarAte([&] { return lidos() >= esperados; }, 2000);
        const double bruto = medio + tara + (i++ % 50) * 0.013;
        const int antes = m.confirmadas;
        // The scale item counts equal stable frames before a load is
        // settled: all but the last arrive before the clock starts.
        const QByteArray quadro = scalesim::formatFrame(layout, bruto, true);
        for (int k = 1; k < verificacoes; ++k)
            balanca.send(quadro);
        esperados += verificacoes - 1;
        esperarAte([&] { return lidos() >= esperados; }, 2000);
        if (m.confirmadas != antes) {
            state.SkipWithError("the load was confirmed before its last frame");
            break;
        }
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        balanca.send(quadro);
        const bool impresso = esperarAte([&] { return m.confirmadas > antes; }) && impressora.esperarTrabalho();
        const auto fim = std::chrono::steady_clock::now();
        if (!impresso || m.ultimo != ResultadoConfirmacao::Gravada) {
            std::fprintf(stderr, "bench_station_confirmacao: load %d: confirmations %d, last result %d, printed %d, "
                                 "gross %.3f, weighing open %d, new load %d\n",
                         i, m.confirmadas - antes, int(m.ultimo), int(impresso), e.modelo.pesoBruto(),
                         int(e.modelo.pesando()), int(e.modelo.novaPesagem()));
            state.SkipWithError("a settled load was not recorded and printed (see the message above)");
            break;
        }
        tempos.push_back(std::chrono::duration<double, std::milli>(fim - inicio).count());
    }
    contar(state, tempos, idas);
}
BENCHMARK(BM_QuadroAteEtiqueta)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The station in the manual mode with the order's product identified, its
// labels going to a file in `pasta`; false (the benchmark skipped) when not.
bool abrirNoModoManual(benchmark::State &state, EstacaoMedida &m, const QTemporaryDir &pasta)
{
    if (!modo("M")) {
        state.SkipWithError("could not switch the measured line to the manual mode");
        return false;
    }
    const QString erro = m.abrir(pasta.filePath(QStringLiteral("etiqueta.prn")));
    if (!erro.isEmpty()) {
        state.SkipWithError(qPrintable(erro));
        return false;
    }
    if (m.janela->estacao().modelo.formaEntrada() != feManual) {
        state.SkipWithError("the station did not open in the manual mode");
        return false;
    }
    m.identificar();
    return true;
}

void BM_Confirmacao(benchmark::State &state)
{
    Devolver devolver;
    QTemporaryDir pasta;
    EstacaoMedida m;
    if (!abrirNoModoManual(state, m, pasta))
        return;
    Estacao &e = m.janela->estacao();

    std::vector<double> tempos;
    tempos.reserve(size_t(state.max_iterations));
    const quint64 idas = g_db->roundTrips();
    const quint64 enviadas = g_db->statementsSent();
    int i = 0;
    for (auto _ : state) {
        e.modelo.setPeso(90.0 + (i++ % 100) * 0.137);
        const auto inicio = std::chrono::steady_clock::now();
        e.modelo.pedirConfirmacao(OrigemConfirmacao::Botao);
        const auto fim = std::chrono::steady_clock::now();
        tempos.push_back(std::chrono::duration<double, std::milli>(fim - inicio).count());
        if (m.ultimo != ResultadoConfirmacao::Gravada) {
            state.SkipWithError("a confirmation was not recorded (see the message above)");
            break;
        }
        // The window's own events between two loads (the 3 s banner's timer
        // is not due).
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    contar(state, tempos, idas);
    state.counters["instrucoes"] =
        benchmark::Counter(double(g_db->statementsSent() - enviadas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Confirmacao)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The statements a confirmation sends, less the data layer's own
// bookkeeping inside a host's transaction (savepoints, its settings).
struct Instrucoes {
    std::vector<QByteArray> sql;
    std::vector<std::vector<QByteArray>> valores;
    void anotar(const QByteArray &texto, const std::vector<QByteArray> &v)
    {
        const QByteArray t = texto.trimmed();
        for (const char *proprio : {"SAVEPOINT", "RELEASE SAVEPOINT", "ROLLBACK TO SAVEPOINT", "BEGIN", "COMMIT"})
            if (t.startsWith(proprio))
                return;
        if (t.startsWith("select set_config('lock_timeout'") || t.startsWith("select current_setting('lock_timeout')"))
            return;
        sql.push_back(texto);
        valores.push_back(v);
    }
};

// BEGIN, the statements, COMMIT in one pipelined exchange; empty when all
// went through, else the first error.
QString enviarEmPipeline(PGconn *c, const Instrucoes &lote)
{
    if (!PQenterPipelineMode(c))
        return QString::fromUtf8(PQerrorMessage(c));
    int enviadas = 0;
    const auto enviar = [&](const QByteArray &sql, const std::vector<QByteArray> &v) {
        std::vector<const char *> p;
        for (const QByteArray &x : v)
            p.push_back(x.isNull() ? nullptr : x.constData());
        enviadas += PQsendQueryParams(c, sql.constData(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    };
    enviar("BEGIN", {});
    for (size_t i = 0; i < lote.sql.size(); ++i)
        enviar(lote.sql[i], lote.valores[i]);
    enviar("COMMIT", {});
    PQpipelineSync(c);
    QString erro;
    for (int i = 0; i < enviadas; ++i) {
        while (PGresult *r = PQgetResult(c)) {
            const ExecStatusType st = PQresultStatus(r);
            if (erro.isEmpty() && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
                erro = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
        }
    }
    PQclear(PQgetResult(c)); // the sync point
    PQexitPipelineMode(c);
    return erro;
}

void BM_ConfirmacaoPiso(benchmark::State &state)
{
    Devolver devolver;
    QTemporaryDir pasta;
    EstacaoMedida m;
    if (!abrirNoModoManual(state, m, pasta))
        return;
    Estacao &e = m.janela->estacao();
    PGconn *cliente = bench::conectarOperador(g_conninfo, "bench_station_confirmacao");
    if (!cliente) {
        state.SkipWithError("no second connection");
        return;
    }

    std::vector<double> tempos;
    tempos.reserve(size_t(state.max_iterations));
    size_t instrucoes = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Instrucoes lote;
        PQclear(PQexec(g_conexao, "BEGIN"));
        g_db->observarInstrucoes([&lote](const QByteArray &sql, const std::vector<QByteArray> &v) { lote.anotar(sql, v); });
        e.modelo.setPeso(90.0 + (i++ % 100) * 0.137);
        e.modelo.pedirConfirmacao(OrigemConfirmacao::Botao);
        g_db->observarInstrucoes({});
        PQclear(PQexec(g_conexao, "ROLLBACK"));
        QCoreApplication::processEvents();
        if (m.ultimo != ResultadoConfirmacao::Gravada) {
            state.SkipWithError("a confirmation was not recorded (see the message above)");
            break;
        }
        instrucoes += lote.sql.size();
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        const QString falha = enviarEmPipeline(cliente, lote);
        const auto fim = std::chrono::steady_clock::now();
        if (!falha.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("the replay failed: ") + falha));
            break;
        }
        tempos.push_back(std::chrono::duration<double, std::milli>(fim - inicio).count());
    }
    PQfinish(cliente);
    const quint64 idas = g_db->roundTrips();
    contar(state, tempos, idas);
    state.counters["idas_ao_servidor"] = 1;
    state.counters["instrucoes"] =
        benchmark::Counter(double(instrucoes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConfirmacaoPiso)->Iterations(1000)->Unit(benchmark::kMillisecond);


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
    g_conexao = c;
    std::fprintf(stderr, "bench_station_confirmacao: %s database, line %d\n", g_grande ? "year-sized" : "demo",
                 bench::linhaMedida(g_grande));
    bench::medir(argc, argv, "bench_station_confirmacao");
    db.release();
    PQfinish(c);
    return 0;
}
