/*
 * Builds the search dialog and runs one search per Open call. Open wraps the caller's SELECT under
 * the WHERE and ORDER BY marker lines, binds the caller's parameters, opens it in the grid, runs
 * the dialog modally and reads the chosen column from the current row. While the dialog is shown,
 * B_LocalizaClick replaces only the filter line and rebinds :PESQUISA, and DBGrid1TitleClick
 * reorders through the title. Both reuse the one lazily created Query, and abrir() hides the
 * row-id columns after each open.
 */
#include "forms/TF_PesquisaGlobal5.h"

#include "module/BancoModulo.h"

#include "forms/BarraFerramentas.h"
#include "forms/CursorOcupado.h"
#include "forms/Marcadores.h"
#include "forms/OrdenacaoTitulo.h"
#include "forms/TDBGrid.h"
#include "module/Excecoes.h"
#include "forms/Janelas.h"
#include "module/db/Query.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace entrada {

namespace {


// Makes a menu entry whose shortcut works only while dono has focus. It goes into the menu for
// display and into dono so the key reaches it. This is what lets Return accept in the grid but
// search in Word_Search.
QAction *item(QWidget *dono, QMenu *menu, const QString &nome, const QKeySequence &atalho)
{
    auto *a = new QAction(dono);
    a->setObjectName(nome);
    a->setShortcut(atalho);
    a->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(a);
    dono->addAction(a);
    return a;
}

// True for the ROWID and CTID pseudo-columns in any letter case; they are kept out of the column
// list.
bool ehRowId(const QString &campo)
{
    return campo.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0
           || campo.compare(QLatin1String("CTID"), Qt::CaseInsensitive) == 0;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(720, 460);

    auto *barra = new QHBoxLayout;
    B_OK = criarBotaoTexto(this, QStringLiteral("B_OK"));
    B_Cancela = criarBotaoTexto(this, QStringLiteral("B_Cancela"));
    B_Localiza = criarBotaoTexto(this, QStringLiteral("B_Localiza"));
    B_Tabela = criarBotaoTexto(this, QStringLiteral("B_Tabela"));
    B_Tabela->setVisible(false);
    B_Localiza->setEnabled(false);
    for (QToolButton *b : {B_OK, B_Cancela, B_Localiza, B_Tabela})
        barra->addWidget(b);
    barra->addStretch();

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The first three are words (their captions come from legendar()); the
    // others are the comparison itself.
    ComboBox2->addItems({QString(), QString(), QString(), QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    auto *painel = new QGridLayout(Panel1);
    painel->addWidget(Word_Search, 0, 0, 1, 3);
    painel->addWidget(ComboBox1, 1, 0);
    painel->addWidget(ComboBox2, 1, 1);
    auto *casos = new QHBoxLayout;
    casos->addWidget(RadioMaiuscula);
    casos->addWidget(RadioMinuscula);
    casos->addWidget(RadioIdentico);
    painel->addLayout(casos, 1, 2);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = item(DBGrid1, PopupMenu1, QStringLiteral("Pesquisar1"), Qt::Key_F3);
    OK1 = item(DBGrid1, PopupMenu1, QStringLiteral("OK1"), Qt::Key_Return);
    Cancela1 = item(DBGrid1, PopupMenu1, QStringLiteral("Cancela1"), Qt::Key_Escape);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->exec(DBGrid1->viewport()->mapToGlobal(p)); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = item(Word_Search, PopupMenu2, QStringLiteral("Localizar1"), Qt::Key_Return);

    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(OK1, &QAction::triggered, this, &QDialog::accept);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });
    const auto localizar = [this] { executarProtegido([this] { B_LocalizaClick(); }); };
    connect(B_Localiza, &QToolButton::clicked, this, localizar);
    connect(Localizar1, &QAction::triggered, this, localizar);
    connect(Pesquisar1, &QAction::triggered, this, [this] {
        Word_Search->setFocus();
        Word_Search->selectAll();
    });
    connect(DBGrid1, &TDBGrid::tituloClicado, this,
            [this](int coluna) { executarProtegido([this, coluna] { DBGrid1TitleClick(coluna); }); });
    legendar();
}

// Sets every caption, from the constructor and again on each language change. Only the first three
// ComboBox2 items are words and get captions here; the comparison signs stay as built.
void TF_PesquisaGlobal5::legendar()
{
    setWindowTitle(tr("Pesquisa "));
    legendarBotao(B_OK, tr("&OK"));
    legendarBotao(B_Cancela, tr("&Cancela"));
    legendarBotao(B_Localiza, tr("&Localizar"), tr("Localiza um registro"));
    legendarBotao(B_Tabela, tr("&Tabela"));
    const QStringList operadores{tr("Iniciado"), tr("Finalizado"), tr("Contendo")};
    for (int i = 0; i < operadores.size(); ++i)
        ComboBox2->setItemText(i, operadores[i]);
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
}

void TF_PesquisaGlobal5::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        legendar();
    QDialog::changeEvent(evento);
}

// Detaches the statement from the grid first. m_query is destroyed right after this body, while
// the grid, a child widget, is deleted later by QDialog's destructor.
TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    DBGrid1->setQuery(nullptr);
}

// Created on first use on the module's database and kept for the dialog's life, so every Open and
// every search reuses it.
entrada::Query &TF_PesquisaGlobal5::Query()
{
    if (!m_query)
        m_query = std::make_unique<entrada::Query>(bancoModulo());
    return *m_query;
}

void TF_PesquisaGlobal5::ocultarRowId()
{
    DBGrid1->ocultarColunasRowId();
}

