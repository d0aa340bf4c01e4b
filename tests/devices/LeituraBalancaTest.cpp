/*
 * Tests `LeituraBalanca` by feeding it frames built with `scalesim::formatFrame` through
 * `ComDataPacketBalancaPacket` (serial) or `ssClientBalancaRead` (TCP). Each frame works on one
 * shared `EstadoPesagem` and one `JanelaFalsa`, and the tests then check what the window shows,
 * which confirmations ran and which state flags changed. One fixture drives the generic routine
 * "G", with positions in `parametroPeriferico`. The other drives the fixed routine "F", with
 * per-model `parametrosFixa` for Toledo, Lider and Digitron. Parameters must be set before
 * `ConfiguraObjetoBalanca`, which is called again whenever they change.
 */
#include "JanelaFalsa.h"
#include "devices/LeituraBalanca.h"
#include "Frames.h"
#include "support/MensagensRoteirizadas.h"

#include <gtest/gtest.h>

using namespace entrada;
using teste::JanelaFalsa;

namespace {



// A generic scale: stability at 2 ("S"), weight 7 digits from 4, 3 decimals
// — the simulator's generic layout.
class LeituraGenericaTest : public ::testing::Test {
protected:
    // `Pesando` and `Nova_Pesagem` start true, so that a stable frame can confirm a weighing.
    void SetUp() override
    {
        TParametrizacaoPeriferico &p = estado.parametroPeriferico;
        p.TipoRotinaBalanca = QStringLiteral("G");
        p.PosicoesInicioEstab = 2;
        p.CaracterEstab = QStringLiteral("S");
        p.PosicoesInicioPeso = 4;
        p.TamanhoString = 7;
        p.NumeroDecimais = 3;
        p.UtilizaEstabilizacaoBalanca = 1;
        leitura.ConfiguraObjetoBalanca();
        estado.Pesando = true;
        estado.Nova_Pesagem = true;
    }
    void quadro(double peso, bool estavel)
    {
        leitura.ComDataPacketBalancaPacket(QString::fromLatin1(scalesim::formatFrame(layout, peso, estavel)));
    }

    scalesim::FrameLayout layout;
    EstadoPesagem estado;
    JanelaFalsa janela;
    // Holds references to `estado` and `janela`, so it is declared after them to be built once
    // they exist.
    LeituraBalanca leitura{estado, janela};
    // Captures the message texts the reading would show; the test for an unreadable tare reads
    // them back.
    teste::MensagensRoteirizadas mensagens;
};

} // namespace

// The unstable frame shows gross 12.500 and net 9.200 (12.5 - 3.3) in yellow, and confirms
// nothing. The stable frame turns it green, stores 9.2 to record and in the edit, enables and
// presses confirm, and clears manual code with one call.
TEST_F(LeituraGenericaTest, CargaEstavelNovaConfirmaAutomaticamente)
{
    janela.automatica = true;
    quadro(12.5, false);
    EXPECT_EQ(janela.bruto, QStringLiteral("12.500"));
    EXPECT_EQ(janela.liquido, QStringLiteral("9.200")); // 12.5 - trolley 3.3
    EXPECT_EQ(janela.cor, CorPeso::Amarelo);
    EXPECT_EQ(janela.confirmacoes, 0);
    EXPECT_FALSE(janela.confirmaHabilitado);

    quadro(12.5, true);
    EXPECT_EQ(janela.cor, CorPeso::Verde);
    EXPECT_DOUBLE_EQ(estado.Peso_Gravar, 12.5 - 3.3);
    EXPECT_DOUBLE_EQ(janela.edit2, 12.5 - 3.3);
    EXPECT_TRUE(janela.confirmaHabilitado);
    EXPECT_EQ(janela.confirmacoes, 1);
    EXPECT_EQ(janela.cliquesCodigo, 1);
    EXPECT_FALSE(janela.codigo);
}

// A tare of 13 gives a net of -0.5, which stays red and is never confirmed.
TEST_F(LeituraGenericaTest, LiquidoNegativoVermelhoSemConfirmar)
{
    janela.automatica = true;
    janela.tara = QStringLiteral("-13.000");
    quadro(12.5, true);
    EXPECT_EQ(janela.cor, CorPeso::Vermelho);
    EXPECT_DOUBLE_EQ(estado.Peso_Gravar, -0.5);
    EXPECT_EQ(janela.confirmacoes, 0);
    EXPECT_FALSE(janela.confirmaHabilitado);
}

TEST_F(LeituraGenericaTest, BrutoZeroNaoMexeNoPesoAGravar)
{
    estado.Peso_Gravar = 7;
    quadro(0, true);
    EXPECT_DOUBLE_EQ(estado.Peso_Gravar, 7);
}

