// The order list window, offscreen, on the demo plant, as the demo operator
// at the demo station.
#include "FixtureListaOrdens.h"
#include "OutraEstacao.h"
#include "forms/Janelas.h"
#include "production/GradeOrdens.h"
#include "production/TF_PesagemDesossa.h"
#include "stops/TF_LoginLiberacaoPesagemDesossa.h"
#include "support/MensagensRoteirizadas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <libpq-fe.h>
#include <memory>

using namespace entrada;
using entrada::teste::BancoComOperador;
using entrada::teste::MensagensRoteirizadas;
using entrada::teste::OutraEstacao;

namespace {

// Fixture for the order list tests: each test opens one window through abrir, reads the window's
// query through coluna and consultar, and scripts dialogs and messages through liberarCom and
// mensagens. The fixture owns the window, and TearDown destroys it.
class ListaOrdens : public BancoComOperador {
protected:
    void SetUp() override
    {
        // Set before anything else runs so that the window built later in abrir reports DESOSSA01
        // as its NomeTerminal and loads that station's scale parameters, as
        // AberturaNaLinhaDeDesossa checks.
        qputenv("ClientName", "DESOSSA01");
        BancoComOperador::SetUp();
        // A fatal failure in the base setup leaves no usable connection, so the subclass stops
        // here.
        if (HasFatalFailure())
            return;
    }
    void TearDown() override
    {
        // The window goes first, while the database set up by the base fixture is still in place
        // for anything it does on destruction.
        janela.reset();
        // Clears the modal executor so that no lambda outlives the test; the one in
        // AbrirEstacaoSoDeOrdemIniciada captures a local by reference.
        definirExecutorModal(nullptr);
        BancoComOperador::TearDown();
    }

    // Each call builds a fresh window, so configuration changed in the database beforehand is read
    // anew. Assigning to janela destroys any earlier window, which leaves references to it
    // dangling.
    TF_PesagemDesossa &abrir()
    {
        janela = std::make_unique<TF_PesagemDesossa>();
        janela->show();
        return *janela;
    }

    // Reads one field of every row of the window's query as text, in query order (for example
    // "101", "102", "103", "104" on the demo deboning line). A closed query and an open one with
    // no rows both give an empty list.
    QStringList coluna(const QString &campo)
    {
        QStringList r;
        Query &q = janela->Q_PesagemDesossa;
        if (!q.isOpen())
            return r;
        for (int i = 0; i < q.rowCount(); ++i)
            r << q.valueAt(i, campo).toString();
        return r;
    }

    void selecionar(int idTabelaPcp)
    {
        // A failed ASSERT here ends only this helper, not the calling test, which then goes on
        // with the previously current row.
        ASSERT_TRUE(janela->Q_PesagemDesossa.locate(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp));
    }

    // Picks a production line by its position in the combo; in the demo, 0 is the deboning line
    // and 1 is the industrialized one.
    void escolherLinha(int indice)
    {
        janela->DBLookupComboBox2->setCurrentIndex(indice);
        // setCurrentIndex alone does not emit activated, which Qt emits only on user choice.
        // Emitting it by hand makes the window react as if the operator had picked the line.
        Q_EMIT janela->DBLookupComboBox2->activated(indice);
    }

    // Uses a connection of its own, so it sees only what the window's connection has committed. It
    // returns the first column of the first row as text, such as a count of "0", or a null string
    // when there are no rows.
    QString consultar(const char *sql)
    {
        PGconn *c = banco->conectar();
        PGresult *r = PQexec(c, sql);
        const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        PQfinish(c);
        return v;
    }

    // The release login answered with these credentials.
    void liberarCom(const QString &usuario, const QString &senha)
    {
        // The lambda captures the credentials by value because it runs later, when the window
        // opens its modal dialog. Any dialog other than the release login is rejected unopened.
        definirExecutorModal([usuario, senha](QDialog &d) {
            auto *login = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(&d);
            if (!login)
                return int(QDialog::Rejected);
            login->show();
            login->Edit1->setText(usuario);
            login->Edit2->setText(senha);
            // Whatever result the confirm click leaves on the dialog becomes the modal's answer.
            // If the click never accepts it, the result stays Rejected.
            login->SpeedButton2->click();
            return login->result();
        });
    }

