/*
 * Tests the base windows against a test database. A record editor over teste_cadastro is checked
 * for its close, save, discard, delete and permission rules. The list window is checked for Enter
 * navigation, header sorting, exit handlers, captions per language and shortcuts. The DetailGrid5
 * fixture creates and fills the table, opens a Query on it and binds the editor's edit to its NOME
 * column, so each of its tests starts from rows 1 BOI and 2 VACA. Modal windows are driven through
 * ExecutorDeTeste, message boxes are answered in order by MensagensRoteirizadas, and errors that
 * reach an event handler's guard are collected by ErrosGravados.
 */
#include "ApoioFormularios.h"

#include "forms/HabilitaControles.h"
#include "forms/Marcadores.h"
#include "forms/TDBEdit.h"
#include "forms/TDBGrid.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/TFilter5.h"
#include "module/DataModuleLibrary.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

// The question the editor is expected to ask when it closes with changed data; the tests compare
// the shown text to it exactly.
const QString PerguntaGravar = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// A record editor of teste_cadastro: the name in a bound edit; the cached
// changes written by id.
class EditorCadastro : public TF_DetailGrid5 {
public:
    // The edit goes into Panel_Client with its own layout, so it is a child of the editor window
    // and can be typed into once the modal runner shows the dialog.
    EditorCadastro()
    {
        edtNome = new TDBEdit(Panel_Client);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        auto *l = new QVBoxLayout(Panel_Client);
        l->addWidget(edtNome);
    }
    TDBEdit *edtNome;
    // When set, AplicaAtualizacoes throws after its updates have already run, so a test can check
    // that the save is undone as a whole.
    bool falharDepoisDeGravar = false;
    // One entry per OnCommit call, holding the excluindo flag: false for a save, true for a
    // delete.
    QList<bool> commits;

protected:
    // Writes the cached changes itself. On a delete it removes only the current row, by its ID.
    // Otherwise it walks every cached row and issues one update for each row whose status is
    // Modified, skipping the rest.
    void AplicaAtualizacoes(Query &t, bool excluindo) override
    {
        Query u;
        if (excluindo) {
            u.setSql(QStringLiteral("delete from teste_cadastro where id = :ID"));
            u.bind(QStringLiteral("ID"), t.value(QStringLiteral("ID")));
            u.execSql();
            return;
        }
        // Row indexes run from 0 to rowCount() - 1; with rows BOI and VACA, editing only row 0
        // sends a single update for ID 1.
        for (int i = 0; i < t.rowCount(); ++i) {
            if (t.updateStatus(i) != Query::UpdateStatus::Modified)
                continue;
            u.setSql(QStringLiteral("update teste_cadastro set nome = :NOME where id = :ID"));
            u.bind(QStringLiteral("NOME"), t.valueAt(i, QStringLiteral("NOME")));
            u.bind(QStringLiteral("ID"), t.valueAt(i, QStringLiteral("ID")));
            u.execSql();
        }
        // Thrown after the update has been executed, so the database has seen the change and only
        // a rollback by the caller can remove it.
        if (falharDepoisDeGravar)
            throw ErroModulo(QStringLiteral("Falha ao gravar."));
    }
    void OnCommit(bool excluindo) override { commits.append(excluindo); }
};

class DetailGrid5 : public TesteComBanco {
protected:
    void SetUp() override
    {
        // The base SetUp prepares the database; a fatal failure there leaves banco unusable, so
        // the rest of the setup is skipped.
        TesteComBanco::SetUp();
        if (HasFatalFailure())
            return;
        banco->executar(QStringLiteral("create table teste_cadastro (id integer primary key, nome varchar(40));"
                                       "insert into teste_cadastro values (1, 'BOI'), (2, 'VACA');"));
        // The query is made here, after the base setup, and is owned by the fixture so it can be
        // destroyed in a chosen order in TearDown.
        m_tabela = std::make_unique<Query>();
        tabela().setSql(QStringLiteral("select id, nome from teste_cadastro order by id"));
        tabela().open();
        editor = std::make_unique<EditorCadastro>();
        // The edit is given a pointer to the fixture's query and shows its NOME column.
        editor->edtNome->setDataSource(&tabela(), QStringLiteral("NOME"));
    }
    void TearDown() override
    {
        // The editor goes first because its edit holds a pointer to the query; the query goes
        // before the base TearDown closes the database.
        editor.reset();
        m_tabela.reset();
        TesteComBanco::TearDown();
    }

