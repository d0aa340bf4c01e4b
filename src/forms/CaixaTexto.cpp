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

void caixaSenha(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    // The style sheet's property is the one way to pick the character for
    // one box without replacing the application's style.
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace entrada
