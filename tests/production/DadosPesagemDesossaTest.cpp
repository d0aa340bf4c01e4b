// The order list's statements and server routines against the demo plant,
// connected as the demo operator (lines and places are per user).
#include "production/DadosPesagemDesossa.h"
#include "support/BancoTeste.h"
#include "FixtureListaOrdens.h"
#include "OutraEstacao.h"

#include <QDate>
#include <libpq-fe.h>
#include <memory>

using namespace entrada;
using entrada::teste::BancoComOperador;
using entrada::teste::OutraEstacao;

namespace {

// Every test gets a fresh data module built after the base fixture's SetUp, and that module is
// destroyed before the base fixture's TearDown.
class DadosLista : public BancoComOperador {
protected:
    // The filter covers one line on today's date at terminal DESOSSA01, and every other field
    // keeps the FiltroOrdens defaults. For example, terminal control is 0 and process is 0 unless
    // a test changes them.
    FiltroOrdens filtro(int linha)
    {
        FiltroOrdens f;
        f.idLinhaProducao = linha;
        f.dataDesossa = QDate::currentDate();
        f.terminal = QStringLiteral("DESOSSA01");
        return f;
    }

    // Id of every row, with a field, in the list's order.
    QStringList listar(const FiltroOrdens &f, const QString &campo = QStringLiteral("ID_TABELA_PCP"))
    {
        // The query is reopened on every call, so rows changed through banco since the last call
        // show up.
        dados->abrirOrdens(f);
        QStringList r;
        // Each entry is "ID:value", for example "101:284.67".
        for (dados->Q_PesagemDesossa.first(); !dados->Q_PesagemDesossa.eof(); dados->Q_PesagemDesossa.next())
            r << dados->Q_PesagemDesossa.asString(QStringLiteral("ID_TABELA_PCP")) + u':'
                    + dados->Q_PesagemDesossa.asString(campo);
        return r;
    }

    void SetUp() override
    {
        BancoComOperador::SetUp();
        // If the base fixture failed fatally, dados stays null and the test body is skipped.
        if (HasFatalFailure())
            return;
        // The data module is created only when the base fixture provides a database.
        if (banco)
            dados = std::make_unique<DadosPesagemDesossa>();
    }
    void TearDown() override
    {
        // Release happens in the reverse order of SetUp.
        dados.reset();
        BancoComOperador::TearDown();
    }

    // First column of the first row, read as the superuser.
    QString consultar(const char *sql)
    {
        // A separate connection sees only committed data, so it checks what other sessions would
        // see rather than the module's own connection.
        PGconn *c = banco->conectar();
        PGresult *r = PQexec(c, sql);
        // If there is no row, or the query fails, PQntuples is 0 and the result is an empty
        // QString.
        const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        PQfinish(c);
        return v;
    }

    // This is the data module under test, recreated for each test.
    std::unique_ptr<DadosPesagemDesossa> dados;
};

} // namespace

TEST_F(DadosLista, LinhasDoUsuarioPorVersaoEEmpresa)
{
    // With the first version of stock control, both of the user's lines are listed; the field
    // checks read the current row.
    dados->abrirLinhas(1);
    ASSERT_EQ(dados->Q_Linha.rowCount(), 2);
    EXPECT_EQ(dados->Q_Linha.asString(QStringLiteral("DESCRICAO")), QStringLiteral("DESOSSA BOVINOS"));
    EXPECT_EQ(dados->Q_Linha.asString(QStringLiteral("DESCRICAO_ETIQUETA")),
              QStringLiteral("ETIQUETA ENTRADA DESOSSA - ORDEM"));
    EXPECT_EQ(dados->Q_Linha.asString(QStringLiteral("ESPECIE_RELACIONADA")), QStringLiteral("DEV"));

    // Version 2 of stock control leaves out lines whose entry defaults to manual (line 2).
    dados->abrirLinhas(2);
    ASSERT_EQ(dados->Q_Linha.rowCount(), 1);
    EXPECT_EQ(dados->Q_Linha.asInteger(QStringLiteral("ID_LINHA_PRODUCAO")), 1);

    // Without the company's permission, no line; an inactive or "X" line never.
    banco->executar(QStringLiteral("update kevra_pcp.linha_producao set tipo_processo = 'X' where id_linha_producao = 2"));
    dados->abrirLinhas(1);
    EXPECT_EQ(dados->Q_Linha.rowCount(), 1);
    // Removing the operator's company link empties both the line list and the default line.
    banco->executar(QStringLiteral("delete from kevra.usuario_empresa where usuario = 'OPERADOR'"));
    dados->abrirLinhas(1);
    EXPECT_TRUE(dados->Q_Linha.isEmpty());
    dados->abrirLinhaPadrao(1);
    EXPECT_TRUE(dados->Q_LinhaPadrao.isEmpty());
}

