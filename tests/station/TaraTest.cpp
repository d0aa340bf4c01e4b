// The station's tare: the company's fixed tares, the product's hook and
// balancim tares, the recipient with rods, and the refusals.
#include "ApoioEstacao.h"

#include "forms/TNumEdit.h"
#include "module/Mensagens.h"
#include "module/db/Erros.h"

#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;

namespace {

class Tara : public EstacaoTeste {
protected:
    // Order 1001 in the scale mode (no slaughter date).
    TF_PesagemDesossaDetalhe &abrirNaBalanca()
    {
        sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
        return abrirEstacao();
    }
    void identificar(const QString &codigo)
    {
        ctl<QLineEdit>(*estacao, "Edit3")->setText(codigo);
        estacao->estacao().identificacao.Edit3Exit();
    }
};

} // namespace

// Fixed company tares: shown, not editable; F8 takes the company's hook tare
// and says so; F9 only informs.
TEST_F(Tara, TarasFixasDaEmpresaNaoSeEditam)
{
    sql(QStringLiteral("update kevra_pcp.parametros set tara_fixa_desossa = 1"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "NumEdit1")->Value(), 1.2);
    EXPECT_FALSE(ctl<TNumEdit>(j, "NumEdit1")->isEnabled());
    EXPECT_FALSE(ctl<TNumEdit>(j, "edtTaraGancheira")->isEnabled());
    EXPECT_TRUE(j.estacao().tara.taraFixa());

    ctl<QToolButton>(j, "SpeedButton4")->click();
    EXPECT_TRUE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "edtTaraGancheira")->Value(), 3.5);
    EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-4.700"));
    ctl<QToolButton>(j, "SpeedButton2")->click();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"),
                                     QStringLiteral("A tara da Carretilha foi fixada nos parâmetros com o valor atual!")}));
}

// A company tare that cannot be read is reported, never taken as 0: the
// hook box goes back and the tare stays the trolley's.
TEST_F(Tara, TaraDaEmpresaIlegivelNaoViraZero)
{
    sql(QStringLiteral("update kevra_pcp.parametros set tara_fixa_desossa = 1"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    sql(QStringLiteral("revoke select on kevra_pcp.parametros from kevra_user"));
    ctl<QToolButton>(j, "SpeedButton4")->click();
    ASSERT_EQ(erros->erros.size(), 1);
    EXPECT_TRUE(erros->erros[0].contains(QStringLiteral("permission denied"))) << erros->erros[0].toStdString();
    erros->erros.clear();
    EXPECT_FALSE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-1.200"));
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_THROW(j.estacao().tara.ValorParametroPCP(QStringLiteral("TARA_CARRETILHA")), ErroBanco);

    sql(QStringLiteral("grant select on kevra_pcp.parametros to kevra_user"));
    sql(QStringLiteral("update kevra_pcp.parametros set tara_gancheira = null"));
    EXPECT_EQ(j.estacao().tara.ValorParametroPCP(QStringLiteral("TARA_GANCHEIRA")), 0); // left empty
    EXPECT_THROW(j.estacao().tara.ValorParametroPCP(QStringLiteral("TARA; DROP TABLE X")), ErroModulo);
}

// A product's hook tare wins on F8 and is announced; unchecking the hooks
// sets one piece and hides the hook tare.
TEST_F(Tara, TaraDaGancheiraDoProdutoEDesmarcarVoltaAUmaPeca)
{
    sql(QStringLiteral("update kevra_ven.produto set tara_gancheira = 2.5 where codigo_produto = '2001'"));
    sql(QStringLiteral("update kevra_pcp.parametros set tara_fixa_desossa = 1"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    identificar(QStringLiteral("2001"));
    mensagens.reset();
    mensagens = std::make_unique<teste::MensagensRoteirizadas>();

    ctl<QToolButton>(j, "SpeedButton4")->click();
    ASSERT_TRUE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "edtTaraGancheira")->Value(), 2.5);
    EXPECT_TRUE(visivel(ctl<TNumEdit>(j, "edtTaraGancheira")));
    EXPECT_TRUE(ctl<QSpinBox>(j, "SpinGancheira")->isEnabled());
    EXPECT_EQ(textos(), QStringList{QStringLiteral(
                            "A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto "
                            "informado!")});
    EXPECT_FALSE(j.estacao().modelo.pesando()); // F8 closes the weighing

    ctl<QSpinBox>(j, "SpinGancheira")->setValue(4);
    ctl<QToolButton>(j, "SpeedButton4")->click();
    EXPECT_FALSE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    EXPECT_EQ(ctl<QSpinBox>(j, "SpinGancheira")->value(), 1);
    EXPECT_FALSE(ctl<QSpinBox>(j, "SpinGancheira")->isEnabled());
    EXPECT_FALSE(visivel(ctl<TNumEdit>(j, "edtTaraGancheira")));
    EXPECT_FALSE(visivel(ctl<QLabel>(j, "lblTaraGancho")));
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "edtTaraGancheira")->Value(), 0);
}

