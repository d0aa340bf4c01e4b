// The station's scale and reader failing the way they do on the floor: a
// scale restarted, a network gone silent, a cable pulled and put back, a
// device missing when the station opens, a reader sending noise. Each time
// the weight armed is cleared and confirming taken away, the operator is
// told once, and the station comes back by itself, with no mode switch.
#include "FixtureBalancas.h"
#include "Pty.h"
#include "RegistroModelo.h"
#include "Simulator.h"
#include "VisoesFalsas.h"
#include "devices/Portas.h"
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace entrada;

namespace {

const QString AvisoBalanca = QStringLiteral("Sem comunicação com a balança");

// A TCP scale in the demo station's layout (no start character, a line
// feed at the end), played by the simulator, connected to a station on fake
// views with no database.
class BalancaTcpQueFalha : public ::testing::Test {
protected:
    void SetUp() override
    {
        ligarBalanca(0);
        ASSERT_NE(porta, 0);
        TParametrizacaoPeriferico &p = modelo().parametroPeriferico;
        p = teste::balancaDaDemonstracao();
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = qint16(porta);
        e.estacao.leitura.ConfiguraObjetoBalanca();
        modelo().setFormaEntrada(feBalanca);
        modelo().setPesando(true);
        modelo().setNovaPesagem(true);
        modelo().setPesagemAutomatica(false);
    }

    void conectar(qint64 silencioMs)
    {
        perifericos().setSilencioMaximoBalancaMs(silencioMs);
        perifericos().ConectaBalanca(modelo().parametroPeriferico);
        ASSERT_TRUE(esperarAte([&] { return perifericos().ssClientBalanca.conectado(); }));
        // Past the connection check of the opening (a scale lost before it
        // ends is its warning's business).
        ASSERT_TRUE(esperarAte([&] { return !perifericos().verificandoConexao(); }));
    }
    void ligarBalanca(quint16 naPorta, const QString &roteiro = QString())
    {
        balanca = std::make_unique<scalesim::Simulator>(
            scalesim::Player(scalesim::Script::parse(roteiro, nullptr), layout));
        balanca->setInterval(20);
        porta = balanca->listenTcp(naPorta, QString(), nullptr);
        QObject::connect(balanca.get(), &scalesim::Simulator::clientConnected, [this] { ++conexoes; });
    }
    void quadro(double kg, bool estavel) { balanca->send(scalesim::formatFrame(layout, kg, estavel)); }
    bool armado(double kg) const
    {
        return modelo().confirmacaoHabilitada() && modelo().pesoGravar() == kg && modelo().peso() == kg;
    }
    // The operator was told, and the connection tried again and again since.
    void esperarAvisoEReconexoes()
    {
        ASSERT_TRUE(esperarAte([&] { return !avisos().isEmpty(); }));
        const int antes = conexoes;
        ASSERT_TRUE(esperarAte([&] {
            return perifericos().reconexaoBalanca().tentativas() >= 3 || conexoes >= antes + 2;
        }, 8000));
        EXPECT_EQ(avisos().size(), 1) << qPrintable(avisos().join(u'\n'));
    }
    void esperarLimpo()
    {
        ASSERT_TRUE(esperarAte([&] { return modelo().balancaSemComunicacao(); }));
        EXPECT_DOUBLE_EQ(modelo().pesoGravar(), 0);
        EXPECT_DOUBLE_EQ(modelo().peso(), 0);
        EXPECT_FALSE(modelo().confirmacaoHabilitada());
    }
    QStringList avisos() const { return mensagens.textosComecandoCom(AvisoBalanca); }

    ModeloEstacao &modelo() { return e.estacao.modelo; }
    const ModeloEstacao &modelo() const { return e.estacao.modelo; }
    PerifericosEstacao &perifericos() { return e.estacao.perifericos; }
    const PerifericosEstacao &perifericos() const { return e.estacao.perifericos; }

    teste::MensagensRoteirizadas mensagens;
    scalesim::FrameLayout layout = scalesim::FrameLayout::demoStation();
    std::unique_ptr<scalesim::Simulator> balanca;
    quint16 porta = 0;
    int conexoes = 0;
    Database semBanco{QStringLiteral("SemBanco")};
    teste::EstacaoSemTela e{semBanco};
    teste::RegistroModelo registro{e.estacao.modelo};
};

} // namespace

