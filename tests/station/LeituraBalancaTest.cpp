#include "RegistroModelo.h"
#include "production/estacao/LeituraBalanca.h"
#include "production/estacao/ModeloEstacao.h"
#include "Frames.h"
#include "support/MensagensRoteirizadas.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace entrada;

namespace {

// A generic scale: stability at 2 ("S"), weight 7 digits from 4, 3 decimals
// — the simulator's generic layout.
class LeituraGenericaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        estado.parametroPeriferico = teste::balancaGenerica();
        leitura.ConfiguraObjetoBalanca();
        estado.setPesando(true);
        estado.setNovaPesagem(true);
        estado.setPesagemAutomatica(false);
        estado.setTara(3.3); // the trolley
    }
    void quadro(double peso, bool estavel)
    {
        leitura.ComDataPacketBalancaPacket(QString::fromLatin1(scalesim::formatFrame(layout, peso, estavel)));
    }

    scalesim::FrameLayout layout;
    ModeloEstacao estado;
    teste::RegistroModelo janela{estado};
    LeituraBalanca leitura{estado};
    teste::MensagensRoteirizadas mensagens;
};

} // namespace

TEST_F(LeituraGenericaTest, CargaEstavelNovaConfirmaAutomaticamente)
{
    estado.setPesagemAutomatica(true);
    quadro(12.5, false);
    EXPECT_EQ(janela.bruto(), QStringLiteral("12.500"));
    EXPECT_EQ(janela.liquido(), QStringLiteral("9.200")); // 12.5 - trolley 3.3
    EXPECT_EQ(estado.corLiquido(), CorPeso::Amarelo);
    EXPECT_EQ(janela.confirmacoes, 0);
    EXPECT_FALSE(estado.confirmacaoHabilitada());

    quadro(12.5, true);
    EXPECT_EQ(estado.corLiquido(), CorPeso::Verde);
    EXPECT_DOUBLE_EQ(estado.pesoGravar(), 12.5 - 3.3);
    EXPECT_DOUBLE_EQ(estado.peso(), 12.5 - 3.3);
    EXPECT_TRUE(estado.confirmacaoHabilitada());
    EXPECT_EQ(janela.confirmacoes, 1);
    EXPECT_EQ(janela.cliquesCodigo, 1);
    EXPECT_FALSE(estado.codigoManual());
}

TEST_F(LeituraGenericaTest, LiquidoNegativoVermelhoSemConfirmar)
{
    estado.setPesagemAutomatica(true);
    estado.setTara(13);
    quadro(12.5, true);
    EXPECT_EQ(estado.corLiquido(), CorPeso::Vermelho);
    EXPECT_DOUBLE_EQ(estado.pesoGravar(), -0.5);
    EXPECT_EQ(janela.confirmacoes, 0);
    EXPECT_FALSE(estado.confirmacaoHabilitada());
}

// Green only for a load that may be confirmed: an empty scale (the net is
// minus the tare) and a load already recorded are neutral, a moving one
// yellow; the weight field is empty until a load is armed and empties when
// the load leaves.
TEST_F(LeituraGenericaTest, CorVerdeSoComPesoArmado)
{
    struct Caso {
        const char *carga;
        double bruto;
        bool estavel;
        bool nova;
        CorPeso cor;
        double peso;
    } casos[] = {
        {"empty", 0, true, true, CorPeso::Neutra, 0},
        {"moving", 12.5, false, true, CorPeso::Amarelo, 0},
        {"settled", 12.5, true, true, CorPeso::Verde, 12.5 - 3.3},
        {"recorded, still on", 12.5, true, false, CorPeso::Neutra, 12.5 - 3.3},
        {"taken away", 0.2, false, false, CorPeso::Amarelo, 0},
        {"empty again", 0, true, true, CorPeso::Neutra, 0},
    };
    for (const Caso &c : casos) {
        estado.setNovaPesagem(c.nova);
        quadro(c.bruto, c.estavel);
        EXPECT_EQ(estado.corLiquido(), c.cor) << c.carga;
        EXPECT_DOUBLE_EQ(estado.peso(), c.peso) << c.carga;
    }
}

