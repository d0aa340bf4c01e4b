// The station's units without a window: the commands and their freezing,
// and units driven through their views on the demo plant.
#include "RegistroModelo.h"
#include "VisoesFalsas.h"
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"

#include <QAction>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace entrada;

// A command no unit took keeps a disabled stand-in; a unit's action runs
// from its key only while enabled; freezing disables every command at once
// and never re-enables one its unit had disabled.
TEST(ComandosEstacao, SubstitutoDesabilitadoECongelamento)
{
    ComandosEstacao comandos;
    QAction *substituto = comandos.acao(Comando::EstornarUltima);
    EXPECT_FALSE(substituto->isEnabled());
    EXPECT_FALSE(comandos.disponivel(Comando::EstornarUltima));
    EXPECT_FALSE(comandos.executar(Comando::EstornarUltima));

    int f10 = 0, f8 = 0;
    QAction *a = comandos.criar(Comando::EstornarUltima, QStringLiteral("F10-&Ultima"));
    QObject::connect(a, &QAction::triggered, [&] { ++f10; });
    QAction *b = comandos.criar(Comando::Gancheira, QStringLiteral("F8-&Gancheira"));
    QObject::connect(b, &QAction::triggered, [&] { ++f8; });
    EXPECT_EQ(comandos.acao(Comando::EstornarUltima), a);
    EXPECT_TRUE(comandos.executar(Comando::EstornarUltima));
    b->setEnabled(false);
    EXPECT_FALSE(comandos.executar(Comando::Gancheira));

    comandos.habilitarTodos(false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(comandos.executar(Comando::EstornarUltima));
    a->setEnabled(true); // a unit enabling its command while frozen
    EXPECT_FALSE(a->isEnabled());
    comandos.habilitarTodos(true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled()) << "the unit had disabled it";
    EXPECT_EQ(f10, 1);
    EXPECT_EQ(f8, 0);
}

namespace {

class UnidadesNaDemo : public teste::TesteComBanco {
protected:
    bool comDemo() const override { return true; }
    void SetUp() override
    {
        TesteComBanco::SetUp();
        if (HasFatalFailure())
            return;
        e = std::make_unique<teste::EstacaoSemTela>(*database);
    }
    void TearDown() override
    {
        e.reset();
        TesteComBanco::TearDown();
    }
    teste::MensagensRoteirizadas mensagens;
    std::unique_ptr<teste::EstacaoSemTela> e;
};

} // namespace

// The weighing's state is one value: every transition goes through one
// setter and is told once, with the phase it leaves the weighing in.
TEST(ModeloEstacao, CicloDaPesagemUmEstadoUmSinal)
{
    ModeloEstacao m;
    QList<FasePesagem> fases;
    QObject::connect(&m, &ModeloEstacao::cicloMudou, [&](const CicloPesagem &c) { fases << c.fase(); });
    EXPECT_EQ(m.fasePesagem(), FasePesagem::Fechada);
    m.setPesando(true);
    m.setPesando(true); // no change, no signal
    m.setNovaPesagem(true);
    m.setPesoGravar(12.5);
    m.setNovaPesagem(false);
    m.desligarPesagem();
    EXPECT_EQ(fases, (QList<FasePesagem>{FasePesagem::AguardandoZero, FasePesagem::Armada, FasePesagem::Armada,
                                         FasePesagem::AguardandoZero, FasePesagem::Fechada}));
    EXPECT_DOUBLE_EQ(m.pesoGravar(), 12.5);
    // Armed without the scale (a typed weight or a piece read in "Leitor").
    m.setNovaPesagem(true);
    EXPECT_EQ(m.fasePesagem(), FasePesagem::Armada);
    EXPECT_FALSE(m.pesando());
}

// The tare unit keeps one number on the model, the tare its view shows: the
// trolley's, the balancim only once ticked with a product that has one, and
// on the recipient layout the recipient and its rods alone.
TEST_F(UnidadesNaDemo, TaraDoModeloEhADaTela)
{
    TaraEstacao &tara = e->estacao.tara;
    ModeloEstacao &modelo = e->estacao.modelo;
    tara.taraInicial();
    EXPECT_DOUBLE_EQ(modelo.tara(), 3.3);
    EXPECT_DOUBLE_EQ(e->visoes.taras.carretilha, 3.3);

    // The balancim refused without a product: nothing changes.
    QAction *balancim = e->estacao.comandos.acao(Comando::MarcarBalancim);
    balancim->trigger();
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("É Necessário informar o produto!")});
    EXPECT_FALSE(balancim->isChecked());
    EXPECT_DOUBLE_EQ(modelo.tara(), 3.3);

    // A typed trolley tare counts once the operator leaves the field.
    e->visoes.carretilhaDigitada = 2.125;
    tara.NumEdit1Exit();
    EXPECT_DOUBLE_EQ(modelo.tara(), 2.125);
    EXPECT_DOUBLE_EQ(modelo.pesoLiquido(), -2.125);

    // The recipient layout: the trolley's boxes are not on screen and do
    // not count; the recipient and its rods do.
    database->exec(QStringLiteral("update kevra_ven.produto set utiliza_recipiente_industrial = 1, tara_vara = 0.4 "
                                  "where codigo_produto = '2001'"));
    modelo.setProduto(QStringLiteral("2001"), QString());
    tara.habilitaPaineisTara(QStringLiteral("2001"));
    ASSERT_TRUE(e->visoes.taras.layoutRecipiente);
    e->visoes.varas = 3;
    tara.recipienteEscolhido();
    EXPECT_DOUBLE_EQ(modelo.tara(), e->visoes.taras.totalRecipiente);
    EXPECT_DOUBLE_EQ(e->visoes.taras.taraVaras, 1.2);
    EXPECT_DOUBLE_EQ(e->visoes.taras.totalRecipiente, e->visoes.taras.pesoRecipiente + 1.2);
}

// F1 through its command: the weighing opens in the scale mode, the model
// and the command's caption follow, and the switch with them.
TEST_F(UnidadesNaDemo, AbrirPesagemPeloComando)
{
    ModeloEstacao &modelo = e->estacao.modelo;
    ComandosEstacao &comandos = e->estacao.comandos;
    modelo.setFormaEntrada(feBalanca);
    e->estacao.pesagem.habilitarAbrir(true);
    ASSERT_TRUE(comandos.executar(Comando::AbrirPesagem));
    EXPECT_TRUE(modelo.pesagemAberta());
    EXPECT_TRUE(modelo.pesando());
    EXPECT_TRUE(modelo.balancaLigada());
    EXPECT_EQ(comandos.acao(Comando::AbrirPesagem)->text(), QStringLiteral("F1-E&ncerrar"));
    EXPECT_TRUE(comandos.acao(Comando::InterruptorBalanca)->isChecked());

    // F2 switches it off and sends the cursor to the product.
    ASSERT_TRUE(comandos.executar(Comando::Produto));
    EXPECT_FALSE(modelo.pesagemAberta());
    EXPECT_FALSE(modelo.pesando());
    EXPECT_EQ(comandos.acao(Comando::AbrirPesagem)->text(), QStringLiteral("F1-&Abrir"));
    EXPECT_EQ(e->visoes.focos.last(), QStringLiteral("pesagem:%1").arg(int(CampoPesagem::Produto)));
    EXPECT_EQ(e->visoes.taras.carretilha, 0) << "nothing else touched";

    // Frozen: F1 does nothing.
    modelo.congelar();
    EXPECT_FALSE(comandos.executar(Comando::AbrirPesagem));
    EXPECT_FALSE(modelo.pesagemAberta());
}
