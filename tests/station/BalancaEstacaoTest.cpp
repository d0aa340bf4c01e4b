// Scale frames through the station window: a real TCP connection from the
// station's scale parameters to its weight display, its tare and its
// confirmation.
#include "ApoioEstacao.h"

#include "Frames.h"
#include "Pty.h"
#include "forms/TNumEdit.h"
#include "module/db/Query.h"
#include "production/estacao/ControlesEstacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;

namespace {

class BalancaEstacao : public EstacaoTeste {
protected:
    TF_PesagemDesossaDetalhe &abrirNaBalanca()
    {
        sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
        TF_PesagemDesossaDetalhe &j = abrirEstacao();
        EXPECT_EQ(j.estacao().modelo.formaEntrada(), feBalanca);
        EXPECT_TRUE(j.estacao().perifericos.ssClientBalanca.conectado());
        semGravacao(j);
        return j;
    }
    // These tests watch the scale reading ask for confirmations; what a
    // confirmation records is the confirmation tests' business.
    static void semGravacao(TF_PesagemDesossaDetalhe &j)
    {
        QObject::disconnect(&j.estacao().modelo, &ModeloEstacao::confirmacaoPedida, &j.estacao().confirmacao, nullptr);
    }
};

} // namespace

// Generic frames: a moving load shows gross and net less the trolley; a
// stable one is confirmed at once with automatic weighing; a closed weighing
// shows nothing.
TEST_F(BalancaEstacao, QuadroGenericoMostraPesoETaraEConfirmaSozinho)
{
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ASSERT_TRUE(ctl<QCheckBox>(j, "CheckBox1")->isChecked());
    j.estacao().pesagem.SpeedButton10Click();
    ASSERT_TRUE(j.estacao().modelo.pesando());

    quadro(50, false);
    ASSERT_TRUE(esperarAte([&] { return ctl<QLabel>(j, "Label8")->text() == QStringLiteral("50.000"); }));
    EXPECT_EQ(ctl<QLabel>(j, "Label22")->text(), QStringLiteral("46.700"));
    EXPECT_TRUE(confirmacoes.isEmpty());

    quadro(50, true);
    ASSERT_TRUE(esperarAte([&] { return !confirmacoes.isEmpty(); }));
    EXPECT_EQ(confirmacoes, QStringList{QStringLiteral("B_Confirma")});
    EXPECT_DOUBLE_EQ(j.estacao().modelo.pesoGravar(), 46.7);
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "Edit2")->Value(), 46.7);
    EXPECT_TRUE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());

    j.estacao().pesagem.SpeedButton10Click(); // closed
    quadro(70, true);
    esperarAte([] { return false; }, 300);
    EXPECT_EQ(ctl<QLabel>(j, "Label8")->text(), QStringLiteral("0.000"));
    EXPECT_EQ(confirmacoes.size(), 1);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

// A scale of fixed reading takes its layout from the station's own row that
// the order list holds: two equal stable frames of a TOLEDO confirm.
TEST_F(BalancaEstacao, LeituraFixaUsaALinhaDaEstacaoDaLista)
{
    sql(QStringLiteral("update kevra_pcp.parametro_balanca set balanca = 'TOLEDO', inicio_string = 2, fim_string = 13, "
                       "caracter_estab = 'S'"));
    sql(QStringLiteral("update kevra_pcp.parametro_balanca_item set id_balanca = 2, inicio_string = 2, fim_string = 13"));
    layout.kind = scalesim::FrameLayout::Kind::Toledo;
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ASSERT_EQ(j.estacao().modelo.parametroPeriferico.TipoRotinaBalanca, QStringLiteral("F"));
    j.estacao().pesagem.SpeedButton10Click();

    quadro(82.5, false);
    ASSERT_TRUE(esperarAte([&] { return ctl<QLabel>(j, "Label8")->text() == QStringLiteral("82.500"); }));
    quadro(82.5, true);
    quadro(82.5, true);
    ASSERT_TRUE(esperarAte([&] { return !confirmacoes.isEmpty(); }));
    EXPECT_DOUBLE_EQ(j.estacao().modelo.pesoGravar(), 82.5 - 3.3);
    EXPECT_EQ(confirmacoes, QStringList{QStringLiteral("B_Confirma")});
}

