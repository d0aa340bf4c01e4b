// What reading a label costs at the station in the reader mode ("Leitor":
// the box's own weight is recorded as soon as its label is read), on the
// demo plant or the year-sized one:
//
// - BM_CaixaLida: a box label handed over as the serial reader hands it
//   (EntradaEtiqueta::processarCodigo) until the weighing is committed and
//   printer-sim has stored its label. Median, 90th percentile and the
//   exchanges with the server (and statements) per label.
// - BM_GancheiraLida: a hook label ("G…") of a hook with 20 boxes until all
//   20 weighings are committed in one transaction and printer-sim has stored
//   their labels (one job). Same figures, per hook.
// - BM_EtiquetaRastreabilidadeLida: a carcass traceability label read in
//   "Leitor e Balança" until the piece is in hand and the scale opened (no
//   weighing: the same label is read every iteration). The label is of a
//   registry made for the benchmark in the opened order's slaughter lot and
//   day; the order's raw material must be quartered automatically (the demo
//   plant's order 101 is).
//
// Every iteration reads boxes of its own, made in stock before the clock
// starts as copies of the demo's (box 9 alone, box 17 for the hook's boxes),
// of the opened order's raw material: every read does the same work and
// none finds a box consumed by an earlier one. When the program ends, the
// boxes, hooks, weighings and ledger rows it made are deleted and the line
// gets its mode back.
//
// Database: ENTRADA_BENCH_GRANDE_CONNINFO (the year-sized plant, built by
// bench_production with ENTRADA_BENCH_GRANDE=1) or else the demo database of
// ENTRADA_BENCH_CONNINFO (bench/run sets both).
#include "module/db/Database.h"
#include "production/ContextoOrdem.h"
#include "production/DadosPesagemDesossa.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/Estacao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"
#include "module/Rotinas.h"

#include "ApoioBench.h"
#include "SimuladorBench.h"

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <vector>

using namespace entrada;

namespace {

constexpr int kCaixasGancheira = 20;
// The demo's boxes the copies are made from.
constexpr const char *kModeloCaixa = "9";
constexpr const char *kModeloGancheira = "17";

Database *g_db = nullptr;
bool g_grande = false;
QString g_conninfo;

// The benchmark's own connection (as the server's owner): making boxes,
// checking what was recorded and cleaning up, never counted.
class Apoio {
public:
    Apoio()
        : m_c(PQconnectdb(g_conninfo.toUtf8().constData()))
    {
        if (PQstatus(m_c) != CONNECTION_OK)
            std::fprintf(stderr, "bench_station_leitura: %s\n", PQerrorMessage(m_c));
    }
    ~Apoio() { PQfinish(m_c); }
    Apoio(const Apoio &) = delete;
    Apoio &operator=(const Apoio &) = delete;

    bool ok() const { return PQstatus(m_c) == CONNECTION_OK; }