// After a label was read, a stable load with the same net weight (to two
// decimals) as the last recorded one does not arm a new confirmation.
TEST_F(LeituraGenericaTest, ValidarNovaPesagemComparaComUltimoRegistro)
{
    // Nets are compared to two decimals: a record of 9.204 rounds to the same 9.20 as the 9.2 net,
    // so only 9.21 counts as a new weighing.
    struct Caso {
        double registrado;
        bool nova;
    } casos[] = {{9.2, false}, {9.204, false}, {9.21, true}};
    // Flags and counters are reset in each case, so each result comes only from that case's frame.
    for (const Caso &c : casos) {
        estado.Nova_Pesagem = true;
        estado.v_validar_nova_pesagem = true;
        janela.registroAtual = c.registrado;
        janela.automatica = true;
        janela.confirmacoes = 0;
        quadro(12.5, true);
        EXPECT_EQ(estado.Nova_Pesagem, c.nova) << c.registrado;
        EXPECT_FALSE(estado.v_validar_nova_pesagem);
        EXPECT_EQ(janela.confirmacoes, c.nova ? 1 : 0);
    }
}

// Version 1 is always ready. Version 2 is ready in scale mode, or with a message visible, or with
// form "L". Only reader-and-scale mode with no message and form "S" leaves confirm disabled.
TEST_F(LeituraGenericaTest, ProntoParaConfirmarConformeVersaoEModo)
{
    struct Caso {
        int versao;
        bool mensagem;
        int modo;
        const char *forma;
        bool pronto;
    } casos[] = {
        {1, false, feLeitorEBalanca, "", true},
        {2, false, feBalanca, "", true},
        {2, true, feLeitorEBalanca, "", true},
        {2, false, feLeitorEBalanca, "L", true},
        {2, false, feLeitorEBalanca, "S", false},
    };
    for (const Caso &c : casos) {
        estado.Nova_Pesagem = true;
        estado.versaoControleEstoque = c.versao;
        estado.vFormaMovimentacao = QLatin1String(c.forma);
        janela.mensagem = c.mensagem;
        janela.modo = c.modo;
        // Cleared first, so a true value can only come from this case's frame.
        janela.confirmaHabilitado = false;
        quadro(12.5, true);
        EXPECT_EQ(janela.confirmaHabilitado, c.pronto) << c.versao << " " << c.modo << " " << c.forma;
    }
}

// A reader of type "L" in reader mode with manual code on turns on `leitor_usb` and keeps manual
// code on.
TEST_F(LeituraGenericaTest, LeitorQueDigitaPedeCodigoManual)
{
    estado.parametroPeriferico.TipoLeitor = QStringLiteral("L");
    janela.codigo = true;
    janela.modo = feLeitor;
    quadro(12.5, true);
    EXPECT_TRUE(estado.leitor_usb);
    EXPECT_TRUE(janela.codigo);

    // Automatic weighing presses confirm instead.
    estado.leitor_usb = false;
    estado.Nova_Pesagem = true;
    janela.automatica = true;
    quadro(12.5, true);
    EXPECT_FALSE(estado.leitor_usb);
    EXPECT_FALSE(janela.codigo);
}

// With a minimum of 2 and the 3.3 trolley, an unstable frame re-arms when the net is at most 1 or
// at most the minimum. A gross below the minimum re-arms as well, and shows red.
TEST_F(LeituraGenericaTest, InstavelLeveRearma)
{
    estado.PesoMinimoBalanca = 2;
    struct Caso {
        double bruto;
        bool rearma;
        CorPeso cor;
    } casos[] = {
        {4.3, true, CorPeso::Amarelo},  // net 1.0 <= 1
        {5.0, true, CorPeso::Amarelo},  // net 1.7 <= minimum 2
        {5.5, false, CorPeso::Amarelo}, // net 2.2
        {1.5, true, CorPeso::Vermelho}, // below the minimum gross
    };
    for (const Caso &c : casos) {
        // Cleared before each frame, so a true result shows that the frame re-armed it.
        estado.Nova_Pesagem = false;
        quadro(c.bruto, false);
        EXPECT_EQ(estado.Nova_Pesagem, c.rearma) << c.bruto;
        EXPECT_EQ(janela.cor, c.cor) << c.bruto;
    }
}

// Unstable frames enable confirm only while manual weighing is on.
TEST_F(LeituraGenericaTest, ConfirmaSoComPesagemManualOuPrix)
{
    janela.manual = true;
    quadro(12.5, false);
    EXPECT_TRUE(janela.confirmaHabilitado);
    janela.manual = false;
    quadro(12.5, false);
    EXPECT_FALSE(janela.confirmaHabilitado);
}

