#include "ApoioImpressora.h"
#include "forms/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace entrada;
using namespace entrada::teste;

namespace {

// Carcass traceability labels of the demo plant (registries 5 and 6, not yet
// quartered; registry 3's sides already are) read at station DESOSSA01 on
// order 1001, whose raw material is quartered automatically on the running
// tendal order 301. Labels go to printer-sim.
class Rastreabilidade : public EstacaoComImpressora {
protected:
    // The weighings this test recorded: label, registry, side, weight, hook tare, box.
    struct Pesagem {
        QString etiqueta;
        qint64 registro = 0;
        int banda = 0;
        double peso = 0;
        double taraGancheira = 0;
        qint64 idLoteEntrada = 0;
        QVariant tendal;
    };
    QList<Pesagem> pesagens()
    {
        const Resultado r = database->exec(
            QStringLiteral("select pd.etiqueta_rastreabilidade, pd.id_registro_abate, pd.banda, pd.peso, "
                           "       coalesce(pd.tara_gancheira, 0), coalesce(pd.id_lote_entrada, 0), "
                           "       (select q.id_tabela_pcp from kevra_pcp.quarteio q where q.id_lote_entrada = pd.id_lote_entrada "
                           "         order by q.id_quarteio desc limit 1) "
                           "  from kevra_pec.pesagem_desossa pd where pd.id_pesagem_desossa > :ID order by pd.id_pesagem_desossa"),
            {{QStringLiteral("ID"), primeiraPesagem}});
        QList<Pesagem> lista;
        for (int i = 0; i < r.rowCount(); ++i)
            lista << Pesagem{r.value(i, 0).toString(), r.value(i, 1).toLongLong(), r.value(i, 2).toInt(),
                             r.value(i, 3).toDouble(), r.value(i, 4).toDouble(), r.value(i, 5).toLongLong(), r.value(i, 6)};
        return lista;
    }
    // A load settling on the scale: the station confirms it by itself.
    void pesar(double bruto)
    {
        ModeloEstacao &m = estacao->estacao().modelo;
        quadro(bruto, false);
        ASSERT_TRUE(esperarAte([&] { return m.pesoBruto() == bruto; }));
        quadro(bruto, true);
        quadro(bruto, true);
        ASSERT_TRUE(esperarAte([&] { return !m.pesagemAberta() || !textos().isEmpty(); }))
            << textos().join(u'\n').toStdString();
    }
    QString todas() const { return textos().join(u'\n'); }
    // The window showing the labels gathered for a hook, while there is one.
    static TF_PesagemDesossaLeituraEtiqueta *resumoDe(TF_PesagemDesossaDetalhe &j)
    {
        return j.findChild<TF_PesagemDesossaLeituraEtiqueta *>(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    }
};

} // namespace

// "Leitor e Balança": a label is the piece itself. Its classification comes
// from the slaughter registry; the scale weighs it; the weighing carries the
// label (its side as a digit), the registry and the side, and the piece gets
// its automatic quartering box on the tendal order. The same piece is never
// weighed twice, whichever way its side is written, in any order.
TEST_F(Rastreabilidade, PecaPesadaPelaEtiqueta)
{
    // Expired raw material is refused where the line says so; a label let
    // through by automatic quartering has no box to be expired.
    sql(QStringLiteral("update kevra_pcp.linha_producao set bloqueia_materia_prima_vencida = 1 where id_linha_producao = 1"));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    ASSERT_EQ(m.formaEntrada(), feLeitorEBalanca);

    ler(QStringLiteral("R0000000000005A1"));
    ASSERT_TRUE(m.pecaLida.LeuEtiquetaRastreabilidade) << todas().toStdString();
    EXPECT_EQ(m.pecaLida.idRegistroAbate, 5);
    EXPECT_EQ(m.pecaLida.banda, 1);
    EXPECT_EQ(m.pecaLida.tipoPeca, 1);
    EXPECT_EQ(m.pecaLida.idCarcacaPesagem, 5005);
    EXPECT_EQ(m.codigoProduto().trimmed(), QStringLiteral("2001"));
    EXPECT_EQ(m.especie().toLongLong(), 1);
    EXPECT_EQ(m.tipificacao().toLongLong(), 2);
    EXPECT_TRUE(m.pesagemAberta());
    EXPECT_TRUE(pesagens().isEmpty());

    const double tara = m.tara();
    pesar(101.4);
    const QList<Pesagem> p = pesagens();
    ASSERT_EQ(p.size(), 1) << todas().toStdString();
    EXPECT_EQ(p[0].etiqueta, QStringLiteral("R000000000000511"));
    EXPECT_EQ(p[0].registro, 5);
    EXPECT_EQ(p[0].banda, 1);
    EXPECT_NEAR(p[0].peso, 101.4 - tara, 1e-9);
    EXPECT_GT(p[0].idLoteEntrada, 21) << "the piece's automatic quartering box";
    EXPECT_EQ(p[0].tendal.toLongLong(), 301);
    ASSERT_TRUE(impressora->esperarTrabalhos(1));
    EXPECT_FALSE(m.pecaLida.lida());

    // Read again, with its side as a digit: already weighed.
    mensagens->limpar();
    ler(QStringLiteral("R000000000000511"));
    EXPECT_TRUE(todas().contains(QStringLiteral("Etiqueta já Lida!"))) << todas().toStdString();
    EXPECT_FALSE(m.pecaLida.lida());
    EXPECT_FALSE(m.pesagemAberta() && m.pesando());

    // A weighing of another order carries carcass 5006's side B as printed
    // ("B"): the same piece read here as "…21" is refused too.
    mensagens->limpar();
    sql(QStringLiteral("insert into kevra_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, sequencial_produto, "
                       "peso, data_movimento, usuario, etiqueta_rastreabilidade) "
                       "values (nextval('kevra_pec.sq_pesagem_desossa'), 99, 1002, 10, 50, localtimestamp(0), 'OPERADOR', "
                       "'R0000000000006B1')"));
    ler(QStringLiteral("R000000000000621"));
    EXPECT_TRUE(todas().contains(QStringLiteral("Etiqueta já Lida!"))) << todas().toStdString();
    EXPECT_FALSE(m.pecaLida.lida());
}

// Where the company prints quartering labels of its own, a label read in a
// reader mode is its quartered piece's stock box, read as a box label.
TEST_F(Rastreabilidade, TraduzidaNaCaixaDoQuarteio)
{
    sql(QStringLiteral("update kevra.config_kevra set imprimir_etq_quarteio = 0"));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("L"));
    ModeloEstacao &m = j.estacao().modelo;
    ASSERT_EQ(m.formaEntrada(), feLeitor);