    // One statement with its values bound; the rows' first column, or
    // nothing with the reason printed.
    std::optional<std::vector<QByteArray>> executar(const char *sql, const std::vector<QByteArray> &valores = {})
    {
        std::vector<const char *> p;
        for (const QByteArray &v : valores)
            p.push_back(v.isNull() ? nullptr : v.constData());
        PGresult *r = PQexecParams(m_c, sql, int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
        const ExecStatusType st = PQresultStatus(r);
        std::optional<std::vector<QByteArray>> linhas;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
            linhas.emplace();
            for (int i = 0; i < PQntuples(r); ++i)
                linhas->push_back(PQgetisnull(r, i, 0) ? QByteArray() : QByteArray(PQgetvalue(r, i, 0)));
        } else {
            std::fprintf(stderr, "bench_station_leitura: %s", PQresultErrorMessage(r));
        }
        PQclear(r);
        return linhas;
    }
    QByteArray valor(const char *sql, const std::vector<QByteArray> &valores = {})
    {
        const auto linhas = executar(sql, valores);
        return linhas && !linhas->empty() ? linhas->front() : QByteArray();
    }

private:
    PGconn *m_c;
};

// The highest key of every table a reading writes to, taken before the
// benchmark; what lies above is the benchmark's and is deleted at its end,
// children first (the deletions' own replication rows last). The line's
// mode is put back too.
class Devolver {
public:
    explicit Devolver(Apoio &apoio)
        : m_apoio(apoio)
    {
        for (const Tabela &t : tabelas())
            m_marcas.push_back(m_apoio.valor(t.maximo));
        m_linha = QByteArray::number(bench::linhaMedida(g_grande));
        m_forma = m_apoio.valor("select forma_entrada_padrao from kevra_pcp.linha_producao "
                                "where id_linha_producao = $1::bigint",
                                {m_linha});
    }
    ~Devolver()
    {
        bool ok = m_apoio.executar("begin").has_value();
        for (size_t i = 0; ok && i < tabelas().size(); ++i)
            ok = !m_marcas[i].isNull() && m_apoio.executar(tabelas()[i].apagar, {m_marcas[i]}).has_value();
        ok = ok && m_apoio.executar("update kevra_pcp.linha_producao set forma_entrada_padrao = $2 "
                                    "where id_linha_producao = $1::bigint",
                                    {m_linha, m_forma})
                       .has_value();
        m_apoio.executar(ok ? "commit" : "rollback");
        if (!ok)
            std::fprintf(stderr, "bench_station_leitura: the plant could not be put back as it was\n");
    }
    Devolver(const Devolver &) = delete;
    Devolver &operator=(const Devolver &) = delete;

private:
    struct Tabela {
        const char *maximo;
        const char *apagar;
    };
    static const std::vector<Tabela> &tabelas()
    {
        static const std::vector<Tabela> t = {
            {"select coalesce(max(id_pesagem_desossa), 0) from kevra_pec.registro_capote",
             "delete from kevra_pec.registro_capote where id_pesagem_desossa > $1::bigint"},
            {"select coalesce(max(id_pesagem_desossa_log), 0) from kevra_pec.pesagem_desossa_log",
             "delete from kevra_pec.pesagem_desossa_log where id_pesagem_desossa_log > $1::bigint"},
            {"select coalesce(max(sequencial_conta_corrente), 0) from kevra_ven.conta_corrente_produto",
             "delete from kevra_ven.conta_corrente_produto where sequencial_conta_corrente > $1::bigint"},
            {"select coalesce(max(id_conta_corrente_lote), 0) from kevra_pcp.conta_corrente_lote",
             "delete from kevra_pcp.conta_corrente_lote where id_conta_corrente_lote > $1::bigint"},
            {"select coalesce(max(id_pesagem_desossa), 0) from kevra_pec.pesagem_desossa",
             "delete from kevra_pec.pesagem_desossa where id_pesagem_desossa > $1::bigint"},
            {"select coalesce(max(id_lote_entrada_lote_abate), 0) from kevra_pcp.lote_entrada_lote_abate",
             "delete from kevra_pcp.lote_entrada_lote_abate where id_lote_entrada_lote_abate > $1::bigint"},
            {"select coalesce(max(id_quarteio), 0) from kevra_pcp.quarteio",
             "delete from kevra_pcp.quarteio where id_quarteio > $1::bigint"},
            {"select coalesce(max(id_lote_entrada), 0) from kevra_pcp.lote_entrada",
             "delete from kevra_pcp.lote_entrada where id_lote_entrada > $1::bigint"},
            {"select coalesce(max(id_gancheira), 0) from kevra_pcp.gancheira",
             "delete from kevra_pcp.gancheira where id_gancheira > $1::bigint"},
            {"select coalesce(max(id_replicacao_pendente), 0) from kevra.replicacao_pendente",
             "delete from kevra.replicacao_pendente where id_replicacao_pendente > $1::bigint"},
        };
        return t;
    }