// With Prix on and stabilization off, `ConfiguraObjetoBalanca` runs again. Every serial packet
// then confirms through the scale while `Pesando` holds, and none does once it is false.
TEST_F(LeituraGenericaTest, PrixConfirmaCadaPacote)
{
    estado.parametroPeriferico.protocoloBalancaPrix = 1;
    estado.parametroPeriferico.UtilizaEstabilizacaoBalanca = 0;
    leitura.ConfiguraObjetoBalanca();
    quadro(8, false); // marked unstable, but Prix frames are always stable
    EXPECT_EQ(janela.confirmacoesBalanca, 1);
    EXPECT_EQ(janela.cor, CorPeso::Verde);

    estado.Pesando = false;
    quadro(8, true);
    EXPECT_EQ(janela.confirmacoesBalanca, 1); // serial packets wait for the weighing
}

TEST_F(LeituraGenericaTest, TcpForaDaPesagemSoRearma)
{
    estado.Pesando = false;
    estado.PesoMinimoBalanca = 1;
    estado.vTaraTotalRecipiente = 100; // the container tare is not subtracted here
    struct Caso {
        double bruto;
        bool rearma;
    } casos[] = {{4.0, true}, {5.0, false}};
    for (const Caso &c : casos) {
        estado.Nova_Pesagem = false;
        leitura.ssClientBalancaRead(QString::fromLatin1(scalesim::formatFrame(layout, c.bruto, true)));
        EXPECT_EQ(estado.Nova_Pesagem, c.rearma) << c.bruto;
    }
    EXPECT_EQ(janela.bruto, QStringLiteral("0.0")); // nothing shown
}

// An unreadable tare produces exactly one error message with the generic-routine prefix and clears
// `Nova_Pesagem`.
TEST_F(LeituraGenericaTest, TaraIlegivelMostraErroELimpaNovaPesagem)
{
    janela.tara = QStringLiteral("abc");
    quadro(12.5, true);
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos()[0].startsWith(QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:")));
    EXPECT_FALSE(estado.Nova_Pesagem);
}

// After a valid 12.5 frame, a malformed frame and 5000 bytes of 0xff both leave the shown gross
// unchanged.
TEST_F(LeituraGenericaTest, QuadroIlegivelMantemPesoAnterior)
{
    quadro(12.5, false);
    leitura.ComDataPacketBalancaPacket(QStringLiteral("\x02S -12500 \r"));
    EXPECT_EQ(janela.bruto, QStringLiteral("12.500"));
    leitura.ComDataPacketBalancaPacket(QString::fromLatin1(QByteArray(5000, '\xff')));
    EXPECT_EQ(janela.bruto, QStringLiteral("12.500"));
}

namespace {

// Configures the fixed routine for one model: model name, stability character, two decimals
// (matching the layout's) and start and stop codes. Only the default branch, used for Digitron,
// also sets positions and length.
class LeituraFixaTest : public ::testing::Test {
protected:
    void configurar(scalesim::FrameLayout::Kind tipo, const char *modelo)
    {
        layout.kind = tipo;
        layout.decimals = 2;
        leitura.parametrosFixa.BALANCA = QLatin1String(modelo);
        leitura.parametrosFixa.CARACTER_ESTAB = QStringLiteral("S");
        leitura.parametrosFixa.NUMERO_DECIMAIS = 2;
        switch (tipo) {
        case scalesim::FrameLayout::Kind::Toledo:
            leitura.parametrosFixa.INICIO_STRING = 2;
            leitura.parametrosFixa.FIM_STRING = 13;
            break;
        case scalesim::FrameLayout::Kind::Lider:
            leitura.parametrosFixa.INICIO_STRING = 2;
            leitura.parametrosFixa.FIM_STRING = 3;
            break;
        default:
            leitura.parametrosFixa.INICIO_STRING = 0;
            leitura.parametrosFixa.FIM_STRING = 13;
            leitura.parametrosFixa.POSICOES_ESTAB = 1;
            leitura.parametrosFixa.POSICOES_PESO = 2;
            leitura.parametrosFixa.TAMANHO_STRING = 6;
            break;
        }
        estado.parametroPeriferico.TipoRotinaBalanca = QStringLiteral("F");
        estado.Pesando = true;
        janela.tara = QStringLiteral("-3.300");
        janela.automatica = true;
    }
    void quadro(double peso, bool estavel)
    {
        leitura.ComDataPacketBalancaPacket(QString::fromLatin1(scalesim::formatFrame(layout, peso, estavel)));
    }

    scalesim::FrameLayout layout;
    EstadoPesagem estado;
    JanelaFalsa janela;
    // Built after `estado` and `janela`, which it references.
    LeituraBalanca leitura{estado, janela};
};

} // namespace

// Each model: after an unstable frame, two equal stable frames of at least
// 1 kg confirm once.
TEST_F(LeituraFixaTest, DoisQuadrosEstaveisIguaisConfirmam)
{
    using K = scalesim::FrameLayout::Kind;
    const std::pair<K, const char *> modelos[] = {
        {K::Toledo, "TOLEDO"}, {K::Lider, "LIDER"}, {K::Digitron, "DIGITRON"}};
    for (const auto &[tipo, nome] : modelos) {
        SCOPED_TRACE(nome);
        // `estado` and `janela` are rebuilt for each model, so that weight slots and counters do
        // not carry over from the previous model.
        estado = EstadoPesagem{};
        janela = JanelaFalsa{};
        configurar(tipo, nome);
        // An unstable frame shows 12.500 in yellow and keeps the weighing new. The first stable
        // frame only turns it green, and the second equal stable frame confirms once with 9.2 and
        // empties `Linha`.
        quadro(12.5, false);
        EXPECT_EQ(janela.bruto, QStringLiteral("12.500"));
        EXPECT_EQ(janela.cor, CorPeso::Amarelo);
        EXPECT_TRUE(estado.Nova_Pesagem);
        quadro(12.5, true);
        EXPECT_EQ(janela.confirmacoes, 0);
        EXPECT_EQ(janela.cor, CorPeso::Verde);
        quadro(12.5, true);
        EXPECT_EQ(janela.confirmacoes, 1);
        EXPECT_DOUBLE_EQ(estado.Peso_Gravar, 12.5 - 3.3);
        EXPECT_TRUE(estado.Linha.isEmpty());
    }
}

TEST_F(LeituraFixaTest, ToledoPosicoes)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "TOLEDO");
    // Start at 1, end at 16: stability is the 3rd character, weight the 6 from the 5th.
    const QString q = QStringLiteral("\x02xSx00125099999\r");
    ASSERT_EQ(q.indexOf(u'\r'), 15);
    // The six weight digits "001250" with two decimals read as 12.50, shown as 12.500. The 'S'
    // makes the frame stable, so it shows green.
    leitura.ComDataPacketBalancaPacket(q);
    EXPECT_EQ(janela.bruto, QStringLiteral("12.500"));
    EXPECT_EQ(janela.cor, CorPeso::Verde);
}