// A scale streaming frames as fast as the socket carries them: every frame
// is read, in the order sent, and nothing piles up between the socket and
// the display. (How fast a frame reaches the screen is measured by
// bench_station_entry, not here.)
TEST_F(BalancaEstacao, CadaQuadroLidoEmOrdemSemAcumular)
{
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ctl<QCheckBox>(j, "CheckBox1")->setChecked(false);
    j.estacao().pesagem.SpeedButton10Click();
    ASSERT_TRUE(j.estacao().modelo.pesando());
    ASSERT_TRUE(esperarAte([&] { return j.estacao().perifericos.ssClientBalanca.conectado(); }));

    constexpr int quadros = 60;
    const auto pesoDe = [](int i) { return 20.0 + i * 0.5; };
    const ModeloEstacao &modelo = j.estacao().modelo;
    const DivisorPacotes &divisor = j.estacao().perifericos.PacoteTcpBalanca.divisor();
    QList<double> lidos;
    qsizetype acumuladoMaximo = 0;
    QObject::connect(&modelo, &ModeloEstacao::leituraMudou, &j, [&] {
        lidos << modelo.pesoBruto();
        acumuladoMaximo = std::max(acumuladoMaximo, divisor.tamanhoBuffer());
    });
    for (int i = 0; i < quadros; ++i)
        quadro(pesoDe(i), false);
    ASSERT_TRUE(esperarAte([&] { return lidos.size() >= quadros; })) << lidos.size() << " lidos";
    QList<double> esperados;
    for (int i = 0; i < quadros; ++i)
        esperados << pesoDe(i);
    EXPECT_EQ(lidos, esperados);
    EXPECT_EQ(ctl<QLabel>(j, "Label22")->text(), formataPeso(pesoDe(quadros - 1) - 3.3));
    // Never more than one frame's bytes waiting for the rest of it.
    EXPECT_LE(acumuladoMaximo, qsizetype(layout.length));
    EXPECT_EQ(divisor.descartados(), 0);
    EXPECT_TRUE(confirmacoes.isEmpty());
}

// A station whose scale is a file another program writes: the switch shows,
// switching on clears the old reading, three equal readings in a row are a
// settled load (confirmed once, with automatic weighing), an empty scale
// re-arms, and switching off stops reading.
TEST_F(BalancaEstacao, ArquivoDaBalancaLidoComOInterruptorLigado)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("peso.txt"));
    const auto escrever = [&](const char *leitura) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(leitura);
    };
    sql(QStringLiteral("update kevra.config_kevra set arquivo_balanca_desossa = '%1'").arg(arquivo));
    sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
    escrever("80.000\n"); // a reading from before the station was switched on
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    semGravacao(j);
    ASSERT_EQ(j.estacao().modelo.formaEntrada(), feBalanca);
    EXPECT_TRUE(visivel(ctl<QToolButton>(j, "b_Liga")));
    // Recording a weighing ends it: the same load is not new any more.
    QObject::connect(&j.estacao().modelo, &ModeloEstacao::confirmacaoPedida, &j,
                     [&] { j.estacao().modelo.setNovaPesagem(false); });

    j.estacao().pesagem.SpeedButton10Click();
    ASSERT_TRUE(j.estacao().modelo.pesando());
    EXPECT_TRUE(ctl<QToolButton>(j, "b_Liga")->isChecked());
    EXPECT_FALSE(QFile::exists(arquivo)) << "the old reading is not this load's";

    escrever("12.000\n");
    ASSERT_TRUE(esperarAte([&] { return ctl<QLabel>(j, "Label8")->text() == QStringLiteral("12.000"); }));
    escrever("12.000\n50.000\n");
    ASSERT_TRUE(esperarAte([&] { return !confirmacoes.isEmpty(); }));
    EXPECT_EQ(ctl<QLabel>(j, "Label22")->text(), QStringLiteral("46.700"));
    EXPECT_DOUBLE_EQ(j.estacao().modelo.pesoGravar(), 46.7);
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "Edit2")->Value(), 46.7);
    esperarAte([] { return false; }, 1000);
    EXPECT_EQ(confirmacoes.size(), 1) << "the same load is confirmed once";

    escrever("garbage\n"); // half-written or foreign: ignored
    escrever("0\n");
    ASSERT_TRUE(esperarAte([&] { return ctl<QLabel>(j, "Label8")->text() == QStringLiteral("0.000"); }));
    escrever("51.000\n");
    ASSERT_TRUE(esperarAte([&] { return confirmacoes.size() == 2; }));

    j.estacao().pesagem.SpeedButton10Click();
    EXPECT_FALSE(j.estacao().pesagem.lendoArquivo());
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

