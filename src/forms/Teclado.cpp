/*
 * An application-wide key filter that hands each key press meant for one window to a handler, plus
 * the Enter-as-Tab handler used with it. PreVisualizacaoTeclas sees the press before the target
 * widget does. navegarComEnter then decides: a grid advances a column, multi-line editors and item
 * views keep Enter, and other controls pass the focus on through focarProximoControle.
 */
#include "forms/Teclado.h"

#include "forms/TDBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace entrada {

PreVisualizacaoTeclas::PreVisualizacaoTeclas(QWidget *janela, Tratador tratador)
    : QObject(janela)
    , m_janela(janela)
    , m_tratador(std::move(tratador))
{
    // Installed on the application rather than the window, so it sees the press before the focused
    // child; the QObject parent ties its life to the window.
    qApp->installEventFilter(this);
}

PreVisualizacaoTeclas::~PreVisualizacaoTeclas()
{
    // At shutdown the application object may already be gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool PreVisualizacaoTeclas::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !m_janela)
        return false;
    auto *w = qobject_cast<QWidget *>(alvo);
    // A key the control does not take travels on to its parents; the window
    // looks at it once, on its way to the control that has the focus.
    if (!w || w->window() != m_janela)
        return false;
    QWidget *foco = m_janela->focusWidget();
    // With no focus widget in the window, only a press aimed at the window itself is handled.
    if (foco ? w != foco : w != m_janela.data())
        return false;
    // A true from the handler swallows the key before the control sees it.
    return m_tratador(static_cast<QKeyEvent *>(evento));
}

void focarProximoControle(QWidget *janela, QWidget *atual)
{
    QWidget *w = atual ? atual : janela;
    // Walks the focus chain once around from the current widget and stops back at it; if nothing
    // qualifies, the focus stays where it is.
    for (QWidget *n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
        // Skips widgets of other windows, the window itself, and widgets that take no Tab focus,
        // are disabled, are hidden or hand the focus to a proxy.
        if (n->window() == janela && n != janela && (n->focusPolicy() & Qt::TabFocus) && n->isEnabled()
            && n->isVisibleTo(janela) && !n->focusProxy()) {
            n->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool navegarComEnter(QWidget *janela, QKeyEvent *evento)
{
    if (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter)
        return false;
    // Any modifier other than the keypad one, such as Shift+Enter, leaves Enter to the control.
    if (evento->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget *ativo = janela->focusWidget();
    if (!ativo)
        return false;
    if (auto *grade = qobject_cast<TDBGrid *>(ativo)) {
        grade->avancarColuna();
        return true;
    }
    if (qobject_cast<QPlainTextEdit *>(ativo) || qobject_cast<QTextEdit *>(ativo)
        || qobject_cast<QAbstractItemView *>(ativo))
        return false;
    for (QWidget *p = ativo->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p))
            return false; // an editor inside a grid
    focarProximoControle(janela, ativo);
    // The key is consumed even when no next control took the focus.
    return true;
}

} // namespace entrada