    // Collects the messages the window shows for the checks below; responder sets which button
    // answers the next question.
    MensagensRoteirizadas mensagens;
    std::unique_ptr<TF_PesagemDesossa> janela;
};

} // namespace

// Opens on the demo deboning line and checks the defaults derived from it and from station
// DESOSSA01.
TEST_F(ListaOrdens, AberturaNaLinhaDeDesossa)
{
    TF_PesagemDesossa &j = abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Entrada Produção"));
    EXPECT_EQ(j.NomeTerminal, QStringLiteral("DESOSSA01"));
    // The demo has two lines, deboning and industrialized; the first one is the default.
    EXPECT_EQ(j.DBLookupComboBox2->count(), 2);
    EXPECT_EQ(j.DBLookupComboBox2->currentText(), QStringLiteral("DESOSSA BOVINOS"));
    EXPECT_EQ(j.AdrockDateTimeEdit1->date(), QDate::currentDate());
    // Four orders, 101 to 104, dated today; the date editor defaults to today.
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")), (QStringList{"101", "102", "103", "104"}));
    EXPECT_TRUE(j.btnIniciar->isEnabled());
    EXPECT_TRUE(mensagens.mostradas().isEmpty());

    // Filters of a deboning line without stages and without terminal control.
    EXPECT_FALSE(j.cmbProcessos->isVisibleTo(&j));
    // 52 is the filter panel's height without the stage and status rows; on the industrialized
    // line it grows to 78.
    EXPECT_EQ(j.pnlFiltro->height(), 52);
    EXPECT_FALSE(j.pnlFiltraSituacao->isVisibleTo(&j));
    EXPECT_FALSE(j.lblTerminal->isVisibleTo(&j));
    EXPECT_FALSE(j.b_detalhe->isVisibleTo(&j));
    EXPECT_FALSE(j.B_EncerrarOP->isVisibleTo(&j));

    // The demo does not control yield: manual closing offered, and the state
    // column hidden once the list is shown.
    EXPECT_TRUE(j.B_Encerra->isVisibleTo(&j));
    GradeOrdens &g = *j.Grade;
    for (const char *campo : {"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP", "PLACA", "DATA_ABATE", "QUANTIDADE"})
        EXPECT_TRUE(g.colunaVisivel(QString::fromLatin1(campo))) << campo;
    for (const char *campo : {"SITUACAO_TABELA_PCP", "SITUACAO_OP", "SITUACAO", "DESC_QUEBRA", "CODIGO_UNIDADE_MEDIDA"})
        EXPECT_FALSE(g.colunaVisivel(QString::fromLatin1(campo))) << campo;
    // Zero groups means the grid is flat: one grid row per query row.
    EXPECT_EQ(g.modelo()->grupos(), 0);

    // Quantities, footer sums, dates; the memo follows the current order.
    ModeloOrdens &m = *g.modelo();
    const int realizada = m.colunaDoCampo(QStringLiteral("PESADAS"));
    // Row 0 is order 101, with three pieces weighed.
    EXPECT_EQ(m.index(0, realizada).data().toString(), QStringLiteral("3"));
    // Programmed pieces and kilograms are summed apart (20 + 10 + 4 UN, 760 KG).
    EXPECT_EQ(g.rodape(QStringLiteral("QUANTIDADE")), QStringLiteral("34 UN  760 KG"));
    // Only pieces were weighed, so the weighed sum has no KG part.
    EXPECT_EQ(g.rodape(QStringLiteral("PESADAS")), QStringLiteral("4 UN"));
    // Shown whole: the sums' cells are as wide as their text.
    for (QLabel *r : g.findChildren<QLabel *>()) {
        if (r->text().contains(QStringLiteral(" UN"))) {
            EXPECT_GE(r->width(), r->sizeHint().width()) << r->text().toStdString();
        }
    }
    EXPECT_EQ(m.index(0, m.colunaDoCampo(QStringLiteral("DATA_ABATE"))).data().toString(),
              QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(j.DBMemo1->toPlainText(), QStringLiteral("Traseiros da câmara 01, abate de ontem."));
    // Orders are listed as 101, 102, 103, 104, so locating 103 moves both the query and the grid's
    // current row to index 2.
    selecionar(103);
    EXPECT_EQ(j.DBMemo1->toPlainText(), QStringLiteral("Aguardando liberação da câmara."));
    EXPECT_EQ(g.visao()->currentIndex().row(), 2);

    // Station context: scale parameters of DESOSSA01.
    EXPECT_TRUE(j.parametro_balanca);
    // Three decimals come from the DESOSSA01 scale parameters.
    EXPECT_EQ(j.numero_decimais, 3);
    EXPECT_EQ(j.txtTerminal->text(), QStringLiteral("DESOSSA 01 - ENTRADA"));
    EXPECT_FALSE(j.UsandoLocalProducao);
    EXPECT_EQ(j.LocalProducao, 0);
}

// Foreground colors depend on the yield setting, which is read when a window opens.
TEST_F(ListaOrdens, CoresDasLinhas)
{
    struct Caso {
        int rendimento;
        QList<QColor> esperado; // 101 running, 103 programmed, 104 closed
    };
    const Caso casos[] = {
        {1, {QColor(0, 128, 0), QColor(Qt::black), QColor(Qt::gray)}},
        {0, {QColor(Qt::black), QColor(Qt::black), QColor(Qt::gray)}},
    };
    for (const Caso &c : casos) {
        banco->executar(QStringLiteral("update kevra.config_kevra set utiliza_rendimento = %1").arg(c.rendimento));
        // A new window on each pass so that the updated utiliza_rendimento takes effect; the first
        // window is destroyed here.
        TF_PesagemDesossa &j = abrir();
        ModeloOrdens &m = *j.Grade->modelo();
        QList<QColor> cores;
        // Rows 0, 2 and 3 are orders 101, 103 and 104.
        for (int linha : {0, 2, 3})
            cores << m.index(linha, 0).data(Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(cores, c.esperado) << c.rendimento;
        // Manual closing is offered only when yield is not controlled, so it is visible on the 0
        // pass and hidden on the 1 pass.
        EXPECT_EQ(j.B_Encerra->isVisibleTo(&j), c.rendimento == 0);
    }
    // The selected row: white on dark blue.
    const QPalette p = janela->Grade->visao()->palette();
    // janela here is the window from the last pass.
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
}

TEST_F(ListaOrdens, LinhaIndustrializadaAgrupaEFiltraSituacao)
{
    TF_PesagemDesossa &j = abrir();
    // The industrialized line has stages, so choosing it shows the stage combo, the status filter
    // and the deactivation button.
    escolherLinha(1);
    EXPECT_EQ(j.DBLookupComboBox2->currentText(), QStringLiteral("INDUSTRIALIZADOS TEMPERADOS"));
    EXPECT_TRUE(j.cmbProcessos->isVisibleTo(&j));
    EXPECT_EQ(j.cmbProcessos->currentText(), QStringLiteral("TEMPERO E PORCIONAMENTO"));
    EXPECT_EQ(j.pnlFiltro->height(), 78);
    EXPECT_TRUE(j.pnlFiltraSituacao->isVisibleTo(&j));
    EXPECT_TRUE(j.B_EncerrarOP->isVisibleTo(&j));

    // Default boxes: active and deactivated orders, one group each, expanded.
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")), (QStringList{"201", "203"}));
    GradeOrdens &g = *j.Grade;
    // Two groups, one per listed order (201 and 203), each headed by the order number and product.
    ASSERT_EQ(g.modelo()->grupos(), 2);
    EXPECT_EQ(g.modelo()->index(0, 0).data().toString(), QStringLiteral("O. P.: 201 - CUPIM TEMPERADO 1 KG"));
    // The child of group 1 is the only row of order 203.
    EXPECT_TRUE(g.visao()->isExpanded(g.modelo()->index(1, 0)));
    for (const char *campo : {"SITUACAO_OP", "CODIGO_UNIDADE_MEDIDA"})
        EXPECT_TRUE(g.colunaVisivel(QString::fromLatin1(campo))) << campo;
    for (const char *campo : {"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP", "SITUACAO_TABELA_PCP", "PLACA", "DATA_ABATE"})
        EXPECT_FALSE(g.colunaVisivel(QString::fromLatin1(campo))) << campo;
    // A grid row is a query row: picking the second order moves the query.
    g.visao()->setCurrentIndex(g.modelo()->index(0, 0, g.modelo()->index(1, 0)));
    // The child row of the second group maps to query row 203, so the query follows the grid
    // selection.
    EXPECT_EQ(j.Q_PesagemDesossa.asString(QStringLiteral("ID_TABELA_PCP")), QStringLiteral("203"));

    // Ticking the programmed box adds order 202 between the two already listed.
    j.chkProgramada->click();
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")), (QStringList{"201", "202", "203"}));
    // After these three clicks no order matches, and starting is disabled because no row is
    // current.
    for (QCheckBox *c : {j.chkProgramada, j.chkIniciado, j.chkEncerrada})
        c->click();
    EXPECT_TRUE(coluna(QStringLiteral("ID_TABELA_PCP")).isEmpty());
    EXPECT_FALSE(j.btnIniciar->isEnabled());

    // Back on the deboning line the grid is flat again.
    escolherLinha(0);
    // Switching back rebuilds the grid without groups and reloads the four deboning orders.
    EXPECT_EQ(g.modelo()->grupos(), 0);
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")).size(), 4);
}

TEST_F(ListaOrdens, DataPosteriorAoServidorRecusada)
{
    TF_PesagemDesossa &j = abrir();
    // Tomorrow is later than today, so the change is refused with one message.
    j.AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(1));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Data ordem não pode ser maior que a atual !")});
    // The list stays as it was.
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")).size(), 4);

    // No demo order is dated yesterday, so the list opens empty.
    j.AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-1));
    EXPECT_TRUE(coluna(QStringLiteral("ID_TABELA_PCP")).isEmpty());
    j.AdrockDateTimeEdit1->setDate(QDate::currentDate());
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")).size(), 4);
    // Only the refusal of tomorrow has been shown so far.
    EXPECT_EQ(mensagens.mostradas().size(), 1);

    // A future date typed and left: one refusal, not one from the change and
    // another from leaving; leaving again with it still there refuses again.
    auto *texto = j.AdrockDateTimeEdit1->findChild<QLineEdit *>();
    ASSERT_TRUE(texto);
    // A date one year ahead, typed straight into the editor's text so it goes through the editing
    // path.
    texto->setText(QDate::currentDate().addYears(1).toString(QStringLiteral("dd/MM/yyyy")));
    QFocusEvent sair(QEvent::FocusOut);
    QApplication::sendEvent(j.AdrockDateTimeEdit1, &sair);
    // The editor keeps the typed date even though it was refused.
    EXPECT_EQ(j.AdrockDateTimeEdit1->date(), QDate::currentDate().addYears(1));
    EXPECT_EQ(mensagens.mostradas().size(), 2);
    // Lets any queued handling from the first focus-out finish, so the second one is counted on
    // its own.
    QCoreApplication::processEvents();
    QApplication::sendEvent(j.AdrockDateTimeEdit1, &sair);
    EXPECT_EQ(mensagens.mostradas().size(), 3);
}

