// The destination-market checks of a carcass piece on the demo plant: order
// 1001 (items without a sales order: the domestic market "MI", which asks
// nothing until a case says so) and its box 00000004001, quartered from side
// B of carcass 5002 (registry 2, lot 1, slaughtered yesterday, 0 to 24
// months, pH class "EX", Chile "V", origin "MI"). Each case changes the plant
// inside a transaction that is rolled back.
#include "support/BancoTeste.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Transaction.h"
#include "production/leitura/ExigenciasDestino.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

const QString kCaixa = QStringLiteral("00000004001");

// A destination's requirements: the domestic market's unless told.
QString destino(const QString &atribuicoes, int id = 1)
{
    return QStringLiteral("update kevra_pec.destino_abate set %1 where id_destino_abate = %2;").arg(atribuicoes).arg(id);
}

// One closing and opening of chilling room 1 with the carcass's pH rows, in
// entry order ("null" for a pH never measured).
QString camara(int maturacao, const QString &horas, const QStringList &phs, const QString &classificacao = QStringLiteral("EX"))
{
    QString sql = QStringLiteral(
                      "insert into kevra_pec.historico_abertura_camara values (1, 1, date '2026-01-01', "
                      "date '2026-01-01' + %1 * interval '1 hour', %2);")
                      .arg(horas)
                      .arg(maturacao);
    for (int i = 0; i < phs.size(); ++i)
        sql += QStringLiteral("insert into kevra_pec.historico_abertura_camara_item values (%1, 1, 2, %2, %3);")
                   .arg(i + 1)
                   .arg(classificacao == u"null" ? classificacao : QLatin1Char('\'') + classificacao + QLatin1Char('\''))
                   .arg(phs[i]);
    return sql;
}

const QString kPh = destino(QStringLiteral("ph = 1, minimo_ph = 5.4, limite_ph = 5.8, minimo_ph_maturado = 5.5, "
                                           "limite_ph_maturado = 6.0"));
const QString kMaturacao = destino(QStringLiteral("tempo_maturacao = 1, quantidade_tempo = 24"));
const QString kCronologia = destino(QStringLiteral("exigencia_cronologia = 1, mes_minino_cronologia = 0, mes_maximo_cronologia = 30"));
const QString kDataAbate = destino(QStringLiteral("data_abate = 1"));
const QString kMotivos = destino(QStringLiteral("classificado_abate = 1"))
    + QStringLiteral("insert into kevra_pec.destino_abate_motivo values (10, 1, 'X', 1), (11, 1, 'CONTUSÃO', 1), "
                     "(12, 1, 'ABSCESSO', 1), (13, 1, 'FRATURA', 0);");
QString anomalia(int id, int registro, const QString &banda, const QString &motivo)
{
    return QStringLiteral("insert into kevra_pec.historico_anomalia values (%1, %2, '%3', '%4');").arg(id).arg(registro).arg(banda, motivo);
}
// Item 1 of the order goes to a sales order for destination 4, which asks
// only the slaughter date.
const QString kOrdemVenda = QStringLiteral(
    "insert into kevra_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, data_abate) "
    "values (4, 'EX', 'EXPORTAÇÃO', 'E', 1);"
    "insert into kevra_ven.ordem_venda (id_ordem_venda, codigo_empresa, cliente, id_destino_abate) values (1, 1, 'CLIENTE', 4);"
    "update kevra_pcp.item_tabela_pcp set id_ordem_venda = 1 where id_item_tabela_pcp = 1;");
const QString kChile = QStringLiteral("update kevra_pec.destino_abate_procedencia set exige_classificacao_chile = 1, "
                                      "classificacoes_permitidas = %1 where id_destino_abate_procedencia = 1;");

using Ajuste = std::function<void(EntradaExigencias &)>;
const Ajuste ue = [](EntradaExigencias &e) { e.habilitadoUE = true; };
const Ajuste semRegistro = [](EntradaExigencias &e) {
    e.caixa.reset();
    e.id_registro_abate = 0;
    e.id_carcaca_pesagem = 0;
};

QString ontem()
{
    return QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
}

