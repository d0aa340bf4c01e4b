#include "devices/RotinaBalanca.h"

#include <gtest/gtest.h>

using namespace entrada;

namespace {

// A parser reading a 7-character weight at position 3 with 3 decimals and
// the stability character at position 2.
TBalanca parser(qint16 regra, qint16 repeticoes = 0, const QString &estavel = QStringLiteral("S"))
{
    TBalanca b;
    b.FPosicaoCaracterEstabilizacao = 2;
    b.FCaracterPesoEstavel = estavel;
    b.FPosicaoInicioPeso = 3;
    b.FTamanhoPeso = 7;
    b.FCasasDecimaisPeso = 3;
    b.FUtilizaEstabilizacaoBalanca = regra;
    b.FQuantidadeVerificacoesPeso = repeticoes;
    return b;
}

} // namespace

TEST(TBalanca, LePesoDoCampo)
{
    struct Caso {
        const char *campo; // the 7 characters at the weight's position
        double anterior;
        double esperado;
    } casos[] = {
        {" 01.234", 0, 1.234},      // a blank, digits and a dot: the dot is dropped
        {"0012500", 0, 12.5},
        {"0012,50", 0, 1.25},       // the comma is dropped, not read as a decimal point
        {"1.2,345", 0, 12.345},     // first comma and first dot both dropped
        {"-1234  ", 7.5, 7.5},      // a sign: unreadable, previous weight
        {"00A1234", 7.5, 7.5},      // a letter
        {"1.2.3.4", 7.5, 7.5},      // a third separator
        {"1 2 3 4", 7.5, 7.5},      // blanks inside do not convert
        {"       ", 7.5, 7.5},      // nothing at all
    };
    for (const Caso &c : casos) {
        TBalanca b = parser(1);
        b.FPesoAnterior = c.anterior;
        const QString quadro = QStringLiteral("\x02S") + QString::fromLatin1(c.campo) + QStringLiteral("\r\n");
        EXPECT_DOUBLE_EQ(double(b.LePeso(quadro)), c.esperado) << c.campo;
    }
}

TEST(TBalanca, CampoForaDoQuadroECarriageReturnsRemovidos)
{
    TBalanca b = parser(1);
    b.FPesoAnterior = 3;
    // CR/LF are removed before positions count.
    EXPECT_DOUBLE_EQ(double(b.LePeso(QStringLiteral("\r\x02\nS0012500"))), 12.5);
    // Shorter frame: the field is what there is.
    EXPECT_DOUBLE_EQ(double(b.LePeso(QStringLiteral("\x02S125"))), 0.125);
    // Frame ends before the field: empty field, previous weight.
    EXPECT_DOUBLE_EQ(double(b.LePeso(QStringLiteral("\x02"))), 3.0);
    EXPECT_EQ(b.LeCaracterEstabilizacao(QStringLiteral("\x02")), QString());
    EXPECT_EQ(b.LeCaracterEstabilizacao(QStringLiteral("\r\n\x02M0012500")), QStringLiteral("M"));
}

TEST(TBalanca, EstabilidadePorCaracter)
{
    TBalanca b = parser(1);
    b.processarString(QStringLiteral("\x02S0012500\r"));
    EXPECT_TRUE(b.FPesoEstavel);
    EXPECT_DOUBLE_EQ(double(b.FPeso), 12.5);
    b.processarString(QStringLiteral("\x02M0012500\r"));
    EXPECT_FALSE(b.FPesoEstavel);
    EXPECT_TRUE(b.FStringProcessada);
}

TEST(TBalanca, EstabilidadePorRepeticao)
{
    // Rule 0 with 2 repetitions: stable on the third equal frame; a different
    // weight in between restarts the count.
    struct Caso {
        std::vector<const char *> pesos;
        std::vector<bool> estaveis;
    } casos[] = {
        {{"0012500", "0012500", "0012500", "0012500"}, {false, false, true, true}},
        {{"0012500", "0012500", "0013000", "0012500", "0012500", "0012500"},
         {false, false, false, false, false, true}},
    };
    for (const Caso &c : casos) {
        TBalanca b = parser(0, 2);
        for (std::size_t i = 0; i < c.pesos.size(); ++i) {
            b.processarString(QStringLiteral("\x02M") + QLatin1String(c.pesos[i]));
            EXPECT_EQ(b.FPesoEstavel, c.estaveis[i]) << "frame " << i;
        }
    }
}

