/*
 * A modal record editor over the query held in MainTable. NovoRegistro, AlteraRegistro and
 * ConsultaRegistro point MainTable at the caller's query, put it in insert or edit (or neither, to
 * view) and run the dialog. Grava posts and writes the record in one transaction around the
 * AplicaAtualizacoes and OnCommit hooks, and Cancela drops it. Exit handlers from AoSair run from
 * the event filter as the operator moves the focus, and ExecutaOnExit runs the focused one early.
 * Every close goes through done and podeFechar.
 */
#include "forms/TF_DetailGrid5.h"

#include "forms/BarraFerramentas.h"
#include "forms/OrdenacaoTitulo.h"
#include "forms/TDBGrid.h"
#include "forms/Teclado.h"
#include "module/DataModuleLibrary.h"
#include "module/Excecoes.h"
#include "forms/Janelas.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "module/db/Transaction.h"
#include "module/db/Valores.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace entrada {

namespace {

// "Sim", "Não" and, when asked for, "Cancelar": the index of the answer.
int perguntarRegistro(const QString &texto, bool comCancelar)
{
    PedidoMensagem p;
    p.dialogo = QStringLiteral("MessageDlg");
    p.titulo = QStringLiteral("Confirmação");
    p.texto = texto;
    p.icone = IconeMensagem::Pergunta;
    p.botoes = {QStringLiteral("&Sim"), QStringLiteral("&Não")};
    // Cancelar becomes answer 2, which podeFechar treats as staying open.
    if (comCancelar)
        p.botoes.append(QStringLiteral("Cancelar"));
    return apresentarMensagem(p);
}

bool estaEditando(const Query &q)
{
    return q.state() == Query::State::Edit || q.state() == Query::State::Insert;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *barra = new QHBoxLayout(ToolBar1);
    barra->setContentsMargins(2, 2, 2, 2);
    barra->setSpacing(2);
    B_Novo = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Novo"));
    B_Grava = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Grava"));
    B_Sair = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Sair"));
    barra->addStretch();

    Panel_Client = new QWidget(this);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Panel_Client, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = criarItemMenu(this, PopupMenu1, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert));
    Grava1 = criarItemMenu(this, PopupMenu1, QStringLiteral("Grava1"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = criarItemMenu(this, PopupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = criarItemMenu(this, PopupMenu2, QStringLiteral("Adiciona1"));
    Modifica1 = criarItemMenu(this, PopupMenu2, QStringLiteral("Modifica1"));
    Exclui1 = criarItemMenu(this, PopupMenu2, QStringLiteral("Exclui1"));

    connect(B_Novo, &QToolButton::clicked, this, [this] { executarProtegido([this] { B_NovoClick(); }); });
    connect(Novo1, &QAction::triggered, this, [this] { executarProtegido([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { executarProtegido([this] { B_GravaClick(); }); });
    connect(Grava1, &QAction::triggered, this, [this] { executarProtegido([this] { B_GravaClick(); }); });
    // Exit goes through close(), so closeEvent and done still ask about unsaved changes.
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
    connect(Sair1, &QAction::triggered, this, &QWidget::close);

    // Keys reach the virtual teclaPressionada first, so derived forms can replace navegarComEnter.
    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) { return teclaPressionada(e); });
    if (auto *dm = TDataModule_Library::instancia())
        connect(&dm->siLangDispatcher_Main, &TsiLangDispatcher::languageChanged, this, [this] { legendas(); });
    legendas();
}

TF_DetailGrid5::~TF_DetailGrid5()
{
    // The controls outlive this part of the window (QWidget deletes them
    // later): their destruction must not reach the exit handlers any more.
    for (QWidget *controle : m_aoSair.keys())
        disconnect(controle, &QObject::destroyed, this, nullptr);
    m_aoSair.clear();
}

void TF_DetailGrid5::legendas()
{
    legendarBotao(B_Novo, tr("&Novo"), tr("Gravar e inserir um registro"));
    legendarBotao(B_Grava, tr("&Grava"), tr("Gravar e fechar a tela"));
    legendarBotao(B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::retraduzir()
{
    legendas();
}

void TF_DetailGrid5::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        retraduzir();
    QDialog::changeEvent(evento);
}

bool TF_DetailGrid5::teclaPressionada(QKeyEvent *evento)
{
    return navegarComEnter(this, evento);
}

void TF_DetailGrid5::LePermissoes()
{
    Query q;
    q.setSql(QStringLiteral("select pkg_kevra.get_no_insert() as no_insert, pkg_kevra.get_no_update() as no_update,\n"
                            "       pkg_kevra.get_no_delete() as no_delete"));
    q.open();
    // Only a value of exactly 1 denies.
    NO_Insert = comoInteiro(q.value(QStringLiteral("NO_INSERT"))) == 1;
    NO_Update = comoInteiro(q.value(QStringLiteral("NO_UPDATE"))) == 1;
    NO_Delete = comoInteiro(q.value(QStringLiteral("NO_DELETE"))) == 1;
}

// A previous locked showing is undone first. With insert denied, SaveObjectsNow makes this showing
// lock every control again, so the new record is seen but can't be saved. A record still in insert
// or edit when the dialog returns is cancelled.
int TF_DetailGrid5::NovoRegistro(Query &query)
{
    LePermissoes();
    restaurarObjetos();
    MainTable = &query;
    if (NO_Insert)
        SaveObjectsNow = true;
    query.insert();
    const int r = executarModal(*this);
    if (estaEditando(query))
        query.cancel();
    return r;
}

int TF_DetailGrid5::AlteraRegistro(Query &query)
{
    LePermissoes();
    MainTable = &query;
    // With update denied, the record still goes into edit, but showEvent locks the saving
    // controls.
    if (NO_Update)
        SaveObjectsNow = true;
    query.edit();
    const int r = executarModal(*this);
    if (estaEditando(query))
        query.cancel();
    return r;
}

bool TF_DetailGrid5::ExcluiRegistro(Query &query, bool perguntar, bool resposta)
{
    if (perguntar)
        resposta = perguntarRegistro(tr("Deseja excluir registro?"), false) == 0;
    if (!resposta)
        return false;
    LePermissoes();
    if (NO_Delete)
        throw ErroModulo(QStringLiteral("Usuário sem permissão para excluir registros."));
    MainTable = &query;
    {
        Transaction transacao(query.database());
        try {
            AplicaAtualizacoes(query, true);
            OnCommit(true);
            transacao.commit();
        } catch (...) {
            transacao.rollback();
            Cancela();
            throw;
        }
    }
    // The deleted row leaves the cache by reading the table again.
    const int linha = query.recNo();
    query.reopen();
    // The same row number is kept, clamped to the last row: deleting row 5 of rows 0 to 5 lands on
    // row 4.
    query.moveTo(std::min(linha, query.rowCount() - 1));
    return true;
}

int TF_DetailGrid5::ConsultaRegistro(Query &query)
{
    MainTable = &query;
    // The four save and new controls are disabled while viewing and each is put back as it was, so
    // one already off stays off.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    const int r = executarModal(*this);
    B_Grava->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Grava1->setEnabled(grava1);
    Novo1->setEnabled(novo1);
    return r;
}

void TF_DetailGrid5::Novo()
{
    if (MainTable)
        MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    if (MainTable)
        MainTable->edit();
}

void TF_DetailGrid5::Grava()
{
    // Without an open table nothing is saved; the denials are checked against the query's state
    // before the transaction opens.
    if (!MainTable || !MainTable->isOpen())
        return;
    Query &t = *MainTable;
    if (t.state() == Query::State::Insert && NO_Insert)
        throw ErroModulo(QStringLiteral("Usuário sem permissão para incluir registros."));
    if (t.state() == Query::State::Edit && NO_Update)
        throw ErroModulo(QStringLiteral("Usuário sem permissão para alterar registros."));
    Transaction transacao(t.database());
    try {
        // post moves the edits into the cache and the hooks write it out; only a full success
        // reaches the commit.
        t.post();
        AplicaAtualizacoes(t, false);
        OnCommit(false);
        transacao.commit();
    } catch (...) {
        // An error from OnCancel is swallowed so that the rollback still happens and the original
        // error is the one rethrown.
        try {
            OnCancel();
        } catch (...) {
        }
        transacao.rollback();
        // The record goes back to being edited, its changes still there.
        if (t.isOpen() && t.recNo() >= 0 && !estaEditando(t))
            t.edit();
        throw;
    }
    t.commitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    if (!MainTable || !MainTable->isOpen())
        return;
    Query &t = *MainTable;
    // cancel undoes only unposted edits; posts left behind by a failed Grava still count as
    // pending updates.
    t.cancel();
    if (t.hasPendingUpdates()) {
        // Changes already posted to the cache are dropped by reading again.
        const int linha = t.recNo();
        t.reopen();
        t.moveTo(std::min(linha, t.rowCount() - 1));
    }
}

void TF_DetailGrid5::AplicaAtualizacoes(Query &, bool) {}
void TF_DetailGrid5::OnCommit(bool) {}
void TF_DetailGrid5::OnCancel() {}

void TF_DetailGrid5::AoSair(QWidget *controle, std::function<void()> tratador)
{
    // The filter goes on once per control; registering the same control again replaces its
    // handler.
    if (!m_aoSair.contains(controle))
        controle->installEventFilter(this);
    m_aoSair.insert(controle, std::move(tratador));
    // A destroyed control leaves the hash, so its freed address can't match a later widget.
    connect(controle, &QObject::destroyed, this, [this, controle] { m_aoSair.remove(controle); });
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *ativo = focusWidget();
    const auto it = m_aoSair.constFind(ativo);
    // Nothing runs when the focused control has no handler or its handler already ran during this
    // stay of the focus.
    if (it == m_aoSair.constEnd() || m_saidaJaExecutada == ativo)
        return;
    // The mark makes eventFilter skip the control's next focus-out once: the operator types in a
    // field and presses Ctrl+S, the handler runs here, and when the focus later leaves the field
    // the filter only clears the mark.
    m_saidaJaExecutada = ativo;
    (*it)();
}

bool focoDoOperador(const QFocusEvent *evento)
{
    // Popup lists and window activation are ignored; tab, mouse, shortcut and other reasons count.
    const Qt::FocusReason r = evento->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

bool TF_DetailGrid5::eventFilter(QObject *alvo, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(alvo);
    const bool foco = evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut;
    if (w && m_aoSair.contains(w) && foco && focoDoOperador(static_cast<QFocusEvent *>(evento))) {
        if (evento->type() == QEvent::FocusIn) {
            // Gaining the focus starts a new stay, so the next exit runs the handler again.
            m_saidaJaExecutada = nullptr;
        } else {
            if (m_saidaJaExecutada == w)
                m_saidaJaExecutada = nullptr;
            else {
                // A copy of the handler is run, so it stays alive even if it changes the
                // registered handlers while running.
                const auto tratador = m_aoSair.value(w);
                executarProtegido(tratador);
            }
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TF_DetailGrid5::CliqueTitulo(TDBGrid &grade, int coluna)
{
    ordenarPorTitulo(grade, coluna);
}

void TF_DetailGrid5::B_NovoClick()
{
    // The focused field's exit handler runs first so its changes are saved; if Grava throws, no
    // new record starts.
    ExecutaOnExit();
    Grava();
    Novo();
    FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    accept();
}

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

bool TF_DetailGrid5::podeFechar()
{
    // With no table, a closed one, or update denied, the window closes without asking.
    if (!MainTable || NO_Update || !MainTable->isOpen())
        return true;
    Query &t = *MainTable;
    if (estaEditando(t))
        ExecutaOnExit();
    if (!t.hasPendingUpdates() && !RegistroAlterado(&t))
        return true;
    // 0 saves, 1 discards and 2 keeps the window open; after saving or discarding, closing follows
    // what executarProtegido returns.
    switch (perguntarRegistro(tr("Dados alterados. Deseja gravar o registro?"), true)) {
    case 0:
        return executarProtegido([this] { Grava(); });
    case 1:
        return executarProtegido([this] { Cancela(); });
    default:
        return false;
    }
}

void TF_DetailGrid5::done(int resultado)
{
    // A close asked for while podeFechar is still deciding, from a handler or a nested message, is
    // ignored.
    if (m_fechando)
        return;
    m_fechando = true;
    bool fecha = false;
    executarProtegido([&] { fecha = podeFechar(); });
    m_fechando = false;
    if (fecha)
        QDialog::done(resultado);
}

void TF_DetailGrid5::closeEvent(QCloseEvent *evento)
{
    // Closing goes through done(), where the unsaved changes are asked about.
    evento->ignore();
    done(QDialog::Rejected);
}

void TF_DetailGrid5::salvarObjetos()
{
    SavedObjects.clear();
    const auto guardar = [this](QObject *o, bool habilitado) {
        if (SavedObjects.size() < MaxSavedObjects)
            SavedObjects.append({o, QString::fromLatin1(o->metaObject()->className()), habilitado});
    };
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        // The exit button and Sair1 stay usable, so a locked window can always be left.
        if (b == B_Sair)
            continue;
        guardar(b, b->isEnabled());
        b->setEnabled(false);
    }
    for (QAction *a : findChildren<QAction *>()) {
        if (a == Sair1 || a->isSeparator() || a->menu())
            continue;
        guardar(a, a->isEnabled());
        a->setEnabled(false);
    }
    for (TDBGrid *g : findChildren<TDBGrid *>()) {
        // Enabled here means writable; a locked grid turns read-only, not disabled, so it can
        // still be browsed.
        guardar(g, !g->ReadOnly());
        g->setReadOnly(true);
    }
}

void TF_DetailGrid5::restaurarObjetos()
{
    for (const TSavedObject &s : SavedObjects) {
        if (!s.Component)
            continue;
        // The grid test comes first: a TDBGrid is also a QWidget, and only setReadOnly undoes the
        // lock salvarObjetos put on it.
        if (auto *g = qobject_cast<TDBGrid *>(s.Component.data()))
            g->setReadOnly(!s.Enabled);
        else if (auto *w = qobject_cast<QWidget *>(s.Component.data()))
            w->setEnabled(s.Enabled);
        else if (auto *a = qobject_cast<QAction *>(s.Component.data()))
            a->setEnabled(s.Enabled);
    }
    SavedObjects.clear();
}

void TF_DetailGrid5::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The lock follows the base show and happens once: the flag stays cleared until it is set
    // again.
    if (SaveObjectsNow) {
        salvarObjetos();
        SaveObjectsNow = false;
    }
    if (!FirstTabField)
        FirstTabField = focusWidget();
    FormShow();
}

} // namespace entrada
