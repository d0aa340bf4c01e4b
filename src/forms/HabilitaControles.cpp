/*
 * Walks a container's widgets recursively and switches each data control. Line edits change their
 * read-only state; buttons, spin boxes, combos, item views, text edits and widgets with a true
 * grupoOpcoes property change their enabled state. A null container does nothing.
 */
#include "forms/HabilitaControles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace entrada {

void HabilitaControles(QWidget *container, bool habilitar)
{
    if (!container)
        return;
    const auto filhos = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *filho : filhos) {
        // Any child that has children is descended into, even one that is also switched below,
        // such as a combo box.
        if (!filho->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(filho, habilitar);
        if (auto *edit = qobject_cast<QLineEdit *>(filho)) {
            // A plain edit stays enabled so its text can still be read and copied.
            if (!qobject_cast<QComboBox *>(filho->parentWidget())
                && !qobject_cast<QAbstractSpinBox *>(filho->parentWidget()))
                edit->setReadOnly(!habilitar);
        } else if (qobject_cast<QAbstractButton *>(filho) || qobject_cast<QAbstractSpinBox *>(filho)
                   || qobject_cast<QComboBox *>(filho) || qobject_cast<QAbstractItemView *>(filho)
                   || qobject_cast<QTextEdit *>(filho) || qobject_cast<QPlainTextEdit *>(filho)
                   || filho->property("grupoOpcoes").toBool()) {
            filho->setEnabled(habilitar);
        }
    }
}

} // namespace entrada