    // Reads the name through a fresh Query, so it reports what the database holds and not the
    // fixture's cached rows.
    QString nomeNoBanco(int id)
    {
        Query q;
        q.setSql(QStringLiteral("select nome from teste_cadastro where id = :ID"));
        q.bind(QStringLiteral("ID"), id);
        q.open();
        return q.asString(QStringLiteral("NOME"));
    }

    // Constructed with the fixture, so the error, message and sound hooks are in place for the
    // whole test and put back in the fixture's destructor.
    ErrosGravados erros;
    MensagensRoteirizadas mensagens;
    std::unique_ptr<Query> m_tabela;
    Query &tabela() { return *m_tabela; }
    std::unique_ptr<EditorCadastro> editor;
};

// Runs without a database: HabilitaControles is applied to a plain window.
TEST(ControlesSemBanco, HabilitaControlesDeixaEdicaoSoLeitura)
{
    QWidget janela;
    auto *painel = new QWidget(&janela);
    auto *edit = new QLineEdit(painel);
    auto *botao = new QPushButton(painel);
    auto *marca = new QCheckBox(&janela);
    auto *layout = new QVBoxLayout(painel);
    layout->addWidget(edit);
    layout->addWidget(botao);

    // With false, line edits stay enabled but become read-only, while the button and the check box
    // become disabled; the check box sits directly on the window, outside the panel, and is still
    // reached.
    HabilitaControles(&janela, false);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_FALSE(marca->isEnabled());

    // With true, the edit is writable again and the button is enabled again.
    HabilitaControles(&janela, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(botao->isEnabled());
}

} // namespace

TEST_F(DetailGrid5, RegistroIntocadoFechaSemPerguntar)
{
    bool fechou = false;
    // The runner plays the operator: it shows the dialog and closes it at once without typing
    // anything.
    ExecutorDeTeste executor([&](QDialog &d) {
        d.show();
        d.reject();
        fechou = !d.isVisible();
        return d.result();
    });
    // Both calls open the editor modally, and the runner answers each one.
    editor->AlteraRegistro(tabela());
    editor->NovoRegistro(tabela());
    EXPECT_TRUE(fechou);
    // Nothing was changed, so closing asks no question.
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    EXPECT_EQ(tabela().state(), Query::State::Browse);
    // The new record that was closed unchanged leaves no extra row behind: still the two rows from
    // SetUp.
    EXPECT_EQ(tabela().rowCount(), 2);
}