// The scale restarts (the connection closed by it) with half a stable frame
// on the line: the weight armed goes, the operator hears of it once while
// the station keeps trying, and when the scale listens again the station is
// back on its own; the half frame never joins the next one.
TEST_F(BalancaTcpQueFalha, ReinicioDaBalanca)
{
    ASSERT_NO_FATAL_FAILURE(conectar(60000));
    quadro(50, false);
    quadro(50, true);
    ASSERT_TRUE(esperarAte([&] { return armado(50); }));

    balanca->send(scalesim::formatFrame(layout, 77, true).left(5));
    balanca.reset();
    ASSERT_NO_FATAL_FAILURE(esperarLimpo());
    ASSERT_NO_FATAL_FAILURE(esperarAvisoEReconexoes());
    EXPECT_TRUE(avisos()[0].contains(QStringLiteral("\"127.0.0.1:%1\"").arg(porta))) << qPrintable(avisos()[0]);

    ligarBalanca(porta);
    ASSERT_TRUE(esperarAte([&] { return perifericos().ssClientBalanca.conectado(); }, 5000));
    quadro(33, false);
    ASSERT_TRUE(esperarAte([&] { return formataPeso(modelo().pesoBruto()) == QStringLiteral("33.000"); }));
    EXPECT_FALSE(modelo().balancaSemComunicacao());
    EXPECT_FALSE(modelo().confirmacaoHabilitada());
    quadro(33, true);
    ASSERT_TRUE(esperarAte([&] { return armado(33); }));
    EXPECT_EQ(avisos().size(), 1);
    EXPECT_EQ(registro.confirmacoes, 0);
}

// The network goes silent without closing (the scale stopped talking, the
// connection still open): after the silence allowed, the weight is not
// current; the connection is made again and again until frames come back.
TEST_F(BalancaTcpQueFalha, SilencioDaRede)
{
    balanca->stop();
    ligarBalanca(0, QStringLiteral("weight 50 stable"));
    modelo().parametroPeriferico.balancaIpPorta = qint16(porta);
    balanca->start();
    ASSERT_NO_FATAL_FAILURE(conectar(300));
    ASSERT_TRUE(esperarAte([&] { return armado(50); }));

    balanca->stop();
    ASSERT_NO_FATAL_FAILURE(esperarLimpo());
    ASSERT_NO_FATAL_FAILURE(esperarAvisoEReconexoes());

    balanca->start();
    ASSERT_TRUE(esperarAte([&] { return armado(50); }, 5000));
    EXPECT_FALSE(modelo().balancaSemComunicacao());
    EXPECT_EQ(avisos().size(), 1);
}

// Stable frames that lost their end character, followed by a moving load,
// over a real connection: never armed (neither their weight nor the moving
// one), the moving load shown as it is.
TEST_F(BalancaTcpQueFalha, QuadrosSemFimNuncaArmados)
{
    balanca->stop();
    ligarBalanca(0, QStringLiteral("weight 49.6 unstable x2; noend 77 x4; weight 33 unstable x3; noend 77; "
                                   "weight 33 unstable x3"));
    modelo().parametroPeriferico.balancaIpPorta = qint16(porta);
    modelo().setPesagemAutomatica(true);
    ASSERT_NO_FATAL_FAILURE(conectar(60000));
    QList<double> lidos;
    QObject::connect(&modelo(), &ModeloEstacao::leituraMudou, [&] { lidos << modelo().pesoBruto(); });
    balanca->start();
    ASSERT_TRUE(esperarAte([&] { return balanca->framesSent() >= 15; }));
    ASSERT_TRUE(esperarAte([&] { return formataPeso(modelo().pesoBruto()) == QStringLiteral("33.000"); }));
    EXPECT_FALSE(lidos.contains(77.0));
    EXPECT_EQ(modelo().corLiquido(), CorPeso::Amarelo);
    EXPECT_EQ(registro.confirmacoes, 0);
    EXPECT_DOUBLE_EQ(modelo().pesoGravar(), 0);
    EXPECT_GE(e.estacao.leitura.quadrosDescartados(), 2);
}

