/*
 * A large frameless, stay-on-top message with two areas stacked in one grid cell. Panel1 holds the
 * caption text, Label1, five label/value rows and Sim/Ok/Não. pnlMsgLinhas holds a multi-line text
 * with its own Ok. prepararModo switches to caption-only mode whenever Panel1's caption is not
 * blank. Executar then gathers what textoExibido, tamanhoFonteExibida and botoesVisiveis report
 * and passes it to exibirPeloApresentador. Sim, Ok and btnOkMsg close with mrOk; Não closes with
 * mrCancel.
 */
#include "forms/TF_Mensagem.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/Sons.h"
#include "forms/TPanel.h"
#include "forms/TextoMensagem.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace entrada {

QPointer<TF_Mensagem> &F_Mensagem()
{
    // The QPointer becomes null when the dialog is destroyed.
    static QPointer<TF_Mensagem> f;
    return f;
}

namespace {

// Each label starts hidden, so callers must show the labels they fill. Size and weight are applied
// to a copy of the label's own font.
QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto, int pontos, bool negrito)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    l->setFont(f);
    l->setVisible(false);
    return l;
}

QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // With autoDefault off, no focused button takes Enter, and keyPressEvent handles it.
    b->setAutoDefault(false);
    b->setMinimumSize(150, 48);
    QFont f = b->font();
    f.setPointSize(16);
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

TF_Mensagem::TF_Mensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    setMinimumSize(760, 222);
    resize(760, 222);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont grande = Panel1->font();
    grande.setPointSize(22);
    grande.setBold(true);
    Panel1->setFont(grande);

    // Its caption is shown by a text of its own, which sizes the box.
    Panel1->setLegendaDesenhada(false);
    txtLegenda = new TextoMensagem(Panel1);
    txtLegenda->setObjectName(QStringLiteral("txtLegenda"));
    // Stays hidden until prepararModo finds a non-blank caption.
    txtLegenda->setVisible(false);

    Label1 = rotulo(Panel1, QStringLiteral("Label1"), {}, 20, true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label2 = rotulo(Panel1, QStringLiteral("Label2"), QStringLiteral("Produto:"), 16, true);
    Label5 = rotulo(Panel1, QStringLiteral("Label5"), {}, 16, false);
    Label3 = rotulo(Panel1, QStringLiteral("Label3"), QStringLiteral("Número Caixa:"), 16, true);
    Label6 = rotulo(Panel1, QStringLiteral("Label6"), {}, 16, false);
    Label4 = rotulo(Panel1, QStringLiteral("Label4"), QStringLiteral("Peso Bruto:"), 16, true);
    Label7 = rotulo(Panel1, QStringLiteral("Label7"), {}, 16, false);
    Label8 = rotulo(Panel1, QStringLiteral("Label8"), QStringLiteral("Tara:"), 16, true);
    Label9 = rotulo(Panel1, QStringLiteral("Label9"), {}, 16, false);
    Label10 = rotulo(Panel1, QStringLiteral("Label10"), QStringLiteral("Peso Líquido:"), 16, true);
    Label11 = rotulo(Panel1, QStringLiteral("Label11"), {}, 16, false);
    SpeedButton2 = botao(Panel1, QStringLiteral("SpeedButton2"), QStringLiteral("&Sim"));
    SpeedButton1 = botao(Panel1, QStringLiteral("SpeedButton1"), QStringLiteral("&Ok <F5>"));
    SpeedButton3 = botao(Panel1, QStringLiteral("SpeedButton3"), QStringLiteral("&Não"));

    auto *resumo = new QGridLayout;
    // Each pair is a caption label and its value label, placed in grid row i. For example, row 2
    // is "Peso Bruto:" with Label7.
    const QList<QPair<QLabel *, QLabel *>> pares{
        {Label2, Label5}, {Label3, Label6}, {Label4, Label7}, {Label8, Label9}, {Label10, Label11}};
    for (int i = 0; i < pares.size(); ++i) {
        pares[i].first->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        resumo->addWidget(pares[i].first, i, 0);
        resumo->addWidget(pares[i].second, i, 1);
    }
    // Column 1 takes the extra width, and the right-aligned captions sit against their values.
    resumo->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton3);
    botoes->addStretch();
    auto *detalhe = new QVBoxLayout(Panel1);
    detalhe->addWidget(txtLegenda, 1);
    detalhe->addWidget(Label1);
    detalhe->addLayout(resumo);
    detalhe->addStretch();
    detalhe->addLayout(botoes);

    pnlMsgLinhas = new QFrame(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    pnlMsgLinhas->setFrameShape(QFrame::Panel);
    pnlMsgLinhas->setFrameShadow(QFrame::Raised);
    lblPnlMsg = new TextoMensagem(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    btnOkMsg = botao(pnlMsgLinhas, QStringLiteral("btnOkMsg"), QStringLiteral("&Ok <F5>"));
    auto *linhas = new QVBoxLayout(pnlMsgLinhas);
    linhas->addWidget(lblPnlMsg, 1);
    linhas->addWidget(btnOkMsg, 0, Qt::AlignHCenter);
    pnlMsgLinhas->setVisible(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1, 0, 0);
    // Both areas occupy cell 0,0 and overlap. pnlMsgLinhas is created after Panel1, so it lies
    // above Panel1 when both are visible.
    layout->addWidget(pnlMsgLinhas, 0, 0);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    PopupMenu1 = new QMenu(this);
    No2 = new QAction(QStringLiteral("&Não"), this);
    No2->setObjectName(QStringLiteral("No2"));
    No2->setShortcut(QKeySequence(Qt::Key_Escape));
    No2->setVisible(false);
    PopupMenu1->addAction(No2);

    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        // Sim and Não clear the focus before closing; Ok and btnOkMsg close directly.
        if (QWidget *w = focusWidget())
            w->clearFocus();
        // Sim closes with mrOk just as Ok does, so the modal result alone does not tell them
        // apart.
        done(mrOk);
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        if (QWidget *w = focusWidget())
            w->clearFocus();
        done(mrCancel);
    });
    connect(btnOkMsg, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TF_Mensagem::prepararModo()
{
    // A whitespace-only caption counts as empty. In that case the other areas stay as the caller
    // set them, and only txtLegenda is hidden.
    if (Panel1->Caption().trimmed().isEmpty()) {
        txtLegenda->setVisible(false);
        return;
    }
    // Caption mode hides pnlMsgLinhas and every label, including the summary, so only the caption
    // and the buttons remain.
    pnlMsgLinhas->setVisible(false);
    Panel1->setVisible(true);
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11})
        l->setVisible(false);
    txtLegenda->setFont(Panel1->font());
    txtLegenda->definirTexto(Panel1->Caption());
    txtLegenda->setVisible(true);
}

