/*
 * Tests the scale and reader connection helpers against pseudo-terminals, loopback TCP servers and
 * a scale simulator. They cover opening ports, mapping settings, storing and reusing PORT.INI,
 * splitting frames into packets and the warnings shown on failure. They also cover background
 * reconnection, a memory bound under a flood, and network address parsing. The fixture points
 * TMPDIR at a fresh temporary folder for each test, so PORT.INI and the CORVANTA folder land
 * there, and restores it afterwards. Shown messages are checked through the fixture's mensagens,
 * by count and text.
 */
#include "support/MensagensRoteirizadas.h"
#include "Pty.h"
#include "Simulator.h"
#include "devices/ClienteTcp.h"
#include "devices/DialogoPortaSerial.h"
#include "devices/EnderecoRede.h"
#include "devices/PacoteDados.h"
#include "devices/Portas.h"
#include "devices/PortaSerial.h"
#include "devices/ReconexaoAutomatica.h"
#include "forms/Janelas.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <optional>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace entrada;

namespace {

class ConexoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The previous TMPDIR is kept so that TearDown can restore it; otherwise later tests would
        // use a folder that has already been deleted.
        tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("TMPDIR", tmpAnterior); }

    // This path matches what PastaTemporaria returns under the overridden TMPDIR, as the first
    // test checks.
    QString portIni() const { return pasta.path() + QStringLiteral("/CORVANTA/PORT.INI"); }

    static TParametrizacaoPeriferico balancaSerial(const QString &porta)
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacao = porta;
        // 9600 baud, 8 data bits, no parity and 2 stop bits: a setting a pseudo-terminal accepts.
        p.BitsSegundos = 9600;
        // Pseudo-terminals take neither 7 data bits nor parity; real lines do.
        p.BitsDados = 8;
        p.BitsParada = 2;
        p.Paridade = ppNenhum;
        return p;
    }

    QTemporaryDir pasta;
    QByteArray tmpAnterior;
    teste::MensagensRoteirizadas mensagens;
};

} // namespace

TEST_F(ConexoesTest, PastaTemporariaCriadaSobATemporariaDoSistema)
{
    const QString p = PastaTemporaria();
    // The folder is created on demand and returned with a trailing slash.
    EXPECT_EQ(p, pasta.path() + QStringLiteral("/CORVANTA/"));
    EXPECT_TRUE(QFileInfo(p).isDir());
}