class Exigencias : public TesteComBanco {
protected:
    bool comDemo() const override { return true; }

    // The station as a box label read in "Leitor" leaves it.
    EntradaExigencias entrada()
    {
        EntradaExigencias e;
        e.idOrdemProducao = 1001;
        e.operacaoOrdem = QStringLiteral("C");
        e.dataAbateOrdem = QDate::currentDate().addDays(-1);
        e.codigoEmpresa = 1;
        e.modoLeitor = true;
        e.caixa = lerCaixaEstoque(*database, kCaixa, 1);
        e.id_registro_abate = 2;
        e.id_carcaca_pesagem = 5002;
        e.maximoMesesCronologia = 24;
        return e;
    }

    // Runs the station's check on the plant changed by `sql`, then undoes
    // the change.
    std::optional<RecusaPeca> verificar(const QString &sql, const Ajuste &ajuste, const QString &banda = QStringLiteral("2"))
    {
        Transaction t(*database);
        if (!sql.isEmpty())
            t.exec(QStringLiteral("do $$ begin %1 end $$").arg(sql));
        EntradaExigencias e = entrada();
        if (ajuste)
            ajuste(e);
        return ExigenciasDestino(*database).validarExigenciasDestino(e, banda);
    }
};

struct Caso {
    const char *nome;
    QString sql;
    Ajuste ajuste;
    QString banda;
    QString recusa; // the refusal's text, or its start; empty: the piece passes
};

} // namespace

