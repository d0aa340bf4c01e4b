// The recording of one weighed piece on the demo plant, as the demo operator:
// the server block's paths (plain weighing, automatic quartering, composite
// box, a hook read label by label, a box no longer in stock, two stations on
// one order, the day a weighing counts in) and the preparation's refusals.
#include "support/BancoTeste.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Transaction.h"
#include "production/gravacao/GravacaoPeca.h"

#include <QThread>
#include <cstdlib>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

using Desfecho = std::variant<PecaGravada, RecusaPeca>;

// Runs on the demo data (comDemo) with two sessions. sql, valor and contar read committed rows
// through the base fixture's database. Every recording runs in its own Transaction on operador, a
// second connection logged in as the operator role.
class Gravacao : public TesteComBanco {
protected:
    bool comDemo() const override { return true; }

    void SetUp() override
    {
        TesteComBanco::SetUp();
        // A raw libpq connection for the operator role. adopt hands it to the Database wrapper,
        // and the fixture still closes it itself in TearDown.
        conexaoOperador = banco->conectar(QStringLiteral("operador"));
        operador = std::make_unique<Database>(QStringLiteral("Operador"));
        operador->adopt(conexaoOperador);
    }
    void TearDown() override
    {
        // The wrapper goes first, so it no longer holds the connection when PQfinish closes it.
        // The base teardown runs last, after both are gone.
        operador.reset();
        if (conexaoOperador)
            PQfinish(conexaoOperador);
        TesteComBanco::TearDown();
    }

    // Order 1001 (the hindquarter, 2001, quartered automatically) in the scale
    // mode, as the station hands it over with nothing read.
    static EstadoPesagem estado(qint64 ordem = 1001, const QString &produto = QStringLiteral("2001"))
    {
        EstadoPesagem e;
        e.idOrdemProducao = ordem;
        // Derived per order: 1001 gets production table 101 and family 1, the hindquarter; 1002
        // gets 102 and family 2.
        e.idTabelaPcp = ordem - 900;
        e.idFamilia = ordem == 1001 ? 1 : 2;
        e.descFamilia = ordem == 1001 ? QStringLiteral("DESOSSA TRASEIRO BOVINO") : QStringLiteral("DESOSSA DIANTEIRO BOVINO");
        e.operacaoOrdem = QStringLiteral("C");
        e.origemOrdem = QStringLiteral("P");
        e.dataProducao = QDate::currentDate();
        e.idLinhaProducao = 1;
        e.codigoEmpresa = 1;
        e.codigoAlmoxarifadoProducao = 1;
        e.idEnderecoAlmoxarifadoLinha = 1;
        e.codigoProduto = produto;
        e.idParametroLote = 1;
        // The trolley tare equals the total tare, and there is no hook tare. A quartering row
        // records this 1.2 as its tare.
        e.taraCarretilha = 1.2;
        e.taraCarretilhaProduto = 1.2;
        e.taraTotal = 1.2;
        e.usuario = QStringLiteral("OPERADOR");
        e.nomeTerminal = QStringLiteral("DESOSSA01");
        return e;
    }

    // Drawn from the weighing sequence ahead of time, so the test knows each piece's id and can
    // look up its row, or check that none was written.
    qint64 novoId() { return valor(QStringLiteral("select nextval('kevra_pec.sq_pesagem_desossa')")).toLongLong(); }
    // indice and total place the piece in a load; for example, peca(30, 2, 3) is the second of
    // three.
    PecaPesagem peca(double peso, int indice = 1, int total = 1) { return {indice, total, novoId(), peso}; }

    // One confirmation: its pieces in one transaction, committed; the loop
    // ends at a refusal.
    std::vector<Desfecho> confirmar(const EstadoPesagem &e, const std::vector<PecaPesagem> &pecas,
                                     GravacaoPeca::ExigenciasDestino exigencias = {})
    {
        Transaction t(*operador);
        GravacaoPeca g(t, std::move(exigencias));
        std::vector<Desfecho> r;
        // Every piece goes through the same GravacaoPeca in the same transaction. The first
        // refusal stops the loop, and the pieces before it are still committed.
        for (const PecaPesagem &p : pecas) {
            r.push_back(g.gravar(e, p));
            if (std::holds_alternative<RecusaPeca>(r.back()))
                break;
        }
        // An exception from gravar leaves before this commit. That is how the tests expecting
        // ErroBanco or ErroModulo see it raised from confirmar.
        t.commit();
        return r;
    }
    PecaGravada gravada(const EstadoPesagem &e, const PecaPesagem &p)
    {
        // A refusal is reported as a test failure, but a default PecaGravada is still returned, so
        // the test runs on and reports its other mismatches.
        const Desfecho r = confirmar(e, {p}).front();
        if (const auto *recusa = std::get_if<RecusaPeca>(&r))
            ADD_FAILURE() << "recusada: " << recusa->texto.toStdString();
        return std::holds_alternative<PecaGravada>(r) ? std::get<PecaGravada>(r) : PecaGravada{};
    }

    // Reads what was committed, as the superuser.
    entrada::Resultado sql(const QString &texto, const Parametros &p = {}) { return database->exec(texto, p); }
    QVariant valor(const QString &texto, const Parametros &p = {}) { return sql(texto, p).value(0, 0); }
    qint64 contar(const QString &tabela)
    {
        return valor(QStringLiteral("select count(*) from ") + tabela).toLongLong();
    }
    entrada::Resultado pesagem(qint64 id)
    {
        return sql(QStringLiteral("select * from kevra_pec.pesagem_desossa where id_pesagem_desossa = :ID"), {{"ID", id}});
    }
    // Turns the server's raw error text into the operator's message, the form the tests compare
    // against.
    QString mensagemOperador(const QString &erro)
    {
        return valor(QStringLiteral("select pkg_erro.mensagem_erro(:M)"), {{"M", erro}}).toString();
    }

    PGconn *conexaoOperador = nullptr;
    std::unique_ptr<Database> operador;
};

// The composite box 5 of the demo (a hindquarter of another supplier) as the
// label reading leaves it.
CaixaLida caixaComposta()
{
    CaixaLida c;
    c.idLoteEntrada = 5;
    c.numeroCaixa = QStringLiteral("00000005001");
    c.especieMovimento = QStringLiteral("QUA");
    c.tipoMovimento = 12;
    c.peso = 95.33;
    c.idParametroLote = 1;
    c.quantidade = 1;
    c.idLinhaProducao = 1;
    c.codigoAlmoxarifado = 3;
    return c;
}

} // namespace

