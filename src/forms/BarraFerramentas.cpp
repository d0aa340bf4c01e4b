/*
 * Builds the forms' tool bar buttons and popup menu items. Buttons show only their text and never
 * take the focus.
 */
#include "forms/BarraFerramentas.h"

#include <QAction>
#include <QMenu>
#include <QLayout>
#include <QToolButton>

namespace entrada {

QToolButton *criarBotaoTexto(QWidget *pai, const QString &nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton *criarBotaoFerramenta(QWidget *barra, const QString &nome)
{
    QToolButton *b = criarBotaoTexto(barra, nome);
    b->setAutoRaise(true);
    // The bar must already have a layout; the button goes at its end.
    barra->layout()->addWidget(b);
    return b;
}

void legendarBotao(QToolButton *botao, const QString &caption, const QString &hint)
{
    botao->setText(caption);
    botao->setToolTip(hint);
}

QAction *criarItemMenu(QWidget *janela, QMenu *menu, const QString &nome, const QKeySequence &atalho)
{
    auto *a = new QAction(janela);
    a->setObjectName(nome);
    // An empty sequence leaves the action without a shortcut.
    if (!atalho.isEmpty()) {
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(a);
    // The action is added to the window too, so its shortcut fires while the popup is closed.
    janela->addAction(a);
    return a;
}

} // namespace entrada
