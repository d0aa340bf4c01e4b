#include "ApoioImpressora.h"
#include "forms/TNumEdit.h"

#include <QComboBox>
#include <QSpinBox>
#include <QLineEdit>
#include <QTest>

using namespace entrada;
using namespace entrada::teste;

namespace {

// The demo plant's boxes in stock, read at station DESOSSA01 on order 1001
// (raw material 2001), labels going to printer-sim.
class LeituraEtiqueta : public EstacaoComImpressora {
protected:
    // Boxes consumed by the weighings this test recorded.
    QList<qint64> caixasPesadas()
    {
        const Resultado r = database->exec(QStringLiteral("select id_lote_entrada from kevra_pec.pesagem_desossa "
                                                          "where id_pesagem_desossa > :ID order by id_pesagem_desossa"),
                                           {{QStringLiteral("ID"), primeiraPesagem}});
        QList<qint64> ids;
        for (int i = 0; i < r.rowCount(); ++i)
            ids << r.value(i, 0).toLongLong();
        return ids;
    }
    int canceladas(const QString &ids)
    {
        return valor(QStringLiteral("select count(*) from kevra_pcp.lote_entrada where cancelado = 1 and id_lote_entrada in (%1)")
                         .arg(ids))
            .toInt();
    }

};

} // namespace

// "Leitor": a box read is weighed at once with its own weight, consumed,
// and its label printed.
TEST_F(LeituraEtiqueta, CaixaLidaGravadaNaHora)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("L"));
    ModeloEstacao &m = j.estacao().modelo;
    ASSERT_EQ(m.formaEntrada(), feLeitor);

    ler(QStringLiteral("00000009001"));
    EXPECT_EQ(caixasPesadas(), QList<qint64>{9}) << textos().join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select peso from kevra_pec.pesagem_desossa where id_pesagem_desossa > %1").arg(primeiraPesagem))
                  .toDouble(),
              94.81);
    EXPECT_EQ(canceladas(QStringLiteral("9")), 1);
    // The box read is the piece's box: no quartering box is made for it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from kevra_pcp.lote_entrada")).toInt(), 21);
    EXPECT_EQ(m.codigoProduto().trimmed(), QStringLiteral("2001"));
    // The box's weight is recorded: the weight field waits for the next box.
    EXPECT_DOUBLE_EQ(m.peso(), 0);
    EXPECT_TRUE(ctl<TNumEdit>(j, "Edit2")->text().isEmpty()) << ctl<TNumEdit>(j, "Edit2")->text().toStdString();
    ASSERT_TRUE(impressora->esperarTrabalhos(1));
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();

    // The same label again finds the box gone from stock.
    ler(QStringLiteral("00000009001"));
    EXPECT_EQ(caixasPesadas().size(), 1);
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_TRUE(textos().last().contains(QStringLiteral("não localizada no estoque")));
}