// A product without automatic quartering, nothing read: the weighing alone,
// numbered after the order's last, with its tares, in two exchanges with the
// server.
TEST_F(Gravacao, PesagemSimplesEmDuasIdasAoServidor)
{
    // Counted before and after: product 2002 is not quartered, so neither the quartering table nor
    // the product ledger may grow.
    const qint64 quarteios = contar(QStringLiteral("kevra_pcp.quarteio"));
    const qint64 razao = contar(QStringLiteral("kevra_ven.conta_corrente_produto"));
    EstadoPesagem e = estado(1002, QStringLiteral("2002"));
    const PecaPesagem p = peca(103.25);

    Transaction t(*operador);
    GravacaoPeca g(t, {});
    // Measured around gravar alone, outside the transaction's start and commit.
    const quint64 antes = operador->roundTrips();
    const Desfecho r = g.gravar(e, p);
    EXPECT_EQ(operador->roundTrips() - antes, 2u);
    t.commit();

    ASSERT_TRUE(std::holds_alternative<PecaGravada>(r));
    const PecaGravada &gravada = std::get<PecaGravada>(r);
    // Order 1002 already holds weighing 1 in the demo data, so this one is number 2.
    EXPECT_EQ(gravada.numero, 2);
    EXPECT_TRUE(gravada.idLoteEntrada.isNull());
    EXPECT_TRUE(gravada.idQuarteio.isNull());
    EXPECT_TRUE(gravada.numeroCaixaNova.isEmpty());

    const auto w = pesagem(p.idPesagemDesossa);
    ASSERT_EQ(w.rowCount(), 1);
    EXPECT_EQ(w.value(QStringLiteral("NUMERO")).toLongLong(), 2);
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("PESO")).toDouble(), 103.25);
    // Product code 2002 is sequential 10 in the demo. FORMA_ENTRADA is B for the scale with
    // nothing read, against A when labels are read (formaEntrada 3) in the hook test.
    EXPECT_EQ(w.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong(), 10);
    EXPECT_EQ(w.value(QStringLiteral("FORMA_ENTRADA")).toString(), QStringLiteral("B"));
    EXPECT_EQ(w.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(w.value(QStringLiteral("NOME_TERMINAL")).toString(), QStringLiteral("DESOSSA01"));
    EXPECT_EQ(w.value(QStringLiteral("ID_PARAMETRO_LOTE")).toLongLong(), 1);
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("TARA_CARRETILHA")).toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("TARA_GANCHEIRA")).toDouble(), 0);
    EXPECT_TRUE(w.value(QStringLiteral("ID_LOTE_ENTRADA")).isNull());
    EXPECT_TRUE(w.value(QStringLiteral("ID_REGISTRO_ABATE")).isNull());
    EXPECT_TRUE(w.value(QStringLiteral("ETIQUETA_RASTREABILIDADE")).isNull());
    // The date handed back to the station is the one stored on the row.
    EXPECT_EQ(w.value(QStringLiteral("DATA_MOVIMENTO")).toDateTime(), gravada.dataMovimento);
    EXPECT_EQ(contar(QStringLiteral("kevra_pcp.quarteio")), quarteios);
    EXPECT_EQ(contar(QStringLiteral("kevra_ven.conta_corrente_produto")), razao);
}

// The hindquarter weighed on the scale with nothing read: a quartering row (no
// carcass: its carcass weighing id 0 is null), a new labelled box that enters
// stock and leaves it for this weighing, both on the ledgers; the weighing
// points at the box and at both postings. The consumption is not queued for
// replication, and afterwards neither replication mode nor the package
// variable is left on: a plain cancellation is refused again.
// Each one-piece box of a load of several pieces carries its own packaging,
// as its total tare is one piece's.
TEST_F(Gravacao, CaixaDeUmaPecaTemAEmbalagemDeUmaPeca)
{
    // 0.1 individual plus 0.5 collective packaging gives the 0.6 tare expected on each box.
    sql(QStringLiteral("update kevra_ven.produto set embalagem_individual = 0.1, embalagem_coletiva = 0.5 "
                       "where codigo_produto = '2001'"));
    const EstadoPesagem e = estado();
    // Three pieces of one load: each gets its own box with quantity 1 and the full 0.6, not a
    // third of it.
    const std::vector<Desfecho> r = confirmar(e, {peca(32.1, 1, 3), peca(32.1, 2, 3), peca(32.1, 3, 3)});
    ASSERT_EQ(r.size(), 3u);
    for (const Desfecho &d : r) {
        ASSERT_TRUE(std::holds_alternative<PecaGravada>(d));
        const auto b = database->exec(QStringLiteral("select tara_embalagem, tara_total, quantidade from kevra_pcp.lote_entrada "
                                                     "where id_lote_entrada = :CAIXA"),
                                      {{QStringLiteral("CAIXA"), std::get<PecaGravada>(d).idLoteEntradaNova}});
        ASSERT_EQ(b.rowCount(), 1);
        EXPECT_NEAR(b.value(0, 0).toDouble(), 0.6, 1e-9);
        EXPECT_EQ(b.value(0, 2).toInt(), 1);
    }
}