// Every rule refusing and passing at its boundary. Refusals come as the
// message, with the reader flag set.
TEST_F(Exigencias, CadaRegraNaSuaFronteira)
{
    const QString um = QStringLiteral("1"), dois = QStringLiteral("2"), zero = QStringLiteral("0");
    const QString phFora = QStringLiteral("Esta carcaça não está classificada por PH!\rPH Carcaça = ");
    const QString d11 = QStringLiteral("Esta carcaça não está classificada como \"EX\" - Exportável");
    const QString d12 = QStringLiteral("Esta carcaça não está classificada como \"EX\" ou \"NR\"");
    const QString d13 = QStringLiteral("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!");
    const QString d14 = QStringLiteral("A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o "
                                       "fechamento e a abertura da câmara (1 - CÂMARA DE RESFRIAMENTO 01) - ");
    const QString d16 = QStringLiteral("Esta carcaça possui uma cronologia(");
    const QString d1 = QStringLiteral("A etiqueta lida não foi gerada pela pesagem de Quarteio!\r");
    const QString d15 = QStringLiteral("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino MI\rMotivo(s) :");
    const QString datas = QStringLiteral("A data de abate da ordem de produção (");
    const QString fechaMI = QStringLiteral("E o destino M.I. exige que essas datas sejam iguais!");
    const QString anteontem = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
    const Ajuste dataAnteontem = [](EntradaExigencias &e) { e.dataAbateOrdem = QDate::currentDate().addDays(-2); };

    const std::vector<Caso> casos = {
        {"nothing asked", {}, {}, dois, {}},
        // pH, European Union: every row within the range, bounds included.
        {"ph at the lower bound", kPh + camara(0, "24", {"5.4"}), ue, dois, {}},
        {"ph at the upper bound", kPh + camara(0, "24", {"5.8"}), ue, dois, {}},
        {"ph just below", kPh + camara(0, "24", {"5.39"}), ue, dois, phFora + "5.39\rPH Mercado Destino = 5.4 a 5.8"},
        {"ph just above", kPh + camara(0, "24", {"5.81"}), ue, dois, phFora + "5.81\r"},
        {"ph never measured", kPh + camara(0, "24", {"null"}), ue, dois, phFora + "\rPH Mercado Destino = 5.4 a 5.8"},
        {"second row out of range", kPh + camara(0, "24", {"5.5", "6.1"}), ue, dois, phFora + "6.1\r"},
        {"matured: its own range", kPh + camara(1, "24", {"6.0"}), ue, dois, {}},
        {"matured: below its range", kPh + camara(1, "24", {"5.45"}), ue, dois, phFora + "5.45\rPH Mercado Destino = 5.5 a 6"},
        {"no pH entry", kPh, ue, dois, "PH não informado para esta Carcaça!\rData Abate: " + ontem() + "\rSequência: 2"},
        // pH without the European Union: the first row's classification.
        {"model S, exportable", kPh + destino("modelo_rastreabilidade = 'S'") + camara(0, "24", {"7"}), {}, dois, {}},
        {"model S, not exportable", kPh + destino("modelo_rastreabilidade = 'S'") + camara(0, "24", {"5.5"}, "NE"), {}, dois, d11},
        {"model N, not exportable", kPh + destino("modelo_rastreabilidade = 'N'") + camara(0, "24", {"5.5"}, "NE"), {}, dois, d12},
        {"model N, not recorded", kPh + destino("modelo_rastreabilidade = 'N'") + camara(0, "24", {"5.5"}, "NR"), {}, dois, {}},
        {"model N, unclassified", kPh + destino("modelo_rastreabilidade = 'N'") + camara(0, "24", {"5.5"}, "null"), {}, dois, d12},
        {"no model, unclassified", kPh + destino("modelo_rastreabilidade = null") + camara(0, "24", {"5.5"}, "null"), {}, dois, {}},
        // Maturation: the first row's room.
        {"matured the hours asked", kMaturacao + camara(1, "24", {"5.5"}), {}, dois, {}},
        {"matured an hour less", kMaturacao + camara(1, "23.5", {"5.5"}), {}, dois,
         d14 + "23 hora(s) -. \rE o destino informado na Ordem de Venda exige que seja maior ou igual.!!"},
        {"room not maturing", kMaturacao + camara(0, "48", {"5.5"}), {}, dois, d13},
        {"room never opened", kMaturacao + camara(1, "null", {"5.5"}), {}, dois, d14 + " hora(s) -. \r"},
        // Chronology: the registry's age class within the range.
        {"age within 0 to 30", kCronologia, {}, dois, {}},
        {"age 25 to 36 against 0 to 30", kCronologia + "update kevra_pec.registro_abate set id_idade = 2 where id_registro_abate = 2;",
         {}, dois,
         d16 + "25 - 36) não válida para o Destino da Ordem de Venda que prevê Cronologia de \"0 à 30\". \r"
               "O destino informado na Ordem de Venda exige que a Cronologia seja válida!!"},
        {"age unknown", kCronologia + "update kevra_pec.registro_abate set id_idade = null where id_registro_abate = 2;", {},
         dois, d16 + "0 - 0)"},
        {"age 0 to 24 against 25 to 36", destino("exigencia_cronologia = 1, mes_minino_cronologia = 25, mes_maximo_cronologia = 36"),
         {}, dois, d16 + "0 - 24)"},
        // Origin.
        {"origin refused, European Union", "update kevra_pec.destino_abate_procedencia set permitir = 0 where id_destino_abate = 1;",
         ue, dois,
         "O Mercado Destino \"MI\" - MERCADO INTERNO da O.V. não permite carcaças habilitada para \"MI\" - MERCADO INTERNO"},
        {"origin refused, domestic plant", "update kevra_pec.destino_abate_procedencia set permitir = 0 where id_destino_abate = 1;",
         {}, dois, {}},
        {"no origin rules, European Union", "delete from kevra_pec.destino_abate_procedencia where id_destino_abate = 1;", ue,
         dois, "Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção."},
        {"no origin rules, domestic plant", "delete from kevra_pec.destino_abate_procedencia where id_destino_abate = 1;", {},
         dois, {}},
        {"Chile class allowed", kChile.arg("'V;A;C'"), {}, dois, {}},
        {"Chile class not allowed", kChile.arg("'A;C'"), {}, dois,
         "O Mercado Destino \"MERCADO INTERNO\" da O.V. não permite a Classificação Chile \"V\""},
        {"Chile list empty", kChile.arg("null"), {}, dois, "O Mercado Destino \"MERCADO INTERNO\" da O.V. não permite"},
        {"Chile side A", kChile.arg("'V'") + "update kevra_pec.registro_abate set classificacao_chile_b = 'X' where id_registro_abate = 2;",
         {}, um, {}},
        {"Chile side B", kChile.arg("'V'") + "update kevra_pec.registro_abate set classificacao_chile_b = 'X' where id_registro_abate = 2;",
         {}, dois, "O Mercado Destino \"MERCADO INTERNO\" da O.V. não permite a Classificação Chile \"X\""},
        {"Chile side unknown: both", kChile.arg("'V'") + "update kevra_pec.registro_abate set classificacao_chile_b = 'X' where id_registro_abate = 2;",
         {}, zero, "O Mercado Destino \"MERCADO INTERNO\" da O.V. não permite a Classificação Chile \"X\""},
        // The slaughter lot.
        {"lot disqualified for the order's market", "insert into kevra_pec.lote_abate_desclassificacao (id_lote_abate_desclassificacao, "
                                                    "id_lote_abate, id_destino_abate) values (1, 1, 1);",
         {}, dois, "Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o Mercado de Destino MI!"},
        {"lot disqualified for another market", "insert into kevra_pec.lote_abate_desclassificacao (id_lote_abate_desclassificacao, "
                                                "id_lote_abate, id_destino_abate) values (1, 1, 3);",
         {}, dois, {}},
        // The carcass's anomalies.
        {"two motives, side B", kMotivos + anomalia(1, 2, "B", "CONTUSÃO") + anomalia(2, 2, "AB", "ABSCESSO"), {}, dois,
         d15 + "CONTUSÃO , ABSCESSO"},
        {"whole carcass only, side A", kMotivos + anomalia(1, 2, "B", "CONTUSÃO") + anomalia(2, 2, "AB", "ABSCESSO"), {}, um,
         d15 + "ABSCESSO"},
        {"a one-letter motive", kMotivos + anomalia(1, 2, "AB", "X") + anomalia(2, 2, "B", "ABSCESSO"), {}, dois, d15 + "XABSCESSO"},
        {"other side's anomaly", kMotivos + anomalia(1, 2, "A", "CONTUSÃO"), {}, dois, {}},
        {"side unknown: both sides", kMotivos + anomalia(1, 2, "A", "CONTUSÃO"), {}, zero, d15 + "CONTUSÃO"},
        {"motive that does not disqualify", kMotivos + anomalia(1, 2, "B", "FRATURA"), {}, dois, {}},
        {"an id another piece left", kMotivos + anomalia(1, 1, "B", "CONTUSÃO"), [](EntradaExigencias &e) { e.id_registro_abate = 1; },
         dois, {}},
        {"motives asked, no registry", kMotivos, semRegistro, dois, d1},
        {"European Union, no registry", {}, [](EntradaExigencias &e) { semRegistro(e); e.habilitadoUE = true; }, dois, d1},
        {"nothing asked, no registry", {}, semRegistro, dois, {}},
        {"pH asked, no registry", kPh, semRegistro, dois,
         d1 + "Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem "
              "de Venda desta O.P. !\rEsta etiqueta não pode ser lida nesta O.P.!"},
        // The slaughter date.
        {"slaughter date the order's", kDataAbate, {}, dois, {}},
        {"slaughter date another", kDataAbate, dataAnteontem, dois,
         datas + anteontem + ") não é a mesma do abate da carcaça (" + ontem() + "). \r" + fechaMI},
        {"order without slaughter date", kDataAbate, [](EntradaExigencias &e) { e.dataAbateOrdem = QVariant(); }, dois,
         "Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba \"Lote Matéria-Prima\"."},
        {"box without registry, its date another", kDataAbate + "update kevra_pcp.quarteio set id_registro_abate = null where id_quarteio = 4;",
         [&](EntradaExigencias &e) {
             dataAnteontem(e);
             e.id_registro_abate = 0;
             e.id_carcaca_pesagem = 0;
         },
         dois, datas + anteontem + ") não é a mesma da Etiqueta Consumida (" + ontem() + "). \r" + fechaMI},
        {"box without registry nor date", kDataAbate + "update kevra_pcp.quarteio set id_registro_abate = null where id_quarteio = 4;",
         [](EntradaExigencias &e) {
             e.id_registro_abate = 0;
             e.id_carcaca_pesagem = 0;
             e.caixa->dataAbate = QDateTime();
         },
         dois, datas + ontem() + ") não é a mesma da Etiqueta Consumida (). \r"},
        {"sales order's slaughter date", kOrdemVenda, dataAnteontem, dois,
         datas + anteontem + ") não é a mesma do abate da carcaça (" + ontem()
             + "). \rE o destino informado na Ordem de Venda exige que essas datas sejam iguais!"},
        // The order itself.
        {"order not found", {}, [](EntradaExigencias &e) { e.idOrdemProducao = 999999; }, dois,
         "Operação não Permitida! A Ordem de Produção não foi encontrada."},
    };

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<RecusaPeca> r = verificar(c.sql, c.ajuste, c.banda);
        if (c.recusa.isEmpty()) {
            EXPECT_FALSE(r) << r->texto.toStdString();
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->texto.startsWith(c.recusa)) << r->texto.toStdString();
        EXPECT_TRUE(r->marcaErroUSB);
        EXPECT_EQ(r->forma, RecusaPeca::Forma::MostrarMensagem);
    }
}