// The station connects its scale once when it opens: the entry mode's own
// connection step leaves alone the connection the scale list just made.
TEST_F(BalancaEstacao, BalancaConectadaUmaVezNaAbertura)
{
    int conexoes = 0;
    QObject::connect(balanca.get(), &scalesim::Simulator::clientConnected, [&] { ++conexoes; });
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    j.estacao().pesagem.SpeedButton10Click();
    quadro(40, false);
    ASSERT_TRUE(esperarAte([&] { return ctl<QLabel>(j, "Label8")->text() == QStringLiteral("40.000"); }));
    EXPECT_EQ(conexoes, 1);
    EXPECT_FALSE(visivel(ctl<QLabel>(j, "lblSemComunicacao")));
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

// The scale is off when the station opens: one warning, the weight shown as
// not current ("sem comunicação com a balança", greyed); switched on later,
// it is connected in the background and weighed from, with no mode switch.
TEST_F(BalancaEstacao, BalancaAusenteNaAberturaConectadaQuandoAparece)
{
    Query q(*database);
    q.setSql(QStringLiteral("select ip_porta from kevra_pcp.parametro_balanca_item where comunicacao = 'I' limit 1"));
    q.open();
    const quint16 portaBalanca = quint16(q.asInteger(QStringLiteral("IP_PORTA")));
    balanca.reset(); // the scale is off
    sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
    // A short silence allowed, as a workstation's parameter.
    database->setParams(database->params() + QStringList{QStringLiteral("SCALE TIMEOUT=500ms")});

    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    ASSERT_EQ(j.estacao().modelo.formaEntrada(), feBalanca);
    ASSERT_TRUE(esperarAte([&] { return !textos().isEmpty(); }));
    EXPECT_EQ(textos()[0], QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está "
                                          "indisponível.")
                               .arg(portaBalanca));
    ASSERT_TRUE(esperarAte([&] { return j.estacao().perifericos.reconexaoBalanca().tentativas() >= 3; }, 8000));
    EXPECT_EQ(textos().size(), 1) << textos().join(u'\n').toStdString();
    EXPECT_TRUE(visivel(ctl<QLabel>(j, "lblSemComunicacao")));
    EXPECT_EQ(ctl<QLabel>(j, "lblSemComunicacao")->text(), QStringLiteral("sem comunicação com a balança"));
    EXPECT_EQ(ctl<QLabel>(j, "Label22")->styleSheet(), QStringLiteral("color: gray"));
    EXPECT_FALSE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());

    balanca = std::make_unique<scalesim::Simulator>(scalesim::Player(scalesim::Script{}, layout));
    ASSERT_EQ(balanca->listenTcp(portaBalanca, QStringLiteral("127.0.0.1"), nullptr), portaBalanca);
    ASSERT_TRUE(esperarAte([&] { return j.estacao().perifericos.ssClientBalanca.conectado(); }, 5000));
    ctl<QCheckBox>(j, "CheckBox1")->setChecked(false);
    j.estacao().pesagem.SpeedButton10Click();
    quadro(50, false);
    quadro(50, true);
    ASSERT_TRUE(esperarAte([&] { return ctl<QPushButton>(j, "B_Confirma")->isEnabled(); }));
    EXPECT_FALSE(visivel(ctl<QLabel>(j, "lblSemComunicacao")));
    EXPECT_EQ(ctl<QLabel>(j, "Label22")->styleSheet(), QStringLiteral("color: green"));
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "Edit2")->Value(), 46.7);

    // Then it goes silent: past the silence allowed the weight is taken away
    // and the operator told, once.
    balanca->stop();
    ASSERT_TRUE(esperarAte([&] { return visivel(ctl<QLabel>(j, "lblSemComunicacao")); }));
    EXPECT_FALSE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "Edit2")->Value(), 0);
    ASSERT_TRUE(esperarAte([&] { return textos().size() == 2; }));
    EXPECT_TRUE(textos()[1].startsWith(QStringLiteral("Sem comunicação com a balança \"127.0.0.1:%1\"")
                                           .arg(portaBalanca)))
        << textos()[1].toStdString();
    EXPECT_TRUE(confirmacoes.isEmpty());
}

