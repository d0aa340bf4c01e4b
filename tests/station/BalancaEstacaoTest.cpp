// Scale frames through the station window: a real TCP connection from the
// station's scale parameters to its weight display, its tare and its
// confirmation.
#include "ApoioEstacao.h"

#include "forms/TNumEdit.h"
#include "production/estacao/ControlesEstacao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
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
    ASSERT_TRUE(j.estacao().modelo.Pesando);

    quadro(50, false);
    ASSERT_TRUE(esperarAte([&] { return ctl<QLabel>(j, "Label8")->text() == QStringLiteral("50.000"); }));
    EXPECT_EQ(ctl<QLabel>(j, "Label22")->text(), QStringLiteral("46.700"));
    EXPECT_TRUE(confirmacoes.isEmpty());

    quadro(50, true);
    ASSERT_TRUE(esperarAte([&] { return !confirmacoes.isEmpty(); }));
    EXPECT_EQ(confirmacoes, QStringList{QStringLiteral("B_Confirma")});
    EXPECT_DOUBLE_EQ(j.estacao().modelo.Peso_Gravar, 46.7);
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
    EXPECT_DOUBLE_EQ(j.estacao().modelo.Peso_Gravar, 82.5 - 3.3);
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
    ASSERT_TRUE(j.estacao().modelo.Pesando);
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
                     [&] { j.estacao().modelo.Nova_Pesagem = false; });

    j.estacao().pesagem.SpeedButton10Click();
    ASSERT_TRUE(j.estacao().modelo.Pesando);
    EXPECT_TRUE(ctl<QToolButton>(j, "b_Liga")->isChecked());
    EXPECT_FALSE(QFile::exists(arquivo)) << "the old reading is not this load's";

    escrever("12.000\n");
    ASSERT_TRUE(esperarAte([&] { return ctl<QLabel>(j, "Label8")->text() == QStringLiteral("12.000"); }));
    escrever("12.000\n50.000\n");
    ASSERT_TRUE(esperarAte([&] { return !confirmacoes.isEmpty(); }));
    EXPECT_EQ(ctl<QLabel>(j, "Label22")->text(), QStringLiteral("46.700"));
    EXPECT_DOUBLE_EQ(j.estacao().modelo.Peso_Gravar, 46.7);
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
