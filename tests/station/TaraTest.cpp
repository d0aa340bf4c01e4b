// The station's tare: the company's fixed tares, the product's hook and
// balancim tares, the recipient with rods, and the refusals.
#include "ApoioEstacao.h"

#include "forms/TNumEdit.h"
#include "module/Mensagens.h"

#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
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
    EXPECT_FALSE(j.estacao().modelo.Pesando); // F8 closes the weighing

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
    auto *resumo = new QDialog; // the window frees it
    resumo->show();
    F_PesagemDesossaLeituraEtiqueta() = resumo;
    ctl<QToolButton>(j, "SpeedButton4")->click();
    EXPECT_FALSE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    ASSERT_EQ(mensagens->mostradas().size(), 1);
    EXPECT_EQ(mensagens->mostradas()[0].texto,
              QStringLiteral("Está iniciado a leitura de Etiquetas da Rastreabilidade!\r"
                             "Termine esse processo para poder alterar a gancheira!"));
    EXPECT_EQ(mensagens->mostradas()[0].tamanhoFonte, 25);
}
