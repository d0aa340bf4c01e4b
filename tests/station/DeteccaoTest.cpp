/*
 * Tests how the station finds a serial scale that is not on its configured port. The fixture
 * builds a headless station on the test database and swaps the candidate-port list for a lambda
 * that counts its calls. Each test writes one scale setup with `estacao`. It then opens the scale
 * list, creates it and clicks the scale combo. Last, it checks the messages shown, the port saved
 * for item 1001 and the port the station is connected to.
 */
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"
#include "Pty.h"
#include "Simulator.h"
#include "RegistroModelo.h"
#include "VisoesFalsas.h"
#include "devices/Portas.h"
#include "module/db/Query.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace entrada;

namespace {

// A simulated scale on its own thread, so it keeps talking while the
// station blocks in its port probes.
class BalancaSimulada {
public:
    explicit BalancaSimulada(const QString &script)
    {
        // The thread must be running before the blocking invoke below, because a
        // `BlockingQueuedConnection` to an object whose thread has no event loop never returns.
        m_thread.start();
        m_sim = new scalesim::Simulator(
            scalesim::Player(scalesim::Script::parse(script, nullptr), scalesim::FrameLayout{}));
        m_sim->setInterval(20);
        m_sim->moveToThread(&m_thread);
        // `openPty` and `start` run on the simulator's own thread. The blocking call means
        // `m_caminho` is already set when the constructor returns.
        QMetaObject::invokeMethod(
            m_sim, [this] {
                m_caminho = m_sim->openPty(nullptr);
                m_sim->start();
            },
            Qt::BlockingQueuedConnection);
    }
    ~BalancaSimulada()
    {
        // The simulator is deleted on its own thread, and the thread is stopped only after that
        // delete has finished.
        QMetaObject::invokeMethod(m_sim, [this] { delete m_sim; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    const QString &caminho() const { return m_caminho; }

private:
    QThread m_thread;
    scalesim::Simulator *m_sim;
    QString m_caminho;
};



class DeteccaoTest : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // If the database setup failed, the station and the port hook are never built.
        if (HasFatalFailure())
            return;
        // Points TMPDIR at this test's own temporary folder, which `QTemporaryDir` removes when
        // the fixture ends.
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
        estacao_ = std::make_unique<teste::EstacaoSemTela>(*database);
        perifericos = &estacao_->estacao.perifericos;
        perifericos->CodigoEmpresa = 1;
        perifericos->NomeTerminal = QStringLiteral("EST1");
        // The lambda reads `candidatas` each time it is called, so tests can fill it after SetUp.
        // The count tells whether any scan of the candidates happened. The old provider is kept so
        // TearDown can put it back.
        anterior = definirPortasCandidatas([this] {
            ++consultasCandidatas;
            return candidatas;
        });
    }
    void TearDown() override
    {
        definirPortasCandidatas(anterior);
        estacao_.reset();
        TesteComBanco::TearDown();
    }

    // One generic serial scale on the port given, with detection on.
    void estacao(const QString &porta)
    {
        // `arg` fills both `%1` markers, so the scale and its item name the same port, and item
        // 1001 has detection switched on.
        banco->executar(QStringLiteral(R"(
insert into kevra_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste');
insert into kevra_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, porta, bits_segundos, bits_dados, bits_parada, paridade,
   caracter_estab, posicoes_estab, posicoes_peso, tamanho_string, numero_decimais, inicio_string, fim_string,
   utiliza_estabilizacao_balanca, terminal_sem_porta_serial)
values (100, 1, 'EST1', '%1', 9600, 8, 1, 'Nenhum', 'S', 2, 4, 7, 3, 2, 13, 1, 0);
insert into kevra_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, descricao, padrao, comunicacao, porta, detectar_porta_serial)
values (1001, 100, 'Balança', 1, 'S', '%1', 1);
)").arg(porta));
    }
    QString portaNoServidor()
    {
        Query q(*database);
        q.setSql(QStringLiteral("select porta from kevra_pcp.parametro_balanca_item where id_parametro_balanca_item = 1001"));
        q.open();
        return q.asString(QStringLiteral("PORTA"));
    }

