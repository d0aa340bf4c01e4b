/*
 * A titled, stay-on-top message box with a text area and Ok, Sim and Não buttons, each closing
 * through done with its own code. Callers set the text with definirTexto and hide the buttons they
 * do not need, then call Executar. Executar passes the title, the text, the font size, the visible
 * buttons, the default index and the sound choice to exibirPeloApresentador. When the dialog was
 * not shown by that call, Executar maps the returned index back to a button.
 */
#include "forms/TF_MensagemPadrao.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/Sons.h"
#include "forms/TextoMensagem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace entrada {

TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setMinimumSize(710, 295);
    resize(710, 295);

    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    lblMsg = new TextoMensagem(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    auto *painel = new QVBoxLayout(pnlMsg);
    painel->addWidget(lblMsg);

    const auto criar = [this](const QString &nome, const QString &texto, int resultado) {
        // The buttons are children of the dialog itself, not of pnlMsg.
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // With autoDefault off, focus does not move the default, so btnOk stays the button that
        // Enter presses.
        b->setAutoDefault(false);
        b->setMinimumSize(140, 44);
        QFont f = b->font();
        f.setPointSize(14);
        f.setBold(true);
        b->setFont(f);
        // resultado is captured by value, so each button closes with its own code.
        connect(b, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
        return b;
    };
    btnOk = criar(QStringLiteral("btnOk"), QStringLiteral("Ok"), mrOk);
    btnSim = criar(QStringLiteral("btnSim"), QStringLiteral("&Sim"), mrYes);
    btnNao = criar(QStringLiteral("btnNao"), QStringLiteral("&Não"), mrNo);
    btnOk->setDefault(true);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnSim);
    botoes->addWidget(btnNao);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlMsg, 1);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

QList<QPushButton *> TF_MensagemPadrao::botoesVisiveis() const
{
    QList<QPushButton *> r;
    for (QPushButton *b : {btnOk, btnSim, btnNao})
        if (b->isVisibleTo(this))
            r.append(b);
    return r;
}

void TF_MensagemPadrao::definirTexto(const QString &texto)
{
    m_texto = texto;
    // The original is kept so Executar can report it with its "\r" breaks intact.
    lblMsg->definirTexto(quebrasDeLinha(texto));
}

int TF_MensagemPadrao::Executar()
{
    const QList<QPushButton *> botoes = botoesVisiveis();
    PedidoMensagem p;
    p.dialogo = origem;
    p.titulo = windowTitle();
    // While lblMsg still shows what definirTexto set, the original text is reported; otherwise
    // lblMsg's current text is.
    p.texto = lblMsg->texto() == quebrasDeLinha(m_texto) ? m_texto : lblMsg->texto();
    p.tamanhoFonte = lblMsg->font().pointSize();
    for (QPushButton *b : botoes)
        p.botoes.append(b->text());
    // The default is btnOk's position; when Ok is hidden, indexOf gives -1 and the default becomes
    // 0. For example, with only Sim and Não visible, Sim is the default.
    p.botaoPadrao = std::max(0, int(botoes.indexOf(btnOk)));
    p.som = DisparaSomErro ? SomMensagem::Erro : SomMensagem::Nenhum;
    bool exibido = false;
    const int r = exibirPeloApresentador(*this, p, exibido);
    // A result still at mrNone, meaning no button answered, is reported as mrCancel.
    if (exibido)
        return result() == mrNone ? mrCancel : result();
    // An out-of-range index, negative included, also yields mrCancel.
    if (r < 0 || r >= botoes.size())
        return mrCancel;
    return botoes[r] == btnSim ? mrYes : botoes[r] == btnNao ? mrNo : mrOk;
}

void TF_MensagemPadrao::keyPressEvent(QKeyEvent *evento)
{
    // No button cancels this box, so Esc leaves it open.
    if (evento->key() == Qt::Key_Escape) {
        // Accepting the event stops QDialog from rejecting the box on Esc.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TF_MensagemPadrao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    ajustarJanelaAoTexto(*this);
    trazerAFrente(*this);
    if (DisparaSomErro) {
        tocarSom(SomMensagem::Erro);
        // Lets queued events be handled before showEvent returns, but only when the sound was
        // played.
        QCoreApplication::processEvents();
    }
}

} // namespace entrada
