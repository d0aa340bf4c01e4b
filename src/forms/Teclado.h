#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace entrada {

// Lets a window see the keys of its controls before they do ("key
// preview"): the handler gets each key press aimed at a control of the window
// and returns true to swallow it.
class PreVisualizacaoTeclas : public QObject {
    Q_OBJECT
public:
    using Tratador = std::function<bool(QKeyEvent *)>;
    PreVisualizacaoTeclas(QWidget *janela, Tratador tratador);
    ~PreVisualizacaoTeclas() override;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QPointer<QWidget> m_janela;
    Tratador m_tratador;
};

// The forms' Enter key: in a data grid, the next column (the first after the
// last); in a memo or a control inside a grid, nothing (returns false); in
// any other control, the next control of the tab order. Returns true when
// the key was used.
bool navegarComEnter(QWidget *janela, QKeyEvent *evento);

// Moves the focus to the control after `atual` in the window's tab order.
void focarProximoControle(QWidget *janela, QWidget *atual);

} // namespace entrada