TEST_F(DadosLista, OrdensDoDiaComSituacaoEPesadas)
{
    dados->abrirLinhas(1);
    ASSERT_TRUE(dados->posicionarLinha(1));
    // Orders in pieces count weighings; orders in KG sum the kilograms.
    banco->executar(QStringLiteral("update kevra_pcp.ordem_producao set codigo_unidade_medida = null where id_ordem_producao = 1002"));
    banco->executar(QStringLiteral("update kevra_pcp.ordem_producao set codigo_unidade_medida = 'KG' where id_ordem_producao = 1001"));
    EXPECT_EQ(listar(filtro(1), QStringLiteral("PESADAS")),
              (QStringList{"101:284.67", "102:1", "103:0", "104:0"}));
    EXPECT_EQ(listar(filtro(1), QStringLiteral("SITUACAO_TABELA_PCP")),
              (QStringList{"101:Iniciada", "102:Iniciada", "103:Programada", "104:Encerrada"}));
    // The concluded row 104 reads A, and every open row reads P.
    EXPECT_EQ(listar(filtro(1), QStringLiteral("SITUACAO")), (QStringList{"101:P", "102:P", "103:P", "104:A"}));
    EXPECT_EQ(listar(filtro(1), QStringLiteral("CODIGO_UNIDADE_MEDIDA")).at(1), QStringLiteral("102:UN"));
    EXPECT_EQ(listar(filtro(1), QStringLiteral("DESC_QUEBRA")).at(0), QStringLiteral("101:101 - DESOSSA TRASEIRO BOI"));
    EXPECT_EQ(listar(filtro(1), QStringLiteral("DESCRICAO_LOCAL")).at(0), QStringLiteral("101:ABATE PRÓPRIO"));

    // Another day lists nothing; a stopped order reads "Programada" again.
    FiltroOrdens ontem = filtro(1);
    ontem.dataDesossa = QDate::currentDate().addDays(-1);
    EXPECT_TRUE(listar(ontem).isEmpty());
    // The call with 'E' stops the running row 102, so it reads Programada again.
    banco->executar(QStringLiteral("select pkg_historico_horas_tabela_pcp.ativa_desativa(102, 'Teste', 'E')"));
    EXPECT_EQ(listar(filtro(1), QStringLiteral("SITUACAO_TABELA_PCP")).at(1), QStringLiteral("102:Programada"));
    // The server-side routine has to agree with the list's SITUACAO_TABELA_PCP.
    EXPECT_EQ(dados->situacaoTabelaPcpNoServidor(102), QStringLiteral("Programada"));
    EXPECT_EQ(dados->situacaoTabelaPcpNoServidor(101), QStringLiteral("Iniciada"));
}

TEST_F(DadosLista, OrdensNaoNumericasNaoQuebramAOrdenacao)
{
    // A product code that is not numeric must not break the query's ordering; all 4 rows still
    // come back.
    banco->executar(QStringLiteral("update kevra_ven.produto set codigo_produto = 'AB-12' where sequencial_produto = 9"));
    EXPECT_EQ(listar(filtro(1)).size(), 4);
}

TEST_F(DadosLista, ControleDeTerminalProcessoETendal)
{
    // Without its terminal link, row 102 drops out once terminal control is on: 4 rows become 3.
    banco->executar(QStringLiteral("delete from kevra_pcp.ordem_producao_terminal where id_ordem_producao = 1002"));
    FiltroOrdens f = filtro(1);
    f.controlaProducaoTerminal = 1;
    EXPECT_EQ(listar(f), (QStringList{"101:101", "103:103", "104:104"}));
    // With control on, a terminal that has no links sees nothing; with control off, all 4 rows
    // come back.
    f.terminal = QStringLiteral("OUTRA");
    EXPECT_TRUE(listar(f).isEmpty());
    f.controlaProducaoTerminal = 0;
    EXPECT_EQ(listar(f).size(), 4);

    // A process filter keeps only the orders of that process; 0 keeps all.
    banco->executar(QStringLiteral("update kevra_pcp.ordem_producao set id_processo = 2 where id_ordem_producao = 1003"));
    f.idProcesso = 2;
    EXPECT_EQ(listar(f), (QStringList{"103:103"}));

    // On a line of type T only orders whose table operation is R.
    banco->executar(QStringLiteral("update kevra_pcp.linha_producao set tipo_processo = 'T' where id_linha_producao = 1;"
                                   "update kevra_pcp.tabela_pcp set operacao = 'R' where id_tabela_pcp = 102"));
    // A fresh filter is used here (process 0, terminal control off), so only the T/R rule cuts,
    // leaving 102.
    EXPECT_EQ(listar(filtro(1)), (QStringList{"102:102"}));
}

