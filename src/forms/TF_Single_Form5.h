#pragma once

#include "forms/TF_Global_Form5.h"

class QAction;
class QToolButton;

namespace entrada {

// A resizable window with the exit button and Esc to close.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair = nullptr;
    QAction *Sair1 = nullptr;

protected:
    void retraduzir() override;
    void showEvent(QShowEvent *evento) override;

private:
    void legendas();
};

// The name of the single form shown last, and whether one was ever created.
QString nomeUltimoSingleForm();
bool singleFormCriado();

} // namespace entrada