// Stable frames of 0.8 kg never confirm, and each one re-arms the weighing.
TEST_F(LeituraFixaTest, AbaixoDeUmQuiloNuncaConfirmaERearma)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "TOLEDO");
    for (int i = 0; i < 4; ++i) {
        estado.Nova_Pesagem = false;
        quadro(0.8, true);
        EXPECT_TRUE(estado.Nova_Pesagem);
    }
    EXPECT_EQ(janela.confirmacoes, 0);
}

// An unknown model displays nothing and never confirms. The two weight slots end at 1 and 2, which
// differ.
TEST_F(LeituraFixaTest, ModeloDesconhecidoNadaMostraENuncaEstavel)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "FILIZOLA");
    for (int i = 0; i < 3; ++i)
        quadro(12.5, true);
    EXPECT_EQ(janela.bruto, QStringLiteral("0.0"));
    EXPECT_EQ(janela.confirmacoes, 0);
    EXPECT_EQ(estado.nPeso1, 1);
    EXPECT_EQ(estado.nPeso2, 2);
}

// `contador` and `nPeso1` are preset, so the test can show that a frame with no start, or with its
// end before its start, leaves them and the display untouched.
TEST_F(LeituraFixaTest, QuadroSemInicioOuFimIgnorado)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "TOLEDO");
    estado.contador = 1;
    estado.nPeso1 = 12.5;
    leitura.ComDataPacketBalancaPacket(QStringLiteral("xSx001250999999\r")); // no start
    leitura.ComDataPacketBalancaPacket(QStringLiteral("\r\x02xSx001250"));   // end before start
    EXPECT_EQ(janela.bruto, QStringLiteral("0.0"));
    EXPECT_EQ(estado.contador, 1);
    EXPECT_EQ(estado.nPeso1, 12.5);
}

// A stable 12.5 followed by a stable 12.6 does not confirm. A second 12.6 makes both slots equal
// and confirms.
TEST_F(LeituraFixaTest, PesoDiferenteEntreOsDoisNaoConfirma)
{
    configurar(scalesim::FrameLayout::Kind::Digitron, "DIGITRON");
    quadro(12.5, false);
    quadro(12.5, true);
    quadro(12.6, true);
    EXPECT_EQ(janela.confirmacoes, 0);
    quadro(12.6, true); // slot 1 now 12.6, slot 2 still 12.6
    EXPECT_EQ(janela.confirmacoes, 1);
}
