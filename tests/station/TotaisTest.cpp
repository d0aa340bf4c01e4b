// The station's totals statement, the average piece weight and the
// history's production place, on orders added to the demo plant.
#include "ApoioEstacao.h"

#include "module/db/Valores.h"

#include <QFrame>
#include <QLabel>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;

namespace {

class Totais : public EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        if (HasFatalFailure())
            return;
        if (banco)
            abrirLista();
    }
    // A production table `dias` days from today, with one order of a product.
    void ordem(int tabela, const QString &origem, int dias, int linha, int idOrdem, int produto, double quantidade,
               const QString &unidade)
    {
        sql(QStringLiteral("insert into kevra_pcp.tabela_pcp (id_tabela_pcp, descricao, codigo_empresa, "
                           "id_linha_producao, data_programacao, origem) values (%1, 'TESTE', 1, %2, current_date + %3, "
                           "'%4') on conflict do nothing")
                .arg(tabela)
                .arg(linha)
                .arg(dias)
                .arg(origem));
        sql(QStringLiteral("insert into kevra_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, "
                           "sequencial_produto, quantidade, codigo_unidade_medida) values (%1, %2, 1, current_date + %3, "
                           "%4, %5, '%6')")
                .arg(idOrdem)
                .arg(tabela)
                .arg(dias)
                .arg(produto)
                .arg(quantidade)
                .arg(unidade));
    }
    double total(const FiltroTotais &f, const QString &coluna)
    {
        TotaisEstacao &t = estacao ? estacao->estacao().totais : criarEstacao().estacao().totais;
        t.abrirTotais(f);
        return comoReal(t.Q_Total.value(coluna));
    }
};

FiltroTotais filtro(int tabela, double pesoBruto, int dias = 0, const QString &produto = QStringLiteral("2001"),
                    const QString &principal = QStringLiteral("2001"), const QString &tipoLinha = QStringLiteral("P"))
{
    FiltroTotais f;
    f.idTabelaPcp = tabela;
    f.codigoProduto = produto;
    f.codigoProdutoPrincipal = principal;
    f.tipoLinha = tipoLinha;
    f.dataProducao = QDate::currentDate().addDays(dias);
    f.pesoBruto = pesoBruto;
    return f;
}

} // namespace

