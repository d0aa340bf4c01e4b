/*
 * Shows a refusal message on top of the station with a single Cancelar button, and reports whether
 * that button answered it. definirMensagem sets the text and font size before Executar, which
 * hands the message to a presenter. When the presenter answers in the form's place, a result of 0
 * counts as the button. B_CancelarClick sets Cancelou and the by-button flag, closes the window
 * and runs aoCancelar; closing the window any other way sets only Cancelou.
 */
#include "production/estacao/TF_MensagensPesagemDesossa.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/Sons.h"
#include "forms/TextoMensagem.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace entrada {

TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_MensagensPesagemDesossa"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Panel_ToolBar->hide();
    // Esc must not close a refusal: the shortcut of the base form goes.
    Sair1->setShortcut(QKeySequence());
    resize(720, 300);

    Label1 = new TextoMensagem(Panel_Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont fonte = Label1->font();
    fonte.setBold(true);
    fonte.setPointSize(16);
    Label1->setFont(fonte);

    B_Cancelar = new QPushButton(Panel_Client);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Cancelar->setAutoDefault(false);
    B_Cancelar->setMinimumSize(160, 48);
    QFont fonteBotao = B_Cancelar->font();
    fonteBotao.setPointSize(14);
    fonteBotao.setBold(true);
    B_Cancelar->setFont(fonteBotao);
    connect(B_Cancelar, &QPushButton::clicked, this, &TF_MensagensPesagemDesossa::B_CancelarClick);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_Cancelar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(Label1, 1);
    layout->addLayout(botoes);
    retraduzir();
}

void TF_MensagensPesagemDesossa::retraduzir()
{
    TF_Single_Form5::retraduzir();
    setWindowTitle(tr("Mensagem"));
    B_Cancelar->setText(tr("Cancela&r"));
    B_Cancelar->setToolTip(tr("Fecha a Janela"));
}

void TF_MensagensPesagemDesossa::definirMensagem(const QString &texto, int tamanhoFonte)
{
    QFont fonte = Label1->font();
    fonte.setPointSize(tamanhoFonte);
    Label1->setFont(fonte);
    Label1->definirTexto(quebrasDeLinha(texto));
}

bool TF_MensagensPesagemDesossa::Executar()
{
    PedidoMensagem p;
    p.dialogo = QStringLiteral("TF_MensagensPesagemDesossa");
    p.titulo = windowTitle();
    p.texto = Label1->texto();
    p.tamanhoFonte = Label1->font().pointSize();
    p.botoes = {B_Cancelar->text()};
    p.icone = IconeMensagem::Erro;
    p.som = SomMensagem::Erro;
    // Both flags are reset on each call, so the answer reflects only this showing; m_peloBotao
    // turns true only through B_CancelarClick.
    m_peloBotao = false;
    Cancelou = false;
    bool exibido = false;
    const int r = exibirPeloApresentador(*this, p, exibido);
    if (!exibido) {
        // Answered in the dialog's place: button 0 is "Cancela&r", anything
        // else closed the frame.
        if (r == 0)
            B_CancelarClick();
        Cancelou = true;
    }
    // True only when Cancelar answered: Esc is swallowed, and closing the frame leaves this false.
    return m_peloBotao;
}

void TF_MensagensPesagemDesossa::B_CancelarClick()
{
    Cancelou = true;
    m_peloBotao = true;
    // Closed only when shown, because the presenter branch of Executar calls this with the form
    // possibly hidden; closeEvent then sets Cancelou again.
    if (isVisible())
        close();
    if (aoCancelar)
        aoCancelar();
}

void TF_MensagensPesagemDesossa::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    // Cleared on each show, so a Cancelou left by an earlier close does not count for this one.
    Cancelou = false;
    ajustarJanelaAoTexto(*this);
    trazerAFrente(*this);
    tocarSom(SomMensagem::Erro);
}

void TF_MensagensPesagemDesossa::closeEvent(QCloseEvent *evento)
{
    Cancelou = true;
    TF_Single_Form5::closeEvent(evento);
}

void TF_MensagensPesagemDesossa::keyPressEvent(QKeyEvent *evento)
{
    // Accepted and dropped here, so Esc neither closes the form nor reaches the base form's
    // handler.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    // Its one button is its answer: Enter gives it too.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        B_Cancelar->click();
        return;
    }
    TF_Single_Form5::keyPressEvent(evento);
}

} // namespace entrada