// Automatic weighing asks once for a load, however many settled frames
// follow; again once the scale went back to zero or the station's state
// changed (a product identified).
TEST_F(LeituraGenericaTest, PesagemAutomaticaPedeUmaVezPorCarga)
{
    estado.setPesagemAutomatica(true);
    for (int i = 0; i < 5; ++i)
        quadro(12.5, true);
    EXPECT_EQ(janela.confirmacoes, 1) << "a refused load is not asked for again";
    estado.setProduto(QStringLiteral("2001"), QStringLiteral("TRASEIRO"));
    quadro(12.5, true);
    EXPECT_EQ(janela.confirmacoes, 2) << "the state changed";
    quadro(0.3, false);
    quadro(12.5, true);
    quadro(12.5, true);
    EXPECT_EQ(janela.confirmacoes, 3) << "a new load";
}

TEST_F(LeituraGenericaTest, BrutoZeroNaoMexeNoPesoAGravar)
{
    estado.setPesoGravar(7);
    quadro(0, true);
    EXPECT_DOUBLE_EQ(estado.pesoGravar(), 7);
}

// After a label was read, a stable load with the same net weight (to two
// decimals) as the last recorded one does not arm a new confirmation.
TEST_F(LeituraGenericaTest, ValidarNovaPesagemComparaComUltimoRegistro)
{
    struct Caso {
        double registrado;
        bool nova;
    } casos[] = {{9.2, false}, {9.204, false}, {9.21, true}};
    for (const Caso &c : casos) {
        estado.setNovaPesagem(true);
        estado.setValidarNovaPesagem(true);
        estado.pesoRegistroAtual = c.registrado;
        estado.setPesagemAutomatica(true);
        janela.confirmacoes = 0;
        quadro(12.5, true);
        EXPECT_EQ(estado.novaPesagem(), c.nova) << c.registrado;
        EXPECT_FALSE(estado.validarNovaPesagem());
        EXPECT_EQ(janela.confirmacoes, c.nova ? 1 : 0);
    }
}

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
        estado.setNovaPesagem(true);
        estado.configuracao.versaoControleEstoque = c.versao;
        estado.vFormaMovimentacao = QLatin1String(c.forma);
        estado.mensagemLeituraVisivel = c.mensagem;
        estado.setFormaEntrada(c.modo);
        estado.habilitarConfirmacao(false);
        quadro(12.5, true);
        EXPECT_EQ(estado.confirmacaoHabilitada(), c.pronto) << c.versao << " " << c.modo << " " << c.forma;
    }
}

TEST_F(LeituraGenericaTest, LeitorQueDigitaPedeCodigoManual)
{
    estado.parametroPeriferico.TipoLeitor = QStringLiteral("L");
    estado.setCodigoManual(true);
    estado.setFormaEntrada(feLeitor);
    quadro(12.5, true);
    EXPECT_TRUE(estado.leitor_usb);
    EXPECT_TRUE(estado.codigoManual());

    // Automatic weighing presses confirm instead.
    estado.leitor_usb = false;
    estado.setNovaPesagem(true);
    estado.setPesagemAutomatica(true);
    quadro(12.5, true);
    EXPECT_FALSE(estado.leitor_usb);
    EXPECT_FALSE(estado.codigoManual());
}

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
        {1.5, true, CorPeso::Neutra},   // below the minimum gross: nothing to weigh
    };
    for (const Caso &c : casos) {
        estado.setNovaPesagem(false);
        quadro(c.bruto, false);
        EXPECT_EQ(estado.novaPesagem(), c.rearma) << c.bruto;
        EXPECT_EQ(estado.corLiquido(), c.cor) << c.bruto;
    }
}

TEST_F(LeituraGenericaTest, ConfirmaSoComPesagemManualOuPrix)
{
    estado.setPesagemManual(true);
    quadro(12.5, false);
    EXPECT_TRUE(estado.confirmacaoHabilitada());
    estado.setPesagemManual(false);
    quadro(12.5, false);
    EXPECT_FALSE(estado.confirmacaoHabilitada());
}

TEST_F(LeituraGenericaTest, PrixConfirmaCadaPacote)
{
    estado.parametroPeriferico.protocoloBalancaPrix = 1;
    estado.parametroPeriferico.UtilizaEstabilizacaoBalanca = 0;
    leitura.ConfiguraObjetoBalanca();
    quadro(8, false); // marked unstable, but Prix frames are always stable
    EXPECT_EQ(janela.confirmacoesBalanca, 1);
    EXPECT_EQ(estado.corLiquido(), CorPeso::Verde);

    estado.setPesando(false);
    quadro(8, true);
    EXPECT_EQ(janela.confirmacoesBalanca, 1); // serial packets wait for the weighing
}