void TF_Mensagem::definirTextoLinhas(const QString &texto)
{
    m_textoLinhas = texto;
    // The original text is kept so textoExibido can report it with its "\r" breaks intact.
    lblPnlMsg->definirTexto(quebrasDeLinha(texto));
}

QString TF_Mensagem::textoExibido() const
{
    // The priority is a visible, non-blank caption, then the multi-line panel, then the labels.
    // isHidden looks at explicit hiding, so this works before the dialog is shown.
    if (!Panel1->isHidden() && !Panel1->Caption().trimmed().isEmpty())
        return Panel1->Caption();
    if (!pnlMsgLinhas->isHidden())
        return lblPnlMsg->texto() == quebrasDeLinha(m_textoLinhas) ? m_textoLinhas : lblPnlMsg->texto();
    QStringList linhas;
    if (!Label1->isHidden())
        linhas.append(Label1->text());
    const QList<QPair<QLabel *, QLabel *>> pares{
        {Label2, Label5}, {Label3, Label6}, {Label4, Label7}, {Label8, Label9}, {Label10, Label11}};
    // Each pair with a visible part becomes one line, joined by a space, such as "Produto: X".
    // Pairs with both labels hidden are skipped.
    for (const auto &par : pares) {
        QStringList partes;
        if (!par.first->isHidden())
            partes.append(par.first->text());
        if (!par.second->isHidden())
            partes.append(par.second->text());
        if (!partes.isEmpty())
            linhas.append(partes.join(u' '));
    }
    // The lines are joined with "\n"; the result is empty when no label is visible.
    return linhas.join(u'\n');
}

int TF_Mensagem::tamanhoFonteExibida() const
{
    // Uses the same priority as textoExibido, so the font size matches the reported text.
    if (!Panel1->isHidden() && !Panel1->Caption().trimmed().isEmpty())
        return Panel1->font().pointSize();
    if (!pnlMsgLinhas->isHidden())
        return lblPnlMsg->font().pointSize();
    return Label1->font().pointSize();
}

QList<QPushButton *> TF_Mensagem::botoesVisiveis() const
{
    QList<QPushButton *> r;
    // The order Sim, Ok, Não, btnOkMsg defines the indices that Executar maps back.
    for (QPushButton *b : {SpeedButton2, SpeedButton1, SpeedButton3, btnOkMsg})
        if (b->isVisibleTo(this))
            r.append(b);
    return r;
}

int TF_Mensagem::Executar()
{
    // prepararModo runs first, so the reported text and buttons match the mode the dialog will
    // show.
    prepararModo();
    const QList<QPushButton *> botoes = botoesVisiveis();
    PedidoMensagem p;
    p.dialogo = origem;
    p.texto = textoExibido();
    p.tamanhoFonte = tamanhoFonteExibida();
    for (QPushButton *b : botoes)
        p.botoes.append(b->text());
    // The default is Ok if visible, else btnOkMsg. When neither is visible, indexOf gives -1 and
    // max makes it 0, the first listed button.
    int padrao = int(botoes.indexOf(SpeedButton1));
    if (padrao < 0)
        padrao = int(botoes.indexOf(btnOkMsg));
    p.botaoPadrao = std::max(0, padrao);
    p.som = SomMensagem::Erro;
    bool exibido = false;
    const int r = exibirPeloApresentador(*this, p, exibido);
    if (exibido)
        return result() == mrOk ? mrOk : mrCancel;
    if (r < 0 || r >= botoes.size())
        return mrCancel;
    // Only Não maps to mrCancel; btnOkMsg and Sim give mrOk.
    return botoes[r] == SpeedButton3 ? mrCancel : mrOk;
}

void TF_Mensagem::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F5) {
        SpeedButton1->click();
        return;
    }
    // A message (its "Ok" shown) closes with Enter as well; a question
    // waits for its answer.
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && (SpeedButton1->isVisibleTo(this) || btnOkMsg->isVisibleTo(this))) {
        // With only btnOkMsg visible, Enter still clicks SpeedButton1. Both buttons close with
        // mrOk, so the result is the same.
        SpeedButton1->click();
        return;
    }
    // Esc and, in a question, Enter are consumed, so QDialog's default handling cannot close the
    // box.
    if (evento->key() == Qt::Key_Escape || enter) {
        evento->accept(); // Esc answers nothing here
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TF_Mensagem::showEvent(QShowEvent *evento)
{
    // Runs again here for dialogs shown without Executar, so the mode is set before the first
    // paint.
    prepararModo();
    QDialog::showEvent(evento);
    ajustarJanelaAoTexto(*this);
    trazerAFrente(*this);
    tocarSom(SomMensagem::Erro);
}

} // namespace entrada
