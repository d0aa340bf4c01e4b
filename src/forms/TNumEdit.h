#pragma once

#include <QLineEdit>

namespace entrada {

// An edit for weights, tares and quantities. While focused it shows the
// value fixed-point with `Decimals` digits; unfocused, with thousands
// separators when `ShowSeparator` is set. It accepts only digits, "-"
// (which toggles the sign) and the decimal separator ("." and "," both
// type the locale's one).
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double Value() const;
    void setValue(double valor);

    int Decimals() const { return m_decimais; }
    void setDecimals(int decimais);

    bool ShowSeparator() const { return m_separador; }
    // An empty field stays empty when it gains or loses the focus (a
    // field that shows nothing until it has something to show).
    void setVazioPermitido(bool permitido) { m_vazioPermitido = permitido; }
    void setShowSeparator(bool mostrar);

    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment alinhamento) { QLineEdit::setAlignment(alinhamento); }

    // The reading rule on its own: digits and the first decimal separator,
    // in order; negative when the text starts with "-".
    static double lerValor(const QString &texto, QChar separadorDecimal);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void formatar(bool focado);
    QChar separadorDecimal() const;

    int m_decimais = 0;
    bool m_vazioPermitido = false;
    bool m_separador = false;
};

} // namespace entrada
