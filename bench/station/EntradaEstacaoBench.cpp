// What the operator waits for at the station, through the module's own
// entry point and a real scale connection, as the demo operator at station
// DESOSSA01:
//   - BM_ExFPesagemDesossaAteEstacao: Ex_F_PesagemDesossa called until the
//     order list is shown, plus "Iniciar" on today's first started order
//     until the station is shown (choosing the line in between is not
//     timed);
//   - BM_QuadroAtePesoLiquido: the last byte of a scale frame written by
//     the simulated scale on a loopback TCP socket until the station has
//     painted the net weight it carries (demo database only: it points the
//     station's scale at the simulator and puts the order in scale mode,
//     and puts both back afterwards).
//
// Database: ENTRADA_BENCH_GRANDE_CONNINFO, an existing database filled by
// db/generate-production-data, or else the demo database of
// ENTRADA_BENCH_CONNINFO (bench/run sets them).
#include "production/estacao/Estacao.h"
#include "forms/TNumEdit.h"
#include "forms/Janelas.h"
#include "module/Rotinas.h"
#include "module/db/Query.h"
#include "module/db/Valores.h"
#include "entry/Modulo.h"
#include "module/DataModuleLibrary.h"
#include "production/ContextoOrdem.h"
#include "production/DadosPesagemDesossa.h"
#include "production/TF_PesagemDesossa.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"

#include "ApoioBench.h"
#include "Simulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace entrada;

namespace {

bool g_grande = false;

Database &banco()
{
    return Modulo::instancia().dataModule()->Database1;
}

void executar(const QString &sql, const QVariantMap &parametros = {})
{
    Query q(banco());
    q.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(it.key(), it.value());
    q.execSql();
}

int linhaMedida()
{
    return bench::linhaMedida(g_grande);
}

double emSegundos(qint64 ns)
{
    return double(ns) / 1e9;
}

// Puts the list on the measured line, today (the day the list opens on and
// the only one with orders still running), and on its first started order;
// false when there is none.
bool prepararLista(TF_PesagemDesossa &lista)
{
    Query &linhas = lista.Q_Linha;
    if (linhas.recNo() < 0 || comoInteiro(linhas.value(QStringLiteral("ID_LINHA_PRODUCAO"))) != linhaMedida()) {
        for (int i = 0; i < linhas.rowCount(); ++i) {
            if (comoInteiro(linhas.valueAt(i, QStringLiteral("ID_LINHA_PRODUCAO"))) == linhaMedida()) {
                lista.DBLookupComboBox2->setCurrentIndex(i);
                Q_EMIT lista.DBLookupComboBox2->activated(i);
                break;
            }
        }
    }
    if (lista.AdrockDateTimeEdit1->date() != QDate::currentDate())
        lista.AdrockDateTimeEdit1->setDate(QDate::currentDate());
    return bench::irParaPrimeiraIniciada(lista.Q_PesagemDesossa);
}

void BM_ExFPesagemDesossaAteEstacao(benchmark::State &state)
{
    QElapsedTimer relogio;
    qint64 listaMostrada = 0, iniciar = 0, estacaoMostrada = 0;
    bool semOrdem = false;
    definirExecutorModal([&](QDialog &d) {
        if (auto *estacao = qobject_cast<TF_PesagemDesossaDetalhe *>(&d)) {
            estacao->show();
            QCoreApplication::processEvents();
            estacaoMostrada = relogio.nsecsElapsed();
            return int(QDialog::Rejected);
        }
        auto *lista = qobject_cast<TF_PesagemDesossa *>(&d);
        if (!lista)
            return int(QDialog::Rejected);
        lista->show();
        QCoreApplication::processEvents();
        listaMostrada = relogio.nsecsElapsed();
        if (!prepararLista(*lista)) {
            semOrdem = true;
            return int(QDialog::Rejected);
        }
        QCoreApplication::processEvents();
        iniciar = relogio.nsecsElapsed();
        lista->btnIniciar->click();
        return int(QDialog::Rejected);
    });
    double totalLista = 0, totalEstacao = 0;
    for (auto _ : state) {
        estacaoMostrada = 0;
        relogio.start();
        if (Modulo::instancia().Ex_F_PesagemDesossa(true) != 0) {
            state.SkipWithError(qPrintable(Modulo::instancia().ultimoErro()));
            break;
        }
        if (semOrdem || estacaoMostrada == 0) {
            state.SkipWithError("no started order on the measured line and day");
            break;
        }
        const double lista = emSegundos(listaMostrada);
        const double estacao = emSegundos(estacaoMostrada - iniciar);
        totalLista += lista;
        totalEstacao += estacao;
        state.SetIterationTime(lista + estacao);
    }
    definirExecutorModal(nullptr);
    if (state.iterations() > 0) {
        state.counters["lista_ms"] = totalLista * 1e3 / double(state.iterations());
        state.counters["estacao_ms"] = totalEstacao * 1e3 / double(state.iterations());
    }
}
BENCHMARK(BM_ExFPesagemDesossaAteEstacao)->UseManualTime()->Unit(benchmark::kMillisecond);

// Notes the moment the label is painted after its text changed.
class PinturaObservada : public QObject {
public:
    PinturaObservada(QLabel *rotulo, QElapsedTimer &relogio)
        : m_rotulo(rotulo)
        , m_relogio(relogio)
    {
        rotulo->installEventFilter(this);
    }
    void esperar(const QString &texto) { m_texto = texto, m_pintado = 0; }
    qint64 pintado() const { return m_pintado; }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo == m_rotulo && evento->type() == QEvent::Paint && m_pintado == 0 && m_rotulo->text() == m_texto)
            m_pintado = m_relogio.nsecsElapsed();
        return false;
    }