// Automatic weighing never confirms a weight from before the scale was
// lost: the stable frame waiting for the per-frame wait is dropped.
TEST_F(BalancaTcpQueFalha, PesagemAutomaticaNaoUsaPesoDeAntesDaQueda)
{
    modelo().parametroPeriferico.TempoEspera = 60000;
    modelo().setPesagemAutomatica(true);
    ASSERT_NO_FATAL_FAILURE(conectar(60000));
    quadro(50, true);
    ASSERT_TRUE(esperarAte([&] { return e.estacao.leitura.quadroEmEspera(); }));
    balanca.reset();
    ASSERT_TRUE(esperarAte([&] { return modelo().balancaSemComunicacao(); }));
    EXPECT_FALSE(e.estacao.leitura.quadroEmEspera());
    EXPECT_EQ(registro.confirmacoes, 0);
}

// A scale sending far faster than the configured per-frame wait lets frames
// through: the display never falls behind; when the stream stops it shows
// the last frame sent, a stable one armed at once, with no other frame
// after it to push it out.
TEST_F(BalancaTcpQueFalha, EsperaPorQuadroMostraOMaisNovo)
{
    modelo().parametroPeriferico.TempoEspera = 100;
    ASSERT_NO_FATAL_FAILURE(conectar(60000));
    constexpr int enviados = 300;
    for (int i = 0; i < enviados; ++i) {
        quadro(20 + i * 0.1, false);
        QCoreApplication::processEvents();
    }
    quadro(13, true);
    ASSERT_TRUE(esperarAte([&] { return armado(13); }));
    EXPECT_EQ(formataPeso(modelo().pesoBruto()), QStringLiteral("13.000"));
    const LeituraBalanca &l = e.estacao.leitura;
    EXPECT_LT(l.quadrosLidos(), enviados / 10) << "read only as often as the wait lets through";
    EXPECT_EQ(l.quadrosLidos() + l.quadrosPulados(), enviados + 1);
    EXPECT_FALSE(l.quadroEmEspera());
}

namespace {

// A serial scale of company 1's station UMA (generic layout, start and end
// characters) whose port is a name that a pseudo-terminal stands behind
// while the scale is plugged in.
class BalancaSerialQueFalha : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        if (HasFatalFailure())
            return;
        banco->executar(QString::fromUtf8(teste::FixtureBalancas));
        // Pseudo-terminals take neither 7 data bits nor parity.
        banco->executar(QStringLiteral("update kevra_pcp.parametro_balanca set paridade = 'nenhum', bits_dados = 8 "
                                       "where id_parametro_balanca = 400"));
        banco->executar(QStringLiteral("update kevra_pcp.parametro_balanca_item set porta = '%1' "
                                       "where id_parametro_balanca_item = 4001")
                            .arg(nome.caminho()));
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
        anterior = definirPortasCandidatas([] { return QStringList(); });
        e = std::make_unique<teste::EstacaoSemTela>(*database);
        PerifericosEstacao &p = e->estacao.perifericos;
        p.CodigoEmpresa = 1;
        p.NomeTerminal = QStringLiteral("UMA");
        p.setSilencioMaximoBalancaMs(60000);
        p.AbreListaBalancas();
        p.CriaListaDeBalancas();
        e->estacao.modelo.setFormaEntrada(feBalanca);
    }
    void TearDown() override
    {
        definirPortasCandidatas(anterior);
        e.reset();
        balanca.reset();
        TesteComBanco::TearDown();
    }

    void ligar()
    {
        balanca = std::make_unique<scalesim::Simulator>(scalesim::Player(scalesim::Script{}, layout));
        const QString pty = balanca->openPty(nullptr);
        ASSERT_FALSE(pty.isEmpty());
        nome.ligar(pty);
    }
    void desligar()
    {
        balanca.reset();
        nome.desligar();
    }
    // The scale chosen in the list, as the entry mode does it; the weighing open.
    void escolherBalanca()
    {
        e->estacao.perifericos.cmbBalancaClick();
        ModeloEstacao &m = e->estacao.modelo;
        m.setPesando(true);
        m.setNovaPesagem(true);
        m.setPesagemAutomatica(false);
    }
    void quadro(double kg, bool estavel) { balanca->send(scalesim::formatFrame(layout, kg, estavel)); }
    bool armado(double kg) const
    {
        const ModeloEstacao &m = e->estacao.modelo;
        return m.confirmacaoHabilitada() && m.pesoGravar() == kg;
    }
    bool conectada() const { return e->estacao.perifericos.ComPortBalanca->conectado(); }
    QStringList avisos() const { return mensagens.textosComecandoCom(AvisoBalanca); }
    void esperarTentativas()
    {
        ASSERT_TRUE(esperarAte([&] { return e->estacao.perifericos.reconexaoBalanca().tentativas() >= 3; }, 8000));
    }

    QTemporaryDir pasta;
    NomeDeDispositivo nome;
    scalesim::FrameLayout layout;
    std::unique_ptr<scalesim::Simulator> balanca;
    teste::MensagensRoteirizadas mensagens;
    std::unique_ptr<teste::EstacaoSemTela> e;
    ListaPortasSeriais anterior;
};

} // namespace

