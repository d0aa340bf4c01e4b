#include "devices/DivisorPacotes.h"

#include <gtest/gtest.h>
#include <random>

using namespace entrada;

namespace {

DivisorPacotes divisor(const QByteArray &inicio, const QByteArray &fim, bool incluir = true)
{
    DivisorPacotes d;
    d.setInicio(inicio);
    d.setFim(fim);
    d.setIncluirDelimitadores(incluir);
    return d;
}

QList<QByteArray> emPedacos(DivisorPacotes d, const QByteArray &fluxo, const QList<qsizetype> &cortes)
{
    QList<QByteArray> r;
    qsizetype de = 0;
    for (qsizetype c : cortes) {
        r += d.receber(fluxo.mid(de, c - de));
        de = c;
    }
    r += d.receber(fluxo.mid(de));
    return r;
}

const QByteArray Fluxo = QByteArray("lixo\x03") + "\x02S0012500\r" + "\x02M0001230\r" + "??\x00\xff"
    + QByteArray("\x02S0000000\r", 11);
const QList<QByteArray> Esperados = {"\x02S0012500\r", "\x02M0001230\r", "\x02S0000000\r"};

} // namespace

// Whatever the chunking, the same packets come out: every single cut and
// every pair of cuts of the stream.
TEST(DivisorPacotes, MesmosPacotesEmQualquerCorte)
{
    const DivisorPacotes d = divisor("\x02", "\r");
    ASSERT_EQ(emPedacos(d, Fluxo, {}), Esperados);
    for (qsizetype i = 0; i <= Fluxo.size(); ++i)
        for (qsizetype j = i; j <= Fluxo.size(); ++j)
            ASSERT_EQ(emPedacos(d, Fluxo, {i, j}), Esperados) << "cuts " << i << "," << j;
}

TEST(DivisorPacotes, ByteAByteEDelimitadoresDeVariosCaracteres)
{
    DivisorPacotes d = divisor("<<", ">>", false);
    const QByteArray fluxo = "x<<um>>y<<dois>><<tr>es>>";
    QList<QByteArray> r;
    for (char c : fluxo)
        r += d.receber(QByteArray(1, c));
    EXPECT_EQ(r, (QList<QByteArray>{"um", "dois", "tr>es"}));
}

TEST(DivisorPacotes, SemInicioOuSemFim)
{
    // No start text: a packet starts at the first byte after the last one.
    DivisorPacotes semInicio = divisor("", "\r");
    EXPECT_EQ(semInicio.receber("12.5\r13"), QList<QByteArray>{"12.5\r"});
    EXPECT_EQ(semInicio.receber(".0\r"), QList<QByteArray>{"13.0\r"});

    // No stop text: each read after the start text is a packet.
    DivisorPacotes semFim = divisor("#", "", false);
    EXPECT_EQ(semFim.receber("lixo#ABC"), QList<QByteArray>{"ABC"});
    EXPECT_EQ(semFim.receber("sem inicio"), QList<QByteArray>{});
    EXPECT_EQ(semFim.receber("#"), QList<QByteArray>{});
    EXPECT_EQ(semFim.receber("X"), QList<QByteArray>{"X"});

    DivisorPacotes nenhum = divisor("", "");
    EXPECT_EQ(nenhum.receber("tudo"), QList<QByteArray>{"tudo"});
}

// A frame cut short by a scale switched off is followed by a whole one: the
// whole one comes out alone, not glued to the remains of the first.
TEST(DivisorPacotes, QuadroCortadoNaoContaminaOSeguinte)
{
    DivisorPacotes d = divisor("\x02", "\r");
    EXPECT_TRUE(d.receber("\x02S001").isEmpty());
    EXPECT_EQ(d.receber("\x02M0001230\r"), QList<QByteArray>{"\x02M0001230\r"});
}

