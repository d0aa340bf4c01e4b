/*
 * Checks the numeric line edit: its static text parser with a given decimal separator and, under a
 * Brazilian Portuguese default locale, the widget's value reading, key filtering while typing and
 * display with and without focus. The LocaleBrasil fixture swaps the process-wide default QLocale
 * in SetUp and puts the saved one back in TearDown, so the separator the widget uses does not
 * depend on the machine running the tests. focar sends a synthetic focus event straight to the
 * widget, which runs its focus handling without the window system giving it real focus.
 */
#include "forms/TNumEdit.h"

#include <QFocusEvent>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

using namespace entrada;

namespace {

// The module's locale during a test: "," decimals, "." thousands.
class LocaleBrasil : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved first because setDefault changes every QLocale() built afterwards in the process;
        // without the restore in TearDown, later tests would inherit ',' decimals.
        m_anterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override { QLocale::setDefault(m_anterior); }

private:
    QLocale m_anterior;
};

void focar(QWidget &w, bool dentro)
{
    QFocusEvent e(dentro ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(TNumEdit, LeituraDoTexto)
{
    // Worked cases: with ',' as separator, "1,2,3" keeps the digits before the first separator as
    // the integer part and reads the rest as "23", giving 1.23. "kg 12,5 kg" drops the letters.
    // "--5" still yields -5, and empty or non-numeric text yields 0.
    const struct {
        const char *texto;
        char16_t separador;
        double esperado;
    } casos[] = {
        {"-0,50", u',', -0.5},
        {"1.234,5", u',', 1234.5},
        {"abc", u',', 0},
        {"1,234.50", u'.', 1234.5},
        {"", u',', 0},
        {"1,2,3", u',', 1.23},   // only the first separator counts
        {"--5", u',', -5},
        {"kg 12,5 kg", u',', 12.5},
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(TNumEdit::lerValor(QString::fromUtf8(c.texto), QChar(c.separador)), c.esperado) << c.texto;
}

TEST_F(LocaleBrasil, TNumEditTextoIgualAoProprioNomeLeZero)
{
    TNumEdit e;
    e.setObjectName(QStringLiteral("edtPeso1"));
    e.setText(QStringLiteral("edtPeso1"));
    EXPECT_EQ(e.Value(), 0);
    e.setText(QStringLiteral("-0,50"));
    EXPECT_DOUBLE_EQ(e.Value(), -0.5);
}

TEST_F(LocaleBrasil, TNumEditDigitacao)
{
    TNumEdit e;
    e.setDecimals(2);
    e.show();
    e.clear();
    QTest::keyClicks(&e, QStringLiteral("12.5x"));
    EXPECT_EQ(e.text(), QStringLiteral("12,5")) << "'.' types the locale's separator, letters are dropped";

    // Caret 1 sits between "1" and "2". The extra ',' is not inserted; only the caret jumps to 3,
    // just after the existing ','.
    e.setCursorPosition(1);
    QTest::keyClick(&e, ',');
    EXPECT_EQ(e.text(), QStringLiteral("12,5"));
    EXPECT_EQ(e.cursorPosition(), 3) << "a second separator moves the caret after the first";

    // The sign goes to the front wherever the caret is, and the caret moves with the text: 3
    // becomes 4, then 3 again when the second '-' removes the sign.
    QTest::keyClick(&e, '-');
    EXPECT_EQ(e.text(), QStringLiteral("-12,5"));
    EXPECT_EQ(e.cursorPosition(), 4) << "the caret stays after the same digits";
    QTest::keyClick(&e, '-');
    EXPECT_EQ(e.text(), QStringLiteral("12,5"));
    EXPECT_EQ(e.cursorPosition(), 3);
    EXPECT_DOUBLE_EQ(e.Value(), 12.5);

    // The sign typed first is the number's sign: "-0,5" is negative, never
    // "0,5-" read as positive.
    e.clear();
    QTest::keyClicks(&e, QStringLiteral("-0,5"));
    EXPECT_EQ(e.text(), QStringLiteral("-0,5"));
    EXPECT_DOUBLE_EQ(e.Value(), -0.5);

    TNumEdit inteiro;
    inteiro.setDecimals(0);
    inteiro.show();
    inteiro.clear();
    QTest::keyClicks(&inteiro, QStringLiteral("1,5"));
    EXPECT_EQ(inteiro.text(), QStringLiteral("15")) << "no separator without decimals";
}

TEST_F(LocaleBrasil, TNumEditExibicaoComESemFoco)
{
    TNumEdit e;
    e.setDecimals(2);
    e.setShowSeparator(true);
    // Without focus the value shows with grouping and exactly setDecimals places. Focus drops the
    // grouping for editing, and the value survives both changes.
    e.setValue(1234.5);
    EXPECT_EQ(e.text(), QStringLiteral("1.234,50"));
    focar(e, true);
    EXPECT_EQ(e.text(), QStringLiteral("1234,50"));
    focar(e, false);
    EXPECT_EQ(e.text(), QStringLiteral("1.234,50"));
    EXPECT_DOUBLE_EQ(e.Value(), 1234.5);
    EXPECT_TRUE(e.Alignment() & Qt::AlignRight);

    e.setShowSeparator(false);
    EXPECT_EQ(e.text(), QStringLiteral("1234,50"));
}