TEST_F(ListaOrdens, LocalDeProducaoDoUsuario)
{
    const QString semLocal = QStringLiteral(
        "Nenhum \"Local de Produção\" cadastrado para o usuário OPERADOR.\r"
        " Informe o Local de Produção nos Parâmetros para continuar !");
    // Production by place is switched on and the operator's place rows removed, so the window
    // finds no place for OPERADOR.
    banco->executar(QStringLiteral("update kevra_pcp.parametros set producao_por_local = 1;"
                                   "delete from kevra_pcp.local_producao_usuario where usuario = 'OPERADOR'"));
    {
        TF_PesagemDesossa &j = abrir();
        EXPECT_TRUE(j.UsandoLocalProducao);
        // -1 marks that no place row exists, and the list query is never opened.
        EXPECT_EQ(j.LocalProducao, -1);
        EXPECT_EQ(mensagens.textos(), QStringList{semLocal});
        EXPECT_FALSE(j.Q_PesagemDesossa.isOpen());
    }

    // A place row without a place: the list opens, the station does not.
    banco->executar(QStringLiteral("insert into kevra_pcp.local_producao_usuario values (9, 1, null, 'OPERADOR')"));
    // With a row whose place is null, LocalProducao comes out as 0: the list opens, but starting
    // an order gives the same refusal.
    TF_PesagemDesossa &j = abrir();
    EXPECT_EQ(j.LocalProducao, 0);
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")).size(), 4);
    selecionar(101);
    j.btnIniciar->click();
    // The opening refusal and the one from starting, in that order.
    EXPECT_EQ(mensagens.textos(), (QStringList{semLocal, semLocal}));
    EXPECT_TRUE(j.Q_PesagemDesossa.isOpen());
}