    Apoio &m_apoio;
    std::vector<QByteArray> m_marcas;
    QByteArray m_linha;
    QByteArray m_forma;
};

// New boxes in stock, copies of a demo box ($1) with the opened order's raw
// material ($2), establishment ($3, the model's when the order names none)
// and line ($4), hung on hook $5 when given; $6 boxes, weights a little
// apart. Each with its quartering and slaughter lot as the model's. The
// box numbers, in the order a hook lists them.
const char *const kSqlNovasCaixas = R"(
with n as (
  select nextval('kevra_pcp.sq_lote_entrada') as id,
         lpad(nextval('kevra_pcp.sq_numero_caixa')::text, 8, '0') || '001' as numero, k
    from generate_series(1, $6::integer) k
), le as (
  insert into kevra_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total, tara_caixa, tara_embalagem, tipo_embalagem,
     quantidade, id_gancheira, tipo_movimento, especie_movimento, origem, producao, desossa, quarteio, expedido,
     liberado, cancelado, data_producao, data_validade, data_abate, data_etiqueta, data_impressa, numero_lote,
     id_parametro_lote, codigo_sif, sexo, codigo_almoxarifado, id_endereco_almoxarifado, id_camara, id_linha_producao,
     nome_terminal, usuario_criacao)
  select n.id, n.numero, $2::bigint, m.peso + (n.k % 7) * 0.013, m.tara_total, m.tara_caixa, m.tara_embalagem,
         m.tipo_embalagem, m.quantidade, $5::bigint, m.tipo_movimento, m.especie_movimento, m.origem, m.producao,
         m.desossa, m.quarteio, 0, m.liberado, 0, current_date - 1, current_date + 9, current_date - 1,
         current_date - 1, current_date - 1, m.numero_lote, m.id_parametro_lote, coalesce(nullif($3, ''), m.codigo_sif),
         m.sexo, m.codigo_almoxarifado, m.id_endereco_almoxarifado, m.id_camara, $4::bigint, m.nome_terminal,
         m.usuario_criacao
    from n cross join kevra_pcp.lote_entrada m
   where m.id_lote_entrada = $1::bigint
  returning id_lote_entrada, numero_caixa, peso
), q as (
  insert into kevra_pcp.quarteio
    (id_quarteio, id_registro_abate, id_carcaca_pesagem, banda, tipo_peca, sequencial_produto, codigo_almoxarifado,
     id_endereco_almoxarifado, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, forma_pesagem,
     origem, nome_terminal, id_lote_entrada)
  select nextval('kevra_pcp.sq_quarteio'), m.id_registro_abate, m.id_carcaca_pesagem, m.banda, m.tipo_peca,
         m.sequencial_produto, m.codigo_almoxarifado, m.id_endereco_almoxarifado, current_date - 1, le.peso, m.tara,
         m.usuario_criacao, m.id_linha_producao, m.forma_pesagem, m.origem, m.nome_terminal, le.id_lote_entrada
    from le cross join kevra_pcp.quarteio m
   where m.id_lote_entrada = $1::bigint
), a as (
  insert into kevra_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate,
                                                 quantidade_peca)
  select nextval('kevra_pcp.sq_lote_entrada_lote_abate'), le.id_lote_entrada, m.id_lote_abate, m.quantidade_peca
    from le cross join kevra_pcp.lote_entrada_lote_abate m
   where m.id_lote_entrada = $1::bigint
)
select numero_caixa from le order by id_lote_entrada)";

// The order list of the measured line on today's first started order, and
// the station opened on it in the reader mode, labels going to printer-sim.
struct EstacaoMedida {
    DadosPesagemDesossa dados;
    ContextoOrdem contexto;
    std::unique_ptr<TF_PesagemDesossaDetalhe> janela;
    QByteArray produto; // the order's raw material
    QByteArray sif;     // its establishment, when it names one