// Kilograms and pieces convert through the average piece weight.
TEST_F(Totais, QuilosEPecasPeloPesoMedio)
{
    ordem(900, QStringLiteral("P"), 0, 1, 9001, 9, 500, QStringLiteral("KG"));
    ordem(901, QStringLiteral("P"), 0, 1, 9002, 9, 20, QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(total(filtro(900, 25), QStringLiteral("QTDE_A_PRODUZIR_OP")), 20);
    EXPECT_DOUBLE_EQ(total(filtro(900, 25), QStringLiteral("PESO_A_PRODUZIR_OP")), 500);
    EXPECT_DOUBLE_EQ(total(filtro(901, 25), QStringLiteral("PESO_A_PRODUZIR_OP")), 500);
    EXPECT_DOUBLE_EQ(total(filtro(901, 25), QStringLiteral("QTDE_A_PRODUZIR_OP")), 20);
    // Nothing weighed yet: all of it remains.
    EXPECT_DOUBLE_EQ(total(filtro(901, 25), QStringLiteral("QTDE_REGISTRADA_OP")), 0);
    EXPECT_DOUBLE_EQ(total(filtro(901, 25), QStringLiteral("PESO_RESTANTE_PRODUTO")), 500);
    EXPECT_EQ(estacao->estacao().totais.Q_Total.asString(QStringLiteral("UNIDADE_REGISTRADA_PRODUTO")), QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(total(filtro(901, 25), QStringLiteral("RESTANTES")), 500);
}

// The day's pieces round up from .5 down to .501 (0.499 is added first).
TEST_F(Totais, PecasDoDiaArredondadas)
{
    const struct {
        int dias;
        double quilos;
        double pecas;
    } casos[] = {{10, 12.6, 13}, {11, 12.4, 13}, {12, 12.0, 12}};
    int id = 9100;
    for (const auto &c : casos) {
        ordem(id, QStringLiteral("P"), c.dias, 1, id, 9, c.quilos, QStringLiteral("KG"));
        EXPECT_DOUBLE_EQ(total(filtro(0, 1, c.dias), QStringLiteral("QTDE_A_PRODUZIR_DIA")), c.pecas) << c.quilos;
        ++id;
    }
    // An industrialised order's station has no day total.
    EXPECT_DOUBLE_EQ(total(filtro(0, 1, 10, QStringLiteral("2001"), QStringLiteral("2001"), QStringLiteral("I")),
                           QStringLiteral("QTDE_A_PRODUZIR_DIA")),
                     0);
}

// With raw-material substitution and no main product, the product total is
// the whole table's; without substitution, only the product's orders.
TEST_F(Totais, SubstituicaoSemProdutoPrincipalSomaATabelaToda)
{
    sql(QStringLiteral("insert into kevra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, "
                       "tipo_processo, permitir_subst_mp_ent_prod) values (3, 'SUBSTITUICAO', 1, 'D', 1)"));
    ordem(903, QStringLiteral("P"), 0, 3, 9301, 9, 100, QStringLiteral("KG"));
    ordem(903, QStringLiteral("P"), 0, 3, 9302, 10, 50, QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(total(filtro(903, 1, 0, QStringLiteral("2001"), QString()), QStringLiteral("PESO_A_PRODUZIR_PRODUTO")),
                     150);
    EXPECT_DOUBLE_EQ(total(filtro(903, 1, 0, QStringLiteral("2001"), QStringLiteral("2002")),
                           QStringLiteral("PESO_A_PRODUZIR_PRODUTO")),
                     50);
    sql(QStringLiteral("update kevra_pcp.linha_producao set permitir_subst_mp_ent_prod = 0 where id_linha_producao = 3"));
    EXPECT_DOUBLE_EQ(total(filtro(903, 1, 0, QStringLiteral("2001"), QString()), QStringLiteral("PESO_A_PRODUZIR_PRODUTO")),
                     100);
}

// An industrialised table: only the product scope, in the order's unit,
// without quantities; the station shows only that panel.
TEST_F(Totais, IndustrializadoSoNoProdutoENaUnidadeDaOrdem)
{
    ordem(904, QStringLiteral("I"), 0, 2, 9401, 8, 30, QStringLiteral("UN"));
    const FiltroTotais f = filtro(904, 2, 0, QStringLiteral("1008"), QStringLiteral("1008"), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(total(f, QStringLiteral("PESO_A_PRODUZIR_PRODUTO")), 30);
    EXPECT_DOUBLE_EQ(total(f, QStringLiteral("QTDE_A_PRODUZIR_PRODUTO")), 0);
    EXPECT_DOUBLE_EQ(total(f, QStringLiteral("PESO_A_PRODUZIR_OP")), 0);

    estacao.reset();
    TF_PesagemDesossaDetalhe &j = abrirEstacao(2001, 2);
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "pnlTotalOP")));
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "pnlTotalDIA")));
    EXPECT_TRUE(visivel(ctl<QFrame>(j, "pnlTotalProduto")));
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "pnlTotalProduto")->findChild<QLabel *>(QStringLiteral("QTDE_REGISTRADA_PRODUTO"))));
    EXPECT_EQ(ctl<QLabel>(j, "lblUnidadeProduto")->text(), QStringLiteral("KG"));
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "pnlDadosEspecie")));
}