TEST_F(ListaOrdens, ControleDeProducaoPorTerminal)
{
    // With terminal control on, an order appears only when linked to a terminal. Removing order
    // 1002's link hides table row 102.
    banco->executar(QStringLiteral("update kevra_pcp.parametros set controla_producao_terminal = 1;"
                                   "delete from kevra_pcp.ordem_producao_terminal where id_ordem_producao = 1002"));
    TF_PesagemDesossa &j = abrir();
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")), (QStringList{"101", "103", "104"}));
    EXPECT_TRUE(j.lblTerminal->isVisibleTo(&j));
    EXPECT_TRUE(j.txtTerminal->isVisibleTo(&j));

    banco->executar(QStringLiteral("update kevra_pcp.parametros set controla_producao_terminal = 0"));
    // The search rereads the parameters, so switching control off shows all four orders again and
    // hides the terminal label.
    j.B_Localiza->click();
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")).size(), 4);
    EXPECT_FALSE(j.lblTerminal->isVisibleTo(&j));
}

TEST_F(ListaOrdens, AbrirEstacaoSoDeOrdemIniciada)
{
    TF_PesagemDesossa &j = abrir();
    // Order 103 is programmed but not started, so the station refuses to open.
    selecionar(103);
    j.btnIniciar->click();
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral(
                  "Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ")});
    QString estacao;
    // Captures estacao by reference; TearDown clears the executor before the local goes away.
    definirExecutorModal([&](QDialog &d) {
        d.show();
        estacao = d.windowTitle();
        return int(QDialog::Rejected);
    });
    selecionar(101);
    j.btnIniciar->click();
    // Order 101 is running, so the station dialog opens; it is rejected right away.
    EXPECT_EQ(estacao, QStringLiteral("Detalhes Entrada Produção"));
    EXPECT_EQ(mensagens.mostradas().size(), 1);
    // Rejecting the station leaves the list as it was.
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")).size(), 4);
}