    // Empty when it could not: the reason.
    QString abrir(Apoio &apoio, const QString &porta, int modo = feLeitor)
    {
        if (!apoio.executar("update kevra_pcp.linha_producao set forma_entrada_padrao = $2 "
                            "where id_linha_producao = $1::bigint",
                            {QByteArray::number(bench::linhaMedida(g_grande)),
                             modo == feLeitorEBalanca ? QByteArray("A") : QByteArray("L")}))
            return QStringLiteral("could not put the measured line in the reader mode");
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
        if (e.modelo.formaEntrada() != modo)
            return QStringLiteral("the station did not open in the reader mode");
        e.impressora.dialogo()->ComboBox1->setEditText(porta);
        const QByteArray ordem = e.modelo.idOrdemProducao().toString().toUtf8();
        produto = apoio.valor("select sequencial_produto from kevra_pcp.ordem_producao "
                              "where id_ordem_producao = $1::bigint",
                              {ordem});
        sif = apoio.valor("select trim(sif) from kevra_pcp.ordem_producao where id_ordem_producao = $1::bigint",
                          {ordem});
        if (produto.isEmpty())
            return QStringLiteral("the opened order has no raw material");
        return QString();
    }

    // Fresh boxes in stock (hung on a fresh hook when `gancheira`); their
    // numbers, or none with the reason printed.
    std::vector<QByteArray> novasCaixas(Apoio &apoio, const char *modelo, int quantidade, const QByteArray &gancheira)
    {
        const QByteArray linha = QByteArray::number(bench::linhaMedida(g_grande));
        return apoio.executar(kSqlNovasCaixas, {modelo, produto, sif.isNull() ? QByteArray("") : sif, linha, gancheira,
                                                QByteArray::number(quantidade)})
            .value_or(std::vector<QByteArray>{});
    }
};

// Weighings recorded of the boxes numbered, as the benchmark's own
// connection sees them (committed), with the boxes gone from stock.
int pesadas(Apoio &apoio, const std::vector<QByteArray> &numeros)
{
    QByteArray lista = "{";
    for (const QByteArray &n : numeros)
        lista += (lista.size() > 1 ? "," : "") + n;
    lista += "}";
    return apoio
        .valor("select count(*) from kevra_pec.pesagem_desossa pd join kevra_pcp.lote_entrada le "
               "on le.id_lote_entrada = pd.id_lote_entrada "
               "where le.numero_caixa = any($1::varchar[]) and le.cancelado = 1",
               {lista})
        .toInt();
}

// The figures of one benchmark: median and 90th percentile of the timed
// reads, exchanges with the server and statements per read.
void contar(benchmark::State &state, std::vector<double> &tempos, quint64 idas, quint64 instrucoes)
{
    if (tempos.empty())
        return;
    std::sort(tempos.begin(), tempos.end());
    const auto percentil = [&](double p) {
        return tempos[std::min(tempos.size() - 1, size_t(p * double(tempos.size())))];
    };
    state.counters["p50_ms"] = percentil(0.50);
    state.counters["p90_ms"] = percentil(0.90);
    state.counters["max_ms"] = tempos.back();
    state.counters["idas_ao_servidor"] = double(idas) / double(tempos.size());
    state.counters["instrucoes"] = double(instrucoes) / double(tempos.size());
}

// One read timed: the code handed over as the serial reader hands it, until
// printer-sim has stored the job it printed. The exchanges with the server
// and statements it took are added to `idas` and `instrucoes`.
bool lerMedindo(EstacaoMedida &m, const QString &codigo, std::vector<double> &tempos, quint64 &idas,
                quint64 &instrucoes)
{
    bench::Simulador &impressora = bench::simulador();
    const quint64 idasAntes = g_db->roundTrips();
    const quint64 instrucoesAntes = g_db->statementsSent();
    const auto inicio = std::chrono::steady_clock::now();
    m.janela->estacao().etiqueta.processarCodigo(codigo);
    const quint64 idasDepois = g_db->roundTrips();
    const quint64 instrucoesDepois = g_db->statementsSent();
    const bool impresso = impressora.esperarTrabalho();
    const auto fim = std::chrono::steady_clock::now();
    if (!impresso)
        return false;
    tempos.push_back(std::chrono::duration<double, std::milli>(fim - inicio).count());
    idas += idasDepois - idasAntes;
    instrucoes += instrucoesDepois - instrucoesAntes;
    // The window's own events between two reads (the banner's timer is not
    // due).
    QCoreApplication::processEvents();
    return true;
}

