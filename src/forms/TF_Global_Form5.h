#pragma once

#include <QDialog>

class QFrame;
class QKeyEvent;
class QMenu;
class QVBoxLayout;

namespace entrada {

class PreVisualizacaoTeclas;

// The root of the module's windows: a tool bar strip on top (Panel_ToolBar
// holding Panel_TopToolBar, which holds the tool bar ToolBar1), the window's
// own controls below it in Panel_Client, and the keyboard conventions: the
// window sees the keys first and Enter moves to the next control.
// Captions and hints follow the active language: each class sets its own in
// retraduzir(), which runs at creation and whenever the language changes.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QWidget *ToolBar1 = nullptr;
    QWidget *Panel_Client = nullptr;
    QMenu *PopupMenu1 = nullptr;

protected:
    virtual void retraduzir() {}
    // Key preview: return true to swallow the key.
    virtual bool teclaPressionada(QKeyEvent *evento);
    void changeEvent(QEvent *evento) override;

private:
    PreVisualizacaoTeclas *m_teclas = nullptr;
};

} // namespace entrada