    // Registry 3, side A, hindquarter: quartered into box 9.
    ler(QStringLiteral("R0000000000003A1"));
    const QList<Pesagem> p = pesagens();
    ASSERT_EQ(p.size(), 1) << todas().toStdString();
    EXPECT_EQ(p[0].idLoteEntrada, 9);
    EXPECT_NEAR(p[0].peso, 94.81, 1e-9);
    EXPECT_EQ(valor(QStringLiteral("select cancelado from kevra_pcp.lote_entrada where id_lote_entrada = 9")).toInt(), 1);
    ASSERT_TRUE(impressora->esperarTrabalhos(1));

    // Carcass 5005 was never quartered: nothing to read.
    mensagens->limpar();
    ler(QStringLiteral("R000000000000511"));
    EXPECT_EQ(pesagens().size(), 1);
    EXPECT_TRUE(todas().contains(QStringLiteral("Não foi gerado Quarteio para esta Etiqueta!"))) << todas().toStdString();

    // Weighed directly, a label needs the scale.
    mensagens->limpar();
    sql(QStringLiteral("update kevra.config_kevra set imprimir_etq_quarteio = 1"));
    m.configuracao.ProcessoEtiqueta = true;
    ler(QStringLiteral("R000000000000511"));
    EXPECT_EQ(pesagens().size(), 1);
    EXPECT_TRUE(todas().contains(QStringLiteral("é necessário informar a forma entrada \"Leitor e Balança\"!")))
        << todas().toStdString();
}