private:
    QLabel *m_rotulo;
    QElapsedTimer &m_relogio;
    QString m_texto;
    qint64 m_pintado = 0;
};

bool esperarAte(const std::function<bool()> &condicao, int ms = 5000)
{
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (condicao())
            return true;
    }
    return condicao();
}

void BM_QuadroAtePesoLiquido(benchmark::State &state)
{
    if (g_grande) {
        state.SkipWithError("measured on the demo database only");
        return;
    }
    const scalesim::FrameLayout layout = scalesim::FrameLayout::demoStation();
    scalesim::Simulator balanca(scalesim::Player(scalesim::Script{}, layout));
    const quint16 porta = balanca.listenTcp(0, QStringLiteral("127.0.0.1"), nullptr);
    if (porta == 0) {
        state.SkipWithError("no loopback port for the simulated scale");
        return;
    }

    Query antes(banco());
    antes.setSql(QStringLiteral("select ip_porta from kevra_pcp.parametro_balanca_item where id_parametro_balanca_item = 1"));
    antes.open();
    const QVariant portaAntes = antes.value(QStringLiteral("IP_PORTA"));
    antes.setSql(QStringLiteral("select data_abate from kevra_pcp.ordem_producao where id_ordem_producao = 1001"));
    antes.open();
    const QVariant abateAntes = antes.value(QStringLiteral("DATA_ABATE"));
    executar(QStringLiteral("update kevra_pcp.parametro_balanca_item set ip_porta = :PORTA "
                            "where id_parametro_balanca_item = 1"),
             {{QStringLiteral("PORTA"), int(porta)}});
    executar(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
    struct Devolver {
        QVariant porta, abate;
        ~Devolver()
        {
            executar(QStringLiteral("update kevra_pcp.parametro_balanca_item set ip_porta = :PORTA "
                                    "where id_parametro_balanca_item = 1"),
                     {{QStringLiteral("PORTA"), porta}});
            executar(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = :DATA "
                                    "where id_ordem_producao = 1001"),
                     {{QStringLiteral("DATA"), abate}});
        }
    } devolver{portaAntes, abateAntes};

    DadosPesagemDesossa dados;
    dados.NomeTerminal = QStringLiteral("DESOSSA01");
    dados.abrirLinhas(ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")));
    dados.posicionarLinha(1);
    dados.abrirParametros();
    dados.abrirParametroBalanca();
    FiltroOrdens f;
    f.idLinhaProducao = 1;
    f.dataDesossa = QDate::currentDate();
    f.terminal = dados.NomeTerminal;
    dados.abrirOrdens(f);
    if (!dados.Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1001)) {
        state.SkipWithError("demo order 1001 is not on today's list");
        return;
    }
    ContextoOrdem contexto;
    contexto.dados = &dados;
    contexto.data = f.dataDesossa;
    TF_PesagemDesossaDetalhe janela(contexto);
    janela.show();
    if (!esperarAte([&] { return janela.estacao().perifericos.ssClientBalanca.conectado(); })) {
        state.SkipWithError("the station did not connect to the simulated scale");
        return;
    }
    janela.estacao().modelo.setPesagemAutomatica(false); // no confirmation in between
    janela.estacao().pesagem.SpeedButton10Click();
    auto *liquido = janela.findChild<QLabel *>(QStringLiteral("Label22"));
    QElapsedTimer relogio;
    relogio.start();
    PinturaObservada pintura(liquido, relogio);
    const double tara = janela.estacao().modelo.tara();
    // A load moving on the platform: unstable frames, a new weight each.
    qint64 n = 0;
    for (auto _ : state) {
        const double bruto = 40.0 + double(n++ % 200) * 0.1;
        const QByteArray quadro = scalesim::formatFrame(layout, bruto, false);
        pintura.esperar(formataPeso(bruto - tara));
        const qint64 inicio = relogio.nsecsElapsed();
        balanca.send(quadro);
        if (!esperarAte([&] { return pintura.pintado() != 0; })) {
            state.SkipWithError(qPrintable(QStringLiteral("net weight not shown: %1").arg(liquido->text())));
            break;
        }
        state.SetIterationTime(emSegundos(pintura.pintado() - inicio));
    }
    janela.close();
}
BENCHMARK(BM_QuadroAtePesoLiquido)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QApplication app(argc, argv);
    const QString conninfo = bench::conninfo("bench_station_entry", &g_grande);
    PGconn *c = conninfo.isEmpty() ? nullptr : bench::conectarOperador(conninfo, "bench_station_entry");
    if (!c)
        return 1;
    // The host's part: its connection handed over as the ERP does.
    Modulo &modulo = Modulo::instancia();
    if (modulo.DBSync(c) != 0) {
        std::fprintf(stderr, "bench_station_entry: DBSync: %s\n", qPrintable(modulo.ultimoErro()));
        return 1;
    }
    std::fprintf(stderr, "bench_station_entry: %s database, line %d, today\n", g_grande ? "year-sized" : "demo",
                 linhaMedida());

    bench::medir(argc, argv, "bench_station_entry");
    modulo.LibExit();
    PQfinish(c);
    return 0;
}