// The average piece weight: the tracked receipt's boxes, else the product's
// gross weight, else 1.
TEST_F(Totais, PesoMedioDaOrdem)
{
    sql(QStringLiteral("update kevra_pcp.ordem_producao set id_recepcao_item_rastreado = 77 where id_ordem_producao = 1002"));
    sql(QStringLiteral("update kevra_pcp.lote_entrada set id_rastreio_origem = 77 where id_lote_entrada in (6, 7)"));
    EXPECT_NEAR(TotaisEstacao::PesoMedioOP(*database, 1002), 105.575, 1e-9);
    EXPECT_DOUBLE_EQ(TotaisEstacao::PesoMedioOP(*database, 1001), 95);
    sql(QStringLiteral("update kevra_ven.produto set peso_bruto = null where sequencial_produto = 9"));
    EXPECT_DOUBLE_EQ(TotaisEstacao::PesoMedioOP(*database, 1001), 1);
}

// Place 0 shows every weighing; another place only its own, not the
// weighings without a place.
TEST_F(Totais, HistoricoPorLocalDeProducao)
{
    sql(QStringLiteral("update kevra_pec.pesagem_desossa set id_local_producao = case id_pesagem_desossa "
                       "when 1 then 1 when 2 then 5 end where id_ordem_producao = 1001"));
    TotaisEstacao &t = criarEstacao().estacao().totais;
    const struct {
        int local;
        QStringList numeros;
    } casos[] = {{0, {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}},
                 {5, {QStringLiteral("2")}},
                 {1, {QStringLiteral("1")}}};
    for (const auto &c : casos) {
        t.abrirHistorico(1001, c.local);
        QStringList numeros;
        for (int i = 0; i < t.Q_Principal.rowCount(); ++i)
            numeros << textoDoValor(t.Q_Principal.valueAt(i, QStringLiteral("NUMERO")));
        EXPECT_EQ(numeros, c.numeros) << c.local;
    }
}

// A composite of one child the table produces is counted as that child:
// its weighings consume the child's orders, and so do its remaining figures.
TEST_F(Totais, CompostoContaComoOFilho)
{
    sql(QStringLiteral("insert into kevra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_empresa, "
                       "codigo_material, peso_bruto) values (11, '3001', 'TRASEIRO BOVINO RECLASSIFICADO', 1, 101, 90)"));
    sql(QStringLiteral("insert into kevra_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) "
                       "values (11, 9, 1)"));
    const double filho = total(filtro(101, 95, 0, QStringLiteral("2001")), QStringLiteral("QTDE_RESTANTE_PRODUTO"));
    EXPECT_DOUBLE_EQ(filho, 17);
    EXPECT_DOUBLE_EQ(total(filtro(101, 95, 0, QStringLiteral("3001")), QStringLiteral("QTDE_RESTANTE_PRODUTO")), filho);
    EXPECT_DOUBLE_EQ(total(filtro(101, 95, 0, QStringLiteral("3001")), QStringLiteral("RESTANTES")),
                     total(filtro(101, 95, 0, QStringLiteral("2001")), QStringLiteral("RESTANTES")));
}

// What remains is shown in whole pieces, as the exhaustion check compares
// it: 0.684 of a piece left shows none, and the station holds the 0.684.
TEST_F(Totais, RestanteEmPecasInteirasComoAChecagem)
{
    // Order 1001 in kilograms: 3 pieces weighed, 3.684 pieces of 95 kg ordered.
    sql(QStringLiteral("update kevra_pcp.ordem_producao set codigo_unidade_medida = 'KG', quantidade = 349.98, "
                       "data_abate = null where id_ordem_producao = 1001"));
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    EXPECT_EQ(ctl<QLabel>(j, "QTDE_RESTANTE_PRODUTO")->text(), QStringLiteral("0000"));
    EXPECT_NEAR(j.estacao().modelo.qtdeRestanteProduto(), 0.684, 1e-9);
    EXPECT_LT(j.estacao().modelo.qtdeRestanteProduto(), 1) << "one more piece would exhaust it";
}
