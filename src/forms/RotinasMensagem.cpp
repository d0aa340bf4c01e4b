/*
 * Builds and runs three kinds of message dialog. Two use TF_Mensagem, set up either for multi-line
 * text or for a single line with one button; the third uses TF_MensagemPadrao with only Ok. Each
 * dialog is held by a unique_ptr and destroyed when its function returns, after Executar.
 */
#include "forms/RotinasMensagem.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_MensagemPadrao.h"
#include "forms/TPanel.h"
#include "forms/TextoMensagem.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace entrada {

namespace {
void definirFonte(QWidget *w, int pontos)
{
    // A size of zero or less keeps the widget's own font.
    if (pontos <= 0)
        return;
    QFont f = w->font();
    f.setPointSize(pontos);
    w->setFont(f);
}
} // namespace

void MostrarMensagem(const QString &texto, int tamanhoFonte)
{
    auto dialogo = std::make_unique<TF_Mensagem>();
    F_Mensagem() = dialogo.get();
    dialogo->origem = QStringLiteral("MostrarMensagem");
    // Panel1 is emptied and hidden because the text goes to the multi-line panel instead.
    dialogo->Panel1->setCaption({});
    dialogo->Panel1->setVisible(false);
    dialogo->pnlMsgLinhas->setVisible(true);
    definirFonte(dialogo->lblPnlMsg, tamanhoFonte);
    dialogo->definirTextoLinhas(texto);
    QCoreApplication::processEvents();
    dialogo->Executar();
}

void MensagemUmaLinha(const QString &texto, int tamanhoFonte)
{
    auto dialogo = std::make_unique<TF_Mensagem>();
    F_Mensagem() = dialogo.get();
    dialogo->Panel1->setCaption(texto);
    definirFonte(dialogo->Panel1, tamanhoFonte);
    // Of the three buttons, only SpeedButton1 stays visible.
    dialogo->SpeedButton2->setVisible(false);
    dialogo->SpeedButton3->setVisible(false);
    dialogo->SpeedButton1->setVisible(true);
    dialogo->Executar();
}

void ExibeMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarSomErro)
{
    auto dialogo = std::make_unique<TF_MensagemPadrao>();
    dialogo->origem = QStringLiteral("ExibeMensagemPadrao");
    definirFonte(dialogo->lblMsg, tamanhoFonte);
    dialogo->definirTexto(texto.trimmed());
    dialogo->DisparaSomErro = tocarSomErro;
    // Yes and No are hidden, leaving Ok as the only answer.
    dialogo->btnSim->setVisible(false);
    dialogo->btnNao->setVisible(false);
    dialogo->btnOk->setVisible(true);
    dialogo->Executar();
}

} // namespace entrada
