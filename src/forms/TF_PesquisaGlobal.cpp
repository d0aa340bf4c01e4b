/*
 * A lookup dialog that shows a Query's rows in a read-only grid. Open takes SQL with a WORDSEARCH
 * parameter, binds a bare wildcard, runs the dialog modally and, on accept, returns one column and
 * copies the current row into Linha. Localizar rebinds WORDSEARCH from the search box and the
 * chosen radio button, then reopens. Clicking a column title swaps the ASC/DESC markers in the SQL
 * text and reopens the query. The Query is created on the first Open and reused afterwards.
 */
#include "forms/TF_PesquisaGlobal.h"

#include "module/BancoModulo.h"

#include "forms/BarraFerramentas.h"
#include "forms/CursorOcupado.h"
#include "forms/Marcadores.h"
#include "forms/TDBGrid.h"
#include "module/Excecoes.h"
#include "forms/Janelas.h"
#include "module/Mensagens.h"
#include "module/db/Query.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace entrada {

namespace {
// The markers include SQL comments, so only lines containing these exact texts are swapped by
// alternarOrdem.
const QString Asc = QStringLiteral(" ASC /* ORDER ASC */");
const QString Desc = QStringLiteral(" DESC /* ORDER DESC */");

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(680, 440);

    B_OK = criarBotaoTexto(this, QStringLiteral("B_OK"));
    B_Cancela = criarBotaoTexto(this, QStringLiteral("B_Cancela"));
    B_Localiza = criarBotaoTexto(this, QStringLiteral("B_Localiza"));
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioConteudo = new QRadioButton(this);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    RadioIniciado = new QRadioButton(this);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioTerminado = new QRadioButton(this);
    RadioTerminado->setObjectName(QStringLiteral("RadioTerminado"));
    RadioConteudo->setChecked(true);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);

    auto *barra = new QHBoxLayout;
    for (QToolButton *b : {B_OK, B_Cancela, B_Localiza})
        barra->addWidget(b);
    barra->addStretch();
    auto *busca = new QHBoxLayout;
    busca->addWidget(Word_Search, 1);
    busca->addWidget(RadioConteudo);
    busca->addWidget(RadioIniciado);
    busca->addWidget(RadioTerminado);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addLayout(busca);
    layout->addWidget(DBGrid1, 1);

    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    // The search runs both from the button and from Enter in the search box.
    const auto localizar = [this] { executarProtegido([this] { B_LocalizaClick(); }); };
    connect(B_Localiza, &QToolButton::clicked, this, localizar);
    connect(Word_Search, &QLineEdit::returnPressed, this, localizar);
    connect(DBGrid1, &TDBGrid::tituloClicado, this,
            [this](int c) { executarProtegido([this, c] { DBGrid1TitleClick(c); }); });
    // Captions are set here once and set again on every LanguageChange.
    legendar();
}

void TF_PesquisaGlobal::legendar()
{
    setWindowTitle(tr("Pesquisa"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    RadioConteudo->setText(tr("Conteúdo"));
    RadioIniciado->setText(tr("Iniciado por"));
    RadioTerminado->setText(tr("Terminado por"));
}

void TF_PesquisaGlobal::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        legendar();
    QDialog::changeEvent(evento);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    // m_query is destroyed after this body and the grid later, with the dialog's children.
    // Detaching first keeps the grid from holding a deleted query.
    DBGrid1->setQuery(nullptr);
}

QVariant TF_PesquisaGlobal::Open(const QString &SQL, int ResultField)
{
    if (!m_query)
        m_query = std::make_unique<Query>(bancoModulo());
    Query &q = *m_query;
    q.setSql(SQL);
    q.clearBindings();
    // A bare "%" wildcard, so the list opens unfiltered.
    q.bind(QStringLiteral("WORDSEARCH"), QStringLiteral("%"));
    // Cleared first, so a cancelled lookup leaves Linha empty.
    Linha.clear();
    Word_Search->clear();
    DBGrid1->setQuery(&q);
    q.open();
    QVariant resultado;
    // Resets any earlier Accepted before the dialog runs again.
    setResult(QDialog::Rejected);
    // A value is taken only after acceptance, with the query open and on a record. ResultField is
    // 1-based, so ResultField 1 reads value(0).
    if (executarModal(*this) == QDialog::Accepted && q.isOpen() && q.recNo() >= 0) {
        resultado = q.value(ResultField - 1);
        for (int j = 0; j < q.fieldCount(); ++j)
            Linha.append(q.value(j));
    }
    // The query is closed on every exit, while it stays attached to the grid for the next Open.
    q.close();
    return resultado;
}

void TF_PesquisaGlobal::B_LocalizaClick()
{
    if (!m_query)
        return;
    CursorOcupado cursor;
    // The text is upper-cased, trimmed and escaped before the wildcards are added. For example,
    // "abc" with "Iniciado por" becomes "ABC%".
    const QString texto = escaparLike(Word_Search->text().toUpper().trimmed());
    QString padrao;
    if (RadioConteudo->isChecked())
        padrao = u'%' + texto + u'%';
    else if (RadioIniciado->isChecked())
        padrao = texto + u'%';
    else
        padrao = u'%' + texto;
    m_query->bind(QStringLiteral("WORDSEARCH"), padrao);
    m_query->reopen();
}

bool TF_PesquisaGlobal::alternarOrdem(QStringList &sql)
{
    bool trocou = false;
    for (QString &linha : sql) {
        // Asc is checked first, so a line holding both markers has every Asc replaced with Desc,
        // and its Desc is left alone.
        if (linha.contains(Asc)) {
            linha.replace(Asc, Desc);
            trocou = true;
        } else if (linha.contains(Desc)) {
            linha.replace(Desc, Asc);
            trocou = true;
        }
    }
    return trocou;
}

// The clicked column index is ignored; any title swaps every marker in the SQL.
void TF_PesquisaGlobal::DBGrid1TitleClick(int)
{
    if (!m_query)
        return;
    CursorOcupado cursor;
    m_query->close();
    // The SQL lines are edited in place while the query is closed. When no marker is found, the
    // query reopens unchanged and a warning is shown.
    if (!alternarOrdem(m_query->sql())) {
        m_query->open();
        avisar(QStringLiteral("Erro no filtro!"));
        return;
    }
    m_query->open();
}

} // namespace entrada