// A product weighed in a recipient: the recipient layout, no trolley, and
// the recipient and rod count of today's last weighing of the product on
// the line: 12 kg and 3 rods of 0.4 kg make a tare of 13.2.
TEST_F(Tara, RecipienteSugeridoPelaUltimaPesagemDoDia)
{
    sql(QStringLiteral("update kevra_ven.produto set utiliza_recipiente_industrial = 1, tara_vara = 0.4 "
                       "where codigo_produto = '2001'"));
    sql(QStringLiteral("update kevra_pcp.recipiente_industrial set peso = 12 where id_recipiente_industrial = 2"));
    sql(QStringLiteral("update kevra_pec.pesagem_desossa set id_recipiente_industrial = 2, qtde_vara = 3, "
                       "data_movimento = localtimestamp(0) where id_pesagem_desossa = 3"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    identificar(QStringLiteral("2001"));

    EXPECT_TRUE(visivel(ctl<QFrame>(j, "pnlRecipienteIndustrial")));
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "pnlTaraGancheira")));
    EXPECT_EQ(ctl<QComboBox>(j, "cmbRecipienteIndustrial")->currentText(), QStringLiteral("TAMBOR INOX 200 L"));
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "edtVaras")->Value(), 3);
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "NumEdit1")->Value(), 0);
    EXPECT_EQ(ctl<QLabel>(j, "lblTaraCarrinho")->text(), QStringLiteral("12.000"));
    EXPECT_EQ(ctl<QLabel>(j, "lblTaraVara")->text(), QStringLiteral("1.200"));
    EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-13.200"));

    // Another recipient chosen by hand.
    ctl<QComboBox>(j, "cmbRecipienteIndustrial")->setCurrentIndex(0);
    Q_EMIT ctl<QComboBox>(j, "cmbRecipienteIndustrial")->activated(0);
    EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-3.600"));

    // The reader mode keeps the trolley layout.
    ctl<TRadioGroup>(j, "cxRadioGroup1")->item(feLeitor)->click();
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "pnlRecipienteIndustrial")));
    EXPECT_TRUE(visivel(ctl<QFrame>(j, "pnlTaraGancheira")));
}

// The balancim needs a product with a balancim tare.
TEST_F(Tara, BalancimSoComProdutoQueTemTaraEMarcado)
{
    sql(QStringLiteral("update kevra_ven.produto set tara_balancim = 0 where codigo_produto = '1001'"));
    sql(QStringLiteral("update kevra.config_kevra set utiliza_rendimento = 0"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    struct Caso {
        QString produto;
        QString recusa; // empty: accepted
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("É Necessário informar o produto!")},
        {QStringLiteral("1001"), QStringLiteral("Produto não possui tara balancim cadastrada!")},
        {QStringLiteral("2001"), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.produto.toStdString());
        if (!c.produto.isEmpty())
            identificar(c.produto);
        marcar(ctl<QCheckBox>(j, "chkBalancim"), false);
        mensagens.reset();
        mensagens = std::make_unique<teste::MensagensRoteirizadas>();
        marcar(ctl<QCheckBox>(j, "chkBalancim"), true);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(ctl<QCheckBox>(j, "chkBalancim")->isChecked());
            EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "edtTaraBalancim")->Value(), 0.8);
            EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-2.000")); // trolley 1.2 + balancim 0.8
            EXPECT_TRUE(textos().isEmpty());
        } else {
            ASSERT_EQ(mensagens->mostradas().size(), 1);
            EXPECT_EQ(mensagens->mostradas()[0].texto, c.recusa);
            EXPECT_EQ(mensagens->mostradas()[0].tamanhoFonte, 18);
            EXPECT_FALSE(ctl<QCheckBox>(j, "chkBalancim")->isChecked());
            EXPECT_FALSE(visivel(ctl<TNumEdit>(j, "edtTaraBalancim")));
            EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "edtTaraBalancim")->Value(), 0);
        }
    }

    // F8 reads the product's balancim tare too, but an unticked box keeps
    // it out of the tare: it is not on the scale.
    marcar(ctl<QCheckBox>(j, "chkBalancim"), false);
    j.estacao().tara.SpeedButton4Click(true);
    EXPECT_TRUE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "edtTaraBalancim")->Value(), 0);
    EXPECT_DOUBLE_EQ(j.estacao().tara.totalTara(), 1.2 + ctl<TNumEdit>(j, "edtTaraGancheira")->Value());
    j.estacao().tara.SpeedButton4Click(true); // hooks off again
    marcar(ctl<QCheckBox>(j, "chkBalancim"), true);
    j.estacao().tara.SpeedButton4Click(true);
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "edtTaraBalancim")->Value(), 0.8);
    EXPECT_DOUBLE_EQ(j.estacao().tara.totalTara(), 1.2 + ctl<TNumEdit>(j, "edtTaraGancheira")->Value() + 0.8);
}