    QTemporaryDir pasta;
    teste::MensagensRoteirizadas mensagens;
    std::unique_ptr<teste::EstacaoSemTela> estacao_;
    PerifericosEstacao *perifericos = nullptr;
    QStringList candidatas;
    int consultasCandidatas = 0;
    ListaPortasSeriais anterior;
};

} // namespace

// The scale moved: configured on a silent port, found on the second of two
// candidates, stored on the server, and its frames reach the display.
TEST_F(DeteccaoTest, AchaABalancaNaSegundaPortaEGravaNoServidor)
{
    // A pseudo-terminal that nothing writes to, so a probe on it never sees a frame.
    Pty calada;
    BalancaSimulada balanca(QStringLiteral("weight 12.5 stable"));
    estacao(calada.caminho());
    candidatas = {calada.caminho(), balanca.caminho()};

    perifericos->AbreListaBalancas();
    perifericos->CriaListaDeBalancas();
    perifericos->cmbBalancaClick();

    EXPECT_TRUE(mensagens.textos().isEmpty()) << qPrintable(mensagens.textos().join(u'\n'));
    // The silent configured port leads to exactly one request for candidates.
    EXPECT_EQ(consultasCandidatas, 1);
    EXPECT_EQ(portaNoServidor(), balanca.caminho());
    EXPECT_EQ(perifericos->ComPortBalanca->nome(), balanca.caminho());
    EXPECT_TRUE(perifericos->ComPortBalanca->conectado());

    ModeloEstacao &modelo = estacao_->estacao.modelo;
    modelo.setPesando(true);
    // The detected port must carry live frames: the 12.5 from the script shows as "12.500".
    ASSERT_TRUE(esperarAte([&] { return formataPeso(modelo.pesoBruto()) == QStringLiteral("12.500"); }));
}

TEST_F(DeteccaoTest, PortaConfiguradaRespondeNadaGrava)
{
    BalancaSimulada balanca(QStringLiteral("weight 3"));
    estacao(balanca.caminho());
    candidatas = {QStringLiteral("/dev/nao-existe")};

    perifericos->AbreListaBalancas();
    perifericos->CriaListaDeBalancas();
    perifericos->cmbBalancaClick();

    // The configured port answers, so the candidate list is never asked for and nothing is
    // rewritten.
    EXPECT_EQ(consultasCandidatas, 0);
    EXPECT_EQ(portaNoServidor(), balanca.caminho());
    EXPECT_TRUE(perifericos->ComPortBalanca->conectado());
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(DeteccaoTest, NenhumaPortaRespondeAvisa)
{
    Pty a, b;
    estacao(a.caminho());
    candidatas = {a.caminho(), b.caminho()};

    perifericos->AbreListaBalancas();
    perifericos->CriaListaDeBalancas();
    perifericos->cmbBalancaClick();

    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos()[0], QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está "
                                                    "ligada e conectada na Estação de Trabalho!!"));
    // When every port fails, the station stays on the last candidate tried, while the server keeps
    // the configured `a`.
    EXPECT_EQ(perifericos->ComPortBalanca->nome(), b.caminho()); // the last name tried
    EXPECT_EQ(portaNoServidor(), a.caminho());
}

TEST_F(DeteccaoTest, GravaPortaSerialBalancaIgnoraNomeVazio)
{
    estacao(QStringLiteral("COM1"));
    TParametrizacaoPeriferico p;
    p.id_parametro_balanca_item = 1001.0;
    // A name that is only blanks leaves the stored COM1 unchanged; a real name then replaces it.
    GravaPortaSerialBalanca(*database, p, QStringLiteral("   "));
    EXPECT_EQ(portaNoServidor(), QStringLiteral("COM1"));
    GravaPortaSerialBalanca(*database, p, QStringLiteral("COM7"));
    EXPECT_EQ(portaNoServidor(), QStringLiteral("COM7"));
}