// The order's destinations folded: requirements joined, ranges narrowed, a
// destination that asks no age giving 0 to 99; an order without items asks
// nothing at all.
TEST_F(Exigencias, ResumoDasDestinacoesDaOrdem)
{
    Transaction t(*database);
    t.exec(QStringLiteral("do $$ begin %1 end $$")
               .arg(kOrdemVenda + kPh
                    + destino("ph = 1, minimo_ph = 5.5, limite_ph = 6.0, minimo_ph_maturado = 5.2, limite_ph_maturado = 5.9, "
                              "exigencia_cronologia = 1, mes_minino_cronologia = 6, mes_maximo_cronologia = 30, "
                              "tempo_maturacao = 1, quantidade_tempo = 36, modelo_rastreabilidade = 'B'",
                              4)));
    const ResumoDestino r = lerResumoDestino(*database, 1001);
    EXPECT_TRUE(r.ordemEncontrada);
    EXPECT_EQ(r.ordem_exportacao, 1);
    EXPECT_EQ(r.data_abate, 1);
    EXPECT_EQ(r.ph, 1);
    EXPECT_EQ(r.tempo_maturacao, 1);
    EXPECT_EQ(r.exigencia_cronologia, 1);
    EXPECT_EQ(r.qtde_tempo_maturacao, 36);
    EXPECT_EQ(r.modelo_rastreabilidade, 2); // "B" over the domestic "N"
    EXPECT_EQ(r.minimo_ph, 5.5);
    EXPECT_EQ(r.maximo_ph, 5.8);
    EXPECT_EQ(r.minimo_ph_maturado, 5.5);
    EXPECT_EQ(r.maximo_ph_maturado, 5.9);
    EXPECT_EQ(r.mes_minino_cronologia, 6);
    EXPECT_EQ(r.mes_maximo_cronologia, 30);
    EXPECT_EQ(r.imprime_etiqueta, 1);
    EXPECT_EQ(r.layout.layout.toLongLong(), 3);

    // Only the domestic market, which asks no age: the whole range.
    t.exec(QStringLiteral("update kevra_pcp.item_tabela_pcp set id_ordem_venda = null"));
    const ResumoDestino mi = lerResumoDestino(*database, 1001);
    EXPECT_EQ(mi.ordem_exportacao, 0);
    EXPECT_EQ(mi.exigencia_cronologia, 0);
    EXPECT_EQ(mi.mes_minino_cronologia, 0);
    EXPECT_EQ(mi.mes_maximo_cronologia, 99);

    t.exec(QStringLiteral("delete from kevra_pcp.item_tabela_pcp where id_tabela_pcp = 101"));
    const ResumoDestino vazio = lerResumoDestino(*database, 1001);
    EXPECT_TRUE(vazio.ordemEncontrada);
    EXPECT_EQ(vazio.ph + vazio.data_abate + vazio.mes_maximo_cronologia + vazio.imprime_etiqueta, 0);
    EXPECT_FALSE(lerResumoDestino(*database, 999999).ordemEncontrada);
}