// A negative typed tare is refused, sounds the error and stays for correction.
TEST_F(Tara, TaraNegativaRecusada)
{
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ctl<QToolButton>(j, "SpeedButton4")->click(); // hooks on
    struct Caso {
        TNumEdit *campo;
        std::function<void()> sair;
        QString mensagem;
    };
    const Caso casos[] = {
        {ctl<TNumEdit>(j, "NumEdit1"), [&] { j.estacao().tara.NumEdit1Exit(); },
         QStringLiteral("Valor da tara carretilha não pode ser menor que zero!")},
        {ctl<TNumEdit>(j, "edtTaraGancheira"), [&] { j.estacao().tara.edtTaraGancheiraExit(); },
         QStringLiteral("Valor da tara gancheira não pode ser menor que zero!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        mensagens.reset();
        mensagens = std::make_unique<teste::MensagensRoteirizadas>();
        sons->tocados.clear();
        j.estacao().modelo.v_erro = false;
        c.campo->setFocus(); // the operator is in the field
        c.campo->setValue(-1);
        c.sair();
        ASSERT_EQ(mensagens->mostradas().size(), 1) << textos().join(u'\n').toStdString();
        const PedidoMensagem &m = mensagens->mostradas()[0];
        EXPECT_EQ(m.dialogo, QStringLiteral("TF_Mensagem"));
        EXPECT_EQ(m.texto, c.mensagem);
        EXPECT_EQ(m.tamanhoFonte, 20);
        EXPECT_EQ(m.botoes.size(), 1);
        EXPECT_EQ(sons->tocados, QList<SomMensagem>{SomMensagem::Erro});
        EXPECT_TRUE(j.estacao().modelo.v_erro);
        EXPECT_DOUBLE_EQ(c.campo->Value(), -1);
        c.campo->setValue(0);
    }
}

// While the label reading summary is open the hooks cannot change.
TEST_F(Tara, GancheiraNaoMudaComResumoDeLeituraAberto)
{
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    PecaResumo linha;
    linha.codbarEtiqueta = QStringLiteral("R000000000000511");
    j.estacao().etiquetasLidas.acrescentar(linha);
    j.estacao().etiquetasLidas.exibir(true);
    ctl<QToolButton>(j, "SpeedButton4")->click();
    EXPECT_FALSE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    ASSERT_EQ(mensagens->mostradas().size(), 1);
    EXPECT_EQ(mensagens->mostradas()[0].texto,
              QStringLiteral("Está iniciado a leitura de Etiquetas da Rastreabilidade!\r"
                             "Termine esse processo para poder alterar a gancheira!"));
    EXPECT_EQ(mensagens->mostradas()[0].tamanhoFonte, 25);
}

namespace {

// The tare a station arms a load with, checked three ways: the number shown,
// the net weight of a moving and of a settled generic frame, and the weight
// a fixed (TOLEDO) reading arms. All must be the same tare, the one shown.
void conferirTara(TF_PesagemDesossaDetalhe &j, double tara)
{
    ModeloEstacao &m = j.estacao().modelo;
    LeituraBalanca &l = j.estacao().leitura;
    SCOPED_TRACE(QStringLiteral("recipiente %1, varas %2 (%3), trolley %4, hooks %5, balancim %6")
                     .arg(ctl<QLabel>(j, "lblTaraCarrinho")->text(), ctl<QLabel>(j, "lblTaraVara")->text(),
                          ctl<TNumEdit>(j, "edtVaras")->text(), ctl<TNumEdit>(j, "NumEdit1")->text(),
                          ctl<TNumEdit>(j, "edtTaraGancheira")->text(), ctl<TNumEdit>(j, "edtTaraBalancim")->text())
                     .toStdString());
    EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-") + formataPeso(tara));
    EXPECT_NEAR(m.tara(), tara, 1e-9);

    m.setPesagemAutomatica(false);
    m.setPesando(true);
    l.pesoLido(50, false);
    EXPECT_NEAR(m.pesoLiquido(), 50 - tara, 1e-9) << "moving";
    m.setNovaPesagem(true);
    l.pesoLido(50, true);
    EXPECT_NEAR(m.pesoGravar(), 50 - tara, 1e-9) << "settled";
    EXPECT_NEAR(m.peso(), 50 - tara, 1e-9) << "armed";

    scalesim::FrameLayout toledo;
    toledo.kind = scalesim::FrameLayout::Kind::Toledo;
    toledo.decimals = 2;
    l.parametrosFixa.BALANCA = QStringLiteral("TOLEDO");
    l.parametrosFixa.CARACTER_ESTAB = QStringLiteral("S");
    l.parametrosFixa.NUMERO_DECIMAIS = 2;
    l.parametrosFixa.INICIO_STRING = 2;
    l.parametrosFixa.FIM_STRING = 13;
    m.setNovaPesagem(true);
    m.setPesoGravar(0);
    for (int i = 0; i < 2; ++i)
        l.LeituraFixa(QString::fromLatin1(scalesim::formatFrame(toledo, 50, true)));
    EXPECT_NEAR(m.pesoGravar(), 50 - tara, 1e-9) << "fixed reading";
    m.setPesando(false);
}

} // namespace

// Eight ways a station once armed a wrong net weight, and the right ones
// around them: the tare shown is the tare taken off, from what the layout
// shows, by every reading; a refused command leaves the tares as they were.
TEST_F(Tara, TaraMostradaEhATaraTirada)
{
    struct Caso {
        const char *nome;
        QString preparo;
        std::function<void(TF_PesagemDesossaDetalhe &)> sequencia;
        double tara;
    };
    // 2002 on the recipient layout: a 2.4 kg recipient and 0.4 kg per rod;
    // without yield control, so that the order takes any product.
    const QString recipiente = QStringLiteral(
        "update kevra.config_kevra set utiliza_rendimento = 0;"
        "update kevra_ven.produto set utiliza_recipiente_industrial = 1, tara_vara = 0.4 where codigo_produto = '2002';"
        "update kevra_pcp.recipiente_industrial set peso = 2.4 "
        " where id_recipiente_industrial = (select min(id_recipiente_industrial) from kevra_pcp.recipiente_industrial);");
    const auto digitar = [](TF_PesagemDesossaDetalhe &j, const char *campo, double valor) {
        EstacaoTeste::digitar(ctl<TNumEdit>(j, campo), QString::number(valor));
    };
    const auto abrirResumo = [](TF_PesagemDesossaDetalhe &j) {
        PecaResumo linha;
        linha.codbarEtiqueta = QStringLiteral("R000000000000511");
        j.estacao().etiquetasLidas.acrescentar(linha);
        j.estacao().etiquetasLidas.exibir(true);
    };
    const Caso casos[] = {
        {"trolley only", QString(), [](TF_PesagemDesossaDetalhe &) {}, 3.3},
        {"the product's trolley", QString(), [&](TF_PesagemDesossaDetalhe &) { identificar(QStringLiteral("2001")); }, 1.2},
        {"balancim ticked", QString(),
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2001"));
             marcar(ctl<QCheckBox>(j, "chkBalancim"), true);
         },
         2.0},
        // 1: the balancim of the last product does not hide in the recipient's tare.
        {"balancim then recipient", recipiente,
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2001"));
             marcar(ctl<QCheckBox>(j, "chkBalancim"), true);
             identificar(QStringLiteral("2002"));
             digitar(j, "edtVaras", 3);
             j.estacao().tara.recipienteEscolhido();
         },
         2.4 + 1.2},
        // 2: F8 and the box refused while the summary is open change nothing.
        {"hooks refused", QStringLiteral("update kevra_ven.produto set tara_gancheira = 2.5 where codigo_produto = '2001'"),
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2001"));
             ctl<QToolButton>(j, "SpeedButton4")->click();
             abrirResumo(j);
             ctl<QToolButton>(j, "SpeedButton4")->click();
             ctl<QCheckBox>(j, "cbGancheira")->click();
             EXPECT_TRUE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
         },
         1.2 + 2.5},
        {"unticked box refused", QString(),
         [&](TF_PesagemDesossaDetalhe &j) {
             abrirResumo(j);
             ctl<QCheckBox>(j, "cbGancheira")->click();
             EXPECT_FALSE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
         },
         3.3},
        // 3: ticking the hooks brings the company's fixed hook tare, not the trolley's.
        {"fixed tares, box ticked", QStringLiteral("update kevra_pcp.parametros set tara_fixa_desossa = 1, "
                                                   "tara_carretilha = 4.0, tara_gancheira = 1.5"),
         [&](TF_PesagemDesossaDetalhe &j) { ctl<QCheckBox>(j, "cbGancheira")->click(); }, 4.0 + 1.5},
        {"fixed tares, hooks off", QStringLiteral("update kevra_pcp.parametros set tara_fixa_desossa = 1, "
                                                  "tara_carretilha = 4.0, tara_gancheira = 1.5"),
         [](TF_PesagemDesossaDetalhe &) {}, 4.0},
        // 4: F8 on the recipient layout adds no hidden hook tare.
        {"F8 on the recipient", recipiente + QStringLiteral(
             "update kevra_ven.produto set tara_gancheira = 2.5 where codigo_produto = '2002';"),
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2002"));
             digitar(j, "edtVaras", 1);
             j.estacao().tara.recipienteEscolhido();
             j.estacao().tara.SpeedButton4Click(true);
         },
         2.4 + 0.4},
        // 5: back from the recipient, the trolley comes back.
        {"trolley, recipient, trolley", recipiente,
         [&](TF_PesagemDesossaDetalhe &) {
             identificar(QStringLiteral("1001")); // no tare of its own: the station's 3.3 stays
             identificar(QStringLiteral("2002"));
             identificar(QStringLiteral("1001"));
         },
         3.3},
        // 6: a typed tare counts for the display and the armed weight together.
        {"typed trolley tare", QString(),
         [&](TF_PesagemDesossaDetalhe &j) {
             j.estacao().pesagem.SpeedButton10Click();
             digitar(j, "NumEdit1", 5.0);
             j.estacao().tara.NumEdit1Exit();
         },
         5.0},
        // A tare typed for the product in hand stands when the same product
        // is taken again (the product field left with Tab, F1, a click);
        // another product brings its own.
        {"typed trolley tare, same product again", QString(),
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2001"));
             digitar(j, "NumEdit1", 5.0);
             j.estacao().tara.NumEdit1Exit();
             identificar(QStringLiteral("2001"));
         },
         5.0},
        {"typed trolley tare, another product", QStringLiteral("update kevra.config_kevra set utiliza_rendimento = 0"),
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2001"));
             digitar(j, "NumEdit1", 5.0);
             j.estacao().tara.NumEdit1Exit();
             identificar(QStringLiteral("2002"));
             identificar(QStringLiteral("2001"));
         },
         1.2},
        // 7: tares in grams, not rounded to a tenth.
        {"grams", QStringLiteral("update kevra_ven.produto set tara_carretilha = 1.25, tara_gancheira = 0.35 "
                                 "where codigo_produto = '2001'"),
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2001"));
             ctl<QToolButton>(j, "SpeedButton4")->click();
         },
         1.25 + 0.35},
        // 8: a refused negative tare leaves the tare in force.
        {"negative refused", QString(),
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2001"));
             digitar(j, "NumEdit1", -0.532);
             j.estacao().tara.NumEdit1Exit();
             marcar(ctl<QCheckBox>(j, "chkBalancim"), true);
         },
         1.2 + 0.8},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        estacao.reset();
        mensagens.reset();
        mensagens = std::make_unique<teste::MensagensRoteirizadas>();
        sql(QStringLiteral("update kevra.config_kevra set utiliza_rendimento = 1;"
                           "update kevra_pcp.parametros set tara_fixa_desossa = 0, tara_carretilha = 1.2, "
                           "tara_gancheira = 3.5;"
                           "update kevra_ven.produto set utiliza_recipiente_industrial = 0, tara_carretilha = 1.2, "
                           "tara_gancheira = 0, tara_vara = 0 where codigo_produto in ('2001', '2002')"));
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
        c.sequencia(j);
        conferirTara(j, c.tara);
        j.estacao().etiquetasLidas.encerrar();
    }
}
