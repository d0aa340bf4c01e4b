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

// Only one whole frame of the layout is taken. The demo station's layout has
// no start character (stability at 1, nine weight digits from 3, line feed
// at the end): a frame cut short, the remains of a cut frame glued to the
// next, or frames that lost their end all reach past the layout's last
// field; with a start character the packet splitter restarts at each one, so
// only the buffer size, when configured, bounds them.
TEST(TBalanca, SoQuadroInteiroDoLayout)
{
    TBalanca semInicio;
    semInicio.FPosicaoCaracterEstabilizacao = 1;
    semInicio.FCaracterPesoEstavel = QStringLiteral("S");
    semInicio.FPosicaoInicioPeso = 3;
    semInicio.FTamanhoPeso = 9;
    semInicio.FCasasDecimaisPeso = 3;
    semInicio.FUtilizaEstabilizacaoBalanca = 1;
    const QString lf = QStringLiteral("\n");
    struct Caso {
        QString quadro;
        int maximo;
        bool valido;
    } casos[] = {
        {QStringLiteral("S 000050000\n"), 0, true},
        {QStringLiteral("\r\nS 000050000\r\n"), 0, true},         // line breaks around it
        {QStringLiteral("M 000049600\n"), 0, true},
        {QStringLiteral("S 0000500\n"), 0, false},                 // cut short
        {QStringLiteral("0050000\n"), 0, false},                   // the tail of a cut frame
        {QStringLiteral("SM 000049600\n"), 0, false},              // one character of a cut frame glued on
        {QStringLiteral("S 00007M 000033000\n"), 0, false},        // half a stable frame glued to a moving one
        {QStringLiteral("S 000077000S 000077000M 000033000\n"), 0, false}, // frames that lost their end
        {QStringLiteral("S 000050000 kg\n"), 0, false},            // more than the layout draws...
        {QStringLiteral("S 000050000 kg\n"), 14, true},            // ...unless the buffer size allows it
        {QStringLiteral("S 000050000 kg tara\n"), 14, false},
        {QStringLiteral("S 0000A0000\n"), 0, false},               // unreadable weight
        {QStringLiteral("S -00050000\n"), 0, false},
        {QStringLiteral("S 000050000"), 0, false},                 // no end
    };
    for (const Caso &c : casos)
        EXPECT_EQ(semInicio.quadroValido(c.quadro, QString(), lf, c.maximo), c.valido) << qPrintable(c.quadro);

    // The simulator's generic layout: STX, stability at 2, seven digits from 4, CR.
    TBalanca comInicio = parser(1);
    comInicio.FPosicaoInicioPeso = 4;
    const QString stx = QStringLiteral("\x02"), cr = QStringLiteral("\r");
    EXPECT_TRUE(comInicio.quadroValido(QStringLiteral("\x02S 0012500 \r"), stx, cr, 0));
    EXPECT_TRUE(comInicio.quadroValido(QStringLiteral("\x02S 0012500 tara 0000000\r"), stx, cr, 0));
    EXPECT_FALSE(comInicio.quadroValido(QStringLiteral("\x02S 0012500 tara 0000000\r"), stx, cr, 12));
    EXPECT_FALSE(comInicio.quadroValido(QStringLiteral("S 0012500 \r"), stx, cr, 0)); // no start
    EXPECT_FALSE(comInicio.quadroValido(QStringLiteral("\x02S 00125\r"), stx, cr, 0));
    // An end character of its own (ETX) is part of no field.
    EXPECT_TRUE(semInicio.quadroValido(QStringLiteral("S 000050000\x03"), QString(), QStringLiteral("\x03"), 0));
    EXPECT_FALSE(semInicio.quadroValido(QStringLiteral("S 000050000\x03x"), QString(), QStringLiteral("\x03"), 0));
}
