/*
 * Checks how a station's peripheral parameters are loaded from a database seeded with the scale
 * fixture. CarregaParametrizacaoPeriferico takes a company, a station name and an item id;
 * CarregaParametrizacaoPadrao takes a company and a station. Each test loads one station and
 * compares the fields of the resulting TParametrizacaoPeriferico with what the fixture rows should
 * give. The cases cover an unknown station, a station without items, the default item merged with
 * its model and the station's columns, an explicitly chosen item, and a station with two default
 * items.
 */
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"
#include "devices/ParametrizacaoPeriferico.h"
#include "FixtureBalancas.h"
#include "devices/Portas.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace entrada;

namespace {

// Every test starts from the base fixture's database with the scale fixture script already run on
// it.
class ParametrizacaoTest : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // A fatal failure in the base setup ends the setup here, so the fixture script is never
        // run after it.
        if (HasFatalFailure())
            return;
        // The fixture is UTF-8 text handed to the database in a single call.
        banco->executar(QString::fromUtf8(teste::FixtureBalancas));
    }
};

} // namespace

TEST_F(ParametrizacaoTest, EstacaoSemLinhaFicaComPadroes)
{
    // An unknown station yields defaults: Parametrizado is false, both stability flags are 1, the
    // parity is none and the port is empty.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(*database, 1, QStringLiteral("NAOEXISTE"), 0);
    EXPECT_FALSE(p.Parametrizado);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_EQ(p.Paridade, ppNenhum);
    EXPECT_TRUE(p.PortaComunicacao.isEmpty());
    EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 0);
    // Another company's station of the same name is not this one.
    EXPECT_FALSE(CarregaParametrizacaoPeriferico(*database, 2, QStringLiteral("EST1"), 0).Parametrizado);
}

TEST_F(ParametrizacaoTest, EstacaoSemItemUsaColunasDaEstacao)
{
    // SEMITEM has no item rows, so every value comes from the station's columns; the item id stays
    // null while the station's id is 200.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPadrao(*database, 1, QStringLiteral("SEMITEM"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.Balanca, QStringLiteral("LIDER"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM1"));
    EXPECT_EQ(p.TamanhoString, 6);
    EXPECT_EQ(p.NumeroDecimais, 2);
    EXPECT_EQ(p.PosicoesInicioEstab, 8);
    EXPECT_EQ(p.BitsParada, 1.0);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0);
    EXPECT_EQ(p.QuantidadeVerificacaoPeso, 3);
    EXPECT_EQ(p.Paridade, ppEspaco);        // null parity
    EXPECT_EQ(p.ControleFluxo, cfNenhum);   // unknown word
    EXPECT_TRUE(p.CaracterEstab.isEmpty()); // null
    EXPECT_EQ(p.TipoLeitor, QStringLiteral("L"));
    EXPECT_EQ(p.TerminalSemPortaSerial, 1);
    EXPECT_TRUE(p.balancaComunicacao.isEmpty());
    EXPECT_EQ(p.balancaIpPorta, 0);
    EXPECT_EQ(p.TamanhoBuffer, 0);
    EXPECT_EQ(p.protocoloBalancaPrix, 0);
    EXPECT_TRUE(p.id_parametro_balanca_item.isNull());
    EXPECT_EQ(p.id_parametro_balanca.toDouble(), 200);
}

TEST_F(ParametrizacaoTest, ItemPadraoComModeloEColunasDaEstacao)
{
    // Item id 0 selects the station's default item, 1001; its values merge with its model and with
    // the station's columns, as each inline comment marks.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(*database, 1, QStringLiteral("EST1"), 0);
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 1001);
    EXPECT_EQ(p.Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("T"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM9"));
    EXPECT_EQ(p.Paridade, ppPar);             // station's "par", lower case
    EXPECT_EQ(p.ControleFluxo, cfNenhum);     // station's null
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("S")); // "SS" keeps its first character
    EXPECT_EQ(p.CaracterOsc, QStringLiteral("Z"));
    EXPECT_EQ(p.TempoEspera, 5);
    EXPECT_EQ(p.TamanhoString, 7);
    EXPECT_EQ(p.CaracterInicio, 2);
    EXPECT_EQ(p.CaracterFim, 13);
    EXPECT_EQ(p.BitsParada, 2.0);
    EXPECT_EQ(p.VariacaoVerificacaoPeso, 4.0); // read as a whole number
    EXPECT_TRUE(p.ArmazenaBuffer);
    EXPECT_EQ(p.FormaEnvioPeso, 5);            // the model's
    EXPECT_EQ(p.PosicaoInicioIndicadorPesagem, 7);
    EXPECT_EQ(p.ComandoLeituraPrix, 5);
    EXPECT_EQ(p.protocoloBalancaPrix, 1);
    EXPECT_EQ(p.protocoloCapturaPeso, 1);
    EXPECT_EQ(p.detectar_porta_serial, 1);
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(p.PortaComunicacaoLeitor, QStringLiteral("COM4"));
    EXPECT_EQ(p.TipoLeitor, QStringLiteral("S"));
    EXPECT_EQ(p.StringInicioLeitor, QStringLiteral("#"));
    EXPECT_EQ(p.StringFimLeitor, QStringLiteral("$"));
    EXPECT_EQ(p.BitsSegundosLeitor, 19200);
    EXPECT_EQ(p.ParidadeLeitor, ppMarca);
    EXPECT_EQ(p.ControleFluxoLeitor, cfSoftware);
    EXPECT_EQ(p.PortaComunicacaoLeitor2, QStringLiteral("COM8"));
    EXPECT_EQ(p.EquipClasPortaComunicacao, QStringLiteral("COM6"));
    EXPECT_EQ(p.EquipClasBitsParada, 2.0); // 1.5 read as a whole number
    EXPECT_EQ(p.PosicaoInicialLombo, 12);
    EXPECT_TRUE(p.UsaSpoolImpressaoEtiqueta);
    EXPECT_EQ(p.portaImpressora1, QStringLiteral("\\\\srv\\zebra"));
    EXPECT_EQ(p.terminalDIF, 1);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);
}

TEST_F(ParametrizacaoTest, ItemEscolhidoSobrepoeAEstacao)
{
    // Asking for item 1002 takes that item even though it is not the default; its own values win,
    // and its null columns fall back to the station's.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(*database, 1, QStringLiteral("EST1"), 1002);
    EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 1002);
    EXPECT_EQ(p.Balanca, QStringLiteral("MODELO_EST")); // no model: the station's
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(p.Paridade, ppImpar);
    EXPECT_EQ(p.ControleFluxo, cfHardware);
    EXPECT_EQ(p.TamanhoString, 9);
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM5")); // item's null: the station's
    EXPECT_EQ(p.FormaEnvioPeso, 8);
    EXPECT_EQ(p.TamanhoBuffer, 64);
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("I"));
    EXPECT_EQ(p.balancaIP, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(p.balancaIpPorta, 32767); // the largest a 16-bit signed port holds
    EXPECT_EQ(p.protocoloBalancaPrix, 0);

    // An item of another station is not found through this one.
    EXPECT_FALSE(CarregaParametrizacaoPeriferico(*database, 1, QStringLiteral("EST1"), 3001).Parametrizado);
}

TEST_F(ParametrizacaoTest, DoisItensPadraoUsaOPrimeiro)
{
    // DOISPAD has two items that count as default, and the first one, 3001, is the one loaded.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPadrao(*database, 1, QStringLiteral("DOISPAD"));
    EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 3001); // null PADRAO counts as default
    EXPECT_EQ(p.Paridade, ppNenhum);
}
