#include "FixtureBalancas.h"
#include "Pty.h"
#include "RegistroModelo.h"
#include "Simulator.h"
#include "VisoesFalsas.h"
#include "devices/Portas.h"
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace entrada;

namespace {

// The station's scale list on company 1's stations (EST1: three serial
// items, two on COM9, and a TCP item; UMA: one item; SEMITEM: none).
class ListaBalancasTest : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        if (HasFatalFailure())
            return;
        banco->executar(QString::fromUtf8(teste::FixtureBalancas));
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
        estacao = std::make_unique<teste::EstacaoSemTela>(*database);
        perifericos().CodigoEmpresa = 1;
        perifericos().NomeTerminal = QStringLiteral("EST1");
        // Scale detection must not probe this machine's own serial ports.
        anterior = definirPortasCandidatas([] { return QStringList(); });
    }
    void TearDown() override
    {
        definirPortasCandidatas(anterior);
        estacao.reset();
        TesteComBanco::TearDown();
    }
    PerifericosEstacao &perifericos() { return estacao->estacao.perifericos; }
    ModeloEstacao &modelo() { return estacao->estacao.modelo; }
    teste::VisoesFalsas &visoes() { return estacao->visoes; }

    QTemporaryDir pasta;
    teste::MensagensRoteirizadas mensagens;
    std::unique_ptr<teste::EstacaoSemTela> estacao;
    ListaPortasSeriais anterior;
};

} // namespace

