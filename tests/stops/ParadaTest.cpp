// Production stop control on the demo plant, as the demo operator at the demo
// station DESOSSA01 (weighings today on line 1, the newest of order 102).
// The stop window runs offscreen; its modal run is the test's script.
#include "production/FixtureListaOrdens.h"
#include "forms/Janelas.h"
#include "module/Excecoes.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "stops/DadosParada.h"
#include "stops/TF_ControleParadaProducao.h"
#include "support/MensagensRoteirizadas.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <libpq-fe.h>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using namespace entrada;
using entrada::teste::BancoComOperador;
using entrada::teste::MensagensRoteirizadas;

namespace {

const QString kObrigatorio = QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");

// Runs the event loop (the one that waits, as the application's does) until
// the condition holds or the time ends.
bool esperar(const std::function<bool()> &condicao, int ms = 5000)
{
    QEventLoop laco;
    QTimer verificar;
    QObject::connect(&verificar, &QTimer::timeout, &laco, [&] {
        if (condicao())
            laco.quit();
    });
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    verificar.start(10);
    if (!condicao())
        laco.exec();
    return condicao();
}

class Parada : public BancoComOperador {
protected:
    void SetUp() override
    {
        qputenv("ClientName", "DESOSSA01");
        BancoComOperador::SetUp();
        if (HasFatalFailure())
            return;
        mensagens = std::make_unique<MensagensRoteirizadas>();
        definirManipuladorErros([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        encerramentoAnterior = TF_ControleParadaProducao::definirEncerramentoAplicacao([this] { ++encerramentos; });
        definirExecutorModal([this](QDialog &d) {
            auto *j = qobject_cast<TF_ControleParadaProducao *>(&d);
            if (!j)
                return int(QDialog::Rejected);
            ++janelasAbertas;
            j->show();
            QCoreApplication::processEvents();
            if (roteiro)
                roteiro(*j);
            return j->result();
        });
        janela = std::make_unique<TF_ControleParadaProducao>();
    }
    void TearDown() override
    {
        janela.reset();
        definirExecutorModal(nullptr);
        TF_ControleParadaProducao::definirEncerramentoAplicacao(encerramentoAnterior);
        definirManipuladorErros(nullptr);
        mensagens.reset();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        BancoComOperador::TearDown();
    }

    QString consultar(const QString &sql)
    {
        PGconn *c = banco->conectar();
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        PQfinish(c);
        return v;
    }
    int paradas(const char *condicao = "true")
    {
        return consultar(QStringLiteral("select count(*) from kevra_pcp.controle_parada_producao where id_controle_parada_producao > 1 and ")
                         + QString::fromUtf8(condicao))
            .toInt();
    }

    // A touch on the panel of a category or a reason, by its text.
    static void tocar(TF_ControleParadaProducao &j, const char *grade, const QString &texto)
    {
        for (QLabel *l : j.findChildren<QLabel *>(QLatin1String(grade))) {
            if (l->text() == texto && l->isVisibleTo(&j)) {
                QTest::mouseClick(l, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "sem painel " << texto.toStdString();
    }
    static void categoria(TF_ControleParadaProducao &j, const QString &t) { tocar(j, "lblDescricaoCategoriaParada", t); }
    static void motivo(TF_ControleParadaProducao &j, const QString &t) { tocar(j, "lblDescricaoMotivo", t); }

    std::unique_ptr<MensagensRoteirizadas> mensagens;
    std::unique_ptr<TF_ControleParadaProducao> janela;
    std::function<void(TF_ControleParadaProducao &)> roteiro;
    TF_ControleParadaProducao::Encerramento encerramentoAnterior;
    QStringList erros;
    int janelasAbertas = 0;
    int encerramentos = 0;
};

} // namespace

// The company's idle time: whole minutes; 30 seconds without a usable value.
TEST_F(Parada, IntervaloOcioso)
{
    struct Caso {
        const char *valor;
        int esperado;
    } casos[] = {{"5", 300000}, {"1.7", 60000}, {"null", 30000}, {"0", 30000}, {"-3", 30000}};
    DadosParada dados(*database);
    for (const Caso &c : casos) {
        banco->executar(QStringLiteral("update kevra_pcp.parametros set tempo_ocioso_ctrl_paradas = %1")
                            .arg(QString::fromUtf8(c.valor)));
        EXPECT_EQ(dados.intervaloOciosoMs(1), c.esperado) << c.valor;
    }
    EXPECT_EQ(dados.intervaloOciosoMs(99), 30000); // no parameters row
}

// A stop's ids past the 15 digits a double keeps go in and come back
// exact, and its end is written to that stop and no other; an end with no
// stop to write it to is an error.
TEST_F(Parada, IdsDe64BitsDaParada)
{
    const qlonglong tabela = 9007199254740993LL;
    banco->executar(QStringLiteral("insert into kevra_pcp.tabela_pcp (id_tabela_pcp, descricao, codigo_empresa, "
                                   "id_linha_producao, data_programacao) values (9007199254740993, 'OP 64', 1, 1, "
                                   "localtimestamp(0))"));
    banco->executar(QStringLiteral("select setval('kevra_pcp.sq_controle_parada_producao', 9007199254740994)"));
    DadosParada dados(*database);
    const QDateTime inicio(QDate(2026, 12, 15), QTime(10, 0));
    const ParadaProducao iniciada =
        dados.iniciar({1, 1, tabela, QStringLiteral("LINHA")}, QStringLiteral("ESTACAO64"), inicio,
                      TPrograma::EntradaProducao, 1);
    EXPECT_EQ(iniciada.id, 9007199254740995LL);
    const std::optional<ParadaProducao> aberta = dados.paradaAberta(QStringLiteral("ESTACAO64"));
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->id, 9007199254740995LL);
    EXPECT_EQ(aberta->idTabelaPcp, QVariant(tabela));
    EXPECT_EQ(aberta->idLinhaProducao, QVariant(1LL));
    EXPECT_EQ(aberta->inicio, inicio);
    EXPECT_EQ(consultar(QStringLiteral("select id_tabela_pcp from kevra_pcp.controle_parada_producao "
                                       "where id_controle_parada_producao = 9007199254740995")),
              QStringLiteral("9007199254740993"));

    dados.encerrar(*aberta, inicio.addSecs(60), 1);
    EXPECT_FALSE(dados.paradaAberta(QStringLiteral("ESTACAO64")));
    ParadaProducao outra = *aberta;
    outra.id = 9007199254740994LL; // the double's neighbour
    EXPECT_THROW(dados.encerrar(outra, inicio.addSecs(60), 1), ErroModulo);
}

// Only the operator's hands count: keys (also those a shortcut takes), left
// and right clicks, moving through a menu, and the activity windows post.
TEST(VigiaOciosidade, OQueContaComoAtividade)
{
    QObject objeto;
    QWidget widget;
    const QPointF p(1, 1);
    struct Caso {
        const char *nome;
        QEvent *evento;
        bool conta;
    } casos[] = {
        {"tecla", new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier), true},
        {"atalho", new QKeyEvent(QEvent::ShortcutOverride, Qt::Key_F12, Qt::AltModifier), true},
        {"soltar tecla", new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier), false},
        {"esquerdo", new QMouseEvent(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, {}), true},
        {"direito", new QMouseEvent(QEvent::MouseButtonPress, p, p, Qt::RightButton, Qt::RightButton, {}), true},
        {"meio", new QMouseEvent(QEvent::MouseButtonPress, p, p, Qt::MiddleButton, Qt::MiddleButton, {}), false},
        {"mover fora de menu", new QMouseEvent(QEvent::MouseMove, p, p, Qt::NoButton, {}, {}), false},
        {"timer", new QTimerEvent(1), false},
        {"pintura", new QEvent(QEvent::Paint), false},
        {"atividade", new QEvent(VigiaOciosidade::eventoAtividade()), true},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(VigiaOciosidade::ehAtividade(&widget, c.evento), c.conta) << c.nome;
        delete c.evento;
    }
}

// The count starts when the loop has nothing to do and ends at a whole
// interval without activity; a timer ticking meanwhile does not hold it
// back, activity does, and a removed watch never fires.
TEST(VigiaOciosidade, DisparaSoAposUmIntervaloInteiroSemAtividade)
{
    QWidget alvo;
    VigiaOciosidade vigia;
    QSignalSpy ociosa(&vigia, &VigiaOciosidade::ociosa);
    QTimer relogioQualquer;
    relogioQualquer.start(20);

    vigia.instalar(300);
    QElapsedTimer decorrido;
    decorrido.start();
    ASSERT_TRUE(ociosa.wait(3000));
    EXPECT_GE(decorrido.elapsed(), 250); // a coarse timer may end 5% early

    // Keys and the posted activity every 100 ms for 900 ms: never idle.
    QTimer atividade;
    int toques = 0;
    QObject::connect(&atividade, &QTimer::timeout, &alvo, [&] {
        if (++toques % 2)
            QTest::keyClick(&alvo, Qt::Key_A);
        else
            VigiaOciosidade::registrarAtividade(&alvo);
    });
    atividade.start(100);
    ociosa.clear();
    EXPECT_FALSE(ociosa.wait(900));
    atividade.stop();
    EXPECT_TRUE(ociosa.wait(3000));

    vigia.remover();
    ociosa.clear();
    EXPECT_FALSE(ociosa.wait(600));
}

// Idle time with a weighing today on the line opens a stop, written at once,
// whose window cannot be left without a category and a reason; then the
// end, the reason and the operator are written and the window closes.
TEST_F(Parada, OciosidadeAbreParadaQueSoFechaComCategoriaEMotivo)
{
    janela->definirIntervaloOciosoMs(200);
    QStringList recusas;
    qlonglong motivoEscolhido = 0;
    roteiro = [&](TF_ControleParadaProducao &j) {
        EXPECT_EQ(paradas("data_hora_final is null"), 1);
        EXPECT_EQ(j.txtOperador->text(), QStringLiteral("OPERADOR"));
        EXPECT_EQ(j.txtLinhaProducao->text(), QStringLiteral("DESOSSA BOVINOS"));
        // Refused: nothing chosen; a category alone; a reason whose category
        // was then changed (other reasons on screen).
        j.SpeedButton1->click();
        categoria(j, QStringLiteral("MANUTENÇÃO"));
        j.SpeedButton1->click();
        motivo(j, QStringLiteral("FALHA NA BALANÇA"));
        categoria(j, QStringLiteral("INTERVALO"));
        QTest::keyClick(&j, Qt::Key_Escape);
        EXPECT_TRUE(j.isVisible());
        recusas = mensagens->textos();
        motivo(j, QStringLiteral("REFEIÇÃO"));
        motivoEscolhido = qlonglong(j.vUltimoMotivoParadaSelecioado);
        j.SpeedButton1->click();
        EXPECT_FALSE(j.isVisible());
    };
    janela->gerenciarParada(TPrograma::EntradaProducao, 1);
    ASSERT_TRUE(esperar([&] { return janelasAbertas == 1 && !janela->emParada(); }));

    EXPECT_EQ(recusas, (QStringList{kObrigatorio, kObrigatorio, kObrigatorio}));
    EXPECT_EQ(motivoEscolhido, 8);
    EXPECT_EQ(paradas(), 1);
    EXPECT_EQ(paradas("data_hora_final is not null and id_categoria_parada_motivo = 8 and id_tabela_pcp = 102 "
                      "and id_linha_producao = 1 and estacao_trabalho = 'DESOSSA01' and operador = 'OPERADOR' "
                      "and origem_parada = 0 and data_hora_final >= data_hora_inicio "
                      "and data_hora_final > localtimestamp(0) - interval '1 minute'"),
              1);
}

// A stop dated from the moment the station fell idle: the chronometer starts
// at the idle time, counted on this workstation's clock, not the server's.
TEST_F(Parada, ParadaOciosaDatadaDoInicioDaOciosidade)
{
    banco->executar(QStringLiteral("update kevra_pcp.parametros set tempo_ocioso_ctrl_paradas = 5"));
    qint64 monotonico = 0;
    QString cronometro, depois;
    roteiro = [&](TF_ControleParadaProducao &j) {
        cronometro = j.lblCronometro->text();
        monotonico += 25LL * 3600 * 1000 + 2000; // over a day later
        QTest::qWait(1100);
        depois = j.lblCronometro->text();
        categoria(j, QStringLiteral("INTERVALO"));
        motivo(j, QStringLiteral("REFEIÇÃO"));
        j.SpeedButton1->click();
    };
    janela->relogio().definirMonotonico([&] { return monotonico; });
    janela->gerenciarParada(TPrograma::EntradaProducao, 1);
    EXPECT_EQ(janela->vigia().intervaloMs(), 300000);
    janela->TimerOciosoTimer();
    EXPECT_EQ(cronometro, QStringLiteral("00:05:00"));
    EXPECT_EQ(depois, QStringLiteral("01:05:02")); // the hours wrap at 24
    EXPECT_EQ(consultar(QStringLiteral("select extract(epoch from data_hora_final - data_hora_inicio)::int "
                                       "from kevra_pcp.controle_parada_producao where id_controle_parada_producao > 1")),
              QString::number(25 * 3600 + 2 + 300));
}

// Without an order to refer to: an idle station records nothing and says
// nothing; the stop button says so. An order given is looked for at any
// date, only while its table is open.
TEST_F(Parada, OrdemAtivaDaParada)
{
    janela->gerenciarParada(TPrograma::EntradaProducao, 2);
    janela->TimerOciosoTimer();
    EXPECT_TRUE(mensagens->textos().isEmpty());
    janela->ativaParadaProducao();
    EXPECT_EQ(mensagens->textos(), QStringList{QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.")});
    EXPECT_EQ(janelasAbertas, 0);

    banco->executar(QStringLiteral("update kevra_pec.pesagem_desossa set data_movimento = data_movimento - interval '3 days'"));
    janela->atualizaLinhaProducao(1);
    janela->TimerOciosoTimer(); // nothing weighed today
    EXPECT_EQ(janelasAbertas, 0);

    roteiro = [&](TF_ControleParadaProducao &j) {
        categoria(j, QStringLiteral("MANUTENÇÃO"));
        motivo(j, QStringLiteral("QUEBRA DE SERRA"));
        j.SpeedButton1->click();
    };
    janela->setIdTabelaPCP(101);
    janela->ativaParadaProducao();
    EXPECT_EQ(paradas("id_tabela_pcp = 101 and id_categoria_parada_motivo = 1"), 1);

    banco->executar(QStringLiteral("update kevra_pcp.tabela_pcp set data_encerramento = localtimestamp(0) where id_tabela_pcp = 101"));
    mensagens.reset();
    mensagens = std::make_unique<MensagensRoteirizadas>();
    janela->ativaParadaProducao();
    EXPECT_EQ(mensagens->textos(), QStringList{QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.")});
    EXPECT_EQ(paradas(), 1);
}

// A stop left open is taken up when the watch is set up, from its own start,
// under the user now connected; no stop starts inside it.
TEST_F(Parada, ParadaDeixadaAbertaERetomadaSemAninhar)
{
    banco->executar(QStringLiteral(
        "insert into kevra_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao, id_tabela_pcp, "
        "data_hora_inicio, origem_parada, estacao_trabalho, operador) "
        "values (50, 1, 102, localtimestamp(0) - interval '2 hours', 0, 'DESOSSA01', 'SUPERVISOR')"));
    QString operadorDurante, cronometro, inicio;
    roteiro = [&](TF_ControleParadaProducao &j) {
        operadorDurante = consultar(QStringLiteral("select operador from kevra_pcp.controle_parada_producao where id_controle_parada_producao = 50"));
        cronometro = j.lblCronometro->text();
        inicio = j.txtParadoDesde->text();
        j.TimerOciosoTimer();
        j.ativaParadaProducao();
        categoria(j, QStringLiteral("LIMPEZA E HIGIENIZAÇÃO"));
        motivo(j, QStringLiteral("HIGIENIZAÇÃO PROGRAMADA"));
        j.SpeedButton1->click();
    };
    janela->gerenciarParada(TPrograma::EntradaProducao, 1);
    EXPECT_EQ(janelasAbertas, 1);
    EXPECT_EQ(operadorDurante, QStringLiteral("OPERADOR"));
    EXPECT_TRUE(cronometro.startsWith(QStringLiteral("02:00:"))) << cronometro.toStdString();
    EXPECT_EQ(inicio, consultar(QStringLiteral("select to_char(data_hora_inicio, 'DD/MM/YYYY HH24:MI:SS') from "
                                               "kevra_pcp.controle_parada_producao where id_controle_parada_producao = 50")));
    EXPECT_EQ(paradas(), 1);
    EXPECT_EQ(paradas("id_controle_parada_producao = 50 and id_categoria_parada_motivo = 6 and data_hora_final is not null"), 1);

    // Another open row of the workstation (another program's): a new stop
    // takes that one up instead of opening a second.
    banco->executar(QStringLiteral("update kevra_pcp.controle_parada_producao set data_hora_final = null where id_controle_parada_producao = 50"));
    janela->ativaParadaProducao();
    EXPECT_EQ(janelasAbertas, 2);
    EXPECT_EQ(paradas(), 1);
}

// An end the database refuses keeps the window up: said once, the stop
// stays open, the chronometer goes on without asking the server, and the
// end is written (with the moment the operator asked) once it can be.
TEST_F(Parada, FimNaoGravadoFicaNaTelaETentaDeNovo)
{
    janela->definirIntervaloNovaTentativaMs(50);
    qint64 monotonico = 0;
    janela->relogio().definirMonotonico([&] { return monotonico; });
    int mensagensNaFalha = -1;
    bool visivelNaFalha = false;
    roteiro = [&](TF_ControleParadaProducao &j) {
        banco->executar(QStringLiteral("revoke update on kevra_pcp.controle_parada_producao from kevra_user"));
        categoria(j, QStringLiteral("MANUTENÇÃO"));
        motivo(j, QStringLiteral("FALHA NA ESTEIRA"));
        monotonico = 90 * 1000; // asked to leave a minute and a half in
        j.SpeedButton1->click();
        monotonico += 3600 * 1000; // written an hour later
        QTest::qWait(300); // retries and chronometer ticks meanwhile
        visivelNaFalha = j.isVisible() && j.lblSituacaoGravacao->isVisible();
        mensagensNaFalha = int(mensagens->textos().size());
        EXPECT_EQ(paradas("data_hora_final is null"), 1);
        banco->executar(QStringLiteral("grant update on kevra_pcp.controle_parada_producao to kevra_user"));
        EXPECT_TRUE(esperar([&] { return !j.isVisible(); }));
    };
    janela->gerenciarParada(TPrograma::EntradaProducao, 1);
    janela->ativaParadaProducao();
    EXPECT_TRUE(visivelNaFalha);
    EXPECT_EQ(mensagensNaFalha, 1);
    ASSERT_EQ(mensagens->textos().size(), 1);
    EXPECT_TRUE(mensagens->textos().first().startsWith(QStringLiteral("Erro ao gravar o motivo da parada!")));
    EXPECT_EQ(paradas("data_hora_final is not null and id_categoria_parada_motivo = 3"), 1);
    EXPECT_EQ(consultar(QStringLiteral("select extract(epoch from data_hora_final - data_hora_inicio)::int "
                                       "from kevra_pcp.controle_parada_producao where id_controle_parada_producao > 1")),
              QStringLiteral("90"));
}

// The connection lost for good: the operator is told, and Logoff says the
// stop was not closed and ends this application only; another program
// named as this one goes on.
TEST_F(Parada, ConexaoPerdidaELogoffEncerramSoEstaAplicacao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString irmao = pasta.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), irmao));
    QProcess outro;
    outro.start(irmao, {QStringLiteral("30")});
    ASSERT_TRUE(outro.waitForStarted());

    janela->definirIntervaloNovaTentativaMs(50);
    bool visivelAposFalha = false;
    roteiro = [&](TF_ControleParadaProducao &j) {
        // Only this test's sessions: other tests run beside it on the same server.
        banco->executar(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                       "where usename = 'operador' and datname = '%1'")
                            .arg(banco->nome()));
        categoria(j, QStringLiteral("MANUTENÇÃO"));
        motivo(j, QStringLiteral("QUEBRA DE SERRA"));
        j.SpeedButton1->click();
        QTest::qWait(200);
        visivelAposFalha = j.isVisible();
        mensagens->responder(0); // "Sim" to the logoff
        j.B_Logoff->click();
    };
    janela->gerenciarParada(TPrograma::EntradaProducao, 1);
    janela->ativaParadaProducao();
    EXPECT_TRUE(visivelAposFalha);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(encerramentos, 1);
    const QStringList t = mensagens->textos();
    ASSERT_EQ(t.size(), 3) << t.join(u'\n').toStdString();
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("Erro ao gravar o motivo da parada!")));
    EXPECT_EQ(t[1], QStringLiteral("Confirma o Logoff da Aplicação?"));
    EXPECT_TRUE(t[2].startsWith(QStringLiteral("O fim da parada não foi gravado")));
    EXPECT_EQ(paradas("data_hora_final is null and id_categoria_parada_motivo is null"), 1);
    EXPECT_EQ(outro.state(), QProcess::Running);
    outro.kill();
    outro.waitForFinished();
}