TEST(DivisorPacotes, BufferLimitado)
{
    DivisorPacotes d = divisor("\x02", "\r");
    d.setCapacidade(64);
    // A start and then endless noise without an end: the buffer stays bounded.
    d.receber("\x02");
    for (int i = 0; i < 1000; ++i) {
        d.receber(QByteArray(37, 'x'));
        ASSERT_LE(d.tamanhoBuffer(), 64);
    }
    EXPECT_GT(d.descartados(), 0);
    // An enormous packet is dropped whole; the next normal one comes through.
    const auto r = d.receber("\x02" + QByteArray(500, '9') + "\r\x02S0012500\r");
    EXPECT_EQ(r, QList<QByteArray>{"\x02S0012500\r"});

    // A packet exactly as long as the buffer is whole and comes through;
    // one byte longer is dropped, and the next one is read.
    const QByteArray cheio = "\x02" + QByteArray(62, '7') + "\r";
    ASSERT_EQ(cheio.size(), 64);
    EXPECT_EQ(d.receber(cheio), QList<QByteArray>{cheio});
    EXPECT_EQ(d.receber(cheio.left(32)), QList<QByteArray>{});
    EXPECT_EQ(d.receber(cheio.mid(32)), QList<QByteArray>{cheio});
    const QByteArray longo = "\x02" + QByteArray(63, '7') + "\r";
    EXPECT_EQ(d.receber(longo + "\x02S0012500\r"), QList<QByteArray>{"\x02S0012500\r"});

    // Noise with no start text at all keeps nothing.
    DivisorPacotes s = divisor("\x02", "\r");
    s.receber(QByteArray(100000, 'z'));
    EXPECT_EQ(s.tamanhoBuffer(), 0);
}

TEST(DivisorPacotes, RuidoBinarioAleatorioNaoQuebraNemCresce)
{
    std::mt19937 gerador(7);
    std::uniform_int_distribution<int> byte(0, 255), tamanho(0, 300);
    DivisorPacotes d = divisor("\x02", "\r");
    d.setCapacidade(256);
    for (int i = 0; i < 2000; ++i) {
        QByteArray dados(tamanho(gerador), '\0');
        for (auto &c : dados)
            c = char(byte(gerador));
        for (const QByteArray &p : d.receber(dados)) {
            ASSERT_TRUE(p.startsWith('\x02'));
            ASSERT_TRUE(p.endsWith('\r'));
            ASSERT_LE(p.size(), 256);
        }
        ASSERT_LE(d.tamanhoBuffer(), 256);
    }
    // And it still works afterwards.
    d.receber("\r");
    EXPECT_EQ(d.receber("\x02S0012500\r"), QList<QByteArray>{"\x02S0012500\r"});
}

// Without a start text, what follows a packet that outgrew the buffer is the
// rest of the same run (noise, or codes that lost their end): it is dropped
// up to the next stop text, so the next packet is a whole one and never the
// tail of the run glued to a real code. One overflow, one excess counted.
TEST(DivisorPacotes, SemInicioRessincronizaNoFimDepoisDoExcesso)
{
    DivisorPacotes d = divisor("", "\r", false);
    d.setCapacidade(16);
    EXPECT_EQ(d.receber("ABC\r"), QList<QByteArray>{"ABC"});
    QList<QByteArray> r;
    for (int i = 0; i < 100; ++i) {
        r += d.receber(QByteArray(7, 'x'));
        ASSERT_LE(d.tamanhoBuffer(), 16);
    }
    r += d.receber("CODIGO1\rCODIGO2\r");
    EXPECT_EQ(r, QList<QByteArray>{"CODIGO2"}) << "CODIGO1 is glued to the noise: dropped with it";
    EXPECT_EQ(d.excedidos(), 1);

    // A stop text of two characters split across reads still ends the run.
    DivisorPacotes crlf = divisor("", "\r\n", false);
    crlf.setCapacidade(8);
    crlf.receber(QByteArray(20, 'y') + "\r");
    EXPECT_EQ(crlf.receber("\nOK\r\n"), QList<QByteArray>{"OK"});
    EXPECT_EQ(crlf.excedidos(), 1);
}

// A read holding thousands of frames comes out whole and in order.
TEST(DivisorPacotes, MilharesDeQuadrosNumaLeitura)
{
    DivisorPacotes d = divisor("\x02", "\r");
    QByteArray fluxo;
    for (int i = 0; i < 5000; ++i)
        fluxo += "\x02S" + QByteArray::number(i).rightJustified(7, '0') + "\r";
    const QList<QByteArray> r = d.receber(fluxo);
    ASSERT_EQ(r.size(), 5000);
    EXPECT_EQ(r.first(), QByteArray("\x02S0000000\r"));
    EXPECT_EQ(r.last(), QByteArray("\x02S0004999\r"));
    EXPECT_EQ(d.tamanhoBuffer(), 0);
}