// The recording looks at the order under its lock: a production table
// concluded, or a lot closed, since the station looked takes no weighing, and
// the order is left as it was.
TEST_F(Gravacao, OrdemConcluidaOuEncerradaNaoRecebePesagem)
{
    const struct {
        const char *nome;
        const char *sql;
        // Each case closes the order a different way and names text the refusal must contain.
        const char *texto;
    } casos[] = {
        {"table concluded",
         "update kevra_pcp.tabela_pcp set situacao = 'C' where id_tabela_pcp = "
         "(select id_tabela_pcp from kevra_pcp.ordem_producao where id_ordem_producao = 1001)",
         "Ordem de Produção já conclúida"},
        {"lot closed", "update kevra_pcp.ordem_producao set situacao = 'A' where id_ordem_producao = 1001",
         "Lote de Matéria-Prima já encerrado"},
    };
    // Reads both situations for order 1001: its production table's and its own.
    const auto situacoes = [this] {
        return sql(QStringLiteral("select t.situacao, op.situacao from kevra_pcp.ordem_producao op "
                                  "join kevra_pcp.tabela_pcp t on t.id_tabela_pcp = op.id_tabela_pcp "
                                  "where op.id_ordem_producao = 1001"));
    };
    // Taken once before any case, so both situations can be restored after each iteration and the
    // second case starts from the demo state.
    const Resultado inicio = situacoes();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const qlonglong antes = sql(QStringLiteral("select count(*) from kevra_pec.pesagem_desossa")).value(0, 0).toLongLong();
        // Committed through the superuser session before the operator's transaction starts, so
        // that transaction sees the change.
        sql(QString::fromUtf8(c.sql));
        // Read after the change, so the later check proves the refusal left the order's own
        // situation as it was.
        const QString situacao = sql(QStringLiteral("select situacao from kevra_pcp.ordem_producao where id_ordem_producao = 1001"))
                                     .value(0, 0)
                                     .toString();
        // The statement failed: the caller undoes its transaction, as the
        // confirmation does with every refusal.
        std::vector<Desfecho> r;
        {
            Transaction t(*operador);
            GravacaoPeca g(t, {});
            r.push_back(g.gravar(estado(), peca(20.5)));
            t.rollback();
        }
        const RecusaPeca *recusa = std::get_if<RecusaPeca>(&r[0]);
        ASSERT_NE(recusa, nullptr);
        EXPECT_TRUE(recusa->texto.contains(QString::fromUtf8(c.texto))) << recusa->texto.toStdString();
        EXPECT_TRUE(recusa->congelaOrdem);
        EXPECT_EQ(sql(QStringLiteral("select count(*) from kevra_pec.pesagem_desossa")).value(0, 0).toLongLong(), antes);
        EXPECT_EQ(sql(QStringLiteral("select situacao from kevra_pcp.ordem_producao where id_ordem_producao = 1001"))
                      .value(0, 0)
                      .toString(),
                  situacao);
        // Both situations are put back from the snapshot after each case.
        sql(QStringLiteral("update kevra_pcp.tabela_pcp set situacao = :T where id_tabela_pcp = "
                           "(select id_tabela_pcp from kevra_pcp.ordem_producao where id_ordem_producao = 1001)"),
            {{QStringLiteral("T"), inicio.value(0, 0)}});
        sql(QStringLiteral("update kevra_pcp.ordem_producao set situacao = :O where id_ordem_producao = 1001"),
            {{QStringLiteral("O"), inicio.value(0, 1)}});
    }
}

TEST_F(Gravacao, QuarteioAutomaticoCriaEConsomeUmaCaixaNova)
{
    // The last box number issued; the new box takes the next one.
    const qint64 sequencia = valor(QStringLiteral("select last_value from kevra_pcp.sq_numero_caixa")).toLongLong();
    const EstadoPesagem e = estado();
    const PecaPesagem p = peca(96.8);

    Transaction t(*operador);
    GravacaoPeca g(t, {});
    const Desfecho r = g.gravar(e, p);
    ASSERT_TRUE(std::holds_alternative<PecaGravada>(r));
    const PecaGravada &gravada = std::get<PecaGravada>(r);
    // Worked example: last_value 41 gives 42, padded to "00000042", then "001", giving
    // "00000042001".
    const QString numeroCaixa = QString::number(sequencia + 1).rightJustified(8, u'0') + QStringLiteral("001");
    // Order 1001 holds three weighings in the demo, so this one is number 4.
    EXPECT_EQ(gravada.numero, 4);
    EXPECT_EQ(gravada.numeroCaixaNova, numeroCaixa);
    // The weighing's source box is the box it just created, because this weighing consumes that
    // box.
    EXPECT_EQ(gravada.idLoteEntrada, gravada.idLoteEntradaNova);
    const Parametros caixa{{"CAIXA", gravada.idLoteEntradaNova}};

    // Read through t because nothing is committed yet. In PostgreSQL these rows are visible only
    // inside the transaction that wrote them.
    const auto q = t.exec(QStringLiteral("select * from kevra_pcp.quarteio where id_quarteio = :Q"),
                          {{"Q", gravada.idQuarteio}});
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("ORIGEM")).toString(), QStringLiteral("D"));
    EXPECT_EQ(q.value(QStringLiteral("FORMA_PESAGEM")).toString(), QStringLiteral("Q"));
    EXPECT_TRUE(q.value(QStringLiteral("ID_CARCACA_PESAGEM")).isNull());
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("PESO")).toDouble(), 96.8);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("TARA")).toDouble(), 1.2);
    EXPECT_EQ(q.value(QStringLiteral("USUARIO_CRIACAO")).toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(q.value(QStringLiteral("ID_LOTE_ENTRADA")), gravada.idLoteEntradaNova);

    const auto b = t.exec(QStringLiteral("select * from kevra_pcp.lote_entrada where id_lote_entrada = :CAIXA"), caixa);
    ASSERT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.value(QStringLiteral("NUMERO_CAIXA")).toString(), numeroCaixa);
    EXPECT_EQ(b.value(QStringLiteral("ORIGEM")).toString(), QStringLiteral("QA"));
    // Cancelled by the operator: the box is consumed right after it enters stock.
    EXPECT_EQ(b.value(QStringLiteral("CANCELADO")).toInt(), 1);
    EXPECT_EQ(b.value(QStringLiteral("USUARIO_CANCELAMENTO")).toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(b.value(QStringLiteral("DATA_VALIDADE")).toDateTime().date(), QDate::currentDate().addDays(10));
    EXPECT_EQ(b.value(QStringLiteral("CODIGO_SIF")).toString(), QStringLiteral("4507"));
    EXPECT_EQ(b.value(QStringLiteral("TIPO_MOVIMENTO")).toLongLong(), 12);
    EXPECT_EQ(b.value(QStringLiteral("ESPECIE_MOVIMENTO")).toString(), QStringLiteral("QUA"));
    EXPECT_EQ(b.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toLongLong(), 1);

    const auto w = t.exec(QStringLiteral("select * from kevra_pec.pesagem_desossa where id_pesagem_desossa = :ID"),
                          {{"ID", p.idPesagemDesossa}});
    EXPECT_EQ(w.value(QStringLiteral("ID_LOTE_ENTRADA")), gravada.idLoteEntradaNova);
    // Ordered by operacao, so row 0 is the entry E (type 12) and row 1 the exit S (type 20,
    // species PRD, 96.8). The weighing stores each one's ledger sequence.
    const auto razao = t.exec(QStringLiteral("select sequencial_conta_corrente, operacao, codigo_tipo_movimentacao, especie, "
                                             "quantidade, id_pesagem_desossa from kevra_ven.conta_corrente_produto "
                                             "where id_lote_entrada = :CAIXA order by operacao"),
                              caixa);
    ASSERT_EQ(razao.rowCount(), 2);
    EXPECT_EQ(razao.value(0, 1).toString(), QStringLiteral("E"));
    EXPECT_EQ(razao.value(0, 2).toLongLong(), 12);
    EXPECT_EQ(razao.value(0, 0), w.value(QStringLiteral("SQ_CONTA_CORRENTE_ENTRADA")));
    EXPECT_EQ(razao.value(1, 1).toString(), QStringLiteral("S"));
    EXPECT_EQ(razao.value(1, 2).toLongLong(), 20);
    EXPECT_EQ(razao.value(1, 3).toString(), QStringLiteral("PRD"));
    EXPECT_DOUBLE_EQ(razao.value(1, 4).toDouble(), 96.8);
    EXPECT_EQ(razao.value(1, 5).toLongLong(), p.idPesagemDesossa);
    EXPECT_EQ(razao.value(1, 0), w.value(QStringLiteral("SQ_CONTA_CORRENTE_SAIDA")));
    // The lot ledger shows the entry, then the exit, in id order.
    EXPECT_EQ(t.exec(QStringLiteral("select string_agg(operacao, '' order by id_conta_corrente_lote) "
                                    "from kevra_pcp.conta_corrente_lote where id_lote_entrada = :CAIXA"),
                     caixa)
                  .value(0, 0)
                  .toString(),
              QStringLiteral("ES"));
    // Only the box's insert is queued for replication; its consumption adds no entry.
    EXPECT_EQ(t.exec(QStringLiteral("select string_agg(operacao, '') from kevra.replicacao_pendente "
                                    "where tabela = 'lote_entrada' and chave = :CAIXA"),
                     caixa)
                  .value(0, 0)
                  .toString(),
              QStringLiteral("I"));

    const auto estadoPacote = t.exec(
        QStringLiteral("select pkg_lote_entrada.v_setando_expedido_cancelado() as v, pkg_rpl.replication_mode() as r"));
    EXPECT_EQ(estadoPacote.value(QStringLiteral("V")).toInt(), 0);
    EXPECT_FALSE(estadoPacote.value(QStringLiteral("R")).toBool());
    // A direct cancellation of box 5 is refused again, which shows the guard is back on in the
    // operator's session after the recording.
    try {
        t.exec(QStringLiteral("update kevra_pcp.lote_entrada set cancelado = 1 where id_lote_entrada = 5"));
        ADD_FAILURE() << "cancelamento fora das rotinas de estoque aceito";
    } catch (const ErroBanco &erro) {
        EXPECT_EQ(mensagemOperador(erro.mensagem()),
                  QStringLiteral("A caixa 00000005001 não pode ser cancelada nem expedida fora das rotinas de estoque."));
    }
}