TEST_F(DetailGrid5, AlteracaoPerguntadaAoFecharSimGravaNaoDescartaCancelarMantemAberta)
{
    // Cancelar keeps the window; then Sim saves.
    mensagens.responder(2);
    // Answers are used in the order given: index 2 (Cancelar) for the first question, then index 0
    // (&Sim) for the second.
    mensagens.responder(0);
    bool abertaDepoisDoCancelar = false;
    ExecutorDeTeste executor([&](QDialog &d) {
        d.show();
        // Selecting all first makes the typed text replace BOI instead of being added to it.
        editor->edtNome->selectAll();
        QTest::keyClicks(editor->edtNome, QStringLiteral("NOVILHO"));
        // The first close asks the question; Cancelar keeps the dialog visible, which is recorded
        // on the next line.
        d.reject();
        abertaDepoisDoCancelar = d.isVisible();
        d.reject();
        return d.result();
    });
    editor->AlteraRegistro(tabela());
    ASSERT_EQ(mensagens.mostradas().size(), 2);
    EXPECT_EQ(mensagens.mostradas()[0].texto, PerguntaGravar);
    EXPECT_EQ(mensagens.mostradas()[0].botoes,
              (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("Cancelar")}));
    EXPECT_TRUE(abertaDepoisDoCancelar);
    // Sim ran AplicaAtualizacoes and committed: the update reached the database, OnCommit was
    // called once for a save, and the cache has no pending changes.
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("NOVILHO"));
    EXPECT_EQ(editor->commits, QList<bool>{false});
    EXPECT_FALSE(tabela().hasPendingUpdates());

    // Não: nothing written, the cache back to what the table holds.
    mensagens.responder(1);
    ExecutorDeTeste executor2([&](QDialog &d) {
        QTest::keyClicks(editor->edtNome, QStringLiteral("X"));
        d.reject();
        return d.result();
    });
    editor->AlteraRegistro(tabela());
    EXPECT_EQ(mensagens.mostradas().size(), 3);
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("NOVILHO"));
    // Não writes nothing and brings the cached row back to the stored NOVILHO, throwing away the
    // typed X.
    EXPECT_EQ(tabela().asString(QStringLiteral("NOME")), QStringLiteral("NOVILHO"));
    // On failure, the collected errors are printed one per line.
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}

TEST_F(DetailGrid5, FalhaAoGravarDesfazTudoEVoltaAEdicao)
{
    // The editor is made to fail after its update: Grava must throw, roll back and keep the edit.
    editor->falharDepoisDeGravar = true;
    tabela().edit();
    tabela().setValue(QStringLiteral("NOME"), QStringLiteral("TOURO"));
    // Grava works on MainTable, which is set by hand because the editor was not opened through
    // AlteraRegistro here.
    editor->MainTable = &tabela();
    EXPECT_THROW(editor->Grava(), ErroModulo);
    // Rolled back: the database still holds BOI even though the update ran inside the save.
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("BOI")) << "the update inside the failed save is rolled back";
    // The query stays in Edit with TOURO still cached, so the operator can correct the data and
    // save again; no commit was reported.
    EXPECT_EQ(tabela().state(), Query::State::Edit);
    EXPECT_EQ(tabela().asString(QStringLiteral("NOME")), QStringLiteral("TOURO"));
    EXPECT_TRUE(editor->commits.isEmpty());
}

TEST_F(DetailGrid5, SemPermissaoDeAlterarNadaSeGravaNemSePergunta)
{
    // Adds a restriction row for the user named there, with no_update and no_delete set; the test
    // then expects the editor's NO_Update flag to be set.
    banco->executar(QStringLiteral("insert into kevra.usuario_restricao (usuario, no_update, no_delete) "
                                   "values ('POSTGRES', 1, 1)"));
    bool gravaHabilitado = true, sairHabilitado = false;
    ExecutorDeTeste executor([&](QDialog &d) {
        d.show();
        // Read while the dialog is shown: both the save button and the save action must be
        // disabled, while both exit controls stay enabled.
        gravaHabilitado = editor->B_Grava->isEnabled() || editor->Grava1->isEnabled();
        sairHabilitado = editor->B_Sair->isEnabled() && editor->Sair1->isEnabled();
        QTest::keyClicks(editor->edtNome, QStringLiteral("X"));
        d.reject();
        return d.result();
    });
    editor->AlteraRegistro(tabela());
    EXPECT_TRUE(editor->NO_Update);
    EXPECT_FALSE(gravaHabilitado);
    EXPECT_TRUE(sairHabilitado);
    // The typed X raises no question, because saving is forbidden, and the database keeps BOI.
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("BOI"));
    // A delete without asking is refused with ErroModulo, and both rows remain.
    EXPECT_THROW(editor->ExcluiRegistro(tabela(), false), ErroModulo);
    EXPECT_EQ(tabela().rowCount(), 2);
}