// The scale lost while a load is armed: restarted on the network (the
// connection closed by it) or its serial cable pulled (a pseudo-terminal
// gone). The weight armed goes, F5 is off, the live weight is greyed under
// "sem comunicação com a balança" and the operator is told once while the
// station keeps trying; the scale back, the station weighs from it again
// with no mode switch and no further message.
TEST_F(BalancaEstacao, BalancaPerdidaComCargaArmadaVoltaSozinha)
{
    QTemporaryDir pastaTemporaria;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const auto restaurar = qScopeGuard([&] {
        estacao.reset();
        if (tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    for (const bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial cable pulled" : "network scale restarted");
        estacao.reset();
        mensagens.reset(); // the one it replaces takes the message seam with it
        mensagens = std::make_unique<teste::MensagensRoteirizadas>();
        NomeDeDispositivo nome;
        quint16 portaTcp = 0;
        const auto ligar = [&] {
            balanca = std::make_unique<scalesim::Simulator>(scalesim::Player(scalesim::Script{}, layout));
            if (serial) {
                const QString pty = balanca->openPty(nullptr);
                ASSERT_FALSE(pty.isEmpty());
                nome.ligar(pty);
            } else {
                ASSERT_EQ(balanca->listenTcp(portaTcp, QStringLiteral("127.0.0.1"), nullptr), portaTcp);
            }
        };
        if (serial) {
            // A serial port remembers its settings in a file when closed.
            qputenv("TMPDIR", pastaTemporaria.path().toLocal8Bit());
            balanca.reset();
            ASSERT_NO_FATAL_FAILURE(ligar());
            // Pseudo-terminals take neither 7 data bits nor parity.
            sql(QStringLiteral("update kevra_pcp.parametro_balanca set paridade = 'nenhum', bits_dados = 8;"
                               "update kevra_pcp.parametro_balanca_item set comunicacao = 'S', porta = '%1'")
                    .arg(nome.caminho()));
        } else {
            Query q(*database);
            q.setSql(QStringLiteral("select ip_porta from kevra_pcp.parametro_balanca_item"));
            q.open();
            portaTcp = quint16(q.asInteger(QStringLiteral("IP_PORTA")));
        }
        // Port names are kept in upper case, and found again whatever their case.
        const QString descricao = serial ? nome.caminho().toUpper() : QStringLiteral("127.0.0.1:%1").arg(portaTcp);

        sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
        TF_PesagemDesossaDetalhe &j = abrirEstacao();
        ASSERT_EQ(j.estacao().modelo.formaEntrada(), feBalanca);
        ctl<QCheckBox>(j, "CheckBox1")->setChecked(false);
        j.estacao().pesagem.SpeedButton10Click();
        ASSERT_TRUE(j.estacao().modelo.pesando());
        QLabel *semComunicacao = ctl<QLabel>(j, "lblSemComunicacao");
        QPushButton *confirma = ctl<QPushButton>(j, "B_Confirma");
        quadro(50, false);
        quadro(50, true);
        ASSERT_TRUE(esperarAte([&] { return confirma->isEnabled(); }));
        ASSERT_DOUBLE_EQ(ctl<TNumEdit>(j, "Edit2")->Value(), 46.7);
        // Past the opening's connection check (a scale lost before it ends
        // is that check's warning).
        ASSERT_TRUE(esperarAte([&] { return !j.estacao().perifericos.verificandoConexao(); }));

        balanca.reset();
        if (serial)
            nome.desligar();
        ASSERT_TRUE(esperarAte([&] { return visivel(semComunicacao); }));
        EXPECT_EQ(semComunicacao->text(), QStringLiteral("sem comunicação com a balança"));
        EXPECT_EQ(ctl<QLabel>(j, "Label22")->styleSheet(), QStringLiteral("color: gray"));
        EXPECT_FALSE(confirma->isEnabled());
        EXPECT_DOUBLE_EQ(j.estacao().modelo.pesoGravar(), 0);
        EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "Edit2")->Value(), 0);
        ASSERT_TRUE(esperarAte([&] { return j.estacao().perifericos.reconexaoBalanca().tentativas() >= 3; }, 8000));
        ASSERT_EQ(textos().size(), 1) << textos().join(u'\n').toStdString();
        EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("Sem comunicação com a balança \"%1\"").arg(descricao)))
            << textos()[0].toStdString();

        ASSERT_NO_FATAL_FAILURE(ligar());
        const Conexao *conexao = j.estacao().perifericos.reconexaoBalanca().conexao();
        ASSERT_TRUE(conexao);
        ASSERT_TRUE(esperarAte([&] { return conexao->conectado(); }, 5000));
        quadro(30, false);
        quadro(30, true);
        ASSERT_TRUE(esperarAte([&] { return confirma->isEnabled(); }));
        EXPECT_FALSE(visivel(semComunicacao));
        EXPECT_EQ(ctl<QLabel>(j, "Label22")->styleSheet(), QStringLiteral("color: green"));
        EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "Edit2")->Value(), 26.7);
        EXPECT_EQ(j.estacao().modelo.formaEntrada(), feBalanca);
        EXPECT_EQ(textos().size(), 1) << textos().join(u'\n').toStdString();
        EXPECT_TRUE(confirmacoes.isEmpty());
    }
}

