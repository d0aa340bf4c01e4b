#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"
#include "devices/ParametrizacaoPeriferico.h"
#include "JanelaFalsa.h"
#include "devices/PerifericosEstacao.h"
#include "devices/Portas.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace entrada;

namespace {

// Company 1 with four stations:
//  EST1     three serial items (two on COM9) and one TCP item; station
//           columns that the items leave null fill in.
//  SEMITEM  a station row and no scale item.
//  DOISPAD  two items that both count as default.
//  UMA      one item only.
const char *const Fixture = R"(
insert into kevra_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste');
insert into kevra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem)
values (10, 'toledo', 't', 5, 7), (11, 'Genérica', null, null, null);

insert into kevra_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, balanca, porta, paridade, controle_fluxo, caracter_estab,
   caracter_zerada, sleep, tamanho_string, numero_decimais, posicoes_peso, posicoes_estab, inicio_string,
   fim_string, bits_segundos, bits_dados, bits_parada, utiliza_estabilizacao_balanca,
   utiliza_estabilizacao_balancao, quantidade_verificacao_peso, variacao_verificacao_peso, armazena_buffer,
   porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, paridade_leitor,
   controle_fluxo_leitor, porta_leitor_2, equip_clas_porta, equip_clas_bits_parada, equip_clas_inicio_lombo,
   terminal_sem_porta_serial, usa_spool_impressao_etiqueta, porta_impressora_1, terminal_dif)
values
  (100, 1, 'EST1', 'modelo_est', 'com5', 'par', null, 'SS', 'ZZ', 5, 7, 3, 4, 2, 2, 13, 9600, 7, 2, 1, 0, 2, 3.7, 1,
   'com4', 'S', '#', '$', 19200, 'MARCA', 'software', 'com8', 'com6', 1.5, 12, 0, 1, '\\srv\zebra', 1),
  (200, 1, 'SEMITEM', 'lider', 'com1', null, 'xyz', null, null, 0, 6, 2, 1, 8, 2, 3, 4800, 8, 1, 0, 1, 3, null, 0,
   null, 'L', null, null, null, null, null, null, null, null, null, 1, 0, null, 0),
  (300, 1, 'DOISPAD', null, 'com1', 'nenhum', 'nenhum', 'S', null, 0, 7, 3, 4, 2, 2, 13, 9600, 8, 1, 1, 1, 0, 0, 0,
   null, null, null, null, null, null, null, null, null, null, null, 0, 0, null, 0),
  (400, 1, 'UMA', null, 'com1', null, null, 'S', null, 0, 7, 3, 4, 2, 2, 13, 9600, 8, 1, 1, 1, 0, 0, 0,
   null, null, null, null, null, null, null, null, null, null, null, 0, 0, null, 0);

insert into kevra_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, descricao, padrao, comunicacao, porta, ip, ip_porta,
   detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer, paridade,
   controle_fluxo, tamanho_string, caracter_estab, forma_envio_peso)
values
  (1001, 100, 10, 'Balança 1', 1, 'S', 'com9', null, null, 1, 5, 1, null, null, null, null, null, null),
  (1002, 100, null, 'Balança IP', 0, 'I', null, '10.0.0.5', 32767, 0, null, 0, 64, 'ímpar', 'hardware', 9, null, 8),
  (1003, 100, 11, 'Balança 3', 0, 'S', 'com2', null, null, 0, null, 0, null, null, null, null, null, null),
  (1004, 100, 10, 'Balança 4', 0, 'S', 'com9', null, null, 0, null, 0, null, null, null, null, 'E', null),
  (3002, 300, null, 'Padrão B', 1, 'S', 'com2', null, null, 0, null, 0, null, null, null, null, null, null),
  (3001, 300, null, 'Padrão A', null, 'S', 'com1', null, null, 0, null, 0, null, null, null, null, null, null),
  (4001, 400, null, 'Única', 1, 'S', 'com1', null, null, 0, null, 0, null, null, null, null, null, null);
)";

class ParametrizacaoTest : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        if (IsSkipped())
            return;
        banco->executar(QString::fromUtf8(Fixture));
    }
};

} // namespace

TEST_F(ParametrizacaoTest, EstacaoSemLinhaFicaComPadroes)
{
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("NAOEXISTE"), 0);
    EXPECT_FALSE(p.Parametrizado);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_EQ(p.Paridade, ppNenhum);
    EXPECT_TRUE(p.PortaComunicacao.isEmpty());
    EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 0);
    // Another company's station of the same name is not this one.
    EXPECT_FALSE(CarregaParametrizacaoPeriferico(2, QStringLiteral("EST1"), 0).Parametrizado);
}

TEST_F(ParametrizacaoTest, EstacaoSemItemUsaColunasDaEstacao)
{
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPadrao(1, QStringLiteral("SEMITEM"));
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
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"), 0);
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
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"), 1002);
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
    EXPECT_FALSE(CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"), 3001).Parametrizado);
}

TEST_F(ParametrizacaoTest, DoisItensPadraoUsaOPrimeiro)
{
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPadrao(1, QStringLiteral("DOISPAD"));
    EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 3001); // null PADRAO counts as default
    EXPECT_EQ(p.Paridade, ppNenhum);
}

namespace {



class ListaBalancasTest : public ParametrizacaoTest {
protected:
    void SetUp() override
    {
        ParametrizacaoTest::SetUp();
        if (IsSkipped())
            return;
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
        perifericos.CodigoEmpresa = 1;
        perifericos.NomeTerminal = QStringLiteral("EST1");
        perifericos.controles.cmbBalanca = &cmbBalanca;
        perifericos.controles.lblBalanca = &lblBalanca;
        perifericos.formaEntrada = [this] { return modo; };
        // Scale detection must not probe this machine's own serial ports.
        anterior = definirPortasCandidatas([] { return QStringList(); });
    }
    void TearDown() override
    {
        definirPortasCandidatas(anterior);
        ParametrizacaoTest::TearDown();
    }

