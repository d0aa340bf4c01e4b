#include "forms/CaixaTexto.h"

#include <QLineEdit>

namespace entrada {

void converterCaixa(QLineEdit *edit, CaixaTexto caixa)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, caixa](const QString &texto) {
        const QString convertido = caixa == CaixaTexto::Minusculas ? texto.toLower() : texto.toUpper();
        if (convertido == texto)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(convertido);
        edit->setCursorPosition(cursor);
    });
}

} // namespace entrada