TEST_F(ConexoesTest, MapeamentoDasConfiguracoesSeriais)
{
    struct Caso {
        double bits;
        QSerialPort::StopBits esperado;
    } paradas[] = {{1, QSerialPort::OneStop},  {1.5, QSerialPort::OneAndHalfStop}, {2, QSerialPort::TwoStop},
                   {0, QSerialPort::TwoStop},  {3, QSerialPort::TwoStop}};
    // 1, 1.5 and 2 map one to one. Any other count, such as 0 or 3, falls back to two stop bits.
    for (const Caso &c : paradas) {
        PortaSerial porta;
        TParametrizacaoPeriferico p;
        p.BitsParada = c.bits;
        AplicaConfiguracaoBalanca(porta, p);
        EXPECT_EQ(porta.stopBits(), c.esperado) << c.bits;
    }

    PortaSerial porta;
    porta.setBaudRate(4800);
    porta.setDataBits(QSerialPort::Data7);
    TParametrizacaoPeriferico p;
    p.BitsSegundos = 115200;
    p.BitsSegundosLeitor = 115200; // too fast for a reader: unchanged
    p.BitsDadosLeitor = 9;         // not a data size: unchanged
    p.ParidadeLeitor = ppEspaco;
    p.ControleFluxoLeitor = cfSoftware;
    // The reader's rate and data size are rejected (115200 and 9), so the port keeps its 4800 baud
    // and 7 data bits; parity and flow control are applied.
    AplicaConfiguracaoLeitor(porta, p);
    EXPECT_EQ(porta.baudRate(), 4800);
    EXPECT_EQ(porta.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(porta.paridade(), QSerialPort::SpaceParity);
    EXPECT_EQ(porta.controleFluxo(), QSerialPort::SoftwareControl);
    // The same 115200 is accepted for a scale. The nonstandard 12345 below is rejected, and the
    // port stays at 115200.
    AplicaConfiguracaoBalanca(porta, p);
    EXPECT_EQ(porta.baudRate(), 115200);
    p.BitsSegundos = 12345;
    AplicaConfiguracaoBalanca(porta, p);
    EXPECT_EQ(porta.baudRate(), 115200);
}

// A scale on a real pseudo-terminal: frames arrive however the line cuts
// them, one packet each, delimiters included.
TEST_F(ConexoesTest, BalancaSerialEntregaUmPacotePorQuadro)
{
    Pty pty;
    PortaSerial porta;
    // Built with true, so each packet keeps its start and end delimiters, unlike the reader
    // packets built with false below.
    PacoteDados pacote(true);
    pacote.setPorta(&porta);
    pacote.setInicio(textoDoCaracter(2));
    // Frames start at STX (character 2) and end at CR (character 13).
    pacote.setFim(textoDoCaracter(13));
    QStringList recebidos;
    QObject::connect(&pacote, &PacoteDados::pacote, [&](const QString &t) { recebidos << t; });

    ASSERT_TRUE(AbrePortaBalanca(&porta, balancaSerial(pty.caminho())));
    EXPECT_TRUE(porta.conectado());
    EXPECT_EQ(porta.stopBits(), QSerialPort::TwoStop);

    // The bytes before the first STX are dropped, and this first frame is completed only by the
    // next write.
    pty.escrever("lixo\x02S 0012");
    ASSERT_TRUE(esperarAte([&] { return porta.conectado(); }));
    // The pause makes the two writes arrive separately, so the frame is cut at the line as a real
    // scale would cut it.
    QThread::msleep(30);
    // The trailing STX "S" opens a third frame that never closes, so exactly two packets come out.
    pty.escrever("500\r\x02M 0000100\r\x02S");
    ASSERT_TRUE(esperarAte([&] { return recebidos.size() >= 2; }));
    EXPECT_EQ(recebidos, (QStringList{QStringLiteral("\x02S 0012500\r"), QStringLiteral("\x02M 0000100\r")}));
    EXPECT_TRUE(mensagens.textos().isEmpty());

    // Closing remembers the settings in PORT.INI.
    FechaPorta(&porta);
    EXPECT_FALSE(porta.conectado());
    // The settings saved on close name the port and its stop bits, read back here under the Porta
    // group.
    QSettings ini(portIni(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Porta/Nome")).toString(), pty.caminho());
    EXPECT_EQ(ini.value(QStringLiteral("Porta/StopBits")).toInt(), int(QSerialPort::TwoStop));
}

// The station's parameters hold port names in upper case; the device is
// found whatever its case.
TEST_F(ConexoesTest, NomeDaPortaEmMaiusculas)
{
    Pty pty;
    // The path in upper case still finds the pseudo-terminal, both when checking and when opening.
    EXPECT_TRUE(PortaSerialExiste(pty.caminho().toUpper()));
    PortaSerial porta;
    EXPECT_TRUE(AbrePortaBalanca(&porta, balancaSerial(pty.caminho().toUpper())));
}

TEST_F(ConexoesTest, PortaInexistenteAvisa)
{
    PortaSerial porta;
    EXPECT_FALSE(PortaSerialExiste(QStringLiteral("COM3")));
    EXPECT_FALSE(AbrePortaBalanca(&porta, balancaSerial(QStringLiteral("COM3"))));
    // A missing scale port produces exactly one warning, with this title and text.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas()[0].titulo, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(mensagens.textos()[0],
              QStringLiteral("Porta de Comunicação parametrizada \"COM3\" não existe ou está indisponível."));

    TParametrizacaoPeriferico leitor;
    leitor.Parametrizado = true;
    leitor.PortaComunicacaoLeitor = QStringLiteral("COM4");
    PacoteDados pacote(false);
    EXPECT_FALSE(AbrePortaLeitor(&porta, &pacote, leitor));
    EXPECT_EQ(mensagens.textos().last(),
              QStringLiteral("Leitor Serial parametrizado \"COM4\" não existe ou está indisponível."));

    EXPECT_FALSE(AbrePortaBalanca(nullptr, leitor));
    EXPECT_FALSE(AbrePortaLeitor(nullptr, &pacote, leitor));
    EXPECT_EQ(mensagens.textos().last(),
              QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
    // Four messages in all: the two missing ports, then one "unknown device" each for the null
    // scale and the null reader.
    EXPECT_EQ(mensagens.textos().size(), 4);
}

// Without parameters: the scale port takes PORT.INI's settings but stays
// closed; the reader opens on the port PORT.INI names.
TEST_F(ConexoesTest, EstacaoNaoParametrizadaUsaPortIni)
{
    Pty pty;
    PortaSerial anterior;
    anterior.setNome(pty.caminho());
    anterior.setBaudRate(19200);
    anterior.setDataBits(QSerialPort::Data8);
    // PORT.INI now names the pseudo-terminal at 19200 baud, with no parametrization involved.
    GravaConfiguracaoPorta(&anterior, QString(), QStringLiteral("PORT.INI"));
    ASSERT_TRUE(QFileInfo::exists(portIni()));

    const TParametrizacaoPeriferico semParametro;
    PortaSerial balanca;
    // Without parameters the scale port reports false and stays closed, but it takes the name and
    // rate stored in PORT.INI.
    EXPECT_FALSE(AbrePortaBalanca(&balanca, semParametro));
    EXPECT_FALSE(balanca.conectado());
    EXPECT_EQ(balanca.nome(), pty.caminho());
    EXPECT_EQ(balanca.baudRate(), 19200);

    PortaSerial leitor;
    PacoteDados pacote(false);
    QStringList lidos;
    QObject::connect(&pacote, &PacoteDados::pacote, [&](const QString &t) { lidos << t; });
    // The reader, unlike the scale, opens on the port PORT.INI names, at its stored rate.
    EXPECT_TRUE(AbrePortaLeitor(&leitor, &pacote, semParametro));
    EXPECT_TRUE(leitor.conectado());
    EXPECT_EQ(leitor.baudRate(), 19200);
    pty.escrever("0001234567\r");
    ASSERT_TRUE(esperarAte([&] { return !lidos.isEmpty(); }));
    // With no delimiters set on this packet, the line arrives exactly as written, carriage return
    // included.
    EXPECT_EQ(lidos[0], QStringLiteral("0001234567\r"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(ConexoesTest, LeitorParametrizadoSemDelimitadoresNoPacoteENulosDescartados)
{
    Pty pty;
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacaoLeitor = pty.caminho();
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.StringInicioLeitor = QStringLiteral("#");
    p.StringFimLeitor = QStringLiteral("$");
    PortaSerial leitor;
    PacoteDados pacote(false);
    QStringList lidos;
    QObject::connect(&pacote, &PacoteDados::pacote, [&](const QString &t) { lidos << t; });
    ASSERT_TRUE(AbrePortaLeitor(&leitor, &pacote, p));
    leitor.setDescartarNulos(true);
    // The length 13 is given explicitly so the embedded NUL is kept. The NUL is then discarded,
    // "#R12\0" "34$" becomes "R1234", and the stray "x" between frames is dropped.
    pty.escrever(QByteArray("#R12\0" "34$x#G9$", 13));
    ASSERT_TRUE(esperarAte([&] { return lidos.size() >= 2; }));
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("R1234"), QStringLiteral("G9")}));
}

TEST_F(ConexoesTest, TestaPortaSerial)
{
    Pty comDados, calada;
    PortaSerial porta;
    comDados.escrever("\x02S0012500\r");
    // A port that sends data gets it returned, and the tested port is left open.
    EXPECT_EQ(TestaPortaSerial(&porta, comDados.caminho()), QStringLiteral("\x02S0012500\r"));
    EXPECT_TRUE(porta.conectado());
    // A silent port returns an empty string, yet the port object now carries the silent device's
    // name.
    EXPECT_EQ(TestaPortaSerial(&porta, calada.caminho()), QString());
    EXPECT_EQ(porta.nome(), calada.caminho());
    // A device that does not exist returns an empty string and leaves the port closed.
    EXPECT_EQ(TestaPortaSerial(&porta, QStringLiteral("/dev/nao-existe")), QString());
    EXPECT_FALSE(porta.conectado());
}

TEST_F(ConexoesTest, BalancaTcpConectaERecebe)
{
    scalesim::FrameLayout layout;
    scalesim::Simulator sim(scalesim::Player(scalesim::Script::parse(QStringLiteral("weight 12.5"), nullptr), layout));
    QString erro;
    // Port 0 asks for any free port; a 0 returned means listening failed, and erro says why.
    const quint16 porta = sim.listenTcp(0, QString(), &erro);
    ASSERT_NE(porta, 0) << qPrintable(erro);

    ClienteTcp cliente;
    QByteArray recebido;
    QObject::connect(&cliente, &ClienteTcp::dadosRecebidos, [&](const QByteArray &d) { recebido += d; });
    TParametrizacaoPeriferico p;
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(porta);
    EXPECT_FALSE(AbrePortaBalanca(&cliente, p)); // TCP never reports success here
    std::optional<bool> conectou;
    VerificaConexaoBalancaIP(&cliente, [&](bool ok) { conectou = ok; });
    // The callback has not run yet when the call returns; the result arrives later from the event
    // loop.
    EXPECT_FALSE(conectou) << "the check gives the connection its time, without holding the window";
    ASSERT_TRUE(esperarAte([&] { return conectou.has_value(); }, 3000));
    EXPECT_TRUE(*conectou);
    EXPECT_TRUE(mensagens.textos().isEmpty());

    sim.send(scalesim::formatFrame(layout, 12.5, true));
    ASSERT_TRUE(esperarAte([&] { return recebido.endsWith('\r'); }));
    // The frame sent by the simulator arrives byte for byte through dadosRecebidos.
    EXPECT_EQ(recebido, scalesim::formatFrame(layout, 12.5, true));

    FechaPorta(&cliente);
    EXPECT_FALSE(cliente.conectado());
}

TEST_F(ConexoesTest, BalancaTcpIndisponivelAvisa)
{
    // A port nobody listens on: take a free one and let it go.
    quint16 livre;
    {
        // The server closes at the end of this block, which frees the port, so connecting to it is
        // refused.
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        livre = s.serverPort();
    }
    ClienteTcp cliente;
    QStringList falhas;
    QObject::connect(&cliente, &Conexao::falhou, [&](const QString &motivo) { falhas << motivo; });
    TParametrizacaoPeriferico p;
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(livre);
    // The result is not checked here; the failure is observed through VerificaConexaoBalancaIP's
    // callback.
    AbrePortaBalanca(&cliente, p);
    std::optional<bool> conectou;
    VerificaConexaoBalancaIP(&cliente, [&](bool ok) { conectou = ok; });
    ASSERT_TRUE(esperarAte([&] { return conectou.has_value(); }, 3000));
    EXPECT_FALSE(*conectou);
    // The refusal keeps its reason.
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas[0].startsWith(QStringLiteral("Erro de comunicação com 127.0.0.1:%1: ").arg(livre)))
        << falhas[0].toStdString();
    EXPECT_EQ(cliente.erro(), falhas[0]);
    // The operator sees one warning naming the host and port as they were dialled.
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos()[0], QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe "
                                                    "ou está indisponível.")
                                         .arg(livre));

    // No address: opening fails and says why.
    AbrePortaBalanca(&cliente, TParametrizacaoPeriferico{});
    // With empty parameters the opening message names ":0", an empty host with port 0.
    EXPECT_TRUE(mensagens.textos().last().startsWith(
        QStringLiteral("Não foi possível abrir a porta de comunicação \":0\r")));
}