// Three pieces on one hook: each label is a row of the summary until the
// hook holds them all; a repeated or unknown label adds nothing; then the
// scale weighs the hook once and each piece is recorded with its own
// label, registry and side, the pieces adding up to the load.
TEST_F(Rastreabilidade, GancheiraLidaEtiquetaPorEtiqueta)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    ctl<QToolButton>(j, "SpeedButton4")->click();
    ASSERT_TRUE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    ctl<QSpinBox>(j, "SpinGancheira")->setValue(3);
    mensagens->limpar();

    ler(QStringLiteral("R000000000000511"));
    TF_PesagemDesossaLeituraEtiqueta *resumo = resumoDe(j);
    const ColecaoEtiquetas &lidas = j.estacao().etiquetasLidas;
    ASSERT_TRUE(resumo) << todas().toStdString();
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_EQ(resumo->lblGancheira->text(), QStringLiteral("003"));
    EXPECT_EQ(resumo->lblLidas->text(), QStringLiteral("001"));
    EXPECT_EQ(resumo->lblRestantes->text(), QStringLiteral("002"));
    EXPECT_FALSE(m.pesagemAberta());

    // Refused: the same label again, a registry that does not exist. The
    // hook box cannot change meanwhile.
    ler(QStringLiteral("R0000000000005A1"));
    ler(QStringLiteral("R000000000009911"));
    EXPECT_EQ(lidas.quantidadeLida(), 1);
    EXPECT_TRUE(todas().contains(QStringLiteral("Etiqueta já Lida!"))) << todas().toStdString();
    EXPECT_TRUE(todas().contains(QStringLiteral("Registro Abate (99) não encontrado!"))) << todas().toStdString();
    EXPECT_TRUE(j.estacao().etiquetasLidas.emAndamento());

    ler(QStringLiteral("R000000000000521"));
    ler(QStringLiteral("R0000000000006A1"));
    ASSERT_EQ(lidas.quantidadeLida(), 3) << todas().toStdString();
    EXPECT_FALSE(resumo->isVisible());
    EXPECT_TRUE(m.pesagemAberta());

    const double taraGancheira = ctl<TNumEdit>(j, "edtTaraGancheira")->Value();
    const double tara = m.tara();
    pesar(305.7);
    const QList<Pesagem> p = pesagens();
    ASSERT_EQ(p.size(), 3) << todas().toStdString();
    EXPECT_EQ(p[0].etiqueta, QStringLiteral("R000000000000511"));
    EXPECT_EQ(p[1].etiqueta, QStringLiteral("R000000000000521"));
    EXPECT_EQ(p[2].etiqueta, QStringLiteral("R000000000000611"));
    EXPECT_EQ((QList<qint64>{p[0].registro, p[1].registro, p[2].registro}), (QList<qint64>{5, 5, 6}));
    EXPECT_EQ((QList<int>{p[0].banda, p[1].banda, p[2].banda}), (QList<int>{1, 2, 1}));
    EXPECT_NEAR(p[0].peso + p[1].peso + p[2].peso, 305.7 - tara, 1e-9);
    for (const Pesagem &x : p)
        EXPECT_NEAR(x.taraGancheira, taraGancheira / 3, 1e-9);
    // The summary ends with the recording.
    EXPECT_EQ(resumoDe(j), nullptr);
    EXPECT_FALSE(j.estacao().etiquetasLidas.emAndamento());
    ASSERT_TRUE(impressora->esperarTrabalhos(1));
}

