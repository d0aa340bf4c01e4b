#pragma once

#include "forms/TF_Single_Form5.h"

class QLabel;
class QPushButton;

namespace entrada {

class TextoMensagem;

// The refusal dialog of the weighing station ("Mensagem"): the reason a
// weight was refused, in large bold type, and a single "Cancela&r". The
// operator acknowledges the refusal with it, and only then is the refusal
// written to the weighing log (`aoCancelar`); closing the window frame
// leaves no log row. Esc does nothing, so a glove on the keyboard cannot
// dismiss it by accident. `Cancelou` ends true however the dialog closes.
class TF_MensagensPesagemDesossa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagensPesagemDesossa(QWidget *parent = nullptr);

    TextoMensagem *Label1 = nullptr;
    QPushButton *B_Cancelar = nullptr;
    bool Cancelou = false;

    // The message at the given size (12 or 16 points; the callers also use 14 and 20).
    void definirMensagem(const QString &texto, int tamanhoFonte);
    // Runs when "Cancela&r" closes the dialog (the log is written there).
    std::function<void()> aoCancelar;

    // Shows it modally through the module's message seam, with the error
    // sound; true when the operator left it with "Cancela&r".
    bool Executar();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void retraduzir() override;

private:
    void B_CancelarClick();
    bool m_peloBotao = false;
};

} // namespace entrada