// What one read needs in stock: the code to read and the boxes it must
// record (empty when they could not be put in stock).
struct Leitura {
    QString codigo;
    std::vector<QByteArray> caixas;
};

// The station opened on the measured line, then, per iteration, `preparar`
// stocks the boxes (clock stopped) and their code is read (clock running)
// until the weighings are written and the labels stored.
template <typename Preparar>
void medirLeituras(benchmark::State &state, const char *oQue, size_t caixasPorLeitura, Preparar preparar)
{
    Apoio apoio;
    if (!apoio.ok()) {
        state.SkipWithError("no connection of the benchmark's own");
        return;
    }
    Devolver devolver(apoio);
    bench::Simulador &impressora = bench::simulador();
    EstacaoMedida m;
    const QString erro = m.abrir(apoio, QStringLiteral("127.0.0.1:%1").arg(impressora.porta()));
    if (!erro.isEmpty()) {
        state.SkipWithError(qPrintable(erro));
        return;
    }
    std::vector<double> tempos;
    tempos.reserve(size_t(state.max_iterations));
    quint64 idas = 0;
    quint64 instrucoes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Leitura leitura = preparar(apoio, m);
        if (leitura.caixas.size() != caixasPorLeitura) {
            state.SkipWithError("could not put the boxes in stock (see the message above)");
            break;
        }
        state.ResumeTiming();
        const bool impresso = lerMedindo(m, leitura.codigo, tempos, idas, instrucoes);
        state.PauseTiming();
        const int gravadas = pesadas(apoio, leitura.caixas);
        if (!impresso || size_t(gravadas) != caixasPorLeitura) {
            std::fprintf(stderr, "bench_station_leitura: %s %s: printed %d, weighings %d\n", oQue,
                         qPrintable(leitura.codigo), int(impresso), gravadas);
            state.SkipWithError("a read was not recorded and printed (see the messages above)");
            break;
        }
        state.ResumeTiming();
    }
    contar(state, tempos, idas, instrucoes);
}