// Logoff answered "Não" leaves the window up; "Sim" leaves the stop open.
TEST_F(Parada, LogoffDeixaAParadaAberta)
{
    roteiro = [&](TF_ControleParadaProducao &j) {
        mensagens->responder(1);
        j.B_Logoff->click();
        EXPECT_TRUE(j.isVisible());
        mensagens->responder(0);
        j.B_Logoff->click();
    };
    janela->gerenciarParada(TPrograma::EntradaProducao, 1);
    janela->ativaParadaProducao();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(encerramentos, 1);
    EXPECT_EQ(mensagens->textos().size(), 2);
    EXPECT_EQ(paradas("data_hora_final is null"), 1);
}

// One workstation in two instances of the program that fall idle together:
// the first instance's stop is written but not yet committed when the
// second writes its own. The database lets one stop open: the second waits
// for the first and takes up its stop.
TEST_F(Parada, DuasInstanciasQueParamJuntasAbremUmaSoParada)
{
    PGconn *conexaoPrimeira = banco->conectar(QStringLiteral("operador"));
    Database primeira(QStringLiteral("PrimeiraInstancia"));
    primeira.adopt(conexaoPrimeira);
    const OrdemAtivaParada ordem{1, 1, 102, QStringLiteral("DESOSSA BOVINOS")};
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-60);

    // The first instance's unit still open (its host's transaction).
    PQclear(PQexec(conexaoPrimeira, "begin"));
    const ParadaProducao daPrimeira =
        DadosParada(primeira).iniciar(ordem, QStringLiteral("DESOSSA01"), inicio, TPrograma::EntradaProducao, 1);

    std::atomic<bool> terminou = false;
    ParadaProducao daSegunda;
    QString erroSegunda;
    std::thread segunda([&] {
        try {
            daSegunda = DadosParada(*database).iniciar(ordem, QStringLiteral("DESOSSA01"), inicio.addSecs(1),
                                                      TPrograma::EntradaProducao, 1);
        } catch (const std::exception &e) {
            erroSegunda = QString::fromUtf8(e.what());
        }
        terminou = true;
    });
    // The second waits on the first's row, or (were nothing to stop it)
    // has written a stop of its own already.
    const QString esperando = QStringLiteral(
        "select count(*) from pg_stat_activity where datname = '%1' and wait_event_type = 'Lock'").arg(banco->nome());
    EXPECT_TRUE(esperar([&] { return terminou || consultar(esperando) == u"1"; }));
    EXPECT_FALSE(terminou);
    PQclear(PQexec(conexaoPrimeira, "commit"));
    segunda.join();

    EXPECT_TRUE(erroSegunda.isEmpty()) << erroSegunda.toStdString();
    EXPECT_EQ(daSegunda.id, daPrimeira.id);
    EXPECT_EQ(paradas(), 1);
    EXPECT_EQ(paradas("data_hora_final is null"), 1);
    // Nor can anything else open a second one.
    PGconn *c = banco->conectar(QStringLiteral("operador"));
    PGresult *r = PQexec(c, "insert into kevra_pcp.controle_parada_producao (id_controle_parada_producao, "
                            "data_hora_inicio, origem_parada, estacao_trabalho) "
                            "values (70, localtimestamp(0), 0, 'DESOSSA01')");
    EXPECT_EQ(QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)), QByteArray("23505"));
    PQclear(r);
    PQfinish(c);
    primeira.release();
    PQfinish(conexaoPrimeira);
}

