#include "forms/BarraFerramentas.h"

#include <QAction>
#include <QMenu>
#include <QLayout>
#include <QToolButton>

namespace entrada {

QToolButton *criarBotaoFerramenta(QWidget *barra, const QString &nome)
{
    auto *b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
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
    if (!atalho.isEmpty()) {
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(a);
    janela->addAction(a);
    return a;
}

} // namespace entrada