// The cable pulled mid-weighing and put back: the port's failure clears the
// weight armed and is told once; plugged back, the scale is read again.
TEST_F(BalancaSerialQueFalha, CaboPuxadoEReligado)
{
    ASSERT_NO_FATAL_FAILURE(ligar());
    escolherBalanca();
    ASSERT_TRUE(conectada());
    quadro(12.5, true);
    ASSERT_TRUE(esperarAte([&] { return armado(12.5); }));

    desligar();
    ASSERT_TRUE(esperarAte([&] { return e->estacao.modelo.balancaSemComunicacao(); }));
    EXPECT_DOUBLE_EQ(e->estacao.modelo.pesoGravar(), 0);
    EXPECT_FALSE(e->estacao.modelo.confirmacaoHabilitada());
    EXPECT_FALSE(conectada());
    ASSERT_TRUE(esperarAte([&] { return !avisos().isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(esperarTentativas());
    EXPECT_EQ(mensagens.textos().size(), 1) << qPrintable(mensagens.textos().join(u'\n'));

    ASSERT_NO_FATAL_FAILURE(ligar());
    ASSERT_TRUE(esperarAte([&] { return conectada(); }, 5000));
    quadro(12.5, true);
    ASSERT_TRUE(esperarAte([&] { return armado(12.5); }));
    EXPECT_FALSE(e->estacao.modelo.balancaSemComunicacao());
    EXPECT_EQ(mensagens.textos().size(), 1);
}

// The scale not plugged in when the station opens: the port's warning once
// (the entry mode's own connection step adds nothing), then the scale
// plugged in is connected in the background.
TEST_F(BalancaSerialQueFalha, AusenteNaAberturaConectaQuandoLigada)
{
    escolherBalanca();
    e->estacao.perifericos.conectarBalancaPadrao();
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos()[0].startsWith(QStringLiteral("Porta de Comunicação parametrizada \"")))
        << qPrintable(mensagens.textos()[0]);
    EXPECT_TRUE(e->estacao.modelo.balancaSemComunicacao());
    ASSERT_NO_FATAL_FAILURE(esperarTentativas());
    EXPECT_EQ(mensagens.textos().size(), 1) << qPrintable(mensagens.textos().join(u'\n'));

    ASSERT_NO_FATAL_FAILURE(ligar());
    ASSERT_TRUE(esperarAte([&] { return conectada(); }, 5000));
    quadro(20, true);
    ASSERT_TRUE(esperarAte([&] { return armado(20); }));
    EXPECT_FALSE(e->estacao.modelo.balancaSemComunicacao());
    EXPECT_EQ(mensagens.textos().size(), 1);
}

namespace {

// The serial reader, its port a name a pseudo-terminal stands behind; codes
// end with a carriage return.
class LeitorSerialQueFalha : public ::testing::Test {
protected:
    void SetUp() override
    {
        ligar();
        TParametrizacaoPeriferico &p = e.estacao.modelo.parametroPeriferico;
        p.Parametrizado = true;
        p.TipoLeitor = QStringLiteral("S");
        p.PortaComunicacaoLeitor = nome.caminho();
        p.BitsSegundosLeitor = 9600;
        p.BitsDadosLeitor = 8;
        p.BitsParadaLeitor = 1;
        p.StringFimLeitor = QStringLiteral("\r");
        QObject::connect(&e.estacao.perifericos, &PerifericosEstacao::codigoLido,
                         [this](const QString &c) { lidos << c; });
        e.estacao.perifericos.AbreLeitorSerial();
        ASSERT_TRUE(e.estacao.perifericos.ComPortLeitor.conectado());
    }
    void ligar()
    {
        pty = std::make_unique<Pty>();
        nome.ligar(pty->caminho());
    }
    QStringList descartes() const
    {
        return mensagens.textosComecandoCom(QStringLiteral("Leitura do leitor descartada"));
    }

    NomeDeDispositivo nome;
    std::unique_ptr<Pty> pty;
    teste::MensagensRoteirizadas mensagens;
    Database semBanco{QStringLiteral("SemBanco")};
    teste::EstacaoSemTela e{semBanco};
    QStringList lidos;
};

} // namespace

// 20 KB of line noise, carriage returns among it: no code reaches the label
// reading, the operator is told once, and the next real code is read.
TEST_F(LeitorSerialQueFalha, RuidoNaoViraCodigos)
{
    std::mt19937 gerador(16);
    std::uniform_int_distribution<int> byte(1, 255);
    QByteArray ruido(20 * 1024, '\0');
    for (auto &c : ruido)
        c = char(byte(gerador));
    ASSERT_GT(ruido.count('\r'), 40);
    pty->escreverTudo(ruido + "\r7891234567890\r");
    ASSERT_TRUE(esperarAte([&] { return lidos.contains(QStringLiteral("7891234567890")); }));
    EXPECT_EQ(lidos, QStringList{QStringLiteral("7891234567890")});
    ASSERT_TRUE(esperarAte([&] { return !descartes().isEmpty(); }));
    EXPECT_EQ(descartes().size(), 1) << qPrintable(mensagens.textos().join(u'\n'));
}

// 300 KB without an end character: never one giant code; what it swallowed
// goes with it, the operator is told once, and the next code is read whole.
TEST_F(LeitorSerialQueFalha, CodigoSemFimDescartado)
{
    pty->escreverTudo(QByteArray(300 * 1024, 'A') + "CODIGO1\rCODIGO2\r");
    ASSERT_TRUE(esperarAte([&] { return !lidos.isEmpty(); }));
    EXPECT_EQ(lidos, QStringList{QStringLiteral("CODIGO2")});
    ASSERT_TRUE(esperarAte([&] { return !descartes().isEmpty(); }));
    EXPECT_EQ(descartes(), QStringList{QStringLiteral("Leitura do leitor descartada: mais de %1 caracteres sem o "
                                                      "final do código.\rLeia a etiqueta novamente.")
                                           .arg(PerifericosEstacao::TamanhoMaximoCodigo)});

    // A good code ends the burst: the next one is told again.
    pty->escreverTudo(QByteArray(1000, 'B') + "\rCODIGO3\r");
    ASSERT_TRUE(esperarAte([&] { return lidos.size() == 2; }));
    EXPECT_EQ(lidos.last(), QStringLiteral("CODIGO3"));
    ASSERT_TRUE(esperarAte([&] { return descartes().size() == 2; }));
}

// The reader unplugged and plugged back: told once, read again.
TEST_F(LeitorSerialQueFalha, DesligadoEReligado)
{
    pty.reset();
    nome.desligar();
    const QString aviso = QStringLiteral("O leitor serial \"%1\" parou de responder").arg(nome.caminho());
    ASSERT_TRUE(esperarAte([&] { return !mensagens.textosComecandoCom(aviso).isEmpty(); }));
    ASSERT_TRUE(esperarAte([&] { return e.estacao.perifericos.reconexaoLeitor().tentativas() >= 3; }, 8000));
    EXPECT_EQ(mensagens.textos().size(), 1) << qPrintable(mensagens.textos().join(u'\n'));

    ligar();
    ASSERT_TRUE(esperarAte([&] { return e.estacao.perifericos.ComPortLeitor.conectado(); }, 5000));
    pty->escrever("R123\r");
    ASSERT_TRUE(esperarAte([&] { return !lidos.isEmpty(); }));
    EXPECT_EQ(lidos, QStringList{QStringLiteral("R123")});
}