    QTemporaryDir pasta;
    teste::MensagensRoteirizadas mensagens;
    EstadoPesagem estado;
    teste::JanelaFalsa janela;
    LeituraBalanca leitura{estado, janela};
    PerifericosEstacao perifericos{estado, leitura};
    QComboBox cmbBalanca;
    QLabel lblBalanca;
    int modo = feBalanca;
    ListaPortasSeriais anterior;
};

} // namespace

TEST_F(ListaBalancasTest, IndicePelaChaveDeConexao)
{
    perifericos.AbreListaBalancas();
    Query &q = perifericos.qryBalanca();
    ASSERT_EQ(q.rowCount(), 4);
    // Default first; INDICE is the place of the item's port (or address)
    // among the station's distinct connections sorted by port.
    const std::pair<double, int> esperado[] = {{1001, 1}, {1002, 2}, {1003, 0}, {1004, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.valueAt(i, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toDouble(), esperado[i].first);
        EXPECT_EQ(q.valueAt(i, QStringLiteral("INDICE")).toInt(), esperado[i].second);
    }
    EXPECT_EQ(cmbBalanca.count(), 4);
    EXPECT_EQ(cmbBalanca.currentText(), QStringLiteral("Balança 1"));
}

TEST_F(ListaBalancasTest, UmaConexaoPorPortaEAMesmaParaItensQueADividem)
{
    perifericos.AbreListaBalancas();
    perifericos.CriaListaDeBalancas();
    ASSERT_TRUE(perifericos.FListaDeBalanca);
    ASSERT_EQ(perifericos.FListaDeBalanca->size(), 3u); // COM2, COM9 and the TCP items
    EXPECT_TRUE(qobject_cast<PortaSerial *>(perifericos.BalancaDaLista(0)));
    EXPECT_TRUE(qobject_cast<PortaSerial *>(perifericos.BalancaDaLista(1)));
    EXPECT_TRUE(qobject_cast<ClienteTcp *>(perifericos.BalancaDaLista(2)));
    EXPECT_EQ(perifericos.BalancaDaLista(3), nullptr);
    EXPECT_EQ(perifericos.BalancaDaLista(-1), nullptr);
    // The record of the last connection stays loaded.
    EXPECT_EQ(estado.parametroPeriferico.id_parametro_balanca_item.toDouble(), 1002);

    // Item 1004 shares COM9 with 1001: same component, its own settings.
    cmbBalanca.setCurrentIndex(3);
    perifericos.cmbBalancaClick();
    EXPECT_EQ(perifericos.ComPortBalanca, perifericos.BalancaDaLista(1));
    EXPECT_EQ(estado.parametroPeriferico.CaracterEstab, QStringLiteral("E"));
    cmbBalanca.setCurrentIndex(0);
    perifericos.cmbBalancaClick();
    EXPECT_EQ(perifericos.ComPortBalanca, perifericos.BalancaDaLista(1));
    EXPECT_EQ(estado.parametroPeriferico.CaracterEstab, QStringLiteral("S"));
    // COM9 does not exist on this machine: the warning, port closed; item
    // 1001 then searches for its scale, and finds none.
    ASSERT_EQ(mensagens.textos().size(), 3);
    EXPECT_EQ(mensagens.textos()[0], mensagens.textos()[1]);
    EXPECT_EQ(mensagens.textos()[1],
              QStringLiteral("Porta de Comunicação parametrizada \"COM9\" não existe ou está indisponível."));
    EXPECT_EQ(mensagens.mostradas()[1].titulo, QStringLiteral(".:: Advertência ::."));
    EXPECT_TRUE(mensagens.textos()[2].startsWith(QStringLiteral("Atenção! Balança não localizada!")));
    EXPECT_FALSE(perifericos.ComPortBalanca->conectado());

    // Built once.
    perifericos.CriaListaDeBalancas();
    EXPECT_EQ(perifericos.ComPortBalanca, perifericos.BalancaDaLista(1));
}

TEST_F(ListaBalancasTest, EstacaoSemBalancaAvisa)
{
    perifericos.NomeTerminal = QStringLiteral("SEMITEM");
    perifericos.CriaListaDeBalancas();
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos()[0], QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    EXPECT_TRUE(perifericos.FListaDeBalanca->empty());
}

TEST_F(ListaBalancasTest, ExibeSelecaoBalanca)
{
    cmbBalanca.show();
    lblBalanca.show();
    perifericos.AbreListaBalancas();
    struct Caso {
        const char *estacao;
        int modo;
        bool visivel;
        bool habilitado;
    } casos[] = {
        {"EST1", feBalanca, true, true},
        {"EST1", feLeitorEBalanca, true, true},
        {"EST1", feLeitor, false, true},
        {"EST1", feManual, false, true},
        {"UMA", feBalanca, true, false},
    };
    for (const Caso &c : casos) {
        perifericos.NomeTerminal = QLatin1String(c.estacao);
        perifericos.AbreListaBalancas();
        modo = c.modo;
        perifericos.ExibeSelecaoBalanca();
        EXPECT_EQ(cmbBalanca.isVisible(), c.visivel) << c.estacao << c.modo;
        EXPECT_EQ(lblBalanca.isVisible(), c.visivel) << c.estacao << c.modo;
        if (c.visivel) {
            EXPECT_EQ(cmbBalanca.isEnabled(), c.habilitado) << c.estacao;
        }
    }
}