// Whether a piece must come from the order's slaughter date: always unless
// the plant lets the markets decide; then the sales orders' destinations, or
// the domestic one.
TEST_F(Exigencias, MesmaDataDeAbate)
{
    Transaction t(*database);
    EXPECT_TRUE(ExigeMesmaDataAbate(*database, 1001, 0));
    EXPECT_FALSE(ExigeMesmaDataAbate(*database, 1001, 1)); // the domestic market does not ask it
    t.exec(QStringLiteral("do $$ begin %1 end $$").arg(kDataAbate));
    EXPECT_TRUE(ExigeMesmaDataAbate(*database, 1001, 1));
    // With a sales order the order's summary decides, not the domestic market.
    t.exec(QStringLiteral("do $$ begin %1 end $$").arg(kOrdemVenda + destino("data_abate = 0")));
    EXPECT_TRUE(ExigeMesmaDataAbate(*database, 1001, 1));
    t.exec(QStringLiteral("do $$ begin %1 end $$").arg(destino("data_abate = 1") + destino("data_abate = 0", 4)));
    EXPECT_TRUE(ExigeMesmaDataAbate(*database, 1001, 1));
    t.exec(QStringLiteral("do $$ begin %1 end $$").arg(destino("data_abate = 0")));
    EXPECT_FALSE(ExigeMesmaDataAbate(*database, 1001, 1));
    t.exec(QStringLiteral("do $$ begin update kevra_pcp.item_tabela_pcp set id_ordem_venda = null; "
                          "update kevra_pec.destino_abate set tipo_destino = 'E' where id_destino_abate = 1; end $$"));
    EXPECT_TRUE(ExigeMesmaDataAbate(*database, 1001, 1)); // no domestic market at all
}