// Every refusal of a label leaves nothing read and nothing recorded.
TEST_F(Rastreabilidade, RecusasNaoLeemNemGravam)
{
    sql(QStringLiteral(
        "insert into kevra_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia, "
        "id_idade, id_especie, id_tipificacao, id_qualidade, procedencia_final, procedencia_final_b, resultado_classificacao) values "
        "(7, 1, 0, current_date - 1, 7, 2, 1, 2, 1, 1, 1, 'EX'), "
        "(8, 1, 5008, current_date - 3, 8, 2, 1, 2, 1, 1, 1, 'EX')"));
    struct Caso {
        const char *nome;
        QString codigo;
        QString preparo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"unknown registry", QStringLiteral("R000000000009911"), {}, QStringLiteral("Registro Abate (99) não encontrado!")},
        {"part 4", QStringLiteral("R000000000000514"), {}, QStringLiteral("Código de Barras com Origem (4) Inválida!")},
        {"one character short", QStringLiteral("R00000000000051"), {}, QStringLiteral("Etiqueta inválida!")},
        {"side 3 is no side: a box that is not there", QStringLiteral("R000000000000531"), {},
         QStringLiteral("Etiqueta não localizada no estoque!")},
        {"no carcass weighing", QStringLiteral("R000000000000711"), {},
         QStringLiteral("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!")},
        {"another slaughter day", QStringLiteral("R000000000000811"), {},
         QStringLiteral("Esta etiqueta pertence ao abate de \"")},
        {"lot disqualified for the order's market", QStringLiteral("R000000000000511"),
         QStringLiteral("insert into kevra_pec.lote_abate_desclassificacao (id_lote_abate_desclassificacao, id_lote_abate, "
                        "id_destino_abate) values (1, 1, 1)"),
         QStringLiteral("lote desclassificado para o Mercado de Destino MI")},
        {"no running tendal order for automatic quartering", QStringLiteral("R000000000000611"),
         QStringLiteral("update kevra_pcp.historico_horas_tabela_pcp set data_fim = localtimestamp(0) where id_tabela_pcp = 301"),
         QStringLiteral("Não existe Ordem de Produção Tendal ativa  para a empresa 1 !")},
    };
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    for (const Caso &c : casos) {
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        mensagens->limpar();
        ler(c.codigo);
        EXPECT_TRUE(todas().contains(c.mensagem)) << c.nome << " → " << todas().toStdString();
        EXPECT_FALSE(m.pecaLida.lida()) << c.nome;
        EXPECT_TRUE(m.v_erro) << c.nome;
        EXPECT_FALSE(m.pesando()) << c.nome;
    }

    // A hook of two that holds its two labels takes no third.
    sql(QStringLiteral("delete from kevra_pec.lote_abate_desclassificacao"));
    sql(QStringLiteral("update kevra_pcp.historico_horas_tabela_pcp set data_fim = null where id_tabela_pcp = 301"));
    ctl<QToolButton>(j, "SpeedButton4")->click();
    ctl<QSpinBox>(j, "SpinGancheira")->setValue(2);
    ler(QStringLiteral("R000000000000511"));
    ler(QStringLiteral("R000000000000521"));
    ASSERT_TRUE(resumoDe(j));
    ASSERT_EQ(j.estacao().etiquetasLidas.quantidadeLida(), 2) << todas().toStdString();
    mensagens->limpar();
    ler(QStringLiteral("R000000000000611"));
    EXPECT_TRUE(todas().contains(QStringLiteral("Já foram lidas todas as 2 etiquetas informadas na Gancheira!")))
        << todas().toStdString();
    EXPECT_EQ(j.estacao().etiquetasLidas.quantidadeLida(), 2);

    // Cancelled by the operator, the summary is gone at the next label.
    resumoDe(j)->SpeedButton1->click();
    EXPECT_FALSE(j.estacao().etiquetasLidas.emAndamento());
    ler(QStringLiteral("R000000000000611"));
    ASSERT_TRUE(resumoDe(j));
    EXPECT_EQ(j.estacao().etiquetasLidas.quantidadeLida(), 1) << todas().toStdString();
    EXPECT_TRUE(pesagens().isEmpty());
    EXPECT_EQ(impressora->trabalhos().size(), 0);
}