TEST_F(DetailGrid5, ExcluirPerguntaEApagaDentroDeTransacao)
{
    // The answer is scripted before the call that asks the question.
    mensagens.responder(1); // Não
    // Não cancels the delete: the call returns false.
    EXPECT_FALSE(editor->ExcluiRegistro(tabela(), true));
    EXPECT_EQ(mensagens.mostradas().at(0).texto, QStringLiteral("Deseja excluir registro?"));
    mensagens.responder(0); // Sim
    // Sim deletes the current row (ID 1), leaving one row. The database no longer returns a name
    // for it, and OnCommit is called once with excluindo true.
    EXPECT_TRUE(editor->ExcluiRegistro(tabela(), true));
    EXPECT_EQ(tabela().rowCount(), 1);
    EXPECT_EQ(nomeNoBanco(1), QString());
    EXPECT_EQ(editor->commits, QList<bool>{true});
}

TEST_F(DetailGrid5, EnterPassaAoProximoControleEDaUltimaColunaDaGradeParaAPrimeira)
{
    // A list window with two edits and a grid, used to check how Enter moves the focus.
    TF_Consult_Form5 janela;
    auto *a = new QLineEdit(janela.Panel_Client);
    auto *b = new QLineEdit(janela.Panel_Client);
    auto *grade = new TDBGrid(janela.Panel_Client);
    auto *l = new QVBoxLayout(janela.Panel_Client);
    l->addWidget(a);
    l->addWidget(b);
    l->addWidget(grade);
    grade->setQuery(&tabela());
    janela.show();

    a->setFocus();
    // Enter on an edit moves the focus to the next control, as Tab would.
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(janela.focusWidget(), b);

    grade->setFocus();
    // The query's current row is moved as well, so the grid and the query agree on row 1 before
    // the key is sent.
    tabela().moveTo(1);
    // Column 1 is the last of the two columns (id, nome).
    grade->setCurrentIndex(grade->modelo()->index(1, 1));
    // Enter in the grid keeps the focus in the grid and moves to the next column. From column 1 it
    // wraps to column 0 on the same row, and the next Enter goes back to column 1.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(janela.focusWidget(), grade) << "Enter stays in the grid";
    EXPECT_EQ(grade->currentIndex().column(), 0) << "after the last column, the first";
    EXPECT_EQ(grade->currentIndex().row(), 1);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentIndex().column(), 1);

    // Choosing row 0 in the grid moves the query to record 0.
    grade->setCurrentIndex(grade->modelo()->index(0, 1));
    EXPECT_EQ(tabela().recNo(), 0) << "the grid's row is the query's row";
    grade->setQuery(nullptr);
}

// An exit handler runs when the focus moves to another control, once per
// leaving; a combo's popup or a dialog over the window is not leaving.
TEST_F(DetailGrid5, SaidaSoQuandoOFocoVaiAOutroControle)
{
    auto *a = new QLineEdit(editor->Panel_Client);
    auto *b = new QLineEdit(editor->Panel_Client);
    editor->Panel_Client->layout()->addWidget(a);
    editor->Panel_Client->layout()->addWidget(b);
    int saidas = 0;
    // Registers a handler to run when the focus leaves edit a.
    editor->AoSair(a, [&] { ++saidas; });
    editor->show();
    // The window is made active so that setFocus really moves the application's focus and sends
    // focus events.
    QApplication::setActiveWindow(editor.get());
    a->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), a);

    // Synthetic focus-out and focus-in pairs with the popup and window-activation reasons: neither
    // counts as leaving, so the handler must not run.
    for (Qt::FocusReason r : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent sai(QEvent::FocusOut, r);
        QCoreApplication::sendEvent(a, &sai);
        QFocusEvent volta(QEvent::FocusIn, r);
        QCoreApplication::sendEvent(a, &volta);
    }
    EXPECT_EQ(saidas, 0);

    // Tab to another control is a real leaving: the handler runs once.
    b->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(saidas, 1);
    a->setFocus(Qt::MouseFocusReason);
    // ExecutaOnExit runs the handler for the control that has the focus; the test expects the tab
    // that follows to run it no further for this same leaving.
    editor->ExecutaOnExit();
    EXPECT_EQ(saidas, 2);
    b->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(saidas, 2) << "already run for this leaving";
}