void TF_PesquisaGlobal5::abrir()
{
    Query().open();
    ocultarRowId();
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField,
                                  const QHash<QString, QVariant> &Parametros)
{
    entrada::Query &q = Query();
    q.close();
    // The caller's text becomes a subquery named pesquisa, so the filter and ordering lines can
    // name its result columns whatever the inner statement looks like.
    QStringList linhas{QStringLiteral("SELECT * FROM (")};
    linhas.append(SQL.split(u'\n'));
    linhas.append(QStringLiteral(") pesquisa"));
    linhas.append(MarcadorWhere);
    linhas.append(MarcadorOrderBy);
    const QString ordem = ordenacaoDoChamador(OrderField);
    if (!ordem.isEmpty())
        linhas.append(QStringLiteral("ORDER BY ") + ordem);
    q.sql() = linhas;
    q.clearBindings();
    for (auto it = Parametros.constBegin(); it != Parametros.constEnd(); ++it)
        q.bind(it.key(), it.value());
    DBGrid1->setQuery(&q);
    abrir();

    // Only pgWordSearch shows the search panel, the Localizar button and the F3 action; pgSingle
    // leaves just the grid.
    const bool palavra = Style == pgStyle::pgWordSearch;
    B_Localiza->setVisible(palavra);
    Panel1->setVisible(palavra);
    Pesquisar1->setEnabled(palavra);
    Word_Search->clear();
    if (palavra) {
        ComboBox1->clear();
        // Each entry shows the field name and carries the original field name as data, which is
        // what B_LocalizaClick puts in the WHERE line.
        for (int j = 0; j < q.fieldCount(); ++j)
            ComboBox1->addItem(q.fieldNames()[j], q.originalFieldName(j));
        // DefaultField is chosen before the row-id entries are removed, so it counts every column.
        // For example, columns ROWID, CODIGO, NOME with DefaultField 3 select NOME, which stays
        // current at index 1 once ROWID goes. The walk runs backwards so a removal does not shift
        // entries still to be checked.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ehRowId(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
        // DefaultOperator follows ComboBox2's order: 1 Iniciado, 2 Finalizado, 3 Contendo, then 4
        // "=" up to 9 "<>".
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        // Tag tells showEvent where focus goes: 1 puts it on the search text.
        Tag = 1;
    } else {
        Tag = 0;
    }

    QVariant resultado;
    setResult(QDialog::Rejected);
    // A value is read only when the dialog was accepted and the statement is still open with a
    // current row. ResultField counts from 1, so ResultField 2 reads column index 1.
    if (executarModal(*this) == QDialog::Accepted && q.isOpen() && q.recNo() >= 0)
        resultado = q.value(ResultField - 1);
    q.close();
    return resultado;
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    CursorOcupado cursor;
    entrada::Query &q = Query();
    const QString coluna = ComboBox1->currentData().toString();
    if (coluna.isEmpty())
        return;
    // The words are told apart by their place: their captions are translated.
    enum { Iniciado, Finalizado, Contendo };
    // Indexes 0 to 2 are the LIKE words. From 3 on, the item's own text, the comparison sign, goes
    // into the SQL as it is.
    const int operador = ComboBox2->currentIndex();
    const bool like = operador <= Contendo;
    const QString id = identificadorSql(coluna);
    QString expressao;
    QString valor = Word_Search->text();
    // Upper or lower case applies to both sides: the column is cast to text and folded in SQL, and
    // the search text is folded the same way. Idêntico folds nothing and casts only for LIKE, so
    // "=" or "<" compare on the column's own type.
    if (RadioMaiuscula->isChecked()) {
        expressao = QStringLiteral("Upper(CAST(%1 AS TEXT))").arg(id);
        valor = valor.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        expressao = QStringLiteral("Lower(CAST(%1 AS TEXT))").arg(id);
        valor = valor.toLower();
    } else {
        expressao = like ? QStringLiteral("CAST(%1 AS TEXT)").arg(id) : id;
    }
    valor = valor.trimmed();
    QString predicado;
    // The % wildcards are added outside escaparLike's output. For example, Contendo with
    // Maiúsculas and the text " silva " binds escaparLike("SILVA") wrapped in % against
    // Upper(CAST(col AS TEXT)) LIKE :PESQUISA.
    if (operador == Contendo) {
        predicado = QStringLiteral("LIKE :PESQUISA");
        valor = u'%' + escaparLike(valor) + u'%';
    } else if (operador == Iniciado) {
        predicado = QStringLiteral("LIKE :PESQUISA");
        valor = escaparLike(valor) + u'%';
    } else if (operador == Finalizado) {
        predicado = QStringLiteral("LIKE :PESQUISA");
        valor = u'%' + escaparLike(valor);
    } else {
        predicado = ComboBox2->currentText() + QStringLiteral(" :PESQUISA");
    }
    // The statement is closed before its filter line is replaced and the value rebound.
    q.close();
    substituirFiltro(q.sql(), QStringLiteral("WHERE ") + expressao + u' ' + predicado);
    q.bind(QStringLiteral("PESQUISA"), valor);
    abrir();
    // One matching row accepts the dialog at once, and several move to the first row. None leaves
    // the empty grid for another try.
    if (q.rowCount() == 1)
        accept();
    else if (q.rowCount() > 1)
        q.first();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int coluna)
{
    ordenarPorTitulo(*DBGrid1, coluna);
    ocultarRowId();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Runs after the base class so the focus request applies to the shown window. A search dialog
    // starts in the text with it all selected, a plain one in the grid.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

} // namespace entrada