TEST(TBalanca, SemRepeticoesNuncaEstavelSalvoPrix)
{
    TBalanca b = parser(0, 0);
    for (int i = 0; i < 5; ++i) {
        b.processarString(QStringLiteral("\x02S0012500"));
        EXPECT_FALSE(b.FPesoEstavel);
    }
    // Any rule other than 0 and 1 never yields a stable weight either.
    TBalanca outra = parser(2, 1);
    outra.processarString(QStringLiteral("\x02S0012500"));
    outra.processarString(QStringLiteral("\x02S0012500"));
    EXPECT_FALSE(outra.FPesoEstavel);

    TBalanca prix = parser(0, 0);
    prix.FUtilizaProtocoloPrt1 = true;
    prix.processarString(QStringLiteral("\x02M0012500"));
    EXPECT_TRUE(prix.FPesoEstavel);
}

TEST(TBalanca, QuadroIlegivelRepetePesoAnteriorEContaComoRepeticao)
{
    TBalanca b = parser(0, 1);
    b.processarString(QStringLiteral("\x02M0012500"));
    b.processarString(QStringLiteral("\x02M-012500")); // unreadable: 12.5 again
    EXPECT_DOUBLE_EQ(double(b.FPeso), 12.5);
    EXPECT_TRUE(b.FPesoEstavel);
}

TEST(TBalanca, ProcessaVariant)
{
    TBalanca b = parser(1);
    b.processarString(QVariant(QStringLiteral("\x02S0001000")));
    EXPECT_DOUBLE_EQ(double(b.FPeso), 1.0);
}

TEST(RotinasTexto, SomenteDigitosETestaReal)
{
    EXPECT_EQ(SomenteDigitos(QStringLiteral("a1-2.3 4\x02")), QStringLiteral("1234"));
    EXPECT_EQ(SomenteDigitos(QString()), QString());

    struct Caso {
        const char *texto;
        bool real;
    } casos[] = {
        {"12.5", true}, {" 12.5 ", true}, {"-3", true}, {"+.5", true}, {"1e3", true}, {"5.", true},
        {"", false}, {"  ", false}, {"12,5", false}, {"1,234.5", false}, {"abc", false}, {"1e", false},
        {"inf", false}, {"nan", false}, {"0x10", false}, {"1e999", false}, {"1.2.3", false}, {".", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TestaReal(QLatin1String(c.texto)), c.real) << c.texto;

    // Digits of other scripts are digits to Unicode, not to a scale: a weight
    // is written in 0 to 9 only, before and after the point and in the
    // exponent.
    const QString outrasEscritas[] = {
        QStringLiteral("١٢.٥"),   // Arabic-Indic
        QStringLiteral("12.٥"),    // Arabic-Indic after the point
        QStringLiteral("१२"),      // Devanagari
        QStringLiteral("１２.５"), // full width
        QStringLiteral("1e٣"),     // in the exponent
        QStringLiteral("12\u00B2"), // superscript two
    };
    for (const QString &t : outrasEscritas) {
        bool ok = true;
        EXPECT_EQ(converteReal(t, &ok), 0) << t.toStdString();
        EXPECT_FALSE(ok) << t.toStdString();
        EXPECT_FALSE(TestaReal(t)) << t.toStdString();
    }
}

TEST(RotinasTexto, ExtraiEntreDelimitadores)
{
    struct Caso {
        const char *quadro;
        const char *esperado;
    } casos[] = {
        {"<abc>", "abc"},
        {"x>y<abc>z", "abc"},        // an end before any start is skipped
        {"<abc><def>", "def"},       // the last complete pair
        {"<abc><de", "abc"},         // an open pair at the end does not count
        {"abc", ""},
        {"", ""},
        {"<>", ""},
        {">>>", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ExtraiEntreDelimitadores(QStringLiteral("<"), QStringLiteral(">"), QLatin1String(c.quadro)),
                  QLatin1String(c.esperado))
            << c.quadro;
}
