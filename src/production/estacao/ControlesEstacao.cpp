/*
 * Qt widgets and helpers shared by the station's windows. A radio group tells operator clicks
 * apart from code changes. A combo box stays in step with a database query through the query's
 * observer callbacks. A number formatter covers the station's masks, and a grid delegate applies
 * it per column. The rest are thin wrappers over messages, number parsing and palette colours.
 * Combo and query update each other, so a guard flag stops each move from echoing back.
 */
#include "production/estacao/ControlesEstacao.h"

#include "devices/RotinaBalanca.h"
#include "forms/RotinasMensagem.h"
#include "module/Mensagens.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "module/db/Valores.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <memory>

namespace entrada {

TRadioGroup::TRadioGroup(const QString &titulo, const QStringList &itens, int colunas, QWidget *parent)
    : QGroupBox(titulo, parent)
    , m_grupo(new QButtonGroup(this))
{
    // HabilitaControles enables and disables it as one control.
    setProperty("grupoOpcoes", true);
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(4, 2, 4, 2);
    for (int i = 0; i < itens.size(); ++i) {
        auto *botao = new QRadioButton(itens[i], this);
        m_grupo->addButton(botao, i);
        m_botoes.append(botao);
        // Items fill rows left to right: 5 items in 2 columns put item 4 at row 2, column 0. qMax
        // keeps a zero or negative column count from dividing by zero.
        grade->addWidget(botao, i / qMax(colunas, 1), i % qMax(colunas, 1));
        // Only clicked is connected, not toggled, so setChecked from setItemIndex never reaches
        // escolhido.
        connect(botao, &QRadioButton::clicked, this, [this, i] { escolhido(i); });
    }
}

QRadioButton *TRadioGroup::item(int indice) const
{
    return indice >= 0 && indice < m_botoes.size() ? m_botoes[indice] : nullptr;
}

void TRadioGroup::setItemIndex(int indice)
{
    // An out-of-range index such as -1 leaves no item chosen.
    m_indice = (indice >= 0 && indice < m_botoes.size()) ? indice : -1;
    if (m_indice >= 0) {
        m_botoes[m_indice]->setChecked(true);
    } else if (QAbstractButton *marcado = m_grupo->checkedButton()) {
        // An exclusive QButtonGroup will not uncheck its checked button, so exclusivity is lifted
        // just for the uncheck.
        m_grupo->setExclusive(false);
        marcado->setChecked(false);
        m_grupo->setExclusive(true);
    }
}

void TRadioGroup::escolhido(int indice)
{
    // Clicking the item already chosen emits nothing.
    if (indice == m_indice)
        return;
    // Emitted before m_indice changes, so handlers still read the old index through ItemIndex.
    Q_EMIT antesDeMudar(m_indice);
    m_indice = indice;
    Q_EMIT clicado();
}

ComboConsulta::ComboConsulta(QComboBox *combo, Query &query, const QString &campoTexto, const QString &campoChave,
                             bool segueConsulta)
    : QObject(combo)
    , m_combo(combo)
    , m_query(&query)
    , m_campoTexto(campoTexto)
    , m_campoChave(campoChave)
    , m_segue(segueConsulta)
{
    // The observer id is kept so the destructor can detach it.
    m_observador = query.addObserver([this](Query::Change c) {
        if (c == Query::Change::Destroyed) {
            // The query is gone, and clearing the pointer and id keeps the destructor from
            // touching it.
            m_query = nullptr;
            m_observador = 0;
            if (m_combo)
                m_combo->clear();
        } else if (c == Query::Change::Reset) {
            recarregar();
        } else if (c == Query::Change::Row && m_segue && !m_movendo) {
            irParaLinhaAtual();
        }
    });
    // activated fires only on an operator choice, not on setCurrentIndex, so code-driven selection
    // never emits escolhido.
    connect(combo, &QComboBox::activated, this, [this](int indice) {
        if (m_segue && m_query && m_query->isOpen()) {
            m_movendo = true;
            m_query->moveTo(indice);
            m_movendo = false;
        }
        Q_EMIT escolhido();
    });
    recarregar();
}

ComboConsulta::~ComboConsulta()
{
    if (m_query && m_observador)
        m_query->removeObserver(m_observador);
}

void ComboConsulta::recarregar()
{
    if (!m_combo)
        return;
    // Blocked so clearing and refilling emit no index-change signals.
    const QSignalBlocker bloqueio(m_combo);
    m_combo->clear();
    if (!m_query || !m_query->isOpen())
        return;
    for (int i = 0; i < m_query->rowCount(); ++i)
        m_combo->addItem(textoDoValor(m_query->valueAt(i, m_campoTexto)), m_query->valueAt(i, m_campoChave));
    // Combo item i is query row i, which the moveTo calls rely on. The query's current record
    // becomes the initial choice.
    m_combo->setCurrentIndex(m_query->recNo());
}

QVariant ComboConsulta::chave() const
{
    if (!m_combo || m_combo->currentIndex() < 0)
        return {};
    return m_combo->currentData();
}

bool ComboConsulta::selecionarChave(const QVariant &chave)
{
    if (!m_combo)
        return false;
    const QSignalBlocker bloqueio(m_combo);
    int achado = -1;
    // A null key, or one not found, leaves achado at -1 and clears the choice.
    if (!chave.isNull()) {
        // Keys are compared by their textoDoValor text, not by QVariant equality.
        const QString procurado = textoDoValor(chave);
        for (int i = 0; i < m_combo->count() && achado < 0; ++i)
            if (textoDoValor(m_combo->itemData(i)) == procurado)
                achado = i;
    }
    m_combo->setCurrentIndex(achado);
    if (achado >= 0 && m_segue && m_query && m_query->isOpen()) {
        m_movendo = true;
        m_query->moveTo(achado);
        m_movendo = false;
    }
    return achado >= 0;
}

void ComboConsulta::irParaLinhaAtual()
{
    if (!m_combo)
        return;
    const QSignalBlocker bloqueio(m_combo);
    m_combo->setCurrentIndex(m_query && m_query->isOpen() ? m_query->recNo() : -1);
}

QString formataMascara(double valor, int casas, bool milhar, int digitosMinimos)
{
    const double arredondado = std::round(std::fabs(valor) * std::pow(10.0, casas));
    // The sign comes from the rounded magnitude, so -0.004 at two places prints "0.00" with no
    // minus.
    const bool negativo = valor < 0 && arredondado != 0;
    QString texto = QString::number(std::fabs(valor), 'f', casas);
    const qsizetype ponto = texto.indexOf(u'.');
    QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    const QString fracao = ponto < 0 ? QString() : texto.mid(ponto);
    // Padding comes before grouping: 7 with digitosMinimos 4 gives "0007".
    inteiro = inteiro.rightJustified(digitosMinimos, u'0');
    // Commas go in from the right, so earlier positions stay valid: "1234567" takes one at 4, then
    // at 1, giving "1,234,567".
    if (milhar)
        for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, u',');
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + fracao;
}