TEST_F(DadosLista, FiltroDeSituacaoNaLinhaI)
{
    // Each box admits one SITUACAO_OP value: 201 is Ativa, 202 is Programada and 203 is
    // Desativada. For example, programada alone yields only 202.
    struct Caso {
        bool programada, ativa, desativada;
        QStringList esperado;
    };
    const Caso casos[] = {
        {false, true, true, {"201:Ativa", "203:Desativada"}},
        {true, false, false, {"202:Programada"}},
        {true, true, true, {"201:Ativa", "202:Programada", "203:Desativada"}},
        {false, false, false, {}},
    };
    for (const Caso &c : casos) {
        FiltroOrdens f = filtro(2);
        f.filtraSituacao = true;
        f.programada = c.programada;
        f.ativa = c.ativa;
        f.desativada = c.desativada;
        // The streamed flags name the failing case in the test output.
        EXPECT_EQ(listar(f, QStringLiteral("SITUACAO_OP")), c.esperado)
            << c.programada << c.ativa << c.desativada;
    }
    // Without the filter every row passes, whatever the boxes say.
    FiltroOrdens f = filtro(2);
    // filtraSituacao stays false in a fresh filter, so all 3 rows pass even with every box
    // cleared.
    f.programada = f.ativa = f.desativada = false;
    EXPECT_EQ(listar(f).size(), 3);
}

TEST_F(DadosLista, LocalDeProducao)
{
    dados->abrirLinhas(1);
    ASSERT_TRUE(dados->posicionarLinha(1));
    // With the default parameters, production by place is off and the operator's place is 1.
    EXPECT_FALSE(dados->UtilizaProducaoPorLocal());
    EXPECT_EQ(dados->LocalProducaoUsuario(), 1);

    // This switches production by place on, adds place 2 and moves weighing 1 to place 2.
    banco->executar(QStringLiteral("update kevra_pcp.parametros set producao_por_local = 1;"
                                   "insert into kevra_pcp.local_producao values (2, 1, 'SALA 2');"
                                   "update kevra_pec.pesagem_desossa set id_local_producao = 2 where id_pesagem_desossa = 1"));
    EXPECT_TRUE(dados->UtilizaProducaoPorLocal());
    FiltroOrdens f = filtro(1);
    f.idLocalProducao = 1;
    // The weighing of place 2 is left out; the place shows as the row's origin.
    EXPECT_EQ(listar(f, QStringLiteral("PESADAS")).at(0), QStringLiteral("101:2"));
    EXPECT_EQ(listar(f, QStringLiteral("DESCRICAO_LOCAL")).at(0), QStringLiteral("101:1 - SALA DE DESOSSA"));

    banco->executar(QStringLiteral("update kevra_pcp.local_producao_usuario set id_local_producao = null where usuario = 'OPERADOR'"));
    // There are three outcomes: the place id, 0 when the link has a null place, and -1 when the
    // operator has no link at all.
    EXPECT_EQ(dados->LocalProducaoUsuario(), 0);
    banco->executar(QStringLiteral("delete from kevra_pcp.local_producao_usuario where usuario = 'OPERADOR'"));
    EXPECT_EQ(dados->LocalProducaoUsuario(), -1);
}