void BM_CaixaLida(benchmark::State &state)
{
    medirLeituras(state, "box", 1, [](Apoio &apoio, EstacaoMedida &m) {
        Leitura l;
        l.caixas = m.novasCaixas(apoio, kModeloCaixa, 1, QByteArray());
        if (!l.caixas.empty())
            l.codigo = QString::fromLatin1(l.caixas.front());
        return l;
    });
}
BENCHMARK(BM_CaixaLida)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_GancheiraLida(benchmark::State &state)
{
    medirLeituras(state, "hook", size_t(kCaixasGancheira), [](Apoio &apoio, EstacaoMedida &m) {
        Leitura l;
        const QByteArray gancheira =
            apoio.valor("insert into kevra_pcp.gancheira (id_gancheira, sequencial_produto, data_criacao, usuario_criacao) "
                        "values (nextval('kevra_pcp.sq_gancheira'), $1::bigint, current_date - 1, 'OPERADOR') "
                        "returning id_gancheira",
                        {m.produto});
        if (gancheira.isEmpty())
            return l;
        l.caixas = m.novasCaixas(apoio, kModeloGancheira, kCaixasGancheira, gancheira);
        l.codigo = QStringLiteral("G") + QString::fromLatin1(gancheira);
        return l;
    });
    state.counters["caixas"] = kCaixasGancheira;
}
BENCHMARK(BM_GancheiraLida)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_EtiquetaRastreabilidadeLida(benchmark::State &state)
{
    Apoio apoio;
    if (!apoio.ok()) {
        state.SkipWithError("no connection of the benchmark's own");
        return;
    }
    Devolver devolver(apoio);
    EstacaoMedida m;
    const QString erro =
        m.abrir(apoio, QStringLiteral("127.0.0.1:%1").arg(bench::simulador().porta()), feLeitorEBalanca);
    if (!erro.isEmpty()) {
        state.SkipWithError(qPrintable(erro));
        return;
    }
    Estacao &e = m.janela->estacao();
    // A carcass of the order's slaughter lot and day, as the newest one of
    // that lot is.
    const QByteArray registro = apoio.valor(
        "insert into kevra_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia, "
        "  id_idade, id_especie, id_tipificacao, id_qualidade, id_endereco_almoxarifado, procedencia_final, "
        "  procedencia_final_b, resultado_classificacao, classificacao_chile_a, classificacao_chile_b) "
        "select (select max(id_registro_abate) + 1 from kevra_pec.registro_abate), r.id_lote_abate, 999999, op.data_abate, "
        "       r.sequencia, r.id_idade, r.id_especie, r.id_tipificacao, r.id_qualidade, r.id_endereco_almoxarifado, "
        "       r.procedencia_final, r.procedencia_final_b, r.resultado_classificacao, r.classificacao_chile_a, "
        "       r.classificacao_chile_b "
        "  from kevra_pcp.ordem_producao op join kevra_pec.registro_abate r on r.id_lote_abate = op.id_lote_abate "
        " where op.id_ordem_producao = $1::bigint order by r.id_registro_abate desc limit 1 "
        "returning id_registro_abate",
        {e.modelo.idOrdemProducao().toString().toUtf8()});
    if (registro.isEmpty()) {
        state.SkipWithError("the opened order's slaughter lot has no carcass to copy");
        return;
    }
    struct Apagar {
        Apoio &apoio;
        QByteArray id;
        ~Apagar() { apoio.executar("delete from kevra_pec.registro_abate where id_registro_abate = $1::bigint", {id}); }
    } apagar{apoio, registro};
    const QString codigo = QStringLiteral("R%1A1").arg(QString::fromLatin1(registro), 13, u'0');

    std::vector<double> tempos;
    tempos.reserve(size_t(state.max_iterations));
    quint64 idas = 0;
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 idasAntes = g_db->roundTrips();
        const quint64 instrucoesAntes = g_db->statementsSent();
        const auto inicio = std::chrono::steady_clock::now();
        e.etiqueta.processarCodigo(codigo);
        const auto fim = std::chrono::steady_clock::now();
        state.PauseTiming();
        if (!e.modelo.pecaLida.LeuEtiquetaRastreabilidade || !e.modelo.pesagemAberta()) {
            std::fprintf(stderr, "bench_station_leitura: %s was not taken\n", qPrintable(codigo));
            state.SkipWithError("the label was refused (is the order's raw material quartered automatically?)");
            break;
        }
        tempos.push_back(std::chrono::duration<double, std::milli>(fim - inicio).count());
        idas += g_db->roundTrips() - idasAntes;
        instrucoes += g_db->statementsSent() - instrucoesAntes;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    contar(state, tempos, idas, instrucoes);
}
BENCHMARK(BM_EtiquetaRastreabilidadeLida)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QApplication app(argc, argv);
    g_conninfo = bench::conninfo("bench_station_leitura", &g_grande);
    PGconn *c = g_conninfo.isEmpty() ? nullptr : bench::conectarOperador(g_conninfo, "bench_station_leitura");
    if (!c)
        return 1;
    Database db(QStringLiteral("Data_Base"));
    db.adopt(c);
    g_db = &db;
    std::fprintf(stderr, "bench_station_leitura: %s database, line %d\n", g_grande ? "year-sized" : "demo",
                 bench::linhaMedida(g_grande));
    bench::medir(argc, argv, "bench_station_leitura");
    db.release();
    PQfinish(c);
    return 0;
}