TEST_F(LeituraGenericaTest, TcpForaDaPesagemSoRearma)
{
    estado.setPesando(false);
    estado.PesoMinimoBalanca = 1;
        struct Caso {
        double bruto;
        bool rearma;
    } casos[] = {{4.0, true}, {5.0, false}};
    for (const Caso &c : casos) {
        estado.setNovaPesagem(false);
        leitura.ssClientBalancaRead(QString::fromLatin1(scalesim::formatFrame(layout, c.bruto, true)));
        EXPECT_EQ(estado.novaPesagem(), c.rearma) << c.bruto;
    }
    EXPECT_EQ(janela.bruto(), QStringLiteral("0.000")); // nothing shown
}

// The tare taken off is the model's, the one on screen: a moving and a
// stable frame of the same load show and arm the same net weight, and a
// new tare counts from the next frame on.
TEST_F(LeituraGenericaTest, MesmaTaraNaLeituraInstavelEEstavel)
{
    estado.setTara(5);
    quadro(12.5, false);
    EXPECT_EQ(janela.liquido(), QStringLiteral("7.500"));
    quadro(12.5, true);
    EXPECT_EQ(janela.liquido(), QStringLiteral("7.500"));
    EXPECT_DOUBLE_EQ(estado.pesoGravar(), 7.5);
    estado.setTara(4.25);
    estado.setNovaPesagem(true);
    quadro(12.5, true);
    EXPECT_DOUBLE_EQ(estado.pesoGravar(), 8.25);
    EXPECT_DOUBLE_EQ(estado.peso(), 8.25);
}

TEST_F(LeituraGenericaTest, QuadroIlegivelMantemPesoAnterior)
{
    quadro(12.5, false);
    leitura.ComDataPacketBalancaPacket(QStringLiteral("\x02S -12500 \r"));
    EXPECT_EQ(janela.bruto(), QStringLiteral("12.500"));
    leitura.ComDataPacketBalancaPacket(QString::fromLatin1(QByteArray(5000, '\xff')));
    EXPECT_EQ(janela.bruto(), QStringLiteral("12.500"));
}

namespace {

class LeituraFixaTest : public ::testing::Test {
protected:
    void configurar(scalesim::FrameLayout::Kind tipo, const char *modelo)
    {
        configurar(tipo, modelo, estado, leitura);
    }
    void configurar(scalesim::FrameLayout::Kind tipo, const char *modelo, ModeloEstacao &estado,
                    LeituraBalanca &leitura)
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
        estado.setPesando(true);
        estado.setTara(3.3);
        estado.setPesagemAutomatica(true);
    }
    void quadro(double peso, bool estavel)
    {
        leitura.ComDataPacketBalancaPacket(QString::fromLatin1(scalesim::formatFrame(layout, peso, estavel)));
    }

    scalesim::FrameLayout layout;
    ModeloEstacao estado;
    teste::RegistroModelo janela{estado};
    LeituraBalanca leitura{estado};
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
        ModeloEstacao m;
        teste::RegistroModelo r{m};
        LeituraBalanca l{m};
        configurar(tipo, nome, m, l);
        const auto enviar = [&](double peso, bool estavel) {
            l.ComDataPacketBalancaPacket(QString::fromLatin1(scalesim::formatFrame(layout, peso, estavel)));
        };
        enviar(12.5, false);
        EXPECT_EQ(r.bruto(), QStringLiteral("12.500"));
        EXPECT_EQ(m.corLiquido(), CorPeso::Amarelo);
        EXPECT_TRUE(m.novaPesagem());
        enviar(12.5, true);
        EXPECT_EQ(r.confirmacoes, 0);
        EXPECT_EQ(m.corLiquido(), CorPeso::Neutra) << "one stable frame does not arm it yet";
        enviar(12.5, true);
        EXPECT_EQ(r.confirmacoes, 1);
        EXPECT_EQ(m.corLiquido(), CorPeso::Verde);
        EXPECT_DOUBLE_EQ(m.pesoGravar(), 12.5 - 3.3);
    }
}

TEST_F(LeituraFixaTest, ToledoPosicoes)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "TOLEDO");
    // Start at 1, end at 16: stability is the 3rd character, weight the 6 from the 5th.
    const QString q = QStringLiteral("\x02xSx00125099999\r");
    ASSERT_EQ(q.indexOf(u'\r'), 15);
    leitura.ComDataPacketBalancaPacket(q);
    EXPECT_EQ(janela.bruto(), QStringLiteral("12.500"));
    EXPECT_EQ(estado.corLiquido(), CorPeso::Neutra); // settled, armed by the second equal frame
}