// Every refusal leaves the box in stock and nothing recorded, whatever was
// read: the stock and order checks, and codes that are no label at all.
TEST_F(LeituraEtiqueta, RecusasNaoGravamNada)
{
    const QString ruido = QString(4096, u'Z');
    const std::vector<std::pair<QString, QString>> casos = {
        {QStringLiteral("00000001001"), QStringLiteral("Etiqueta não localizada no estoque!")},   // consumed
        {QStringLiteral("00000012001"), QStringLiteral("bloqueado pelo Setor")},                  // blocked
        {QStringLiteral("00000020001"), QStringLiteral("Produto com data validade vencida")},     // expired
        {QStringLiteral("00000021001"), QStringLiteral("Não é permitido gravar o SIF 9999!")},    // other SIF
        {QStringLiteral("00000017001"), QStringLiteral("pertence à Gancheira 1")},                // on a hook
        {QStringLiteral("0000000900"), QStringLiteral("Código de Barras Inválido!")},             // one short
        {QStringLiteral("G77"), QStringLiteral("Gancheira não Encontrada")},
        {QStringLiteral("P12"), QStringLiteral("Pallet ainda não disponível")},
        {QStringLiteral("OP00000010100002001"), QStringLiteral("Agrupados por Lote ainda não disponível")},
        {QStringLiteral("R0000000000001A1"), QStringLiteral("necessário informar a forma entrada \"Leitor e Balança\"")},
        {QStringLiteral("' OR 1=1 --"), QStringLiteral("não localizada no estoque")},
        {QStringLiteral("1; DROP TABLE kevra_pcp.lote_entrada"), QStringLiteral("Código de Barras Inválido!")},
        {QStringLiteral("0000000%001"), QStringLiteral("não localizada no estoque")},
        {QStringLiteral("0000000_001"), QStringLiteral("não localizada no estoque")},
        {QStringLiteral("00000009;01"), QStringLiteral("não localizada no estoque")},
        {QStringLiteral("ÇÃÕ00009001"), QStringLiteral("não localizada no estoque")},
        {ruido, QStringLiteral("Código recusado")},
    };
    sql(QStringLiteral("insert into kevra_pcp.hist_bloqueio_lote_entrada (id_hist_bloqueio_lote_entrada, id_lote_entrada, "
                       "codigo_motivo_bloqueio, codigo_setor, data_bloqueio, usuario_bloqueio) "
                       "values (99, 12, 1, 1, localtimestamp(0), 'SUPERVISOR')"));
    sql(QStringLiteral("update kevra_pcp.lote_entrada set bloqueado = 1 where id_lote_entrada = 12"));
    abrir(QStringLiteral("L"));
    for (const auto &[codigo, mensagem] : casos) {
        mensagens->limpar();
        ler(codigo);
        EXPECT_TRUE(caixasPesadas().isEmpty()) << codigo.left(40).toStdString();
        ASSERT_FALSE(textos().isEmpty()) << codigo.left(40).toStdString();
        EXPECT_TRUE(textos().join(u'\n').contains(mensagem))
            << codigo.left(40).toStdString() << " → " << textos().join(u'\n').toStdString();
        EXPECT_TRUE(estacao->estacao().modelo.v_erro) << codigo.left(40).toStdString();
        EXPECT_FALSE(estacao->estacao().modelo.pecaLida.caixa) << codigo.left(40).toStdString();
    }
    EXPECT_EQ(canceladas(QStringLiteral("12, 17, 20, 21")), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from kevra_pcp.lote_entrada")).toInt(), 21);
    EXPECT_EQ(impressora->trabalhos().size(), 0);
}

// A hook label weighs every box hung on it together; a box that cannot be
// consumed undoes the whole hook, and labels print only for a stored hook.
TEST_F(LeituraEtiqueta, GancheiraInteiraOuNada)
{
    abrir(QStringLiteral("L"));
    sql(QStringLiteral("update kevra_pcp.lote_entrada set bloqueado = 1 where id_lote_entrada = 18"));
    ler(QStringLiteral("G1"));
    EXPECT_TRUE(caixasPesadas().isEmpty());
    EXPECT_EQ(canceladas(QStringLiteral("17, 18, 19")), 0);
    EXPECT_TRUE(textos().join(u'\n').contains(QStringLiteral("Nenhuma caixa da Gancheira 1 foi gravada.")))
        << textos().join(u'\n').toStdString();
    EXPECT_EQ(impressora->trabalhos().size(), 0);

    // The carcasses' origin is checked box by box on a hook as for a box alone.
    mensagens->limpar();
    sql(QStringLiteral("update kevra_pcp.lote_entrada set bloqueado = 0 where id_lote_entrada = 18"));
    sql(QStringLiteral("update kevra_pcp.linha_producao set ativar_validacao_procedencia = 1 where id_linha_producao = 1"));
    sql(QStringLiteral("delete from kevra_pcp.ordem_producao_procedencia where id_ordem_producao = 1001"));
    ler(QStringLiteral("G1"));
    EXPECT_TRUE(caixasPesadas().isEmpty());
    EXPECT_TRUE(textos().join(u'\n').contains(QStringLiteral("não está permitida para esta Ordem de Produção")))
        << textos().join(u'\n').toStdString();
    EXPECT_EQ(canceladas(QStringLiteral("17, 18, 19")), 0);

    mensagens->limpar();
    sql(QStringLiteral("update kevra_pcp.linha_producao set ativar_validacao_procedencia = 0 where id_linha_producao = 1"));
    ler(QStringLiteral("G1"));
    EXPECT_EQ(caixasPesadas(), (QList<qint64>{17, 18, 19})) << textos().join(u'\n').toStdString();
    EXPECT_EQ(canceladas(QStringLiteral("17, 18, 19")), 3);
    ASSERT_TRUE(impressora->esperarTrabalhos(1));
    EXPECT_FALSE(estacao->estacao().modelo.lendo_gancheira);
}

// "Leitor e Balança": the box waits for the scale. Consumed meanwhile by
// another station, its load records nothing; a mode change forgets it.
TEST_F(LeituraEtiqueta, CaixaEsperandoBalancaConsumidaPorOutraEstacao)
{
    sql(QStringLiteral("update kevra_pcp.parametros set utiliza_quebra_frio_desossa = 1"));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("A"));
    ModeloEstacao &m = j.estacao().modelo;
    ASSERT_EQ(m.formaEntrada(), feLeitorEBalanca);

    ler(QStringLiteral("00000010001"));
    ASSERT_TRUE(m.pecaLida.caixa) << textos().join(u'\n').toStdString();
    EXPECT_EQ(m.pecaLida.idLoteEntrada, 10);
    EXPECT_TRUE(m.pesagemAberta());
    EXPECT_TRUE(caixasPesadas().isEmpty());

    // Another station takes the same box first.
    sql(QStringLiteral("select pkg_lote_entrada.cancelar_caixa(10)"));
    quadro(97.2, false);
    ASSERT_TRUE(esperarAte([&] { return m.pesoBruto() == 97.2; }));
    quadro(97.2, true);
    quadro(97.2, true);
    ASSERT_TRUE(esperarAte([&] { return !textos().isEmpty(); })) << "nenhuma mensagem";
    EXPECT_TRUE(caixasPesadas().isEmpty());
    EXPECT_TRUE(textos().join(u'\n').contains(QStringLiteral("já foi cancelada ou consumida")))
        << textos().join(u'\n').toStdString();

    // A box read, then another product typed over it, or the mode changed:
    // nothing of it is left to record.
    ler(QStringLiteral("00000011001"));
    ASSERT_TRUE(m.pecaLida.caixa) << textos().join(u'\n').toStdString();
    EXPECT_TRUE(m.mensagemLeituraVisivel);
    j.estacao().identificacao.identificar(QStringLiteral("2002"));
    EXPECT_FALSE(m.pecaLida.caixa);
    EXPECT_FALSE(m.mensagemLeituraVisivel);
    j.estacao().identificacao.identificar(QStringLiteral("2001"));
    ler(QStringLiteral("00000011001"));
    ASSERT_TRUE(m.pecaLida.caixa) << textos().join(u'\n').toStdString();
    m.setFormaEntrada(feBalanca);
    EXPECT_FALSE(m.pecaLida.caixa);
}