void DelegadoFormato::definir(int coluna, Formato formato)
{
    m_formatos.insert(coluna, std::move(formato));
}

void DelegadoFormato::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const auto it = m_formatos.constFind(indice.column());
    if (it != m_formatos.constEnd()) {
        // The edit role is preferred for the raw value. A null or empty value shows blank.
        const QVariant valor = indice.data(Qt::EditRole).isValid() ? indice.data(Qt::EditRole) : indice.data();
        opcao->text = valor.isNull() || valor.toString().isEmpty() ? QString() : (*it)(valor);
        opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

void informar(const QString &texto)
{
    PedidoMensagem p;
    p.dialogo = QStringLiteral("ShowMessage");
    p.texto = texto;
    p.icone = IconeMensagem::Informacao;
    p.botoes = {QStringLiteral("OK")};
    apresentarMensagem(p);
}

void mostrarErro(const QString &texto)
{
    PedidoMensagem p;
    p.dialogo = QStringLiteral("MessageDlg");
    p.titulo = QStringLiteral("Erro");
    p.texto = texto;
    p.icone = IconeMensagem::Erro;
    p.botoes = {QStringLiteral("OK")};
    apresentarMensagem(p);
}

void mensagemUmaLinha(const QString &texto, int tamanhoFonte)
{
    MensagemUmaLinha(texto, tamanhoFonte);
}

double paraNumero(const QString &texto)
{
    bool ok = false;
    const double v = converteReal(texto, &ok);
    if (!ok)
        throw ErroModulo(QStringLiteral("\"%1\" não é um valor numérico válido").arg(texto));
    return v;
}

bool visivel(const QWidget *controle)
{
    // isHidden reads the widget's own flag; isVisible would be false while any ancestor is hidden.
    return controle && !controle->isHidden();
}

void corDeFundo(QWidget *w, QPalette::ColorRole papel)
{
    QPalette p = w->palette();
    // The role's colour from the application palette always goes into Base, the edit background.
    p.setColor(QPalette::Base, QApplication::palette(w).color(papel));
    w->setPalette(p);
}


} // namespace entrada
