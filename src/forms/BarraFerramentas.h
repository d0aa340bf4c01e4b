#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace entrada {

// A named button that shows only its caption and never takes the focus
// away from the field being typed in.
QToolButton *criarBotaoTexto(QWidget *pai, const QString &nome, const QString &texto = {},
                             const QString &dica = {});

// A tool button added to the end of a tool bar (a widget with a box layout),
// named; legendarBotao gives its caption and hint.
QToolButton *criarBotaoFerramenta(QWidget *barra, const QString &nome);
void legendarBotao(QToolButton *botao, const QString &caption, const QString &hint = {});

// An item of a form's popup menu. Its shortcut works anywhere in the window,
// popup open or not, as the forms' popup items always did.
QAction *criarItemMenu(QWidget *janela, QMenu *menu, const QString &nome, const QKeySequence &atalho = {});

} // namespace entrada
