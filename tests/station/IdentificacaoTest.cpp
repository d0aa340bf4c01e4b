// Product identification at the station: the products the order accepts,
// the refusals, the order switch of stock control 2, the searches, the lot
// field and the species.
#include "ApoioEstacao.h"

#include "forms/TDBGrid.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TNumEdit.h"
#include "module/db/Erros.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;
using entrada::teste::ExecutorDeTeste;

namespace {

class Identificacao : public EstacaoTeste {
protected:
    // Order 1001 in the scale mode.
    TF_PesagemDesossaDetalhe &abrirNaBalanca(const QVariant &idOrdem = 1001)
    {
        sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null"));
        return abrirEstacao(idOrdem);
    }
    void identificar(const QString &codigo)
    {
        ctl<QLineEdit>(*estacao, "Edit3")->setText(codigo);
        estacao->estacao().identificacao.Edit3Exit();
    }
    void novasMensagens()
    {
        mensagens.reset();
        mensagens = std::make_unique<teste::MensagensRoteirizadas>();
    }
};

} // namespace

// The order's raw material in the scale mode with the order's lot: the
// product's data, weight limits and tares, and the weighing opens at once.
TEST_F(Identificacao, MateriaPrimaDaOrdemAbreAPesagem)
{
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ASSERT_FALSE(j.estacao().modelo.pesando());
    identificar(QStringLiteral("2001"));
    EXPECT_EQ(ctl<QLabel>(j, "Label13")->text(), QStringLiteral("TRASEIRO BOVINO RESFRIADO"));
    EXPECT_FALSE(j.estacao().modelo.v_erro);
    EXPECT_DOUBLE_EQ(j.estacao().modelo.PesoMedioProduto, 95);
    EXPECT_DOUBLE_EQ(j.estacao().modelo.PesoMinimo, 9.5); // 10 % of 95 kg
    EXPECT_DOUBLE_EQ(j.estacao().modelo.PesoMinimoBalanca, 9.5);
    EXPECT_EQ(j.estacao().modelo.vTipoClassificacao, QStringLiteral("CCO"));
    EXPECT_DOUBLE_EQ(ctl<TNumEdit>(j, "NumEdit1")->Value(), 1.2);
    EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-1.200"));
    EXPECT_DOUBLE_EQ(j.estacao().modelo.tara(), 1.2);
    EXPECT_TRUE(j.estacao().modelo.pesando());
    EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QStringLiteral("F1-E&ncerrar"));
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();

    // "0" and blanks look nothing up; a code that is not a number is refused
    // by the conversion.
    identificar(QStringLiteral("0"));
    EXPECT_EQ(ctl<QLabel>(j, "Label13")->text(), QStringLiteral("TRASEIRO BOVINO RESFRIADO"));
    ctl<QLineEdit>(j, "Edit3")->setText(QStringLiteral("20A1"));
    EXPECT_THROW(j.estacao().identificacao.Edit3Exit(), ErroModulo);
}

