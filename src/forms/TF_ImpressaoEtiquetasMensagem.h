#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QPushButton;

namespace entrada {

class TPanel;
class TextoMensagem;

// The label-printing question: borderless, centred, on top; the message in
// Panel1's caption, "&Sim", "&Não" and "&OK" as the caller chooses. Esc
// answers "&Não", Enter "&OK" when it is shown. The box grows to show the
// whole message, up to the screen. `resultado` is 6 for Sim, 7 for Não, 1
// for OK.
class TF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);

    TPanel *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    // Panel1's caption, shown whole.
    TextoMensagem *txtLegenda = nullptr;
    QPushButton *SpeedButton2 = nullptr; // &Sim
    QPushButton *SpeedButton3 = nullptr; // &Não
    QPushButton *SpeedButton1 = nullptr; // &OK
    QAction *No2 = nullptr;
    bool montagem_pallet = false;
    int resultado = 0;

    // Shows it modally through the module's message seam; mrOk after Sim or
    // OK, mrCancel after Não. `resultado` tells which.
    int Executar();

    // With montagem_pallet set, each answer first runs this (the pallet
    // assembly window clears its reader port here); failures are ignored.
    static void definirLimpezaLeitorPallet(std::function<void()> limpeza);

    QList<QPushButton *> botoesVisiveis() const;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void responder(int valor);
};

QPointer<TF_ImpressaoEtiquetasMensagem> &F_ImpressaoEtiquetasMensagem();

} // namespace entrada