TEST_F(DadosLista, ParametrosDaBalancaDaEstacao)
{
    dados->abrirLinhas(1);
    // The station's scale parameters are looked up by NomeTerminal, so it must be set before
    // abrirParametroBalanca.
    dados->NomeTerminal = QStringLiteral("DESOSSA01");
    dados->abrirParametroBalanca();
    EXPECT_TRUE(dados->parametro_balanca);
    EXPECT_EQ(dados->numero_decimais, 3);
    EXPECT_EQ(dados->AliasTerminal, QStringLiteral("DESOSSA 01 - ENTRADA"));
    EXPECT_EQ(dados->Q_Parametro_Balanca.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")), 1);
    EXPECT_EQ(dados->Q_Parametro_Balanca.asString(QStringLiteral("ROTINA")), QStringLiteral("G"));

    // A null decimal count falls back to 2. With no item rows, the item id reads 0 and ROTINA
    // reads F.
    banco->executar(QStringLiteral("update kevra_pcp.parametro_balanca set numero_decimais = null;"
                                   "delete from kevra_pcp.parametro_balanca_item"));
    dados->abrirParametroBalanca();
    EXPECT_TRUE(dados->parametro_balanca);
    EXPECT_EQ(dados->numero_decimais, 2);
    EXPECT_EQ(dados->Q_Parametro_Balanca.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")), 0);
    EXPECT_EQ(dados->Q_Parametro_Balanca.asString(QStringLiteral("ROTINA")), QStringLiteral("F"));

    // For a terminal with no parameters, parametro_balanca is false and the decimal count still
    // reads 2.
    dados->NomeTerminal = QStringLiteral("DESOSSA99");
    dados->abrirParametroBalanca();
    EXPECT_FALSE(dados->parametro_balanca);
    EXPECT_EQ(dados->numero_decimais, 2);
}

TEST_F(DadosLista, DesativarSoParaOrelogioDaOrdem)
{
    // Row 201's clock is running, so deactivating succeeds and writes a closed history row of type
    // S with the reason and the user.
    EXPECT_TRUE(dados->DesativaEntradaProducao(201, QStringLiteral("Produção Finalizada")));
    FiltroOrdens f = filtro(2);
    EXPECT_EQ(listar(f, QStringLiteral("SITUACAO_OP")).at(0), QStringLiteral("201:Desativada"));
    EXPECT_EQ(consultar("select count(*) from kevra_pcp.historico_horas_tabela_pcp "
                        "where id_tabela_pcp = 201 and situacao = 'S' and motivo_parada = 'Produção Finalizada' "
                        "and usuario = 'OPERADOR' and data_fim is not null"),
              QStringLiteral("1"));

    // Deactivating never starts an order: not a stopped one, not a concluded
    // one (104), not one that is gone.
    for (int id : {201, 202, 104, 999}) {
        // The ids are 201 (now stopped), 202 (programmed), 104 (concluded) and 999 (absent); each
        // call must return false and change nothing.
        EXPECT_FALSE(dados->DesativaEntradaProducao(id, QString())) << id;
    }
    EXPECT_EQ(listar(f, QStringLiteral("SITUACAO_OP")).at(0), QStringLiteral("201:Desativada"));
    // Neither row may be left with an open history entry (data_fim null).
    EXPECT_EQ(consultar("select count(*) from kevra_pcp.historico_horas_tabela_pcp "
                        "where id_tabela_pcp in (201, 202) and data_fim is null"),
              QStringLiteral("0"));
}

TEST_F(DadosLista, DuasEstacoesDesativamAMesmaOrdem)
{
    // The other station stops the clock and holds the order's row; this one
    // runs into its lock. Once the other commits, the order is no longer
    // running and nothing is toggled back on; when it rolls back, this one
    // stops it.
    for (bool outraConfirma : {true, false}) {
        // Failures are tagged with the branch that produced them.
        SCOPED_TRACE(outraConfirma);
        OutraEstacao outra(*banco);
        ASSERT_TRUE(outra.executar(
            "select pkg_historico_horas_tabela_pcp.ativa_desativa(201, 'Produção Finalizada', 'E')"));
        // This passes the backend PID of the fixture's connection and whether the other session
        // commits or rolls back.
        outra.terminarQuandoEsperarem(PQbackendPID(conexao), outraConfirma);
        // Only when the other session rolls back does this station do the stop itself.
        EXPECT_EQ(dados->DesativaEntradaProducao(201, QStringLiteral("Produção Finalizada")), !outraConfirma);
        EXPECT_TRUE(outra.terminar());
        // Both branches must end with exactly one S row for 201 and no open entry.
        EXPECT_EQ(consultar("select count(*) from kevra_pcp.historico_horas_tabela_pcp "
                            "where id_tabela_pcp = 201 and situacao = 'S'"),
                  QStringLiteral("1"));
        EXPECT_EQ(consultar("select count(*) from kevra_pcp.historico_horas_tabela_pcp "
                            "where id_tabela_pcp = 201 and data_fim is null"),
                  QStringLiteral("0"));
        // Toggling 201 back on and deleting its S rows restores the starting state for the next
        // branch.
        banco->executar(QStringLiteral("select pkg_historico_horas_tabela_pcp.ativa_desativa(201, null, 'E')"));
        banco->executar(QStringLiteral("delete from kevra_pcp.historico_horas_tabela_pcp "
                                       "where id_tabela_pcp = 201 and situacao = 'S'"));
    }
}

TEST_F(DadosLista, EncerramentoGravaLogComQuemLiberouEDepoisASituacao)
{
    // A fixed timestamp lets the log date be compared exactly.
    const QDateTime agora(QDate(2024, 5, 6), QTime(7, 8, 9));
    // The releaser "supervisor " is stored as "SUPERVISOR", trimmed and upper-cased.
    EXPECT_EQ(dados->encerrarOrdem(1003, agora, QStringLiteral("OPERADOR"), QStringLiteral("supervisor ")),
              DadosPesagemDesossa::Encerramento::Encerrada);
    PGconn *c = banco->conectar();
    PGresult *r = PQexec(c, "select l.id_pesagem_desossa, to_char(l.data, 'YYYY-MM-DD HH24:MI:SS'), l.username, "
                            "l.descricao, l.liberacao, o.situacao, l.usuario_liberacao "
                            "from kevra_pec.pesagem_desossa_log l join kevra_pcp.ordem_producao o "
                            "on o.id_ordem_producao = l.id_ordem_producao where l.id_ordem_producao = 1003");
    ASSERT_EQ(PQntuples(r), 1);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "0");
    EXPECT_STREQ(PQgetvalue(r, 0, 1), "2024-05-06 07:08:09");
    EXPECT_STREQ(PQgetvalue(r, 0, 2), "OPERADOR");
    // The description records the previous situation P, with a trailing space.
    EXPECT_STREQ(PQgetvalue(r, 0, 3), "ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ");
    EXPECT_STREQ(PQgetvalue(r, 0, 4), "0");
    EXPECT_STREQ(PQgetvalue(r, 0, 5), "A");
    EXPECT_STREQ(PQgetvalue(r, 0, 6), "SUPERVISOR");
    PQclear(r);
    PQfinish(c);

    // Closed already, or gone: nothing written.
    EXPECT_EQ(dados->encerrarOrdem(1003, agora, QStringLiteral("OPERADOR"), QStringLiteral("SUPERVISOR")),
              DadosPesagemDesossa::Encerramento::JaEncerrada);
    EXPECT_EQ(dados->encerrarOrdem(999999, agora, QStringLiteral("OPERADOR"), QStringLiteral("SUPERVISOR")),
              DadosPesagemDesossa::Encerramento::Inexistente);
    EXPECT_EQ(consultar("select count(*) from kevra_pec.pesagem_desossa_log"), QStringLiteral("1"));
}

TEST_F(DadosLista, DuasEstacoesEncerramAMesmaOrdem)
{
    // The other station is closing 1003 (its log row written, the order
    // updated, not committed yet). This one waits for the row; after a
    // commit it finds the order closed, after a rollback it closes it.
    for (bool outraConfirma : {true, false}) {
        SCOPED_TRACE(outraConfirma);
        // Each branch first resets 1003 to P and empties the log.
        banco->executar(QStringLiteral("update kevra_pcp.ordem_producao set situacao = 'P' where id_ordem_producao = 1003"));
        banco->executar(QStringLiteral("delete from kevra_pec.pesagem_desossa_log"));
        OutraEstacao outra(*banco);
        // The other session locks the row, writes its log row and sets the order to A, all without
        // committing.
        ASSERT_TRUE(outra.executar("select situacao from kevra_pcp.ordem_producao where id_ordem_producao = 1003 "
                                   "for update"));
        ASSERT_TRUE(outra.executar(
            "insert into kevra_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, data, username, "
            "descricao, liberacao, id_ordem_producao, usuario_liberacao) values (nextval('kevra_pec.sq_pesagem_desossa_log'), "
            "0, localtimestamp(0), 'OUTRA', 'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ', 0, 1003, 'SUPERVISOR')"));
        ASSERT_TRUE(outra.executar("update kevra_pcp.ordem_producao set situacao = 'A' where id_ordem_producao = 1003"));
        outra.terminarQuandoEsperarem(PQbackendPID(conexao), outraConfirma);
        EXPECT_EQ(dados->encerrarOrdem(1003, QDateTime::currentDateTime(), QStringLiteral("OPERADOR"),
                                       QStringLiteral("SUPERVISOR")),
                  outraConfirma ? DadosPesagemDesossa::Encerramento::JaEncerrada
                                : DadosPesagemDesossa::Encerramento::Encerrada);
        EXPECT_TRUE(outra.terminar());
        // Exactly one log row survives: the other station's on commit, this one's on rollback.
        EXPECT_EQ(consultar("select string_agg(username || ':' || descricao, '|') from kevra_pec.pesagem_desossa_log"),
                  (outraConfirma ? QStringLiteral("OUTRA:") : QStringLiteral("OPERADOR:"))
                      + QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P "));
        // Either way the order ends at A.
        EXPECT_EQ(consultar("select situacao from kevra_pcp.ordem_producao where id_ordem_producao = 1003"),
                  QStringLiteral("A"));
    }
}