// What is refused and how: another product than the family's, a family
// without raw material, stock control 2 with a product of no order.
TEST_F(Identificacao, ProdutoRecusadoFechaAPesagemEDiz)
{
    struct Caso {
        QString preparo;
        QString produto;
        QString mensagem;
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("1001"),
         QStringLiteral("O Produto 1001 não está cadastrado como Matéria-Prima na OP 101! Verifique!")},
        {QStringLiteral("delete from kevra_pcp.familia_materia_prima where id_familia = 1"), QStringLiteral("2001"),
         QStringLiteral("Este Produto não pertence à Família DESOSSA TRASEIRO BOVINO ou não é o produto selecionado na "
                        "Ordem de Produção!")},
        {QStringLiteral("update kevra.config_kevra set versao_controle_estoque = 2"), QStringLiteral("1001"),
         QStringLiteral("O Produto 1001 não está cadastrado como Matéria-Prima na OP 101! Verifique!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        estacao.reset();
        TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
        novasMensagens();
        identificar(c.produto);
        ASSERT_EQ(mensagens->mostradas().size(), 1);
        EXPECT_EQ(mensagens->mostradas()[0].texto, c.mensagem);
        EXPECT_EQ(mensagens->mostradas()[0].tamanhoFonte, 20);
        EXPECT_TRUE(j.estacao().modelo.v_erro);
        EXPECT_FALSE(j.estacao().modelo.pesando());
        EXPECT_TRUE(j.estacao().modelo.novaPesagem());
    }
}

// Stock control 2: a product of another order of the same table moves the
// station and the list to that order before it is checked.
TEST_F(Identificacao, Versao2TrocaParaAOrdemDoProduto)
{
    sql(QStringLiteral("update kevra.config_kevra set versao_controle_estoque = 2"));
    sql(QStringLiteral("insert into kevra_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, "
                       "sequencial_produto, quantidade, codigo_unidade_medida, id_parametro_lote) "
                       "values (1005, 101, 1, current_date, 10, 5, 'UN', 1)"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    EXPECT_TRUE(ctl<QLineEdit>(j, "Edit3")->isReadOnly()); // the order's product is not typed in this version
    EXPECT_FALSE(visivel(ctl<TRadioGroup>(j, "cxRadioGroup1")));
    int ajustes = 0;
    QObject::connect(&j.estacao().identificacao, &IdentificacaoProduto::produtoAceito, &j, [&] { ++ajustes; });

    identificar(QStringLiteral("2002"));
    EXPECT_EQ(j.estacao().ordem.ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(), 1005);
    EXPECT_EQ(lista->Q_PesagemDesossa.asInteger(QStringLiteral("ID_ORDEM_PRODUCAO")), 1005);
    EXPECT_EQ(ctl<QComboBox>(j, "cmbOrdemProducao")->currentText(), QStringLiteral("OP: 101 -  Produto: 2002 - DIANTEIRO BOVINO RESFRIADO"));
    EXPECT_EQ(ctl<QLabel>(j, "Label13")->text(), QStringLiteral("DIANTEIRO BOVINO RESFRIADO"));
    EXPECT_EQ(ajustes, 1);
    EXPECT_FALSE(j.estacao().modelo.v_erro);
}

// A product made of a single child that the table produces is accepted only
// when the company allows reclassification.
TEST_F(Identificacao, CompostoDeUmFilhoSoComReclassificacao)
{
    sql(QStringLiteral("insert into kevra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_empresa, "
                       "codigo_material, peso_bruto) values (11, '3001', 'TRASEIRO BOVINO RECLASSIFICADO', 1, 101, 90)"));
    sql(QStringLiteral("insert into kevra_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) "
                       "values (11, 9, 1)"));
    for (const int reclassifica : {0, 1}) {
        SCOPED_TRACE(reclassifica);
        sql(QStringLiteral("update kevra_pcp.parametros set reclas_produtos_entr_desossa = %1").arg(reclassifica));
        estacao.reset();
        TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
        identificar(QStringLiteral("3001"));
        EXPECT_EQ(j.estacao().modelo.v_erro, reclassifica == 0);
        EXPECT_EQ(ctl<QLabel>(j, "Label13")->text(),
                  reclassifica ? QStringLiteral("TRASEIRO BOVINO RECLASSIFICADO") : QString());
    }
}

// The product search lists the order's raw material; the chosen code is
// identified.
TEST_F(Identificacao, PesquisaDeProduto)
{
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    QStringList vistos;
    ExecutorDeTeste executor([&](QDialog &d) {
        auto &pesquisa = static_cast<TF_PesquisaGlobal5 &>(d);
        for (int i = 0; i < pesquisa.Query().rowCount(); ++i)
            vistos << pesquisa.Query().valueAt(i, pesquisa.Query().fieldNames()[0]).toString();
        pesquisa.Query().first();
        return int(QDialog::Accepted);
    });
    ctl<QToolButton>(j, "SpeedButton1")->click();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("2001")});
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit3")->text(), QStringLiteral("2001"));
    EXPECT_EQ(ctl<QLabel>(j, "Label13")->text(), QStringLiteral("TRASEIRO BOVINO RESFRIADO"));
    EXPECT_TRUE(j.estacao().modelo.pesando());
}

// A product moved by lot shows the lot search by label, which needs the
// product, lists the table's unweighed lots of it and puts the chosen label
// in the code field.
TEST_F(Identificacao, ProdutoPorLotePesquisaEtiquetaDeLote)
{
    sql(QStringLiteral("update kevra_ven.produto set forma_movimentacao = 'L' where sequencial_produto = 9"));
    sql(QStringLiteral("update kevra_pcp.lote_entrada set id_tabela_pcp = 101 where id_lote_entrada in (1, 4, 5)"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    QStringList lidos;
    struct Leitor : teste::LeitorGravado {
        QLineEdit *campo = nullptr;
        QStringList *lidos = nullptr;
        void Edit6Exit() override { *lidos << campo->text(); }
    } leitor;
    leitor.campo = ctl<QLineEdit>(j, "Edit6");
    leitor.lidos = &lidos;
    j.estacao().etiqueta.instalarLeitor(&leitor);

    // The order's product moves by lot: the station starts on it.
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit3")->text(), QStringLiteral("2001"));
    EXPECT_TRUE(visivel(ctl<QToolButton>(j, "btnOp")));
    identificar(QString());
    ctl<QToolButton>(j, "btnOp")->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção! É necessário informar o produto. ")});
    identificar(QStringLiteral("2001"));

    QStringList linhas;
    ExecutorDeTeste executor([&](QDialog &d) {
        auto &pesquisa = static_cast<TF_PesquisaGlobal5 &>(d);
        const Query &q = pesquisa.Query();
        EXPECT_EQ(q.sql().last(), QStringLiteral("ORDER BY \"OP/RP\", \"Data Produção\""));
        for (int i = 0; i < q.rowCount(); ++i)
            linhas << q.valueAt(i, q.fieldNames()[0]).toString() + u'|' + q.valueAt(i, q.fieldNames()[2]).toString()
                    + u'|' + q.valueAt(i, q.fieldNames()[3]).toString();
        pesquisa.Query().first();
        return int(QDialog::Accepted);
    });
    ctl<QToolButton>(j, "btnOp")->click();
    // Box 1 was weighed already; boxes 4 and 5 make one lot of the table.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("101|192.410|OP00000010100002001")});
    EXPECT_EQ(lidos, QStringList{QStringLiteral("OP00000010100002001")});
    j.estacao().etiqueta.instalarLeitor(nullptr);
}

// The lot field: with yield control the lot must belong to the order's
// family; without it, to the company.
TEST_F(Identificacao, LoteDaFamiliaOuDaEmpresa)
{
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ctl<QLineEdit>(j, "Edit4")->setText(QStringLiteral("200"));
    j.estacao().identificacao.Edit4Exit();
    EXPECT_DOUBLE_EQ(j.estacao().modelo.idParametroLote(), 2);
    EXPECT_EQ(ctl<QLabel>(j, "Label16")->text(), QStringLiteral("DESOSSA VACA"));
    EXPECT_TRUE(ctl<QToolButton>(j, "SpeedButton10")->isEnabled());

    sql(QStringLiteral("insert into kevra_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao) "
                       "values (4, 1, 400, 'OUTRA FAMILIA')"));
    ctl<QLineEdit>(j, "Edit4")->setText(QStringLiteral("400"));
    try {
        j.estacao().identificacao.Edit4Exit();
        ADD_FAILURE() << "lote de outra família aceito";
    } catch (const ErroModulo &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Este Lote não pertence à Família DESOSSA TRASEIRO BOVINO!"));
    }
    EXPECT_DOUBLE_EQ(j.estacao().modelo.idParametroLote(), 0);
    EXPECT_FALSE(ctl<QToolButton>(j, "SpeedButton10")->isEnabled());

    j.estacao().modelo.configuracao.utiliza_rendimento = 0;
    j.estacao().identificacao.Edit4Exit();
    EXPECT_DOUBLE_EQ(j.estacao().modelo.idParametroLote(), 4);
    EXPECT_EQ(ctl<QLabel>(j, "Label16")->text(), QStringLiteral("OUTRA FAMILIA"));
    ctl<QLineEdit>(j, "Edit4")->setText(QStringLiteral("999"));
    EXPECT_THROW(j.estacao().identificacao.Edit4Exit(), ErroModulo);
    EXPECT_EQ(ctl<QLabel>(j, "Label16")->text(), QStringLiteral("OUTRA FAMILIA"));
}

// Species: one without a weight band is refused on leaving; choosing one
// brings its lot of the family.
TEST_F(Identificacao, EspecieSemFaixaELoteDaEspecie)
{
    sql(QStringLiteral("delete from kevra_pec.classificacao_pesagem where id_especie_gado = 2"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ASSERT_EQ(ctl<QComboBox>(j, "DBLookupComboBox1")->itemText(1), QStringLiteral("VACA"));
    ctl<QComboBox>(j, "DBLookupComboBox1")->setCurrentIndex(1);
    j.estacao().identificacao.DBLookupComboBox1Exit();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Não existe faixa cadastrada para a espécie selecionada! Cadastre "
                                                   "antes de dar continuidade ao processo!")});

    // The order's lot does not take cows: the lot is cleared.
    j.estacao().identificacao.DBLookupComboBox1CloseUp();
    EXPECT_TRUE(ctl<QLineEdit>(j, "Edit4")->text().isEmpty());
    EXPECT_TRUE(ctl<QLabel>(j, "Label16")->text().isEmpty());
    // Without a lot chosen, the family's first lot for cows.
    j.estacao().modelo.setIdParametroLote(0);
    j.estacao().identificacao.DBLookupComboBox1CloseUp();
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit4")->text(), QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(j.estacao().modelo.idParametroLote(), 2);
}

// The family check of the confirmation.
TEST_F(Identificacao, ProdutoPertenceFamilia)
{
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    ctl<QLineEdit>(j, "Edit3")->setText(QStringLiteral("2001"));
    EXPECT_TRUE(j.estacao().identificacao.ProdutoPertenceFamilia(QStringLiteral("2001")));
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_FALSE(j.estacao().identificacao.ProdutoPertenceFamilia(QStringLiteral("1001")));
    ASSERT_EQ(mensagens->mostradas().size(), 1);
    EXPECT_EQ(mensagens->mostradas()[0].texto,
              QStringLiteral("O Produto 1001 não pertence à Família DESOSSA TRASEIRO BOVINO"));
    EXPECT_EQ(mensagens->mostradas()[0].tamanhoFonte, 27);
    j.estacao().modelo.configuracao.versaoControleEstoque = 2;
    EXPECT_TRUE(j.estacao().identificacao.ProdutoPertenceFamilia(QStringLiteral("1001")));
}

namespace {

// What the screen shows is what the station holds, and what a confirmation
// would record: product, lot (its number and its id together), order (the
// combo's, the list's and the model's), the order's next piece number and
// the species.
void conferirTelaEModelo(TF_PesagemDesossaDetalhe &j, const DadosPesagemDesossa &lista, Database &db)
{
    const ModeloEstacao &m = j.estacao().modelo;
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit3")->text(), m.codigoProduto());
    EXPECT_EQ(ctl<QLabel>(j, "Label13")->text(), m.descricaoProduto());
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit4")->text(), m.numeroLote());
    EXPECT_EQ(ctl<QLabel>(j, "Label16")->text(), m.descricaoLote());
    if (!m.numeroLote().isEmpty()) {
        Query q(db);
        q.setSql(QStringLiteral("select id_parametro_lote, descricao from kevra_pcp.parametro_lote "
                                "where codigo_empresa = 1 and numero_lote = cast(:N as bigint)"));
        q.bind(QStringLiteral("N"), m.numeroLote());
        q.open();
        ASSERT_FALSE(q.isEmpty()) << m.numeroLote().toStdString();
        EXPECT_EQ(q.asInteger(QStringLiteral("ID_PARAMETRO_LOTE")), m.idParametroLote()) << "the lot's id is its number's";
        EXPECT_EQ(q.asString(QStringLiteral("DESCRICAO")), m.descricaoLote());
    }
    const QVariant ordem = j.estacao().ordem.ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO"));
    EXPECT_EQ(ordem.toLongLong(), lista.Q_PesagemDesossa.asInteger(QStringLiteral("ID_ORDEM_PRODUCAO")));
    EXPECT_EQ(ordem.toLongLong(), m.idOrdemProducao().toLongLong());
    Query n(db);
    n.setSql(QStringLiteral("select coalesce(max(numero), 0) + 1 as n from kevra_pec.pesagem_desossa "
                            "where id_ordem_producao = cast(:O as bigint)"));
    n.bind(QStringLiteral("O"), ordem);
    n.open();
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit1")->text(), QString::number(n.asInteger(QStringLiteral("N"))));
    Query e(db);
    e.setSql(QStringLiteral("select descricao from kevra_pec.especie_gado where id_especie_gado = cast(:E as bigint)"));
    e.bind(QStringLiteral("E"), m.especie());
    e.open();
    EXPECT_EQ(ctl<QComboBox>(j, "DBLookupComboBox1")->currentText(), e.isEmpty() ? QString() : e.asString(QStringLiteral("DESCRICAO")));
}

void escolher(QComboBox *combo, const QString &texto)
{
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

} // namespace

// However the product, lot, order and species are changed (typing and
// leaving by any means, a search, the order combo, the stock-control-2
// switch, a refusal, a data reset), the screen and the station agree.
TEST_F(Identificacao, TelaEEstacaoConcordamEmCadaSequencia)
{
    struct Caso {
        const char *nome;
        QString preparo;
        std::function<void(TF_PesagemDesossaDetalhe &)> sequencia;
        std::function<void(TF_PesagemDesossaDetalhe &)> alem;
    };
    const Caso casos[] = {
        // A lot typed for cows, then a product left by a click: the order's
        // lot comes whole (number, description and id).
        {"lot typed, product by click", QString(),
         [&](TF_PesagemDesossaDetalhe &j) {
             escolher(ctl<QComboBox>(j, "DBLookupComboBox1"), QStringLiteral("VACA"));
             ctl<QLineEdit>(j, "Edit4")->setText(QStringLiteral("200"));
             j.estacao().identificacao.Edit4Exit();
             identificar(QStringLiteral("2001"));
         },
         [](TF_PesagemDesossaDetalhe &j) {
             EXPECT_EQ(j.estacao().modelo.numeroLote(), QStringLiteral("100"));
             EXPECT_EQ(j.estacao().modelo.idParametroLote(), 1);
         }},
        // Another order in the combo: its own lot and piece number, even
        // for the product identified before.
        {"order combo", QStringLiteral("update kevra_pcp.ordem_producao set id_parametro_lote = 2 where id_ordem_producao = 1002;"
                                       "update kevra.config_kevra set utiliza_rendimento = 0"),
         [&](TF_PesagemDesossaDetalhe &j) {
             identificar(QStringLiteral("2002"));
             escolher(ctl<QComboBox>(j, "cmbOrdemProducao"),
                      QStringLiteral("OP: 102 -  Produto: 2002 - DIANTEIRO BOVINO RESFRIADO"));
             identificar(QStringLiteral("2002"));
         },
         [](TF_PesagemDesossaDetalhe &j) {
             EXPECT_EQ(j.estacao().modelo.numeroLote(), QStringLiteral("200"));
             EXPECT_EQ(ctl<QLineEdit>(j, "Edit1")->text(), QStringLiteral("2"));
         }},
        // Stock control 2 moves to the order that makes the product: its
        // piece number and its lot.
        {"stock control 2 switch", QStringLiteral(
             "update kevra.config_kevra set versao_controle_estoque = 2;"
             "insert into kevra_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, "
             "sequencial_produto, quantidade, codigo_unidade_medida, id_parametro_lote) "
             "values (1005, 101, 1, current_date, 10, 5, 'UN', 2)"),
         [&](TF_PesagemDesossaDetalhe &) { identificar(QStringLiteral("2002")); },
         [](TF_PesagemDesossaDetalhe &j) {
             EXPECT_EQ(j.estacao().modelo.idOrdemProducao().toInt(), 1005);
             EXPECT_EQ(ctl<QLineEdit>(j, "Edit1")->text(), QStringLiteral("1"));
             EXPECT_EQ(j.estacao().modelo.numeroLote(), QStringLiteral("200"));
         }},
        // The species chosen stays through a refusal and a data reset.
        {"species kept", QString(),
         [&](TF_PesagemDesossaDetalhe &j) {
             escolher(ctl<QComboBox>(j, "DBLookupComboBox1"), QStringLiteral("NOVILHA"));
             identificar(QStringLiteral("1001")); // refused
             j.estacao().ordem.LimpaDados();
         },
         [](TF_PesagemDesossaDetalhe &j) {
             EXPECT_EQ(ctl<QComboBox>(j, "DBLookupComboBox1")->currentText(), QStringLiteral("NOVILHA"));
             EXPECT_EQ(j.estacao().modelo.especie().toInt(), 3);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        estacao.reset();
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
        c.sequencia(j);
        conferirTelaEModelo(j, *lista, *database);
        c.alem(j);
    }
}

// A refused product leaves no trace of itself, the weighing closed; a
// product still being typed is identified (or refused) before a key or a
// button acts on it.
TEST_F(Identificacao, ProdutoRecusadoNaoDeixaRastroNemAbrePesagem)
{
    sql(QStringLiteral("update kevra_pcp.parametros set exige_produto_materia_prima_op = 1"));
    {
        TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
        j.activateWindow();
        identificar(QStringLiteral("2001"));
        ASSERT_TRUE(j.estacao().modelo.pesagemAberta());
        tecla(Qt::Key_F2);
        ASSERT_EQ(j.focusWidget(), ctl<QLineEdit>(j, "Edit3"));
        novasMensagens();
        digitar(ctl<QLineEdit>(j, "Edit3"), QStringLiteral("1001"));
        tecla(Qt::Key_F1); // the field is checked first: refused, F1 does nothing
        EXPECT_EQ(mensagens->mostradas().size(), 1);
        const ModeloEstacao &m = j.estacao().modelo;
        EXPECT_FALSE(m.pesagemAberta());
        EXPECT_FALSE(m.pesando());
        EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QStringLiteral("F1-&Abrir"));
        EXPECT_TRUE(m.codigoProduto().isEmpty());
        EXPECT_TRUE(ctl<QLineEdit>(j, "Edit3")->text().isEmpty());
        EXPECT_TRUE(ctl<QLabel>(j, "Label13")->text().isEmpty());
        EXPECT_DOUBLE_EQ(m.PesoMedioProduto, 0);
        // The totals are the order's product's again.
        EXPECT_EQ(ctl<QLabel>(j, "QTDE_REGISTRADA_PRODUTO")->text(), QStringLiteral("0003"));
        conferirTelaEModelo(j, *lista, *database);
    }
    // Manual mode: F5 with a refused product typed asks for no confirmation.
    estacao.reset();
    sql(QStringLiteral("update kevra_pcp.linha_producao set forma_entrada_padrao = 'M' where id_linha_producao = 1"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    j.activateWindow();
    ASSERT_EQ(j.estacao().modelo.formaEntrada(), feManual);
    identificar(QStringLiteral("2001"));
    tecla(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(j.focusWidget(), ctl<QLineEdit>(j, "Edit3"));
    digitar(ctl<QLineEdit>(j, "Edit3"), QStringLiteral("2002"));
    ASSERT_TRUE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
    tecla(Qt::Key_F5);
    EXPECT_TRUE(confirmacoes.isEmpty());
    EXPECT_TRUE(j.estacao().modelo.codigoProduto().isEmpty());
    // The same with the button: it takes no focus, the field is checked all the same.
    identificar(QStringLiteral("2001"));
    ctl<QLineEdit>(j, "Edit3")->setFocus();
    digitar(ctl<QLineEdit>(j, "Edit3"), QStringLiteral("2002"));
    ctl<QPushButton>(j, "B_Confirma")->click();
    EXPECT_TRUE(confirmacoes.isEmpty());
}

// An order of the combo the list does not hold is refused: the list's
// context (family, lot, history) could not follow it.
TEST_F(Identificacao, OrdemQueAListaNaoTemERecusada)
{
    // Table 105 programmed for another day: its order is started today, so
    // the combo lists it; the list of today does not.
    sql(QStringLiteral(
        "insert into kevra_pcp.tabela_pcp (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_familia, "
        "data_programacao, situacao, prioridade, operacao, origem, codigo_unidade_medida) "
        "values (105, 'DESOSSA EXTRA', 1, 1, 1, current_date - 3, 'A', 5, 'C', 'P', 'KG');"
        "insert into kevra_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, "
        "sequencial_produto, quantidade, codigo_unidade_medida, id_parametro_lote, situacao) "
        "values (1006, 105, 1, current_date, 9, 5, 'UN', 2, 'P');"
        "insert into kevra_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca) values (1006, 1);"
        "insert into kevra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, "
        "data_inicio, usuario) values (99, 105, 'A', current_date + time '06:00', 'SUPERVISOR')"));
    TF_PesagemDesossaDetalhe &j = abrirNaBalanca();
    QComboBox *combo = ctl<QComboBox>(j, "cmbOrdemProducao");
    const int i = combo->findText(QStringLiteral("OP: 105"), Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << "the combo lists the started order";
    novasMensagens();
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("A Ordem de Produção 105 não está na lista de ordens aberta. "
                                                   "Escolha-a na lista de Ordens de Produção. ")});
    EXPECT_EQ(combo->currentText(), QStringLiteral("OP: 101 -  Produto: 2001 - TRASEIRO BOVINO RESFRIADO"));
    conferirTelaEModelo(j, *lista, *database);
}
