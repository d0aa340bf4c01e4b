#pragma once

#include <QDialog>

class QFrame;
class QPushButton;

namespace entrada {

class TextoMensagem;

// The standard message box of the module: a dialog titled "Mensagem", on top
// of every window, centred, with "Ok" (the default, mrOk), "&Sim" (mrYes) and
// "&Não" (mrNo); plays the error sound when DisparaSomErro is set. Enter
// answers "Ok" when it is shown; the box grows to show its whole text, up to
// the screen, and scrolls beyond that.
class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    QFrame *pnlMsg = nullptr;
    TextoMensagem *lblMsg = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnSim = nullptr;
    QPushButton *btnNao = nullptr;
    bool DisparaSomErro = false;

    // Shows it modally through the module's message seam; the modal result
    // (mrOk, mrYes, mrNo; mrCancel when closed otherwise).
    int Executar();
    QString origem = QStringLiteral("TF_MensagemPadrao");

    QList<QPushButton *> botoesVisiveis() const;
    // Puts the message in lblMsg; "\r" breaks lines (recorded as given).
    void definirTexto(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    QString m_texto;
};

} // namespace entrada