// Pieces the markets do not ask about pass with whatever the carcass lacks;
// a box made by quartering, or with a quartered piece's "R" number, does not.
TEST_F(Exigencias, PecasForaDoAlcance)
{
    const QString tudo = kPh + kMaturacao + kCronologia + kDataAbate + kMotivos;
    const Ajuste caixaDeOrdem = [](EntradaExigencias &e) {
        semRegistro(e);
        e.caixa = CaixaEstoque{};
        e.caixa->numeroCaixa = QStringLiteral("00000099001");
        e.caixa->idItemTabelaPcp = 1;
    };
    struct Alcance {
        const char *nome;
        Ajuste ajuste;
        bool verificada;
    } casos[] = {
        {"reprocessing order", [](EntradaExigencias &e) { semRegistro(e); e.operacaoOrdem = QStringLiteral("R"); }, false},
        {"moved by the unit", [](EntradaExigencias &e) { semRegistro(e); e.vFormaMovimentacao = QStringLiteral("S"); }, false},
        {"box made by an order", caixaDeOrdem, false},
        {"box received", [&](EntradaExigencias &e) { caixaDeOrdem(e); e.caixa->idItemTabelaPcp = 0; e.caixa->idItemRecepcaoProduto = 7; }, false},
        {"box made by an order, R number", [&](EntradaExigencias &e) { caixaDeOrdem(e); e.caixa->numeroCaixa = QStringLiteral("R0000000200021"); }, true},
        {"box made by an order, then quartered", [&](EntradaExigencias &e) { caixaDeOrdem(e); e.caixa->idQuarteio = 9; }, true},
        {"no box open", semRegistro, true},
    };
    for (const Alcance &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(verificar(tudo, c.ajuste).has_value(), c.verificada);
    }
}

