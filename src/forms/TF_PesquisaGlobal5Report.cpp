/*
 * Runs a multi-row pick over any statement. Open copies the parameters, fills in CampoAtivo when
 * needed, reuses one lazily created Query, shows the selection buttons and the active/inactive
 * boxes only when they apply, and filters rows before the modal run. selecionados then reads
 * CampoRetorno from the chosen rows. filtrarAtivos only hides and shows grid rows, so the invert
 * button and selecionados skip hidden rows themselves.
 */
#include "forms/TF_PesquisaGlobal5Report.h"

#include "module/BancoModulo.h"

#include "forms/BarraFerramentas.h"
#include "forms/TDBGrid.h"
#include "forms/Janelas.h"
#include "module/db/Query.h"
#include "module/db/Valores.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace entrada {

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(720, 460);

    B_OK = criarBotaoTexto(this, QStringLiteral("B_OK"));
    B_Cancela = criarBotaoTexto(this, QStringLiteral("B_Cancela"));
    B_SelecionaTodos = criarBotaoTexto(this, QStringLiteral("B_SelecionaTodos"));
    B_Limpa = criarBotaoTexto(this, QStringLiteral("B_Limpa"));
    B_Inverte = criarBotaoTexto(this, QStringLiteral("B_Inverte"));
    chkAtivos = new QCheckBox(this);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(this);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkAtivos->setChecked(true);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto *barra = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{B_OK, B_Cancela, B_SelecionaTodos, B_Limpa, B_Inverte})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(chkAtivos);
    barra->addWidget(chkInativos);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(DBGrid1, 1);

    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(B_SelecionaTodos, &QToolButton::clicked, DBGrid1, &QAbstractItemView::selectAll);
    connect(B_Limpa, &QToolButton::clicked, DBGrid1, &QAbstractItemView::clearSelection);
    // Toggles each visible row's selection and leaves filtered-out rows as they are. With no
    // columns there is no index to select, so nothing happens.
    connect(B_Inverte, &QToolButton::clicked, this, [this] {
        auto *sel = DBGrid1->selectionModel();
        const int colunas = DBGrid1->modelo()->columnCount();
        if (colunas == 0)
            return;
        for (int r = 0; r < DBGrid1->modelo()->rowCount(); ++r)
            if (!DBGrid1->isRowHidden(r))
                sel->select(DBGrid1->modelo()->index(r, 0),
                            QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    });
    connect(chkAtivos, &QCheckBox::toggled, this, &TF_PesquisaGlobal5Report::filtrarAtivos);
    connect(chkInativos, &QCheckBox::toggled, this, &TF_PesquisaGlobal5Report::filtrarAtivos);
    legendar();
}

void TF_PesquisaGlobal5Report::legendar()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_SelecionaTodos->setText(tr("&Todos"));
    B_Limpa->setText(tr("&Limpar"));
    B_Inverte->setText(tr("&Inverter"));
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
}

void TF_PesquisaGlobal5Report::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        legendar();
    QDialog::changeEvent(evento);
}

// Detaches the statement from the grid before m_query, a member, is destroyed after this body.
TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    DBGrid1->setQuery(nullptr);
}

// Shows every row when colunaDoCampo finds no column (negative) or OcultarAtivos is set. Otherwise
// a trimmed, upper-cased "S" or "1" is active: " s " shows while Ativos is checked, "N" only while
// Inativos is, and with both unchecked every row is hidden.
void TF_PesquisaGlobal5Report::filtrarAtivos()
{
    const int coluna = DBGrid1->modelo()->colunaDoCampo(m_parametros.CampoAtivo);
    for (int r = 0; r < DBGrid1->modelo()->rowCount(); ++r) {
        bool mostra = true;
        if (coluna >= 0 && !m_parametros.OcultarAtivos) {
            const QString v = DBGrid1->modelo()->index(r, coluna).data().toString().trimmed().toUpper();
            const bool ativo = v == QLatin1String("S") || v == QLatin1String("1");
            mostra = ativo ? chkAtivos->isChecked() : chkInativos->isChecked();
        }
        DBGrid1->setRowHidden(r, !mostra);
    }
}

QStringList TF_PesquisaGlobal5Report::selecionados() const
{
    QStringList r;
    if (!m_query || !m_query->isOpen())
        return r;
    // The returned column is found by name from CampoRetorno, counted from 1. An out-of-range
    // number gives an empty name and so an empty result.
    const QString campo = m_query->fieldNames().value(m_parametros.CampoRetorno - 1);
    if (campo.isEmpty())
        return r;
    QList<int> linhas;
    // Rows are sorted so the texts follow grid order, not click order. Without multiple selection
    // only the current row counts, and nothing counts when there is no current row.
    if (m_parametros.MultiplaSelecao) {
        for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
            if (!DBGrid1->isRowHidden(i.row()))
                linhas.append(i.row());
        std::sort(linhas.begin(), linhas.end());
    } else if (m_query->recNo() >= 0) {
        linhas.append(m_query->recNo());
    }
    for (int l : linhas)
        r.append(textoDoValor(m_query->valueAt(l, campo)));
    return r;
}

QStringList TF_PesquisaGlobal5Report::Open(const TParametrosPesquisa &parametros)
{
    m_parametros = parametros;
    // The automatic ATIVO match is a case-insensitive substring test on the whole statement text.
    if (m_parametros.CampoAtivo.isEmpty() && m_parametros.SQL.contains(QLatin1String("ATIVO"), Qt::CaseInsensitive))
        m_parametros.CampoAtivo = QStringLiteral("ATIVO");
    if (!m_query)
        m_query = std::make_unique<Query>(bancoModulo());
    m_query->setSql(m_parametros.SQL);
    DBGrid1->setQuery(m_query.get());
    m_query->open();
    DBGrid1->ocultarColunasRowId();
    DBGrid1->setSelectionMode(m_parametros.MultiplaSelecao ? QAbstractItemView::MultiSelection
                                                           : QAbstractItemView::SingleSelection);
    for (QWidget *w : std::initializer_list<QWidget *>{B_SelecionaTodos, B_Limpa, B_Inverte})
        w->setVisible(m_parametros.MultiplaSelecao);
    // The boxes show only when there is an active column and they are not suppressed.
    // filtrarAtivos runs before the modal run, so with Ativos checked from the constructor only
    // active rows show at first.
    const bool comAtivos = !m_parametros.CampoAtivo.isEmpty() && !m_parametros.OcultarAtivos;
    chkAtivos->setVisible(comAtivos);
    chkInativos->setVisible(comAtivos);
    filtrarAtivos();
    QStringList resultado;
    setResult(QDialog::Rejected);
    // Cancelling leaves the list empty. The statement is closed either way, and m_query is kept
    // for the next Open.
    if (executarModal(*this) == QDialog::Accepted)
        resultado = selecionados();
    m_query->close();
    return resultado;
}

} // namespace entrada
