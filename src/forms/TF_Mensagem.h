#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace entrada {

class TPanel;
class TextoMensagem;

// The station's large message: borderless, on top of every window, centred.
// Three ways to fill it: a one-line message in Panel1's caption; the
// weighing summary in Label1..Label11; or the multi-line panel pnlMsgLinhas
// (MostrarMensagem). F5 answers OK ("Sim"/"Ok"), and so does Enter when the
// box is a message rather than a question; Esc does nothing. The box grows
// to show its whole text, up to the screen, and scrolls beyond that.
class TF_Mensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget *parent = nullptr);

    TPanel *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    QPushButton *SpeedButton2 = nullptr; // &Sim
    QPushButton *SpeedButton1 = nullptr; // &Ok <F5>
    QPushButton *SpeedButton3 = nullptr; // &Não
    QFrame *pnlMsgLinhas = nullptr;
    TextoMensagem *lblPnlMsg = nullptr;
    // The one-line message (Panel1's caption), shown whole.
    TextoMensagem *txtLegenda = nullptr;
    QPushButton *btnOkMsg = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *No2 = nullptr;
    bool montagem_pallet = false;

    // Shows it modally through the module's message seam; mrOk for "Sim" or
    // "Ok", mrCancel for "Não".
    int Executar();
    // Which routine asks (recorded with the message): "TF_Mensagem" unless told.
    QString origem = QStringLiteral("TF_Mensagem");

    // What the operator reads, and the buttons offered, as shown now.
    QString textoExibido() const;
    // Puts a text in the multi-line panel; "\r" breaks lines, as in the
    // module's message texts (the message is recorded as given).
    void definirTextoLinhas(const QString &texto);
    QList<QPushButton *> botoesVisiveis() const;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void prepararModo();
    int tamanhoFonteExibida() const;
    QString m_textoLinhas;
};

// The module-wide reference to the message dialog being shown.
QPointer<TF_Mensagem> &F_Mensagem();

} // namespace entrada