// The station's variant reads the box again unless "Leitor" has just read
// it: a box that left stock since is no longer the box checked.
TEST_F(Exigencias, CaixaLidaDeNovoForaDoLeitor)
{
    EntradaExigencias lida = entrada();
    lida.id_registro_abate = 0;
    Transaction t(*database);
    t.exec(QStringLiteral("do $$ begin %1 end $$").arg(kCronologia + "update kevra_pcp.lote_entrada set id_item_pedido_lote = 1 where id_lote_entrada = 4;"));
    ExigenciasDestino exigencias(*database);
    EntradaExigencias e = lida;
    e.modoLeitor = false;
    EXPECT_TRUE(exigencias.validarExigenciasDestino(e, QStringLiteral("2")));
    EXPECT_FALSE(e.caixa);
    e = lida;
    EXPECT_FALSE(exigencias.validarExigenciasDestino(e, QStringLiteral("2")));
    EXPECT_EQ(e.id_registro_abate, 2);
}

// The label variant: the box cut out of the code by its layout (here a
// 14-character code: three characters, then the 11-digit number), the ids
// given governing the registry, and those found through the box's
// quartering going back to the caller.
TEST_F(Exigencias, EtiquetaComNumeroDeCaixaCortado)
{
    Transaction t(*database);
    t.exec(QStringLiteral(
        "do $$ begin %1 "
        "insert into kevra_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) values (9, 'OUTRA', 14);"
        "insert into kevra_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, "
        "coluna_relacionada, posicao, qtd_digitos) values (90, 9, 'NUMERO_CAIXA', 4, 8), (91, 9, 'CODIGO_FABRICA', 12, 3);"
        "end $$")
               .arg(destino("exigencia_cronologia = 1, mes_minino_cronologia = 25, mes_maximo_cronologia = 36")));
    ExigenciasDestino exigencias(*database);
    const QString d16 = QStringLiteral("Esta carcaça possui uma cronologia(");

    // Box 4: registry 2, 0 to 24 months; box 5: registry 4, 25 to 36.
    EntradaExigencias e = entrada();
    const auto caixa4 = exigencias.validarExigenciasDestinoEtiqueta(e, QStringLiteral("99100000004001"), 0, QStringLiteral("2"), 0);
    ASSERT_TRUE(caixa4);
    EXPECT_TRUE(caixa4->texto.startsWith(d16 + "0 - 24)")) << caixa4->texto.toStdString();
    EXPECT_EQ(e.id_registro_abate, 2);
    EXPECT_EQ(e.id_carcaca_pesagem, 5002);
    ASSERT_TRUE(e.caixa);
    EXPECT_EQ(e.caixa->numeroCaixa, kCaixa);

    e = entrada();
    EXPECT_FALSE(exigencias.validarExigenciasDestinoEtiqueta(e, QStringLiteral("99100000005001"), 0, QStringLiteral("1"), 0));
    EXPECT_EQ(e.id_registro_abate, 4);
    EXPECT_EQ(e.bandaLetra, QStringLiteral("A"));

    // The ids given win over the box's quartering.
    e = entrada();
    EXPECT_FALSE(exigencias.validarExigenciasDestinoEtiqueta(e, QStringLiteral("99100000004001"), 4, QStringLiteral("1"), 5004));
    ASSERT_TRUE(e.registro);
    EXPECT_EQ(e.registro->id_registro_abate, 4);

    // An "R" code is the number itself; a code of no layout finds no box and
    // the carcass is not known.
    e = entrada();
    const auto semCaixa = exigencias.validarExigenciasDestinoEtiqueta(e, QStringLiteral("12345"), 0, QStringLiteral("1"), 0);
    ASSERT_TRUE(semCaixa);
    EXPECT_TRUE(semCaixa->texto.startsWith(QStringLiteral("A etiqueta lida não foi gerada pela pesagem de Quarteio!")));
    EXPECT_FALSE(e.caixa);
}

