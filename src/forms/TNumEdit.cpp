/*
 * Numeric line edit whose text is its only state. Value parses the text again on every call
 * through lerValor, and formatar rewrites the text from that value on focus in and focus out, with
 * group separators only when unfocused and ShowSeparator is set. keyPressEvent limits typing to
 * digits, a sign toggle and one decimal separator.
 */
#include "forms/TNumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

namespace entrada {

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QChar TNumEdit::separadorDecimal() const
{
    const QString s = locale().decimalPoint();
    // A locale with an empty decimal point falls back to ".".
    return s.isEmpty() ? QChar(u'.') : s.at(0);
}

double TNumEdit::lerValor(const QString &texto, QChar separador)
{
    QString numero;
    bool temSeparador = false;
    for (QChar c : texto) {
        // Only ASCII digits are kept; any other character, including group separators and later
        // decimal separators, is skipped. With "," as separator, "1.234,5,6" reads 1234.56.
        if (c.isDigit() && c.unicode() < 128)
            numero.append(c);
        else if (c == separador && !temSeparador) {
            numero.append(u'.');
            temSeparador = true;
        }
    }
    bool ok = false;
    double v = numero.toDouble(&ok);
    // A text with no digits, such as "" or "-", reads 0.
    if (!ok)
        v = 0;
    // The sign counts only as the first character, so "5-" reads 5.
    return texto.startsWith(u'-') ? -v : v;
}

double TNumEdit::Value() const
{
    if (text() == objectName())
        return 0;
    return lerValor(text(), separadorDecimal());
}

void TNumEdit::setValue(double valor)
{
    // The text is written with m_decimais places, then reformatted for the focus state, so
    // grouping appears when the edit is unfocused.
    setText(locale().toString(valor, 'f', m_decimais));
    formatar(hasFocus());
}

void TNumEdit::setDecimals(int decimais)
{
    // The value is read from the old text before the digit count changes, and a negative count
    // becomes 0; for example "2.5" with one decimal becomes "2.500" after setDecimals(3).
    const double v = Value();
    m_decimais = std::max(0, decimais);
    setValue(v);
}

void TNumEdit::setShowSeparator(bool mostrar)
{
    m_separador = mostrar;
    formatar(hasFocus());
}

void TNumEdit::formatar(bool focado)
{
    // When empty is allowed, a blank field stays blank instead of becoming 0.
    if (m_vazioPermitido && text().trimmed().isEmpty())
        return;
    const double v = Value();
    QLocale local = locale();
    // Focused text has no group separators, so the user edits plain digits; in an English locale
    // with two decimals, 1234.5 shows "1234.50" focused and "1,234.50" unfocused when grouping is
    // on.
    if (focado || !m_separador)
        local.setNumberOptions(QLocale::OmitGroupSeparator);
    else
        local.setNumberOptions(QLocale::DefaultNumberOptions);
    setText(local.toString(v, 'f', m_decimais));
}

void TNumEdit::focusInEvent(QFocusEvent *evento)
{
    formatar(true);
    QLineEdit::focusInEvent(evento);
}

void TNumEdit::focusOutEvent(QFocusEvent *evento)
{
    // The base handler runs first, so the text is rewritten after the edit has lost the focus.
    QLineEdit::focusOutEvent(evento);
    formatar(false);
}

void TNumEdit::keyPressEvent(QKeyEvent *evento)
{
    const QString t = evento->text();
    // Keys without text (arrows, Home, F-keys) and control characters
    // (backspace, Ctrl+C...) behave as in any edit.
    if (t.isEmpty() || t.at(0).category() == QChar::Other_Control
        || (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    const QChar c = t.at(0);
    const QChar separador = separadorDecimal();
    if (c.isDigit() && c.unicode() < 128) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    if (c == u'-') {
        // The sign goes in front whatever the cursor; the cursor stays
        // with the digits it was at, so "-5" typed reads -5, not 5-.
        const int pos = cursorPosition();
        QString s = text();
        int novaPos = pos;
        // For example, "-12" with the cursor at 3 becomes "12" with the cursor at 2, and "12" with
        // the cursor at 0 becomes "-12" with the cursor at 1.
        if (s.startsWith(u'-')) {
            s.remove(0, 1);
            novaPos = std::max(pos - 1, 0);
        } else {
            s.prepend(u'-');
            novaPos = pos + 1;
        }
        setText(s);
        setCursorPosition(std::min(novaPos, int(s.size())));
        evento->accept();
        return;
    }
    if (c == u'.' || c == u',' || c == separador) {
        // With no decimals there is no separator to type, so the key only beeps.
        if (m_decimais == 0) {
            QApplication::beep();
            evento->accept();
            return;
        }
        const int existente = text().indexOf(separador);
        // When a separator is already there and not selected, the cursor jumps past it instead of
        // adding a second one; when the selection holds it, typing replaces the selection.
        if (existente >= 0 && !selectedText().contains(separador)) {
            setCursorPosition(existente + 1);
            evento->accept();
            return;
        }
        // The locale's separator is inserted whichever key was pressed, so "." types "," under a
        // comma locale.
        insert(QString(separador));
        evento->accept();
        return;
    }
    // Every other printable key beeps and is swallowed.
    QApplication::beep();
    evento->accept();
}

} // namespace entrada