TEST_F(LeituraFixaTest, AbaixoDeUmQuiloNuncaConfirmaERearma)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "TOLEDO");
    for (int i = 0; i < 4; ++i) {
        estado.setNovaPesagem(false);
        quadro(0.8, true);
        EXPECT_TRUE(estado.novaPesagem());
    }
    EXPECT_EQ(janela.confirmacoes, 0);
}

TEST_F(LeituraFixaTest, ModeloDesconhecidoNadaMostraENuncaEstavel)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "FILIZOLA");
    for (int i = 0; i < 3; ++i)
        quadro(12.5, true);
    EXPECT_EQ(janela.bruto(), QStringLiteral("0.000"));
    EXPECT_EQ(janela.confirmacoes, 0);
    EXPECT_TRUE(std::isnan(leitura.pesoComparado(1)));
    EXPECT_TRUE(std::isnan(leitura.pesoComparado(2)));
}

TEST_F(LeituraFixaTest, QuadroSemInicioOuFimIgnorado)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "TOLEDO");
    quadro(12.5, true); // the first of the two readings compared
    ASSERT_EQ(leitura.contadorComparacao(), 1);
    estado.exibirLeitura(0, 0, CorPeso::Vermelho);
    leitura.ComDataPacketBalancaPacket(QStringLiteral("xSx001250999999\r")); // no start
    leitura.ComDataPacketBalancaPacket(QStringLiteral("\r\x02xSx001250"));   // end before start
    EXPECT_EQ(janela.bruto(), QStringLiteral("0.000"));
    EXPECT_EQ(leitura.contadorComparacao(), 1);
    EXPECT_EQ(leitura.pesoComparado(1), 12.5);
}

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

// The DIGITRON layout keeps the sign: a load lifted off a tared platform
// reads negative, is shown in red and is never armed.
TEST_F(LeituraFixaTest, DigitronNegativoNaoViraPositivo)
{
    configurar(scalesim::FrameLayout::Kind::Digitron, "DIGITRON");
    quadro(12.5, false);
    for (int i = 0; i < 3; ++i)
        quadro(-12.5, true);
    EXPECT_EQ(janela.bruto(), QStringLiteral("-12.500"));
    EXPECT_EQ(estado.corLiquido(), CorPeso::Vermelho);
    EXPECT_EQ(janela.confirmacoes, 0);
    // With the decimal point in the field too.
    leitura.ComDataPacketBalancaPacket(QStringLiteral("S-12.50\r"));
    EXPECT_EQ(janela.bruto(), QStringLiteral("-12.500"));
    EXPECT_EQ(janela.confirmacoes, 0);
}

// Two equal stable frames after an unstable one settle a load, whatever it
// weighs: a load of exactly 1 or 2 kg is not taken on its first stable frame.
TEST_F(LeituraFixaTest, CargaDeUmOuDoisQuilosPrecisaDeDoisQuadros)
{
    configurar(scalesim::FrameLayout::Kind::Toledo, "TOLEDO");
    estado.setTara(0);
    for (double kg : {1.0, 2.0}) {
        SCOPED_TRACE(kg);
        janela.confirmacoes = 0;
        quadro(kg + 5, false);
        quadro(kg, true);
        EXPECT_EQ(janela.confirmacoes, 0);
        quadro(kg, true);
        EXPECT_EQ(janela.confirmacoes, 1);
    }
}

// The scale file: three equal readings in a row, 1 kg ones too.
TEST_F(LeituraGenericaTest, ArquivoComUmQuiloPrecisaDeTresLeituras)
{
    estado.setTara(0);
    estado.setPesagemAutomatica(true);
    leitura.reiniciarArquivo();
    leitura.pesoDoArquivo(1);
    leitura.pesoDoArquivo(1);
    EXPECT_EQ(janela.confirmacoes, 0);
    leitura.pesoDoArquivo(1);
    EXPECT_EQ(janela.confirmacoes, 1);
}