TEST_F(ListaOrdens, EncerramentoManualComLiberacao)
{
    // Manual closing exists only without yield control.
    banco->executar(QStringLiteral("update kevra.config_kevra set utiliza_rendimento = 0"));
    // Each successful manual closing of 1003 writes one row here.
    const char *logs = "select count(*) from kevra_pec.pesagem_desossa_log where id_ordem_producao = 1003";
    TF_PesagemDesossa &j = abrir();
    ASSERT_TRUE(j.B_Encerra->isVisibleTo(&j));
    selecionar(103);

    // Wrong credentials, and the operator who may not release: nothing changes.
    liberarCom(QStringLiteral("SUPERVISOR"), QStringLiteral("errada"));
    j.B_Encerra->click();
    liberarCom(QStringLiteral("OPERADOR"), QStringLiteral("operador"));
    j.B_Encerra->click();
    EXPECT_EQ(consultar(logs), QStringLiteral("0"));
    // P is the programmed state the order started in.
    EXPECT_EQ(consultar("select situacao from kevra_pcp.ordem_producao where id_ordem_producao = 1003"),
              QStringLiteral("P"));

    liberarCom(QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor"));
    // The supervisor's valid release closes the order, changing P to A.
    j.B_Encerra->click();
    EXPECT_EQ(consultar("select situacao from kevra_pcp.ordem_producao where id_ordem_producao = 1003"),
              QStringLiteral("A"));
    // The operator at the station is the log's user; the supervisor released it.
    EXPECT_EQ(consultar("select username || '|' || descricao || '|' || liberacao || '|' || id_pesagem_desossa "
                        "|| '|' || usuario_liberacao "
                        "from kevra_pec.pesagem_desossa_log where id_ordem_producao = 1003"),
              QStringLiteral("OPERADOR|ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P |0|0|SUPERVISOR"));
    // The list is not refreshed: the row still shows the old state...
    EXPECT_EQ(j.Q_PesagemDesossa.asString(QStringLiteral("SITUACAO")), QStringLiteral("P"));
    // The current message count, so that the next click is checked for exactly one new message.
    const int antes = int(mensagens.mostradas().size());

    // ...yet closing it again changes nothing and says so.
    j.B_Encerra->click();
    ASSERT_EQ(mensagens.mostradas().size(), antes + 1);
    EXPECT_EQ(mensagens.textos().last(), QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!"));
    // The second attempt wrote no second log row.
    EXPECT_EQ(consultar(logs), QStringLiteral("1"));

    // Order 104 is already closed, so it is refused without a release and without a log.
    selecionar(104);
    j.B_Encerra->click();
    EXPECT_EQ(mensagens.textos().last(), QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!"));
    EXPECT_EQ(consultar("select count(*) from kevra_pec.pesagem_desossa_log where id_ordem_producao = 1004"),
              QStringLiteral("0"));
}

TEST_F(ListaOrdens, EncerrarOrdemQueNaoExisteMais)
{
    banco->executar(QStringLiteral("update kevra.config_kevra set utiliza_rendimento = 0"));
    TF_PesagemDesossa &j = abrir();
    selecionar(103);
    // Deleted through another connection after the row was selected, so the window still shows
    // order 1003.
    banco->executar(QStringLiteral("delete from kevra_pcp.ordem_producao where id_ordem_producao = 1003"));
    liberarCom(QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor"));
    j.B_Encerra->click();
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("A Ordem de Produção não existe mais: pode ter sido "
                                                             "excluída por outro programa. Atualize a tela.")});
    // Counts log rows for every order: nothing was written anywhere.
    EXPECT_EQ(consultar("select count(*) from kevra_pec.pesagem_desossa_log"), QStringLiteral("0"));
}

TEST_F(ListaOrdens, DesativarEntradaDaProducaoNaLinhaI)
{
    TF_PesagemDesossa &j = abrir();
    escolherLinha(1);
    // Adds programmed orders so that 202 is listed for the last case.
    j.chkProgramada->click();
    selecionar(201);

    // "No" changes nothing.
    mensagens.responder(1);
    // The answer set just before applies to the confirmation asked on this click.
    j.B_EncerrarOP->click();
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Deseja desativar a Entrada da Produção da O.P. 201 ? ")});
    // Rows are 201, 202, 203; the "No" answer left 201 active.
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_OP")), (QStringList{"Ativa", "Programada", "Desativada"}));

    mensagens.responder(0);
    j.B_EncerrarOP->click();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_OP")), (QStringList{"Desativada", "Programada", "Desativada"}));
    // The newest history row of 201 records why production stopped.
    EXPECT_EQ(consultar("select motivo_parada from kevra_pcp.historico_horas_tabela_pcp "
                        "where id_tabela_pcp = 201 order by id_historico_horas_tabela_pcp desc limit 1"),
              QStringLiteral("Produção Finalizada"));

    // An order that is not running.
    selecionar(202);
    mensagens.responder(0);
    // Order 202 is programmed, not started, so deactivation is refused after the question.
    j.B_EncerrarOP->click();
    EXPECT_EQ(mensagens.textos().last(),
              QStringLiteral("Atenção! A O. P. 202 não esta iniciada. Por favor, verifique!"));
}

TEST_F(ListaOrdens, DesativarOrdemAlteradaPorOutroPrograma)
{
    TF_PesagemDesossa &j = abrir();
    escolherLinha(1);
    selecionar(201);
    // Another session deactivates 201 first, so the window's row is stale when the button is
    // clicked.
    banco->executar(QStringLiteral("select pkg_historico_horas_tabela_pcp.ativa_desativa(201, 'Outro', 'S')"));
    mensagens.responder(0);
    j.B_EncerrarOP->click();
    // The confirmation question, then the warning about the changed order.
    ASSERT_EQ(mensagens.textos().size(), 2);
    EXPECT_EQ(mensagens.textos().at(1),
              QStringLiteral("Atenção!A OP 201 pode ter sido alterada por outro programa e não está com a situação "
                             "correta! Para prosseguir é necessário atualizar a tela."));
    // Refreshed, and only the other program's stop was recorded.
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_OP")).at(0), QStringLiteral("Desativada"));
    // Exactly one stop row, the other session's; the window added none.
    EXPECT_EQ(consultar("select count(*) from kevra_pcp.historico_horas_tabela_pcp "
                        "where id_tabela_pcp = 201 and situacao = 'S'"),
              QStringLiteral("1"));
}

TEST_F(ListaOrdens, DesativarOrdemQueOutraEstacaoDesativaAoMesmoTempo)
{
    // Both stations saw 201 running; the other one stops it first and holds
    // the order while this one's deactivation waits for it.
    TF_PesagemDesossa &j = abrir();
    escolherLinha(1);
    selecionar(201);
    // A second connection as the operator, with a transaction already open.
    OutraEstacao outra(*banco);
    // Runs inside that open transaction, so the locks it takes on order 201 stay held until the
    // helper commits.
    ASSERT_TRUE(outra.executar("select pkg_historico_horas_tabela_pcp.ativa_desativa(201, 'Outro', 'E')"));
    // Watches the window's own backend, the connection adopted by the fixture, and commits as soon
    // as that backend waits on one of the held locks.
    outra.terminarQuandoEsperarem(PQbackendPID(conexao), true);
    mensagens.responder(0);
    // This click blocks on the other station's lock and resumes only after its commit.
    j.B_EncerrarOP->click();
    // True only if the window's backend was seen waiting, which proves the two changes really
    // collided.
    EXPECT_TRUE(outra.terminar());
    ASSERT_EQ(mensagens.textos().size(), 2);
    EXPECT_EQ(mensagens.textos().at(1),
              QStringLiteral("Atenção!A OP 201 pode ter sido alterada por outro programa e não está com a situação "
                             "correta! Para prosseguir é necessário atualizar a tela."));
    // Stopped once, not started again; the list refreshed.
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_OP")).at(0), QStringLiteral("Desativada"));
    // One row that is a stop or still open: the other station's stop stands and no new open
    // interval was started.
    EXPECT_EQ(consultar("select count(*) from kevra_pcp.historico_horas_tabela_pcp "
                        "where id_tabela_pcp = 201 and (situacao = 'S' or data_fim is null)"),
              QStringLiteral("1"));
}

TEST_F(ListaOrdens, LinhaDeTendalEUnidades)
{
    banco->executar(QStringLiteral(
        "update kevra_pcp.linha_producao set tipo_processo = 'T', gera_materia_prima_produto = 1,"
        " exibir_qntd_prog_ent_prod = 0 where id_linha_producao = 1;"
        "update kevra_pcp.tabela_pcp set operacao = 'R' where id_tabela_pcp in (101, 103);"
        "update kevra_pcp.ordem_producao set codigo_unidade_medida = 'KG' where id_ordem_producao = 1001"));
    TF_PesagemDesossa &j = abrir();
    // Only the orders with operation R are listed on this line.
    EXPECT_EQ(coluna(QStringLiteral("ID_TABELA_PCP")), (QStringList{"101", "103"}));
    ModeloOrdens &m = *j.Grade->modelo();
    // 284.67 kg weighed on the order in KG, shown whole.
    EXPECT_EQ(m.index(0, m.colunaDoCampo(QStringLiteral("PESADAS"))).data().toString(), QStringLiteral("285"));
    // The unit column replaces the quantity, plate and slaughter date columns.
    EXPECT_TRUE(j.Grade->colunaVisivel(QStringLiteral("CODIGO_UNIDADE_MEDIDA")));
    EXPECT_FALSE(j.Grade->colunaVisivel(QStringLiteral("QUANTIDADE")));
    EXPECT_FALSE(j.Grade->colunaVisivel(QStringLiteral("PLACA")));
    EXPECT_FALSE(j.Grade->colunaVisivel(QStringLiteral("DATA_ABATE")));
}