TEST_F(DetailGrid5, CliqueNoTituloOrdenaComUmaSoLinhaOrderBy)
{
    // A separate query with no WHERE or ORDER BY lines yet, so the header clicks must add them.
    Query lista;
    lista.setSql(QStringLiteral("select id, nome from teste_cadastro"));
    lista.open();
    TF_Consult_Form5 janela;
    auto *grade = new TDBGrid(janela.Panel_Client);
    grade->setQuery(&lista);
    // Clicks on column 1, then 0, then 1. Each click replaces the previous order instead of adding
    // to it, so one ORDER BY line on "nome" is left after the markers.
    janela.CliqueTitulo(*grade, 1);
    janela.CliqueTitulo(*grade, 0);
    janela.CliqueTitulo(*grade, 1);
    const QStringList &sql = lista.sql();
    EXPECT_EQ(sql, (QStringList{QStringLiteral("select id, nome from teste_cadastro"), MarcadorWhere, MarcadorOrderBy,
                                QStringLiteral("ORDER BY \"nome\"")}));
    // Reopened in name order: BOI comes before VACA, so the current row is BOI and both rows are
    // still there.
    EXPECT_EQ(lista.asString(QStringLiteral("NOME")), QStringLiteral("BOI"));
    EXPECT_EQ(grade->modelo()->rowCount(), 2);
    grade->setQuery(nullptr);
}

TEST(FormulariosBase, IdiomaInglesMostraLegendasEmIngles)
{
    // The data module holds the language dispatcher that the windows follow.
    TDataModule_Library dm;
    TF_Consult_Form5 janela;
    TF_DetailGrid5 editor;
    TFilter5 filtro;
    EXPECT_EQ(janela.B_Sair->text(), QStringLiteral("&Sair"));

    // Switching the language updates the captions and tooltips of windows that already exist,
    // including the editor and the filter.
    dm.siLangDispatcher_Main.setActiveLanguage(3);
    EXPECT_EQ(janela.B_Sair->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(janela.B_Sair->toolTip(), QStringLiteral("Close the window"));
    EXPECT_EQ(janela.B_Localiza->text(), QStringLiteral("&Find"));
    EXPECT_EQ(janela.b_detalhe->toolTip(), QStringLiteral("Show details of the selected item"));
    EXPECT_EQ(editor.B_Grava->text(), QStringLiteral("&Save"));
    EXPECT_EQ(editor.B_Novo->toolTip(), QStringLiteral("Save and insert a record"));
    EXPECT_EQ(filtro.SpeedButton1->text(), QStringLiteral("&Cancel"));
    // Made after the switch, so it must start in the active language without another call.
    TF_Single_Form5 nova;
    EXPECT_EQ(nova.B_Sair->text(), QStringLiteral("E&xit")) << "a window made later starts in the language";

    dm.siLangDispatcher_Main.setActiveLanguage(2);
    EXPECT_EQ(janela.B_Sair->text(), QStringLiteral("&Salir"));

    // Back to language 1, the captions and tooltips are the ones the windows started with.
    dm.siLangDispatcher_Main.setActiveLanguage(1);
    EXPECT_EQ(janela.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(editor.B_Grava->toolTip(), QStringLiteral("Gravar e fechar a tela"));
}

TEST(FormulariosBase, TeclasEBotoesDasBarras)
{
    TF_Consult_Form5 janela;
    // The chart button of the list window is hidden by default.
    EXPECT_TRUE(janela.b_grafico->isHidden());
    EXPECT_EQ(janela.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    TF_DetailGrid5 editor;
    EXPECT_EQ(editor.Novo1->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(editor.Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(editor.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(janela.B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));

    janela.setObjectName(QStringLiteral("F_Lista"));
    janela.show();
    // Showing the window records its object name as the last single form and marks that one was
    // created.
    EXPECT_EQ(nomeUltimoSingleForm(), QStringLiteral("F_Lista"));
    EXPECT_TRUE(singleFormCriado());
    // Esc triggers the Sair1 action, which closes the window.
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
}