// Two network scales at the station and the operator picks the second in
// the list: the station leaves the first, whose client was connected, and
// reads the one chosen.
TEST_F(BalancaEstacao, OutraBalancaEscolhidaEhABalancaLida)
{
    scalesim::Simulator bancada(scalesim::Player(scalesim::Script{}, layout));
    const quint16 porta = bancada.listenTcp(0, QStringLiteral("127.0.0.1"), nullptr);
    ASSERT_NE(porta, 0);
    bool bancadaConectada = false;
    QObject::connect(&bancada, &scalesim::Simulator::clientConnected, &bancada, [&] { bancadaConectada = true; });
    sql(QStringLiteral("create temp table item_copia as select * from kevra_pcp.parametro_balanca_item "
                       " where id_parametro_balanca_item = 1;"
                       "update item_copia set id_parametro_balanca_item = 2, padrao = 0, ip_porta = %1, "
                       " descricao = 'BALANÇA BANCADA 30 KG (REDE)';"
                       "insert into kevra_pcp.parametro_balanca_item select * from item_copia;")
            .arg(porta));

    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ctl<QCheckBox>(j, "CheckBox1")->setChecked(false);
    ctl<QLineEdit>(j, "Edit3")->setText(QStringLiteral("2001")); // the product identified opens the weighing
    j.estacao().identificacao.Edit3Exit();
    ASSERT_TRUE(j.estacao().modelo.pesando());
    ASSERT_TRUE(esperarAte([&] { return j.estacao().perifericos.ssClientBalanca.conectado(); }));
    QComboBox *balancas = ctl<QComboBox>(j, "cmbBalanca");
    ASSERT_EQ(balancas->count(), 2);
    ASSERT_TRUE(balancas->isEnabled());

    balancas->setCurrentIndex(1);
    Q_EMIT balancas->activated(1);
    ASSERT_TRUE(esperarAte([&] { return bancadaConectada; }, 1500)) << "the scale chosen is never connected";

    quadro(50, false); // the platform scale, no longer the one chosen
    quadro(50, true);
    bancada.send(scalesim::formatFrame(layout, 20, false));
    bancada.send(scalesim::formatFrame(layout, 20, true));
    ASSERT_TRUE(esperarAte([&] { return ctl<QPushButton>(j, "B_Confirma")->isEnabled(); }));
    esperarAte([] { return false; }, 300); // anything still on its way from the first scale
    EXPECT_EQ(ctl<QLabel>(j, "Label8")->text(), QStringLiteral("20.000"));
    EXPECT_DOUBLE_EQ(j.estacao().modelo.pesoGravar(), 20 - j.estacao().modelo.tara());
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

// Automatic weighing with no product, the scale sending its settled load for
// five seconds: the refusal is said once, and while it is up the frames are
// still read (the display current, the scale alive): the scale is never
// reported lost.
TEST_F(EstacaoTeste, SemProdutoUmaRecusaEABalancaSegueViva)
{
    sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    ModeloEstacao &m = j.estacao().modelo;
    ASSERT_EQ(m.formaEntrada(), feBalanca);
    ASSERT_TRUE(m.pesagemAutomatica());
    j.estacao().pesagem.SpeedButton10Click();
    ASSERT_TRUE(m.pesando());

    QTimer envio;
    QObject::connect(&envio, &QTimer::timeout, [this] { quadro(50, true); });
    envio.start(100);
    qint64 lidosComAMensagem = 0;
    bool perdidaComAMensagem = false;
    mensagens->enquantoMostra = [&](const PedidoMensagem &) {
        // The box stays up longer than the silence a scale is allowed.
        const qint64 antes = j.estacao().leitura.quadrosLidos();
        esperarAte([&] { return m.balancaSemComunicacao(); }, 3000);
        lidosComAMensagem = j.estacao().leitura.quadrosLidos() - antes;
        perdidaComAMensagem = m.balancaSemComunicacao();
    };
    esperarAte([] { return false; }, 5000);
    envio.stop();
    mensagens->enquantoMostra = nullptr;

    EXPECT_EQ(textos(), QStringList{QStringLiteral("É necessário informar o produto!")});
    EXPECT_GT(lidosComAMensagem, 10) << "frames are read while the message is up";
    EXPECT_FALSE(perdidaComAMensagem);
    EXPECT_FALSE(m.balancaSemComunicacao());
    EXPECT_EQ(ctl<QLabel>(j, "Label8")->text(), QStringLiteral("50.000"));
}

// The weight field is empty until there is a weight to confirm: not the tare
// taken off an empty scale when the order opens in "Leitor", not a load
// that has left the scale.
TEST_F(EstacaoTeste, CampoPesoVazioSemPesoAConfirmar)
{
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    ASSERT_EQ(j.estacao().modelo.formaEntrada(), feLeitor);
    EXPECT_EQ(ctl<TNumEdit>(j, "Edit2")->text(), QString());
    EXPECT_NE(ctl<QLabel>(j, "Label22")->styleSheet(), QStringLiteral("color: green"));

    ModeloEstacao &m = j.estacao().modelo;
    m.setFormaEntrada(feBalanca);
    QObject::disconnect(&m, &ModeloEstacao::confirmacaoPedida, &j.estacao().confirmacao, nullptr);
    m.setNovaPesagem(true);
    j.estacao().leitura.pesoLido(96.75, true);
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "Edit2")->Value(), 96.75 - m.tara());
    j.estacao().leitura.pesoLido(0, true);
    EXPECT_EQ(ctl<TNumEdit>(j, "Edit2")->text(), QString());
}