TEST_F(ConexoesTest, DialogoDaPortaAplicaAEscolha)
{
    Pty pty;
    PortaSerial porta;
    porta.setBaudRate(4800);
    // definirExecutorModal replaces showing the dialog with this lambda, which fills the fields
    // and returns Accepted. The previous executor is restored below so other code keeps its own.
    const auto anterior = definirExecutorModal([&](QDialog &d) {
        auto &dialogo = dynamic_cast<DialogoPortaSerial &>(d);
        // The dialog opens showing the port's current speed.
        EXPECT_EQ(dialogo.cmbVelocidade->currentText(), QStringLiteral("4800"));
        dialogo.cmbPorta->setCurrentText(pty.caminho());
        dialogo.cmbVelocidade->setCurrentText(QStringLiteral("19200"));
        dialogo.cmbParidade->setCurrentIndex(dialogo.cmbParidade->findText(QStringLiteral("Ímpar")));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ConfiguraPortaSerial(porta));
    definirExecutorModal(anterior);
    EXPECT_EQ(porta.nome(), pty.caminho());
    EXPECT_EQ(porta.baudRate(), 19200);
    EXPECT_EQ(porta.paridade(), QSerialPort::OddParity);
}

// Prix: the scale stays quiet until asked, then answers with one frame.
TEST_F(ConexoesTest, SimuladorRespondeAoComandoDeLeitura)
{
    scalesim::FrameLayout layout;
    scalesim::Simulator sim(scalesim::Player(scalesim::Script::parse(QStringLiteral("weight 8.5"), nullptr), layout));
    // The simulator answers only after receiving byte 5, the same byte the port writes below.
    sim.setReadCommand(5);
    const QString caminho = sim.openPty(nullptr);
    ASSERT_FALSE(caminho.isEmpty());
    sim.start();

    TParametrizacaoPeriferico p = balancaSerial(caminho);
    PortaSerial porta;
    PacoteDados pacote(true);
    pacote.setPorta(&porta);
    pacote.setInicio(textoDoCaracter(2));
    pacote.setFim(textoDoCaracter(13));
    QStringList recebidos;
    QObject::connect(&pacote, &PacoteDados::pacote, [&](const QString &t) { recebidos << t; });
    ASSERT_TRUE(AbrePortaBalanca(&porta, p));

    // A condition that is never true makes this a 300 ms wait with the event loop running, to show
    // that nothing arrives unasked.
    esperarAte([] { return false; }, 300);
    EXPECT_TRUE(recebidos.isEmpty());
    porta.escrever(QByteArray(1, '\x05'));
    ASSERT_TRUE(esperarAte([&] { return !recebidos.isEmpty(); }));
    // A further 100 ms catches any extra frame, so the exact one-item list below proves the scale
    // answered once.
    esperarAte([] { return false; }, 100);
    EXPECT_EQ(recebidos, QStringList{QString::fromLatin1(scalesim::formatFrame(layout, 8.5, true))});
}

TEST(ScaleSim, RoteiroInvalidoDizOnde)
{
    QString erro;
    // One step that is not understood empties the whole script, and the error names that step by
    // its position, 2.
    EXPECT_TRUE(scalesim::Script::parse(QStringLiteral("weight 1; settle x 3"), &erro).steps.isEmpty());
    EXPECT_EQ(erro, QStringLiteral("script step 2 not understood: \"settle x 3\""));
    const scalesim::Script s = scalesim::Script::parse(QStringLiteral("weight 2 unstable x3\nnoise 5 0.1 x2 # comentário\nrepeat"), &erro);
    EXPECT_TRUE(erro.isEmpty());
    ASSERT_EQ(s.steps.size(), 3);
    // "x3" sets the step's count to 3 and "unstable" clears stable. Steps may be split by ";" or
    // by new lines, and "#" starts a comment.
    EXPECT_EQ(s.steps[0].count, 3);
    EXPECT_FALSE(s.steps[0].stable);
}

// A serial scale unplugged: the port reports it once, with its reason, and
// closes (it does not keep failing as fast as the event loop turns); kept
// by the background reconnection, it is opened again when plugged back, on
// whatever device now stands behind its name.
TEST_F(ConexoesTest, SerialDesligadaFechaEVoltaSozinhaQuandoReligada)
{
    NomeDeDispositivo nome;
    auto pty = std::make_unique<Pty>();
    // The port is opened by nome.caminho(), which points at the current pseudo-terminal while
    // ligar is in effect.
    nome.ligar(pty->caminho());

    PortaSerial porta;
    PacoteDados pacote(true);
    pacote.setPorta(&porta);
    pacote.setInicio(textoDoCaracter(2));
    pacote.setFim(textoDoCaracter(13));
    QStringList recebidos, falhas;
    QObject::connect(&pacote, &PacoteDados::pacote, [&](const QString &t) { recebidos << t; });
    QObject::connect(&porta, &Conexao::falhou, [&](const QString &m) { falhas << m; });
    ASSERT_TRUE(AbrePortaBalanca(&porta, balancaSerial(nome.caminho())));
    ReconexaoAutomatica reconexao;
    int restabelecida = 0;
    QObject::connect(&reconexao, &ReconexaoAutomatica::restabelecida, [&] { ++restabelecida; });
    // Reconnection reopens by the same name, so it finds whatever device stands behind the name
    // when it is plugged back.
    reconexao.manter(&porta, [&] { return ReabrePortaBalanca(&porta, nome.caminho()); });

    // One whole frame plus the start of a second, left half-written when the line goes away.
    pty->escrever("\x02S 0012500\r\x02S 00");
    ASSERT_TRUE(esperarAte([&] { return recebidos.size() == 1; }));

    pty.reset(); // unplugged mid-frame
    nome.desligar();
    ASSERT_TRUE(esperarAte([&] { return !falhas.isEmpty(); }));
    EXPECT_FALSE(porta.conectado());
    EXPECT_TRUE(falhas[0].startsWith(QStringLiteral("A porta \"%1\" falhou: ").arg(nome.caminho())))
        << qPrintable(falhas[0]);
    // Waiting for at least two attempts shows that repeated retries add no further failure
    // reports.
    ASSERT_TRUE(esperarAte([&] { return reconexao.tentativas() >= 2; }));
    EXPECT_EQ(falhas.size(), 1) << "reported once, however often it is tried again";

    pty = std::make_unique<Pty>(); // plugged back
    nome.ligar(pty->caminho());
    ASSERT_TRUE(esperarAte([&] { return porta.conectado(); }));
    // Reopening emits restabelecida exactly once.
    EXPECT_EQ(restabelecida, 1);
    // "12500\r" would finish the old half frame, but it carries no STX after reopening and is
    // dropped; only the next whole frame counts.
    pty->escrever("12500\r\x02M 0000100\r");
    ASSERT_TRUE(esperarAte([&] { return recebidos.size() == 2; }));
    EXPECT_EQ(recebidos[1], QStringLiteral("\x02M 0000100\r")) << "the half frame from before is gone";
    // The attempt count returns to 0 once the connection is back.
    EXPECT_EQ(reconexao.tentativas(), 0);
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

// A TCP scale that restarts: the connection closed by the peer is reported
// once; the background reconnection tries again, sooner first and then less
// often, and connects when the scale listens again, on the same port.
TEST_F(ConexoesTest, TcpReiniciadaReconectaSozinha)
{
    scalesim::FrameLayout layout;
    // An empty script makes the simulator send only what the test sends explicitly.
    auto sim = std::make_unique<scalesim::Simulator>(scalesim::Player(scalesim::Script{}, layout));
    const quint16 porta = sim->listenTcp(0, QString(), nullptr);
    ASSERT_NE(porta, 0);

    ClienteTcp cliente;
    cliente.setHost(QStringLiteral("127.0.0.1"));
    cliente.setPorta(porta);
    QStringList falhas;
    QObject::connect(&cliente, &Conexao::falhou, [&](const QString &m) { falhas << m; });
    QByteArray recebido;
    QObject::connect(&cliente, &Conexao::dadosRecebidos, [&](const QByteArray &d) { recebido += d; });
    ReconexaoAutomatica reconexao;
    ASSERT_TRUE(cliente.abrir());
    // An empty name is passed because the client already holds its host and port.
    reconexao.manter(&cliente, [&] { return ReabrePortaBalanca(&cliente, QString()); });
    ASSERT_TRUE(esperarAte([&] { return cliente.conectado(); }));
    // The socket's read buffer is capped at Conexao::LimiteLeitura, which is what bounds memory in
    // the flood test.
    EXPECT_EQ(static_cast<QAbstractSocket &>(cliente.dispositivo()).readBufferSize(), Conexao::LimiteLeitura);

    sim.reset(); // the scale switched off
    ASSERT_TRUE(esperarAte([&] { return !falhas.isEmpty(); }));
    EXPECT_FALSE(cliente.conectado());
    ASSERT_TRUE(esperarAte([&] { return reconexao.tentativas() >= 2; }));

    sim = std::make_unique<scalesim::Simulator>(scalesim::Player(scalesim::Script{}, layout));
    // The new simulator must get the same port back for the client's retries to reach it.
    ASSERT_EQ(sim->listenTcp(porta, QString(), nullptr), porta);
    // 5000 ms allows for the retries spacing out over time.
    ASSERT_TRUE(esperarAte([&] { return cliente.conectado(); }, 5000));
    sim->send(scalesim::formatFrame(layout, 7.5, true));
    ASSERT_TRUE(esperarAte([&] { return recebido.endsWith('\r'); }));
    EXPECT_EQ(recebido, scalesim::formatFrame(layout, 7.5, true));

    // Dropped on purpose (a scale open but silent): made again.
    reconexao.derrubar();
    EXPECT_FALSE(cliente.conectado());
    // After derrubar, reconnection is not needed by hand: the background retries connect again.
    EXPECT_TRUE(esperarAte([&] { return cliente.conectado(); }));
}

namespace {

// The process's resident memory, in kilobytes.
qint64 memoriaResidenteKb()
{
    // On a system without /proc the function returns 0, and the memory comparison then runs on
    // zeros.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// A device that sends as fast as the line takes it, from a thread of its
// own: `total` bytes of `padrao` repeated, on the first connection to its
// port.
class Inundacao {
public:
    Inundacao(QByteArray padrao, qint64 total)
        : m_padrao(std::move(padrao))
        , m_total(total)
    {
        // Listening on loopback port 0 lets the system choose a free port, which getsockname then
        // reads back.
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_escuta, 1);
        socklen_t n = sizeof a;
        ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n);
        m_porta = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            const int s = ::accept(m_escuta, nullptr, nullptr);
            if (s < 0)
                return;
            QByteArray bloco;
            // The block is the pattern repeated until it reaches at least 256 KiB, so every block
            // holds only whole patterns and whole frames.
            while (bloco.size() < 256 * 1024)
                bloco += m_padrao;
            // Whole blocks are sent until the total is reached, so up to one block more than total
            // may go out.
            while (m_enviados < m_total) {
                // MSG_NOSIGNAL makes a closed peer show up as a failed send instead of a SIGPIPE
                // that would end the test process.
                const ssize_t n = ::send(s, bloco.constData(), size_t(bloco.size()), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                m_enviados += n;
            }
            ::shutdown(s, SHUT_WR);
            // After shutting down its writing side, the thread keeps the socket open until the
            // destructor sets m_fim.
            m_fim.wait(false);
            ::close(s);
        });
    }
    ~Inundacao()
    {
        // Setting and notifying m_fim releases the thread's wait. Shutting down the listening
        // socket makes an accept that never got a connection return below zero, so the join cannot
        // hang.
        m_fim = true;
        m_fim.notify_all();
        ::shutdown(m_escuta, SHUT_RDWR);
        m_thread.join();
        ::close(m_escuta);
    }
    quint16 porta() const { return m_porta; }
    qint64 enviados() const { return m_enviados; }

private:
    QByteArray m_padrao;
    qint64 m_total;
    int m_escuta = -1;
    quint16 m_porta = 0;
    // Atomics, because the sending thread writes these and the test thread reads them.
    std::atomic<qint64> m_enviados{0};
    std::atomic<bool> m_fim{false};
    std::thread m_thread;
};

} // namespace