// A market rule that refuses a piece when it is written (its lot was
// disqualified after the hook's labels were read) ends the confirmation:
// no piece of the hook is recorded, no label printed, no success shown, and
// the labels are read again before the hook is weighed again.
TEST_F(Rastreabilidade, RegraDeMercadoNaGravacaoEncerraAConfirmacao)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    ctl<QToolButton>(j, "SpeedButton4")->click();
    ctl<QSpinBox>(j, "SpinGancheira")->setValue(2);
    ler(QStringLiteral("R000000000000611"));
    ler(QStringLiteral("R000000000000511"));
    ASSERT_TRUE(m.pesagemAberta()) << todas().toStdString();
    mensagens->limpar();

    sql(QStringLiteral("insert into kevra_pec.lote_abate_desclassificacao (id_lote_abate_desclassificacao, id_lote_abate, "
                       "id_destino_abate) values (1, 1, 1)"));
    pesar(199.9);
    EXPECT_TRUE(pesagens().isEmpty());
    EXPECT_TRUE(todas().contains(QStringLiteral("lote desclassificado para o Mercado de Destino MI"))) << todas().toStdString();
    EXPECT_FALSE(visivel(ctl<QLabel>(j, "Label28")));
    EXPECT_FALSE(sons->tocados.contains(SomMensagem::Ok));
    QTest::qWait(300);
    EXPECT_EQ(impressora->trabalhos().size(), 0);
    EXPECT_FALSE(m.pecaLida.lida());
    EXPECT_EQ(resumoDe(j), nullptr);
}

// Another station weighs the same carcass piece while this one waits for
// its scale: the recording finds that weighing and records nothing.
TEST_F(Rastreabilidade, MesmaEtiquetaPesadaEmOutraEstacao)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    ler(QStringLiteral("R000000000000521"));
    ASSERT_TRUE(m.pecaLida.LeuEtiquetaRastreabilidade) << todas().toStdString();

    sql(QStringLiteral("insert into kevra_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, sequencial_produto, "
                       "peso, data_movimento, usuario, etiqueta_rastreabilidade) "
                       "values (nextval('kevra_pec.sq_pesagem_desossa'), 98, 1003, 9, 97, localtimestamp(0), 'OPERADOR', "
                       "'R0000000000005B1')"));
    primeiraPesagem = valor(QStringLiteral("select max(id_pesagem_desossa) from kevra_pec.pesagem_desossa")).toLongLong();
    pesar(98.2);
    EXPECT_TRUE(pesagens().isEmpty());
    EXPECT_TRUE(todas().contains(QStringLiteral("Etiqueta já Lida!"))) << todas().toStdString();
    QTest::qWait(300);
    EXPECT_EQ(impressora->trabalhos().size(), 0);
}

// Translated into its quartering box in "Leitor e Balança", the label waits
// for the scale like a box does, and the weighing records the label read.
TEST_F(Rastreabilidade, TraduzidaNaCaixaEsperaABalanca)
{
    sql(QStringLiteral("update kevra.config_kevra set imprimir_etq_quarteio = 0"));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    ler(QStringLiteral("R0000000000003B1"));
    ASSERT_TRUE(m.pecaLida.caixa) << todas().toStdString();
    EXPECT_EQ(m.pecaLida.idLoteEntrada, 10);
    EXPECT_TRUE(m.pesagemAberta());
    pesar(97.5);
    const QList<Pesagem> p = pesagens();
    ASSERT_EQ(p.size(), 1) << todas().toStdString();
    EXPECT_EQ(p[0].idLoteEntrada, 10);
    EXPECT_EQ(p[0].etiqueta, QStringLiteral("R000000000000321"));
    EXPECT_EQ(p[0].registro, 3);
}