// A box of three pieces read in "Leitor": the screen's piece count is the
// count recorded, three weighings adding up to the box's weight (the hook box
// cannot be ticked in this mode, and is not what counts the pieces).
TEST_F(LeituraEtiqueta, CaixaDeVariasPecasGravaUmaPesagemPorPeca)
{
    sql(QStringLiteral("update kevra_pcp.lote_entrada set quantidade = 3 where numero_caixa = '00000010001'"));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("L"));
    ModeloEstacao &m = j.estacao().modelo;

    ler(QStringLiteral("00000010001"));
    EXPECT_EQ(m.pecasGancheira(), 3);
    EXPECT_EQ(ctl<QSpinBox>(j, "SpinGancheira")->value(), 3);
    EXPECT_EQ(caixasPesadas(), (QList<qint64>{10, 10, 10})) << textos().join(u'\n').toStdString();
    EXPECT_NEAR(valor(QStringLiteral("select sum(peso) from kevra_pec.pesagem_desossa where id_pesagem_desossa > %1")
                          .arg(primeiraPesagem))
                    .toDouble(),
                96.02, 1e-9);
}

namespace {

// A kind of code of its own, as a new reading would bring it.
struct LeituraX : LeituraCodigo {
    QStringList lidos;
    bool reivindica(const QString &codigo) const override { return codigo.startsWith(u'X'); }
    bool ler(const QString &codigo) override
    {
        lidos << codigo;
        return true;
    }
};

} // namespace

// The router hands a code to the first reading that claims its shape; a
// code the new reading does not claim goes on to the next.
TEST_F(LeituraEtiqueta, RoteadorEntregaCadaCodigoALeituraQueOReivindica)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("L"));
    Estacao &e = j.estacao();
    LeituraX x;
    // Asked before the box reading, which takes any code.
    RoteadorCodigos roteador(e.modelo, e.ordem, e.etiquetasLidas, e.etiqueta);
    roteador.registrar(x);
    roteador.registrar(e.leituraCaixa);
    e.etiqueta.instalarLeitor(&roteador);

    ler(QStringLiteral("X123"));
    EXPECT_EQ(x.lidos, QStringList{QStringLiteral("X123")});
    EXPECT_TRUE(roteador.ultimoLido());
    EXPECT_TRUE(caixasPesadas().isEmpty());

    ler(QStringLiteral("00000009001"));
    EXPECT_EQ(x.lidos.size(), 1);
    EXPECT_EQ(caixasPesadas(), QList<qint64>{9}) << textos().join(u'\n').toStdString();
    e.etiqueta.instalarLeitor(&e.roteador);
}

// A hook one of whose boxes was weighed already is refused whole, the box
// named: the others are not weighed as if the hook were complete.
TEST_F(LeituraEtiqueta, GancheiraComCaixaJaPesadaRecusadaInteira)
{
    abrir(QStringLiteral("L"));
    sql(QStringLiteral("update kevra_pec.pesagem_desossa set id_lote_entrada = 18 "
                       "where id_pesagem_desossa = (select min(id_pesagem_desossa) from kevra_pec.pesagem_desossa);"
                       "select pkg_lote_entrada.cancelar_caixa(18)"));
    ler(QStringLiteral("G1"));
    EXPECT_TRUE(caixasPesadas().isEmpty());
    EXPECT_EQ(canceladas(QStringLiteral("17, 19")), 0);
    EXPECT_TRUE(textos().join(u'\n').contains(QStringLiteral("Etiqueta já lida na Desossa!\rCaixa 00000018001 da Gancheira 1.")))
        << textos().join(u'\n').toStdString();
    QTest::qWait(200);
    EXPECT_EQ(impressora->trabalhos().size(), 0);
}