// A TCP device flooding faster than the station reads: what the station
// holds stays bounded (the socket's buffer, the splitter's), so the memory
// it takes does not follow the flood; and the frames in the flood still
// come through whole.
TEST_F(ConexoesTest, InundacaoTcpNaoCresceAMemoria)
{
    scalesim::FrameLayout layout;
    const QByteArray quadro = scalesim::formatFrame(layout, 12.5, true);
    // 256 MiB in all, far more than the read limits allow the station to hold at once.
    constexpr qint64 total = 256LL * 1024 * 1024;
    // Each pattern is 4000 bytes of filler outside any frame, which the splitter drops, followed
    // by one whole frame.
    Inundacao inundacao(QByteArray(4000, 'x') + quadro, total);

    ClienteTcp cliente;
    cliente.setHost(QStringLiteral("127.0.0.1"));
    cliente.setPorta(inundacao.porta());
    PacoteDados pacote(true);
    pacote.setPorta(&cliente);
    pacote.setInicio(textoDoCaracter(2));
    pacote.setFim(textoDoCaracter(13));
    qint64 pacotes = 0, errados = 0, recebido = 0;
    QObject::connect(&pacote, &PacoteDados::pacote, [&](const QString &t) {
        ++pacotes;
        // Each packet that differs from the frame counts as an error.
        errados += t != QString::fromLatin1(quadro);
    });
    QObject::connect(&cliente, &Conexao::dadosRecebidos, [&](const QByteArray &d) { recebido += d.size(); });

    const qint64 antes = memoriaResidenteKb();
    qint64 maximo = antes;
    qint64 maiorEspera = 0;
    ASSERT_TRUE(cliente.abrir());
    const bool terminou = esperarAte(
        [&] {
            maximo = std::max(maximo, memoriaResidenteKb());
            // Each poll samples the resident memory and the bytes waiting in the socket, for up to
            // 120 s.
            maiorEspera = std::max(maiorEspera, cliente.dispositivo().bytesAvailable());
            return recebido >= total;
        },
        120000);
    ASSERT_TRUE(terminou) << recebido << " of " << total << " bytes read";
    EXPECT_LE(maiorEspera, Conexao::LimiteLeitura);
    EXPECT_LE(pacote.divisor().tamanhoBuffer(), pacote.divisor().capacidade());
    // Memory growth is bounded at 32 MB (32 * 1024 KB) against a 256 MB flood.
    EXPECT_LT(maximo - antes, 32 * 1024) << "KB more than before the flood of " << total / (1024 * 1024) << " MB";
    // At least one packet per pattern in the total, minus two as slack.
    EXPECT_GT(pacotes, total / (4000 + quadro.size()) - 2);
    EXPECT_EQ(errados, 0);
}

