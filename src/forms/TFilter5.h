#pragma once

#include <QDialog>

class QKeyEvent;
class QPushButton;

namespace entrada {

class PreVisualizacaoTeclas;

// A small filter dialog: "&OK" and "&Cancela"; Enter moves to the next
// control when one has the focus.
class TFilter5 : public QDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);

    QWidget *Panel_Client = nullptr;
    QPushButton *SpeedButton2 = nullptr; // OK
    QPushButton *SpeedButton1 = nullptr; // Cancela

protected:
    virtual void retraduzir();
    void changeEvent(QEvent *evento) override;

private:
    PreVisualizacaoTeclas *m_teclas = nullptr;
};

} // namespace entrada