namespace {

// The demo station's layout: no start character, stability at 1, nine
// digits from 3 with 3 decimals, a line feed at the end.
class LeituraSemInicioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        estado.parametroPeriferico = teste::balancaDaDemonstracao();
        leitura.ConfiguraObjetoBalanca();
        estado.setPesando(true);
        estado.setNovaPesagem(true);
        estado.setPesagemAutomatica(true);
    }
    QString quadro(double peso, bool estavel) const
    {
        return QString::fromLatin1(scalesim::formatFrame(layout, peso, estavel));
    }

    scalesim::FrameLayout layout = scalesim::FrameLayout::demoStation();
    ModeloEstacao estado;
    teste::RegistroModelo janela{estado};
    LeituraBalanca leitura{estado};
};

} // namespace

// A stable frame cut (by a restart, by noise) and glued to the next moving
// one, stable frames that lost their end, a frame's tail: none is read, so
// none arms its weight, or the previous one, as stable; the moving frames
// around them are read as they are.
TEST_F(LeituraSemInicioTest, QuadroCortadoOuColadoNuncaArmado)
{
    const QString movendo = quadro(49.6, false);
    const QString estavel77 = quadro(77, true);
    const QString casos[] = {
        estavel77.left(5) + movendo,                    // half a stable frame glued to a moving one
        estavel77.left(1) + movendo,                    // its first character only: the fields shift by one
        estavel77.chopped(1).repeated(3) + quadro(33, false), // stable frames without their end
        estavel77.mid(4),                               // a stable frame's tail after a restart
        QStringLiteral("S 0000") + QChar(1) + QChar(0xff) + QChar(0x13) + QStringLiteral("00\n"), // noise in the field
    };
    for (const QString &c : casos) {
        leitura.ComDataPacketBalancaPacket(movendo);
        ASSERT_EQ(janela.bruto(), QStringLiteral("49.600"));
        const qint64 descartados = leitura.quadrosDescartados();
        leitura.ComDataPacketBalancaPacket(c);
        EXPECT_EQ(leitura.quadrosDescartados(), descartados + 1) << qPrintable(c);
        EXPECT_EQ(janela.bruto(), QStringLiteral("49.600")) << qPrintable(c);
        EXPECT_EQ(estado.corLiquido(), CorPeso::Amarelo) << qPrintable(c);
    }
    EXPECT_EQ(janela.confirmacoes, 0);
    EXPECT_DOUBLE_EQ(estado.pesoGravar(), 0);
    EXPECT_FALSE(estado.confirmacaoHabilitada());

    // A whole stable frame is armed at once.
    leitura.ComDataPacketBalancaPacket(quadro(50, true));
    EXPECT_EQ(janela.confirmacoes, 1);
    EXPECT_DOUBLE_EQ(estado.pesoGravar(), 50);
}

// The scale gone silent or lost: the armed weight and the weight field are
// cleared, confirming is no longer possible, nothing read before counts (a
// frame waiting for the per-frame wait is dropped, a rule-0 count starts
// over); a weight typed by hand is left alone.
TEST_F(LeituraSemInicioTest, SemComunicacaoLimpaOPesoArmado)
{
    estado.setPesagemAutomatica(false);
    leitura.ComDataPacketBalancaPacket(quadro(50, true));
    ASSERT_TRUE(estado.confirmacaoHabilitada());
    ASSERT_DOUBLE_EQ(estado.peso(), 50);
    estado.parametroPeriferico.TempoEspera = 60000;
    leitura.ComDataPacketBalancaPacket(quadro(51, true));
    ASSERT_TRUE(leitura.quadroEmEspera());

    estado.setBalancaSemComunicacao(true);
    EXPECT_DOUBLE_EQ(estado.pesoGravar(), 0);
    EXPECT_DOUBLE_EQ(estado.peso(), 0);
    EXPECT_FALSE(estado.confirmacaoHabilitada());
    EXPECT_FALSE(leitura.quadroEmEspera());
    EXPECT_EQ(janela.confirmacoes, 0);

    // The next whole frame says the scale is back.
    estado.parametroPeriferico.TempoEspera = 0;
    leitura.ComDataPacketBalancaPacket(quadro(50, true));
    EXPECT_FALSE(estado.balancaSemComunicacao());
    EXPECT_TRUE(estado.confirmacaoHabilitada());
    EXPECT_GE(estado.msDesdeUltimoQuadro(), 0);

    estado.setPesagemManual(true);
    estado.setPeso(12);
    estado.habilitarConfirmacao(true);
    estado.setBalancaSemComunicacao(true);
    EXPECT_DOUBLE_EQ(estado.peso(), 12);
    EXPECT_TRUE(estado.confirmacaoHabilitada());
}