TEST_F(ListaBalancasTest, IndicePelaChaveDeConexao)
{
    perifericos().AbreListaBalancas();
    Query &q = perifericos().qryBalanca();
    ASSERT_EQ(q.rowCount(), 4);
    // Default first; INDICE is the place of the item's port (or address)
    // among the station's distinct connections sorted by port.
    const std::pair<qint64, int> esperado[] = {{1001, 1}, {1002, 2}, {1003, 0}, {1004, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.valueAt(i, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toLongLong(), esperado[i].first);
        EXPECT_EQ(q.valueAt(i, QStringLiteral("INDICE")).toInt(), esperado[i].second);
    }
    ASSERT_EQ(visoes().balancas.size(), 4);
    EXPECT_EQ(visoes().balancas[visoes().balancaIndice].first, QStringLiteral("Balança 1"));
}

TEST_F(ListaBalancasTest, UmaConexaoPorPortaEAMesmaParaItensQueADividem)
{
    PerifericosEstacao &p = perifericos();
    p.AbreListaBalancas();
    p.CriaListaDeBalancas();
    ASSERT_TRUE(p.FListaDeBalanca);
    ASSERT_EQ(p.FListaDeBalanca->size(), 3u); // COM2, COM9 and the TCP items
    EXPECT_EQ(p.BalancaDaLista(0)->tipo(), Conexao::Tipo::Serial);
    EXPECT_EQ(p.BalancaDaLista(1)->tipo(), Conexao::Tipo::Serial);
    EXPECT_EQ(p.BalancaDaLista(2)->tipo(), Conexao::Tipo::Tcp);
    EXPECT_EQ(p.BalancaDaLista(3), nullptr);
    EXPECT_EQ(p.BalancaDaLista(-1), nullptr);
    // The record of the last connection stays loaded.
    EXPECT_EQ(modelo().parametroPeriferico.id_parametro_balanca_item.toLongLong(), 1002);

    // Item 1004 shares COM9 with 1001: same component, its own settings.
    visoes().balancaIndice = 3;
    p.cmbBalancaClick();
    EXPECT_EQ(p.ComPortBalanca, p.BalancaDaLista(1));
    EXPECT_EQ(modelo().parametroPeriferico.CaracterEstab, QStringLiteral("E"));
    visoes().balancaIndice = 0;
    p.cmbBalancaClick();
    EXPECT_EQ(p.ComPortBalanca, p.BalancaDaLista(1));
    EXPECT_EQ(modelo().parametroPeriferico.CaracterEstab, QStringLiteral("S"));
    // COM9 does not exist on this machine: the warning, port closed; item
    // 1001 then searches for its scale, and finds none.
    ASSERT_EQ(mensagens.textos().size(), 3);
    EXPECT_EQ(mensagens.textos()[0], mensagens.textos()[1]);
    EXPECT_EQ(mensagens.textos()[1],
              QStringLiteral("Porta de Comunicação parametrizada \"COM9\" não existe ou está indisponível."));
    EXPECT_EQ(mensagens.mostradas()[1].titulo, QStringLiteral(".:: Advertência ::."));
    EXPECT_TRUE(mensagens.textos()[2].startsWith(QStringLiteral("Atenção! Balança não localizada!")));
    EXPECT_FALSE(p.ComPortBalanca->conectado());

    // Built once.
    p.CriaListaDeBalancas();
    EXPECT_EQ(p.ComPortBalanca, p.BalancaDaLista(1));
}

TEST_F(ListaBalancasTest, EstacaoSemBalancaAvisa)
{
    perifericos().NomeTerminal = QStringLiteral("SEMITEM");
    perifericos().CriaListaDeBalancas();
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos()[0], QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    EXPECT_TRUE(perifericos().FListaDeBalanca->empty());
}

TEST_F(ListaBalancasTest, ExibeSelecaoBalanca)
{
    struct Caso {
        const char *estacao;
        int modo;
        bool visivel;
        bool livre;
    } casos[] = {
        {"EST1", feBalanca, true, true},
        {"EST1", feLeitorEBalanca, true, true},
        {"EST1", feLeitor, false, true},
        {"EST1", feManual, false, true},
        {"UMA", feBalanca, true, false},
    };
    for (const Caso &c : casos) {
        perifericos().NomeTerminal = QLatin1String(c.estacao);
        perifericos().AbreListaBalancas();
        modelo().setFormaEntrada(c.modo);
        visoes().selecaoBalancaLivre = true;
        perifericos().ExibeSelecaoBalanca();
        EXPECT_EQ(visoes().selecaoBalancaVisivel, c.visivel) << c.estacao << c.modo;
        if (c.visivel) {
            EXPECT_EQ(visoes().selecaoBalancaLivre, c.livre) << c.estacao;
        }
    }
}

namespace {

TParametrizacaoPeriferico balancaGenericaTcp(quint16 porta)
{
    TParametrizacaoPeriferico p = teste::balancaGenerica();
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(porta);
    return p;
}

} // namespace

// A TCP scale through the station: frames split across segments still read
// whole; a frame cut by a dropped connection leaves the last weight shown.
TEST(PerifericosEstacao, BalancaTcpDaEstacao)
{
    teste::MensagensRoteirizadas mensagens;
    scalesim::FrameLayout layout;
    scalesim::Simulator sim(scalesim::Player(scalesim::Script{}, layout));
    const quint16 porta = sim.listenTcp(0, QString(), nullptr);
    ASSERT_NE(porta, 0);

    // Nothing here runs a statement: a connection object that never connects.
    Database semBanco(QStringLiteral("SemBanco"));
    teste::EstacaoSemTela e(semBanco);
    ModeloEstacao &estado = e.estacao.modelo;
    PerifericosEstacao &perifericos = e.estacao.perifericos;
    teste::RegistroModelo janela(estado);
    estado.parametroPeriferico = balancaGenericaTcp(porta);
    e.estacao.leitura.ConfiguraObjetoBalanca();
    estado.setPesando(true);

    perifericos.ConectaBalanca(estado.parametroPeriferico);
    ASSERT_TRUE(esperarAte([&] { return perifericos.ssClientBalanca.conectado(); }));

    const QByteArray quadro = scalesim::formatFrame(layout, 12.5, false);
    sim.send(quadro.left(5));
    esperarAte([] { return false; }, 50);
    EXPECT_EQ(janela.bruto(), QStringLiteral("0.000")); // half a frame is not a reading
    sim.send(quadro.mid(5) + scalesim::formatFrame(layout, 12.75, false));
    ASSERT_TRUE(esperarAte([&] { return janela.bruto() == QStringLiteral("12.750"); }));

    // Already connected: connecting again leaves the connection alone.
    perifericos.ConectaBalanca(estado.parametroPeriferico);
    EXPECT_TRUE(perifericos.ssClientBalanca.conectado());
    esperarAte([] { return false; }, 700); // past the connection check
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'\n').toStdString();

    sim.send(scalesim::formatFrame(layout, 99, false).left(6));
    esperarAte([] { return false; }, 50);
    sim.stop();
    perifericos.ssClientBalanca.fechar(); // the line drops mid-frame
    esperarAte([] { return false; }, 50);
    EXPECT_EQ(janela.bruto(), QStringLiteral("12.750"));

    // Switching to a serial scale closes the TCP client first.
    TParametrizacaoPeriferico serial = estado.parametroPeriferico;
    serial.balancaComunicacao = QStringLiteral("S");
    perifericos.ConectaBalanca(serial);
    EXPECT_FALSE(perifericos.ssClientBalanca.conectado());
}