// A network reader's address: IPv4, host names and bracketed IPv6 are read;
// anything that could be taken two ways, or is not an address, is not.
TEST(EnderecoRede, LidoOuRecusado)
{
    struct Caso {
        QString texto;
        QString host; // empty: refused
        quint16 porta;
    };
    // Only IPv4, host names and bracketed IPv6 are read. Everything else is refused: bare IPv6
    // (its colons are ambiguous), a non-address in brackets, a missing port, port 0, a port above
    // 65535, a signed port, an empty host, a space, or a leading hyphen. Surrounding spaces are
    // trimmed and the host's case is kept.
    const QList<Caso> casos = {
        {QStringLiteral("10.0.0.7:51236"), QStringLiteral("10.0.0.7"), 51236},
        {QStringLiteral(" LEITOR-01.PLANTA:4001 "), QStringLiteral("LEITOR-01.PLANTA"), 4001},
        {QStringLiteral("[FD00::7]:65535"), QStringLiteral("FD00::7"), 65535},
        {QStringLiteral("fd00::7:51236"), {}, 0},
        {QStringLiteral("[leitor]:51236"), {}, 0},
        {QStringLiteral("10.0.0.7"), {}, 0},
        {QStringLiteral("10.0.0.7:0"), {}, 0},
        {QStringLiteral("10.0.0.7:65536"), {}, 0},
        {QStringLiteral("10.0.0.7:+80"), {}, 0},
        {QStringLiteral(":51236"), {}, 0},
        {QStringLiteral("a b:51236"), {}, 0},
        {QStringLiteral("-x:51236"), {}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(qPrintable(c.texto));
        const std::optional<EnderecoRede> e = lerEnderecoRede(c.texto);
        // Refusal is expected exactly when the case's host is empty.
        ASSERT_EQ(e.has_value(), !c.host.isEmpty());
        if (e) {
            EXPECT_EQ(e->host, c.host);
            EXPECT_EQ(e->porta, c.porta);
        }
    }
}