// The registry row with what the labels read alongside it.
TEST_F(Exigencias, RegistroDoAbate)
{
    Transaction t(*database);
    t.exec(QStringLiteral("do $$ begin update kevra_pcp.lote_entrada set procedencia = 3 where id_lote_entrada = 5; "
                          "update kevra_pec.registro_abate set procedencia_final_b = 2, id_dia = null where id_registro_abate = 2; end $$"));
    const auto porCarcaca = lerRegistroAbate(*database, 5002, 0, QStringLiteral("B"));
    ASSERT_TRUE(porCarcaca);
    EXPECT_EQ(porCarcaca->id_registro_abate, 2);
    EXPECT_EQ(porCarcaca->id_destino_procedencia, 2); // side B's final origin
    EXPECT_EQ(porCarcaca->Lote_Etiqueta, QStringLiteral("0002"));
    EXPECT_EQ(porCarcaca->dia, QStringLiteral("BR0000452")); // no day: the ear tag
    EXPECT_EQ(porCarcaca->numero_lote, QStringLiteral("000123"));
    EXPECT_EQ(porCarcaca->sequencia, 15);
    EXPECT_EQ(lerRegistroAbate(*database, 5002, 0, QStringLiteral("A"))->id_destino_procedencia, 1);

    const auto pelaCaixa = lerRegistroAbate(*database, 0, 5, QStringLiteral("A"));
    ASSERT_TRUE(pelaCaixa);
    EXPECT_EQ(pelaCaixa->id_registro_abate, 4);
    EXPECT_EQ(pelaCaixa->id_destino_procedencia, 3); // the box's own origin
    EXPECT_EQ(pelaCaixa->idade_minima, 25);
    EXPECT_EQ(pelaCaixa->idade_maxima, 36);
    EXPECT_TRUE(pelaCaixa->idadeConhecida);
    EXPECT_FALSE(lerRegistroAbate(*database, 0, 0, QStringLiteral("A")));
    EXPECT_FALSE(lerRegistroAbate(*database, 777, 0, QStringLiteral("A")));
}

// The source that counts finds one registry or none; two are a fault the
// reading names instead of choosing one by chance. Columns a registry leaves
// empty read as none; ids past 2^53 stay exact.
TEST_F(Exigencias, RegistroDoAbateAmbiguoOuIncompleto)
{
    Transaction t(*database);
    t.exec(QStringLiteral("insert into kevra_pec.registro_abate (id_registro_abate, id_carcaca_pesagem) "
                          "values (9007199254740993, 6001)"));
    const auto incompleto = lerRegistroAbate(*database, 6001, 0, QStringLiteral("A"));
    ASSERT_TRUE(incompleto);
    EXPECT_EQ(incompleto->id_registro_abate, 9007199254740993LL);
    EXPECT_EQ(incompleto->id_especie, 0);
    EXPECT_EQ(incompleto->brinco, QString());
    EXPECT_FALSE(incompleto->data_abate.isValid());
    EXPECT_FALSE(incompleto->idadeConhecida);
    EXPECT_EQ(lerRegistroAbate(*database, 0, 0, QString(), 9007199254740993LL)->id_carcaca_pesagem, 6001);

    t.exec(QStringLiteral("insert into kevra_pec.registro_abate (id_registro_abate, id_carcaca_pesagem) values (7, 6001)"));
    try {
        lerRegistroAbate(*database, 6001, 0, QStringLiteral("A"), 2);
        FAIL() << "escolheu um dos registros";
    } catch (const ErroModulo &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A mesma carcaça aponta para mais de um Registro Abate "
                                               "(7, 9007199254740993): não é possível saber qual é o desta peça. "
                                               "Verifique a pesagem da carcaça (6001) e o quarteio da caixa (0)."));
    }

    // Box 5 comes from registry 4: a reversed quartering of another carcass
    // does not count against the live one; a second live one is a fault.
    t.exec(QStringLiteral("insert into kevra_pcp.quarteio (id_quarteio, id_registro_abate, id_lote_entrada, data_estorno) "
                          "values (901, 2, 5, localtimestamp(0))"));
    EXPECT_EQ(lerRegistroAbate(*database, 0, 5, QStringLiteral("A"))->id_registro_abate, 4);
    t.exec(QStringLiteral("insert into kevra_pcp.quarteio (id_quarteio, id_registro_abate, id_lote_entrada) values (902, 2, 5)"));
    EXPECT_THROW(lerRegistroAbate(*database, 0, 5, QStringLiteral("A")), ErroModulo);
    // A carcass weighing that names one registry still decides.
    EXPECT_EQ(lerRegistroAbate(*database, 5002, 5, QStringLiteral("B"))->id_registro_abate, 2);
}