// When a piece is quartered automatically: the rule in force, the company
// generating slaughter stock, a movement form other than "S", and no live
// quartering box for the piece (that box is consumed instead).
TEST_F(Gravacao, QuarteioSoSemCaixaVivaComRegraEConfiguracao)
{
    struct Caso {
        const char *nome;
        const char *preparar;
        QString formaMovimentacao;
        bool lerCarcaca;
        bool quarteia;
    };
    const Caso casos[] = {
        {"regra em vigor", "", QString(), false, true},
        {"forma de movimentação S", "", QStringLiteral("S"), false, false},
        {"empresa sem estoque de abate", "update kevra.config_kevra set gerar_estoque_abate = null", QString(), false,
         false},
        {"regra suspensa", "update kevra_pcp.regra_quarteio_automatico set ativo = 0", QString(), false, false},
        {"caixa de quarteio viva", "", QString(), true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case first restores the config and the rule and commits, then runs its own change
        // after the commit, so no case inherits another's setup.
        banco->executar(QStringLiteral("begin; update kevra.config_kevra set gerar_estoque_abate = 'X'; "
                                       "update kevra_pcp.regra_quarteio_automatico set ativo = 1; commit; ")
                        + QString::fromUtf8(c.preparar));
        EstadoPesagem e = estado();
        // An empty QString for every case except the "S" one.
        e.vFormaMovimentacao = c.formaMovimentacao;
        if (c.lerCarcaca) {
            // carcass 2, side B, hindquarter: its live quartering box is box 4
            e.formaEntrada = 3;
            e.idRegistroAbate = 2;
            e.banda = 2;
            e.tipoPeca = 1;
            e.CodBarra = e.codigoLido = QStringLiteral("R0000000000002B1");
        }
        const qint64 quarteios = contar(QStringLiteral("kevra_pcp.quarteio"));
        const PecaGravada g = gravada(e, peca(97));
        // A case that quarters makes exactly one new quartering row and returns its id; any other
        // case makes none and returns a null id.
        EXPECT_EQ(contar(QStringLiteral("kevra_pcp.quarteio")) - quarteios, c.quarteia ? 1 : 0);
        EXPECT_EQ(g.idQuarteio.isNull(), !c.quarteia);
        if (c.lerCarcaca) {
            // Instead of quartering, the weighing consumes box 4, and box 4 ends cancelled.
            EXPECT_EQ(g.idLoteEntrada.toLongLong(), 4);
            EXPECT_EQ(valor(QStringLiteral("select cancelado from kevra_pcp.lote_entrada where id_lote_entrada = 4")).toInt(), 1);
        }
    }
}

// A composite product of another supplier read in "Leitor e Balança": its box
// leaves stock once for the whole load (one ledger exit), each piece gets a
// new labelled box that stays in stock, and the next, ordinary confirmation
// does not touch the composite box again.
TEST_F(Gravacao, CaixaCompostaSaiUmaVezSo)
{
    EstadoPesagem e = estado();
    e.formaEntrada = 3;
    e.LeuProdutoCompostoBalanca = true;
    e.caixa = caixaComposta();
    e.idLoteEntrada = 5;
    e.CodBarra = e.codigoLido = QStringLiteral("00000005001");
    // Two pieces, 48 and 47.5, of a two-piece load read from box 5.
    const std::vector<Desfecho> r = confirmar(e, {peca(48, 1, 2), peca(47.5, 2, 2)});
    ASSERT_EQ(r.size(), 2u);
    for (const Desfecho &x : r) {
        ASSERT_TRUE(std::holds_alternative<PecaGravada>(x));
        // Both weighings name box 5 as their source, yet each also has a new box that stays
        // uncancelled.
        EXPECT_EQ(std::get<PecaGravada>(x).idLoteEntrada.toLongLong(), 5);
        const QVariant nova = std::get<PecaGravada>(x).idLoteEntradaNova;
        EXPECT_EQ(valor(QStringLiteral("select cancelado from kevra_pcp.lote_entrada where id_lote_entrada = :C"),
                        {{"C", nova}})
                      .toInt(),
                  0);
    }
    const QString saidas = QStringLiteral("select count(*) from kevra_ven.conta_corrente_produto "
                                          "where id_lote_entrada = 5 and operacao = 'S'");
    // Two pieces produce one exit for box 5, and box 5 itself ends cancelled.
    EXPECT_EQ(valor(saidas).toLongLong(), 1);
    EXPECT_EQ(valor(QStringLiteral("select cancelado from kevra_pcp.lote_entrada where id_lote_entrada = 5")).toInt(), 1);

    // The station still holds the box read; this confirmation read nothing.
    e.formaEntrada = 0;
    e.LeuProdutoCompostoBalanca = false;
    e.idLoteEntrada = 0;
    // e.caixa still holds box 5, but with the read fields reset the weighing takes another source,
    // and box 5 gains no second exit.
    const PecaGravada segunda = gravada(e, peca(95));
    EXPECT_NE(segunda.idLoteEntrada.toLongLong(), 5);
    EXPECT_EQ(valor(saidas).toLongLong(), 1);
}

// Three pieces of a hook read label by label: each weighing is its label's
// carcass, side, product and box; the hook tare is split among them and
// becomes each box's tare; each box is consumed and each part recorded as
// taken into deboning.
TEST_F(Gravacao, GancheiraLidaEtiquetaAEtiqueta)
{
    EstadoPesagem e = estado();
    e.formaEntrada = 3;
    // 1.5 across three pieces: each weighing and its box get 0.5.
    e.taraGancheira = 1.5;
    e.dadosEspecieVisiveis = true;
    struct Linha {
        qint64 registro, banda, produto, caixa;
        const char *codigo;
    };
    // Per label: slaughter registry, side, product sequential, the box it lives in and its code.
    const Linha linhas[] = {{2, 2, 9, 4, "R0000000000002B1"}, {4, 1, 9, 5, "R0000000000004A1"},
                            {1, 2, 10, 7, "R0000000000001B2"}};
    for (int i = 0; i < 3; ++i) {
        PecaResumo r;
        r.idEtiqueta = i + 1;
        r.sequencialProduto = linhas[i].produto;
        r.idOrdemProducao = 1001;
        r.idEspecie = 1;
        r.idTipificacao = 2;
        r.idQualidade = 1;
        r.codbarEtiqueta = QString::fromLatin1(linhas[i].codigo);
        // The carcass weighing ids here are built as 5000 plus the registry number.
        r.idCarcacaPesagem = 5000 + linhas[i].registro;
        r.idEnderecoAlmoxarifado = 3;
        r.idRegistroAbate = linhas[i].registro;
        r.banda = linhas[i].banda;
        r.tipoPeca = linhas[i].produto == 9 ? 1 : 2;
        e.resumo.push_back(r);
    }
    const std::vector<Desfecho> r = confirmar(e, {peca(30, 1, 3), peca(30, 2, 3), peca(30.1, 3, 3)});
    ASSERT_EQ(r.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(std::holds_alternative<PecaGravada>(r[i]));
        const PecaGravada &g = std::get<PecaGravada>(r[i]);
        // Order 1001 continues from 3 in the demo, so the three are numbered 4, 5 and 6.
        EXPECT_EQ(g.numero, 4 + i);
        EXPECT_TRUE(g.idQuarteio.isNull());
        const auto w = pesagem(g.idPesagemDesossa);
        EXPECT_DOUBLE_EQ(w.value(QStringLiteral("TARA_GANCHEIRA")).toDouble(), 0.5);
        EXPECT_EQ(w.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong(), linhas[i].caixa);
        EXPECT_EQ(w.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong(), linhas[i].registro);
        EXPECT_EQ(w.value(QStringLiteral("BANDA")).toLongLong(), linhas[i].banda);
        EXPECT_EQ(w.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong(), linhas[i].produto);
        EXPECT_EQ(w.value(QStringLiteral("ETIQUETA_RASTREABILIDADE")).toString(), QString::fromLatin1(linhas[i].codigo));
        EXPECT_EQ(w.value(QStringLiteral("ID_ESPECIE_GADO")).toLongLong(), 1);
        EXPECT_EQ(w.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toLongLong(), 3);
        EXPECT_EQ(w.value(QStringLiteral("FORMA_ENTRADA")).toString(), QStringLiteral("A"));
        const auto b = sql(QStringLiteral("select tara_total, cancelado from kevra_pcp.lote_entrada where id_lote_entrada = :C"),
                           {{"C", linhas[i].caixa}});
        EXPECT_DOUBLE_EQ(b.value(0, 0).toDouble(), 0.5);
        // Each label's box ends cancelled, that is consumed, with the 0.5 share as its total tare.
        EXPECT_EQ(b.value(0, 1).toInt(), 1);
        // One registro_capote row per piece ties the weighing to its slaughter registry.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from kevra_pec.registro_capote where id_pesagem_desossa = :ID "
                                       "and id_registro_abate = :R"),
                        {{"ID", g.idPesagemDesossa}, {"R", linhas[i].registro}})
                      .toLongLong(),
                  1);
    }

    // A summary that does not hold one label per piece records nothing.
    e.resumo.pop_back();
    // Two labels remain while the piece claims a load of three. gravar throws ErroModulo instead
    // of recording, and this count proves nothing was written.
    const qint64 pesagens = contar(QStringLiteral("kevra_pec.pesagem_desossa"));
    EXPECT_THROW(confirmar(e, {peca(30, 1, 3)}), ErroModulo);
    EXPECT_EQ(contar(QStringLiteral("kevra_pec.pesagem_desossa")), pesagens);
}