// A carcass received with its traceability sits in stock as a box numbered
// by its label, with no carcass weighing of ours: weighed, it is that box
// that leaves stock (no quartering box is made for it), and the carcass's
// own registry is the one the market rules read.
TEST_F(Rastreabilidade, CarcacaRecebidaConsomeSuaCaixa)
{
    sql(QStringLiteral(
        "insert into kevra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao, tipo_recepcao) "
        "values (901, 1, current_date - 1, 'E');"
        "insert into kevra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto) "
        "values (901, 901, 9);"
        "insert into kevra_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia, "
        "id_idade, id_especie, id_tipificacao, id_qualidade, procedencia_final, procedencia_final_b, resultado_classificacao) "
        "values (7, 1, 0, current_date - 1, 7, 2, 1, 2, 1, 1, 1, 'EX');"
        "create temp table recebida as select * from kevra_pcp.lote_entrada where id_lote_entrada = 9;"
        "update recebida set id_lote_entrada = 900, numero_caixa = 'R000000000000711', id_item_recepcao_produto = 901;"
        "insert into kevra_pcp.lote_entrada select * from recebida;"
        "drop table recebida;"));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    const int caixas = valor(QStringLiteral("select count(*) from kevra_pcp.lote_entrada")).toInt();
    ler(QStringLiteral("R000000000000711"));
    ASSERT_TRUE(m.pecaLida.LeuEtiquetaRastreabilidade) << todas().toStdString();
    EXPECT_EQ(m.pecaLida.idCarcacaPesagem, 1);
    EXPECT_EQ(m.pecaLida.idLoteEntrada, 900);
    pesar(96.1);
    const QList<Pesagem> p = pesagens();
    ASSERT_EQ(p.size(), 1) << todas().toStdString();
    EXPECT_EQ(p[0].idLoteEntrada, 900);
    EXPECT_EQ(p[0].registro, 7);
    EXPECT_EQ(valor(QStringLiteral("select cancelado from kevra_pcp.lote_entrada where id_lote_entrada = 900")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from kevra_pcp.lote_entrada")).toInt(), caixas);
}

// Labels gathered for a hook belong to its order and count: a piece read
// alone meanwhile is refused, a hook count lowered under them refuses the
// load (and shows them again), and another mode forgets them.
TEST_F(Rastreabilidade, EtiquetasDaGancheiraNaoSeMisturam)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    ctl<QToolButton>(j, "SpeedButton4")->click();
    ctl<QSpinBox>(j, "SpinGancheira")->setValue(2);
    ler(QStringLiteral("R000000000000511"));
    ler(QStringLiteral("R000000000000521"));
    ASSERT_TRUE(m.pesagemAberta()) << todas().toStdString();

    ctl<QSpinBox>(j, "SpinGancheira")->setValue(1);
    mensagens->limpar();
    ler(QStringLiteral("R000000000000611"));
    EXPECT_TRUE(todas().contains(QStringLiteral("Existem 2 etiquetas lidas para a Gancheira!"))) << todas().toStdString();

    mensagens->limpar();
    // F1 again: the scale weighs the hook's load.
    j.estacao().pesagem.fecharPesagem();
    j.estacao().pesagem.habilitarAbrir(true);
    j.estacao().pesagem.SpeedButton10Click();
    pesar(150.2);
    EXPECT_TRUE(pesagens().isEmpty());
    EXPECT_TRUE(todas().contains(QStringLiteral("Foram lidas 2 etiquetas para 1 peças na gancheira!"))) << todas().toStdString();
    ASSERT_TRUE(resumoDe(j));
    EXPECT_TRUE(resumoDe(j)->isVisible());

    m.setFormaEntrada(feLeitor);
    EXPECT_EQ(resumoDe(j), nullptr);
    EXPECT_FALSE(j.estacao().etiquetasLidas.emAndamento());
}

// Where the order list ties orders to slaughter lots, a label of another
// slaughter day ends the reading (nothing is read, the order stays); one of
// the order's day is read.
TEST_F(Rastreabilidade, OrdemPeloLoteDeAbate)
{
    sql(QStringLiteral("update kevra_pcp.tabela_pcp set lote_abate_etiqueta = 1 where id_tabela_pcp in (101, 103)"));
    sql(QStringLiteral("update kevra_pcp.parametros set data_abate_mercado_destino = 0"));
    sql(QStringLiteral(
        "insert into kevra_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia, "
        "id_idade, id_especie, id_tipificacao, id_qualidade, procedencia_final, procedencia_final_b, resultado_classificacao) "
        "values (8, 1, 5008, current_date - 3, 8, 2, 1, 2, 1, 1, 1, 'EX')"));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    ler(QStringLiteral("R000000000000811"));
    EXPECT_TRUE(todas().contains(QStringLiteral(") diferente da Matéria-Prima Informada na OP!"))) << todas().toStdString();
    EXPECT_FALSE(m.pecaLida.lida());
    EXPECT_TRUE(m.v_erro);
    EXPECT_EQ(m.idOrdemProducao().toLongLong(), 1001);

    mensagens->limpar();
    ler(QStringLiteral("R000000000000511"));
    EXPECT_TRUE(m.pecaLida.LeuEtiquetaRastreabilidade) << todas().toStdString();
    EXPECT_EQ(m.idOrdemProducao().toLongLong(), 1001);
}