// Both instances show the same stop and both operators close it: the first
// end and reason stay, and the second instance says the stop was closed
// elsewhere (and goes, the stop being over).
TEST_F(Parada, ParadaEncerradaPorOutraInstanciaNaoEhSobrescrita)
{
    PGconn *conexaoOutra = banco->conectar(QStringLiteral("operador"));
    Database outra(QStringLiteral("OutraInstancia"));
    outra.adopt(conexaoOutra);
    FimParada daOutra = FimParada::EncerradaPorOutra;
    roteiro = [&](TF_ControleParadaProducao &j) {
        const std::optional<ParadaProducao> aberta = DadosParada(outra).paradaAberta(QStringLiteral("DESOSSA01"));
        ASSERT_TRUE(aberta);
        daOutra = DadosParada(outra).encerrar(*aberta, QDateTime::currentDateTime(), 3); // FALHA NA ESTEIRA
        categoria(j, QStringLiteral("INTERVALO"));
        motivo(j, QStringLiteral("REFEIÇÃO"));
        j.SpeedButton1->click();
    };
    janela->gerenciarParada(TPrograma::EntradaProducao, 1);
    janela->ativaParadaProducao();
    EXPECT_EQ(daOutra, FimParada::Gravado);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(mensagens->textos(),
              QStringList{QStringLiteral("Esta parada já foi encerrada por outra instância do programa nesta estação. "
                                         "O fim e o motivo gravados por ela foram mantidos.")});
    EXPECT_EQ(paradas(), 1);
    EXPECT_EQ(paradas("data_hora_final is not null and id_categoria_parada_motivo = 3"), 1);
    outra.release();
    PQfinish(conexaoOutra);
}