// A box the block finds cancelled (already consumed) or shipped refuses the
// piece with the operator's message; the whole piece is undone (the new
// quartering box with it) and no package state is left behind.
TEST_F(Gravacao, CaixaForaDoEstoqueRecusaSemDeixarNada)
{
    // The package variable is set in the same session as the update that marks box 5 shipped. Box
    // 1 is expected to be already cancelled or consumed in the demo data.
    banco->executar(QStringLiteral("select pkg_lote_entrada.set_v_setando_expedido_cancelado(1); "
                                   "update kevra_pcp.lote_entrada set expedido = 1 where id_lote_entrada = 5"));
    struct Caso {
        qint64 caixa;
        QString numero;
        QString mensagem;
    } const casos[] = {
        {1, QStringLiteral("00000001001"),
         QStringLiteral("Operação não permitida! A caixa 00000001001 já foi cancelada ou consumida na entrada da desossa.")},
        {5, QStringLiteral("00000005001"), QStringLiteral("Operação não permitida! A caixa 00000005001 já foi expedida.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero.toStdString());
        EstadoPesagem e = estado();
        e.formaEntrada = 2;
        e.idLoteEntrada = c.caixa;
        // e.caixa is an optional. It is given an empty read box, then the box's id and number.
        e.caixa = CaixaLida{};
        e.caixa->idLoteEntrada = c.caixa;
        e.caixa->numeroCaixa = c.numero;
        e.CodBarra = e.codigoLido = c.numero;
        const qint64 caixas = contar(QStringLiteral("kevra_pcp.lote_entrada"));
        const qint64 razao = contar(QStringLiteral("kevra_ven.conta_corrente_produto"));
        const PecaPesagem p = peca(12);
        // The server's refusal comes out of confirmar as ErroBanco, before its commit.
        try {
            confirmar(e, {p});
            ADD_FAILURE() << "caixa fora do estoque consumida";
        } catch (const ErroBanco &erro) {
            EXPECT_EQ(mensagemOperador(erro.mensagem()), c.mensagem);
        }
        // Nothing of the piece survives: no weighing row, no new quartering box, no ledger
        // posting.
        EXPECT_EQ(pesagem(p.idPesagemDesossa).rowCount(), 0);
        EXPECT_EQ(contar(QStringLiteral("kevra_pcp.lote_entrada")), caixas);
        EXPECT_EQ(contar(QStringLiteral("kevra_ven.conta_corrente_produto")), razao);
        // Asked on the operator's session, the one the refused recording ran in.
        const auto pacote = operador->exec(
            QStringLiteral("select pkg_lote_entrada.v_setando_expedido_cancelado() as v, pkg_rpl.replication_mode() as r"));
        EXPECT_EQ(pacote.value(QStringLiteral("V")).toInt(), 0);
        EXPECT_FALSE(pacote.value(QStringLiteral("R")).toBool());
    }
}

// Two stations confirming on one order at once: the second waits for the
// first's commit and takes the next number.
TEST_F(Gravacao, DuasEstacoesNumaOrdemNuncaRepetemONumero)
{
    // A second operator session plays the other station, with its own Database wrapper.
    PGconn *c2 = banco->conectar(QStringLiteral("operador"));
    Database outra(QStringLiteral("Outra"));
    outra.adopt(c2);
    const EstadoPesagem e = estado(1002, QStringLiteral("2002"));
    const PecaPesagem p1 = peca(100), p2 = peca(101);

    // Set once the first station has recorded, so the second starts only while the first
    // transaction is still open.
    std::promise<void> gravouPrimeira;
    auto primeira = std::async(std::launch::async, [&] {
        Transaction t(*operador);
        GravacaoPeca g(t, {});
        const Desfecho r = g.gravar(e, p1);
        gravouPrimeira.set_value();
        // Keeps the first transaction open long enough for the second gravar to be running before
        // this commit.
        QThread::msleep(400);
        t.commit();
        return std::get<PecaGravada>(r).numero;
    });
    gravouPrimeira.get_future().wait();
    auto segunda = std::async(std::launch::async, [&] {
        Transaction t(outra);
        GravacaoPeca g(t, {});
        const Desfecho r = g.gravar(e, p2);
        t.commit();
        return std::get<PecaGravada>(r).numero;
    });
    // Demo order 1002 starts with weighing 1, so the two stations get 2 and 3 in the order they
    // started.
    EXPECT_EQ(primeira.get(), 2);
    EXPECT_EQ(segunda.get(), 3);
    EXPECT_EQ(valor(QStringLiteral("select string_agg(numero::text, ',' order by numero) from kevra_pec.pesagem_desossa "
                                   "where id_ordem_producao = 1002"))
                  .toString(),
              QStringLiteral("1,2,3"));
    // The wrapper gives up the connection before PQfinish closes it.
    outra.release();
    PQfinish(c2);
}

// The day a weighing counts in: the server's clock when it is recorded, a day
// back before the company's start-of-day hour, which counts only with yield
// control; never the time the transaction began.
TEST_F(Gravacao, DataDoMovimento)
{
    struct Caso {
        int utilizaRendimento;
        QString hora;
        bool antesDaHoraVoltaUmDia;
    } const casos[] = {{1, QStringLiteral("23:59"), true}, {1, QStringLiteral("00:00"), true},
                       {0, QStringLiteral("23:59"), false}, {1, QString(), false}};
    // Cases: with yield control, a 23:59 start shifts back a day at any earlier time. 00:00 never
    // shifts, since no time is earlier than midnight. Without yield control, or without an hour,
    // the date is the server's own.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.hora.toStdString() + " rendimento " + std::to_string(c.utilizaRendimento));
        EstadoPesagem e = estado(1002, QStringLiteral("2002"));
        e.utilizaRendimento = c.utilizaRendimento;
        e.horaInicioDia = c.hora;
        // The server's clock just before recording. The expected value keeps its time of day,
        // swaps in the expected date and allows 5 seconds.
        const QDateTime agora = valor(QStringLiteral("select localtimestamp(0)")).toDateTime();
        const PecaGravada g = gravada(e, peca(100));
        QDate esperado = agora.date();
        // For example, at 14:00 with a 23:59 start, 14:00 < 23:59, so the expected date is
        // yesterday.
        if (c.antesDaHoraVoltaUmDia && agora.time() < QTime::fromString(c.hora, QStringLiteral("HH:mm")))
            esperado = esperado.addDays(-1);
        EXPECT_LE(std::abs(QDateTime(esperado, agora.time()).secsTo(g.dataMovimento)), 5);
    }

    Transaction t(*operador);
    GravacaoPeca g(t, {});
    // In PostgreSQL localtimestamp is fixed at the transaction's start, so this is when t began.
    // After the 1.2 s sleep, a recorded date at least 1 s later shows the recording reads the
    // running clock.
    const QDateTime inicio = t.exec(QStringLiteral("select localtimestamp(0)")).value(0, 0).toDateTime();
    t.exec(QStringLiteral("select pg_sleep(1.2)"));
    const Desfecho r = g.gravar(estado(1002, QStringLiteral("2002")), peca(100));
    ASSERT_TRUE(std::holds_alternative<PecaGravada>(r));
    EXPECT_GE(inicio.secsTo(std::get<PecaGravada>(r).dataMovimento), 1);

    EstadoPesagem invalida = estado(1002, QStringLiteral("2002"));
    invalida.utilizaRendimento = 1;
    // An hour past 23 is rejected by the server with the HH:MM message, raised as ErroBanco.
    invalida.horaInicioDia = QStringLiteral("25:00");
    try {
        g.gravar(invalida, peca(100));
        ADD_FAILURE() << "hora inválida aceita";
    } catch (const ErroBanco &erro) {
        EXPECT_EQ(mensagemOperador(erro.mensagem()),
                  QStringLiteral("Hora de início do dia inválida nos parâmetros da produção: \"25:00\". Informe a hora "
                                 "como HH:MM."));
    }
}

// Every parameter is the piece's own: a confirmation after one with a hook
// tare and a species records neither.
TEST_F(Gravacao, NadaSobraDaConfirmacaoAnterior)
{
    EstadoPesagem e = estado(1002, QStringLiteral("2002"));
    e.taraGancheira = 3.5;
    e.dadosEspecieVisiveis = true;
    e.idEspecie = 1;
    const PecaGravada primeira = gravada(e, peca(100));
    EXPECT_DOUBLE_EQ(pesagem(primeira.idPesagemDesossa).value(QStringLiteral("TARA_GANCHEIRA")).toDouble(), 3.5);

    // e still carries the 3.5 hook tare and species 1. Only dadosEspecieVisiveis changes, and the
    // load is now of three, yet each row must record tare 0 and no species.
    e.dadosEspecieVisiveis = false;
    const std::vector<Desfecho> r = confirmar(e, {peca(30, 1, 3), peca(30, 2, 3), peca(30, 3, 3)});
    for (const Desfecho &x : r) {
        const auto w = pesagem(std::get<PecaGravada>(x).idPesagemDesossa);
        EXPECT_DOUBLE_EQ(w.value(QStringLiteral("TARA_GANCHEIRA")).toDouble(), 0);
        EXPECT_TRUE(w.value(QStringLiteral("ID_ESPECIE_GADO")).isNull());
    }
}

// The preparation's refusals: the message as the station shows it, and
// nothing written.
TEST_F(Gravacao, RecusasDaPreparacao)
{
    using F = RecusaPeca::Forma;
    struct Caso {
        const char *nome;
        std::function<void(EstadoPesagem &)> preparar;
        F forma;
        QString texto;
        int tamanho;
        bool leitor = false;
        bool aborta = false;
        bool linhaLog = false;
        const char *sqlAntes = "";
        const char *sqlDepois = "";
    };
    // Sets up a label read of carcass 2, side 2, for the given piece type.
    const auto carcaca = [](EstadoPesagem &e, int tipoPeca) {
        e.formaEntrada = 3;
        e.idRegistroAbate = 2;
        e.banda = 2;
        e.tipoPeca = tipoPeca;
        // The label ends in the piece type, so carcaca(e, 3) reads a piece of type 3.
        e.CodBarra = e.codigoLido = QStringLiteral("R0000000000002B") + QString::number(tipoPeca);
    };
    // Expected flags: the three family cases and the shipped carcass part signal the reader. Only
    // the lot and species case aborts the confirmation, and only the family cases carry a log
    // line.
    const Caso casos[] = {
        {"tara do produto negativa", [](EstadoPesagem &) {}, F::Mensagem,
         QStringLiteral("Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as "
                        "embalagens cadastradas, embalagem individual e coletiva!"),
         20, false, false, false, "update kevra_ven.produto set embalagem_individual = -0.5 where sequencial_produto = 9",
         "update kevra_ven.produto set embalagem_individual = 0 where sequencial_produto = 9"},
        {"tara da gancheira negativa", [](EstadoPesagem &e) { e.taraGancheira = -1; }, F::Mensagem,
         QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"), 20},
        {"tara da carretilha negativa", [](EstadoPesagem &e) { e.taraCarretilha = -0.1; }, F::Mensagem,
         QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"), 20},
        {"fora da família da ordem",
         [](EstadoPesagem &e) {
             e.utilizaRendimento = 1;
             e.codigoProduto = QStringLiteral("2002");
         },
         F::DialogoLog, QStringLiteral("Produto não permitido porque não pertence à Família DESOSSA TRASEIRO BOVINO!"), 12,
         true, false, true},
        {"fora da família do dianteiro",
         [&](EstadoPesagem &e) {
             e.utilizaRendimento = 1;
             carcaca(e, 3);
         },
         F::DialogoLog,
         QStringLiteral("O produto 2001 - TRASEIRO BOVINO RESFRIADO não pertence a família do Dianteiro!. Verifique nos "
                        "Parâmetros de Rendimento!!"),
         14, true, false, true},
        {"peça 9 lida como PA",
         [&](EstadoPesagem &e) {
             e.utilizaRendimento = 1;
             carcaca(e, 9);
         },
         F::DialogoLog,
         QStringLiteral("O produto 2001 - TRASEIRO BOVINO RESFRIADO não pertence a família da PA!. Verifique nos "
                        "Parâmetros de Rendimento!!"),
         14, true, false, true},
        {"lote não permitido à espécie da peça da gancheira",
         [](EstadoPesagem &e) {
             e.utilizaRendimento = 1;
             e.formaEntrada = 3;
             e.dadosEspecieVisiveis = true;
             for (int i = 1; i <= 2; ++i) {
                 PecaResumo r;
                 r.idEtiqueta = i;
                 r.idEspecie = 2; // lot 100 takes oxen and heifers, not cows
                 r.idRegistroAbate = 4;
                 r.banda = 1;
                 r.codbarEtiqueta = QStringLiteral("R0000000000004A1");
                 e.resumo.push_back(r);
             }
         },
         F::MostrarMensagem,
         QStringLiteral("Lote Informado não permitido para o usuário ou Espécie de Gado código 2. Checar Cadastro de "
                        "permissões do Lote e Espécies de Gado!!!"),
         20, false, true},
        {"parte da carcaça já expedida", [&](EstadoPesagem &e) { carcaca(e, 1); }, F::Mensagem,
         QStringLiteral("Esta etiqueta ja foi expedida no sistema!!"), 20, true, false, false,
         "select pkg_lote_entrada.set_v_setando_expedido_cancelado(1); "
         "update kevra_pcp.lote_entrada set expedido = 1 where id_lote_entrada = 4",
         "update kevra_pcp.lote_entrada set expedido = 0 where id_lote_entrada = 4"},
    };
    const auto contagens = [this] {
        // Joins the counts of weighings, quarterings and boxes into one string, so one comparison
        // covers all three.
        return valor(QStringLiteral("select concat_ws(',', (select count(*) from kevra_pec.pesagem_desossa), "
                                    "(select count(*) from kevra_pcp.quarteio), (select count(*) from kevra_pcp.lote_entrada))"))
            .toString();
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.sqlAntes)
            banco->executar(QString::fromUtf8(c.sqlAntes));
        EstadoPesagem e = estado();
        c.preparar(e);
        // The load is as large as the hook summary, so the one-label-per-piece rule holds and the
        // refusal tested is the case's own.
        const PecaPesagem p = peca(50.5, 1, e.resumo.empty() ? 1 : int(e.resumo.size()));
        const QString antes = contagens();
        const std::vector<Desfecho> r = confirmar(e, {p});
        EXPECT_EQ(contagens(), antes);
        // Undone before the assertions, so a case whose checks fail does not leave its setup for
        // the next one.
        if (*c.sqlDepois)
            banco->executar(QString::fromUtf8(c.sqlDepois));

        ASSERT_TRUE(std::holds_alternative<RecusaPeca>(r.front()));
        const RecusaPeca &x = std::get<RecusaPeca>(r.front());
        EXPECT_EQ(x.forma, c.forma);
        EXPECT_EQ(x.texto, c.texto);
        EXPECT_EQ(x.tamanho, c.tamanho);
        EXPECT_EQ(x.sinalizaLeitor, c.leitor);
        EXPECT_EQ(x.abortaConfirmacao, c.aborta);
        // The log line names the piece's id, the next number for order 1001 (4) and its weight.
        EXPECT_EQ(x.linhaLog,
                  c.linhaLog ? QStringLiteral(" ID_PESAGEM: %1 NÚMERO: 4 PESO: 50.5 ").arg(p.idPesagemDesossa) : QString());
    }
}

// The destination checks get the statement's own label, registry, side and
// carcass weighing (0 without one), right before the block; their refusal is
// the piece's, and nothing is written.
TEST_F(Gravacao, ExigenciasDoDestinoAntesDoBloco)
{
    EstadoPesagem e = estado();
    e.formaEntrada = 3;
    e.idRegistroAbate = 2;
    e.banda = 2;
    e.tipoPeca = 1;
    e.idCarcacaPesagem = 5002;
    e.CodBarra = e.codigoLido = QStringLiteral("R0000000000002B1");
    QStringList chamadas;
    RecusaPeca destino;
    destino.forma = RecusaPeca::Forma::MostrarMensagem;
    destino.texto = QStringLiteral("Carcaça desclassificada para o destino!");
    const PecaPesagem p = peca(97);
    const std::vector<Desfecho> r =
        confirmar(e, {p}, [&](const QString &etiqueta, qint64 registro, const QString &banda, qint64 carcaca) {
            chamadas << QStringLiteral("%1 %2 %3 %4").arg(etiqueta).arg(registro).arg(banda).arg(carcaca);
            return std::optional<RecusaPeca>(destino);
        });
    // Called once, with side 2 and carcass 0, even though e carries idCarcacaPesagem 5002.
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("R0000000000002B1 2 2 0")});
    ASSERT_TRUE(std::holds_alternative<RecusaPeca>(r.front()));
    EXPECT_EQ(std::get<RecusaPeca>(r.front()).texto, destino.texto);
    EXPECT_EQ(pesagem(p.idPesagemDesossa).rowCount(), 0);
    // Box 4 stays uncancelled: the refusal came before the block could consume it.
    EXPECT_EQ(valor(QStringLiteral("select cancelado from kevra_pcp.lote_entrada where id_lote_entrada = 4")).toInt(), 0);
}

// New box numbers: the company's mask, then the line as three digits.
TEST(NumeroCaixaNovo, MascaraEFabrica)
{
    struct Caso {
        qint64 sequencia;
        const char *formato;
        bool imprimeEmpresa;
        qint64 linha;
        const char *numero;
    } const casos[] = {
        {9, "00000000", true, 1, "00000009001"},   {123, "", false, 7, "00000123"},
        {123, "####0", false, 0, "123"},           {5, "CX-0000", true, 12, "CX-0005012"},
        {123456789, "00000000", false, 0, "123456789"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(numeroCaixaNovo(c.sequencia, QString::fromLatin1(c.formato), c.imprimeEmpresa, c.linha),
                  QString::fromLatin1(c.numero))
            << c.formato;
}
