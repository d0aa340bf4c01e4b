/*
 * Checks the module's shared routines. Tests on the Rotinas fixture build on TesteComBanco: they
 * arrange rows with banco->executar, call one routine, and compare its QVariant, text or thrown
 * ErroModulo/ErroBanco message. The RotinasSemBanco tests cover helpers that need no server. The
 * consultar helper reads a single value back through a default Query. Some tests change session
 * state on the module's connection, such as the company, the time zone or the role, or end its
 * backend outright.
 */
#include "module/Rotinas.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "support/BancoTeste.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <libpq-fe.h>

using namespace entrada;
using entrada::teste::TesteComBanco;

namespace {

// Fixture that adds consultar, the one helper these database tests share for reading a value back.
class Rotinas : public TesteComBanco {
protected:
    // Opens sql and returns column 0 of the first row, or an invalid QVariant when there is no
    // row. Callers then call toInt, toString or toDateTime on it.
    QVariant consultar(const QString &sql)
    {
        Query q;
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
};

} // namespace

TEST_F(Rotinas, UsuarioConectadoEmMaiusculas)
{
    // The test connection's role comes back upper-cased, so the routine does not return the
    // server's lower-case spelling as it is.
    EXPECT_EQ(UsuarioConectado(), QStringLiteral("POSTGRES"));
}

TEST_F(Rotinas, BuscaCampoPorChaveComESemCondicao)
{
    // Two companies, so a lookup must pick its row by the key and not just take the first row it
    // finds.
    banco->executar(QStringLiteral(
        "insert into kevra_fis.empresa (codigo_empresa, razao_social, sif) values (7, 'Frigo Sete', 123), (8, 'Frigo Oito', 456)"));
    const QString tabela = QStringLiteral("KEVRA_FIS.EMPRESA");
    // Argument order as used here: table, field to return, key field, extra condition, key value.
    // Key 7 gives that row's RAZAO_SOCIAL.
    EXPECT_EQ(BuscaCampo(tabela, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), {}, 7),
              QVariant(QStringLiteral("Frigo Sete")));
    // The key field may be the returned text field itself, and a string key matches it.
    EXPECT_EQ(BuscaCampo(tabela, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("RAZAO_SOCIAL"), {},
                         QStringLiteral("Frigo Oito")),
              QVariant(QStringLiteral("Frigo Oito")));
    // Row 7 exists, but the extra condition "CODIGO_EMPRESA > 7" excludes it. The condition
    // narrows the match, and no row gives an invalid QVariant rather than an error.
    EXPECT_FALSE(BuscaCampo(tabela, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                            QStringLiteral("CODIGO_EMPRESA > 7"), 7).isValid());
    // A key with no row (99) and a null key both give an invalid QVariant, not an exception.
    EXPECT_FALSE(BuscaCampo(tabela, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), {}, 99).isValid());
    EXPECT_FALSE(BuscaCampo(tabela, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), {}, QVariant()).isValid());
    // A typed key never becomes part of the statement.
    EXPECT_FALSE(BuscaCampo(tabela, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("RAZAO_SOCIAL"), {},
                            QStringLiteral("x' or '1'='1")).isValid());
}

TEST_F(Rotinas, ConfigKevraNuloSemLinhaEValorComLinha)
{
    // The table is emptied first so the no-row case is tested before any row exists.
    banco->executar(QStringLiteral("delete from kevra.config_kevra"));
    // With no row the result is invalid, not 0, so callers can tell "no configuration" from a
    // stored zero.
    EXPECT_FALSE(ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).isValid());
    // utiliza_rendimento is left null so the coalesce expression below has something to replace.
    banco->executar(QStringLiteral("insert into kevra.config_kevra (versao_controle_estoque, utiliza_rendimento) values (2, null)"));
    EXPECT_EQ(ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt(), 2);
    // The argument is taken as a select expression, not only a column name: the stored null comes
    // back as 0 through coalesce.
    EXPECT_EQ(ConfigKevra(QStringLiteral("coalesce(utiliza_rendimento, 0)")).toInt(), 0);
}

TEST_F(Rotinas, EmpresaDaSessao)
{
    banco->executar(QStringLiteral("insert into kevra_fis.empresa (codigo_empresa, razao_social) values (3, 'Três'), (5, 'Cinco')"));
    Query q;
    // Sets the session's company on the module's connection. EmpresaAtual must read back 5, not
    // the first company or the lowest code.
    q.setSql(QStringLiteral("select pkg_kevra.set_empresa(:E)"));
    q.bind(QStringLiteral("E"), 5);
    q.execSql();
    EXPECT_EQ(EmpresaAtual(), 5);
}

TEST_F(Rotinas, ProximoValorSequenceAparaONomeERecusaDesconhecida)
{
    // Leading and trailing spaces are trimmed, so both calls hit the same sequence and the second
    // value is the first plus one.
    const qint64 a = ProximoValorSequence(QStringLiteral("  KEVRA_PCP.SQ_LOTE_ENTRADA  "));
    const qint64 b = ProximoValorSequence(QStringLiteral("KEVRA_PCP.SQ_LOTE_ENTRADA"));
    EXPECT_EQ(b, a + 1);
    // Keys past the 15 digits a double keeps come out exact.
    banco->executar(QStringLiteral("select setval('kevra_pcp.sq_lote_entrada', 9007199254740992)"));
    // After setval(9007199254740992) the next value is 9007199254740993. A double cannot hold that
    // number exactly, so any trip through double would fail this equality.
    EXPECT_EQ(ProximoValorSequence(QStringLiteral("KEVRA_PCP.SQ_LOTE_ENTRADA")), 9007199254740993LL);
    // An unknown sequence in a known schema, an unknown schema, text that is not a name, and
    // another relation in the schema must each be refused with the same message.
    for (const QString &nome : {QStringLiteral(" KEVRA_PCP.SQ_NAO_EXISTE "), QStringLiteral("KEVRA_NAO_HA.SQ_X"),
                                QStringLiteral("x; drop table y"), QStringLiteral("KEVRA_PCP.PARAMETROS")}) {
        try {
            ProximoValorSequence(nome);
            FAIL() << nome.toStdString();
        } catch (const ErroModulo &e) {
            // The message quotes the trimmed name, e.g. " KEVRA_PCP.SQ_NAO_EXISTE " becomes
            // "Sequence KEVRA_PCP.SQ_NAO_EXISTE não existe!".
            EXPECT_EQ(e.mensagem(), QStringLiteral("Sequence ") + nome.trimmed() + QStringLiteral(" não existe!"));
        }
    }
}

// Only a missing sequence is "não existe": a lost connection is named as
// such, and a refusal keeps the database's own words.
TEST_F(Rotinas, ProximoValorSequenceNaoConfundeConexaoPerdidaComSequenceInexistente)
{
    banco->executar(QStringLiteral("create sequence kevra_pcp.sq_restrita"));
    // Rights are revoked so that, once the connection takes the operador role below, nextval on
    // this sequence is refused by the server.
    banco->executar(QStringLiteral("revoke all on sequence kevra_pcp.sq_restrita from kevra_user"));
    Query q;
    q.setSql(QStringLiteral("set role operador"));
    q.execSql();
    try {
        ProximoValorSequence(QStringLiteral("KEVRA_PCP.SQ_RESTRITA"));
        FAIL() << "leu sem direito";
    } catch (const ErroBanco &e) {
        // 42501 is the SQLSTATE for insufficient privilege; the error must carry it rather than be
        // turned into "não existe".
        EXPECT_EQ(e.sqlState(), QStringLiteral("42501"));
        EXPECT_FALSE(e.mensagem().contains(QStringLiteral("não existe"))) << e.what();
    }
    // Back to the connection's own role before the next part.
    q.setSql(QStringLiteral("reset role"));
    q.execSql();

    // The PID is read through a Query so the backend ended next is the one ProximoValorSequence
    // will use.
    const QString pid = consultar(QStringLiteral("select pg_backend_pid()")).toString();
    banco->executar(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    try {
        ProximoValorSequence(QStringLiteral("KEVRA_PCP.SQ_LOTE_ENTRADA"));
        FAIL() << "leu sem conexão";
    } catch (const ErroBanco &e) {
        // A killed backend must be reported as a lost connection with a message of its own, naming
        // the sequence.
        EXPECT_TRUE(e.conexaoPerdida());
        EXPECT_EQ(e.mensagem(), QStringLiteral("A conexão com o banco de dados foi perdida ao ler a Sequence "
                                               "KEVRA_PCP.SQ_LOTE_ENTRADA: o próximo valor não foi obtido."));
    }
}

TEST_F(Rotinas, DataHoraServidorSegueOFusoDaSessao)
{
    // Read once in the default zone, to check the routine also works before the zone is changed.
    const QDateTime antes = DataHoraServidor();
    Query q;
    // The false argument makes the setting last for the session, not just one transaction. In
    // POSIX notation 'UTC+5' is five hours west of UTC: at 12:00 UTC the server's local time is
    // 07:00.
    q.setSql(QStringLiteral("select set_config('TimeZone', 'UTC+5', false)"));
    q.open();
    // timestamp(0) brings the UTC time to whole seconds. With the zone five hours behind UTC,
    // DataHoraServidor().secsTo(utc) is 5 × 3600 = 18000.
    const QDateTime utc = consultar(QStringLiteral("select (now() at time zone 'UTC')::timestamp(0)")).toDateTime();
    EXPECT_EQ(DataHoraServidor().secsTo(utc), 5 * 3600);
    EXPECT_TRUE(antes.isValid());
}

TEST_F(Rotinas, ClausulaInPorTipoEPorSessao)
{
    // Key 3 is cleared first so leftovers from an earlier run don't change the aggregate.
    LimpaClausulaIN(3);
    // One value of each accepted type: integer, double, date and text. The expected aggregate
    // shows each lands in its own column (numero, data, caracter).
    InsereClausulaIN(3, 10);
    InsereClausulaIN(3, 2.5);
    InsereClausulaIN(3, QDate(2026, 12, 1));
    InsereClausulaIN(3, QStringLiteral("ABC"));
    // Rows sort by numero, then data, then caracter, with nulls last in ascending order: 2.5, 10,
    // the date row, then ABC. Each row prints as numero|data|caracter, with '' for nulls.
    EXPECT_EQ(consultar(QStringLiteral(
                  "select string_agg(coalesce(numero::text, '') || '|' || coalesce(to_char(data, 'DD/MM/YYYY'), '') "
                  "|| '|' || coalesce(caracter, ''), ';' order by numero, data, caracter) from kevra.clausula_in where chave = 3"))
                  .toString(),
              QStringLiteral("2.5||;10||;|01/12/2026|;||ABC"));

    // bool, an invalid QVariant, qlonglong and unsigned int are all refused with the same message.
    // A 64-bit integer is rejected even though int is accepted.
    for (const QVariant &invalido : {QVariant(true), QVariant(), QVariant(qlonglong(1)), QVariant(5u)}) {
        try {
            InsereClausulaIN(3, invalido);
            ADD_FAILURE() << invalido.typeName();
        } catch (const ErroModulo &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    // Another session sees none of these rows.
    PGconn *outra = banco->conectar();
    PGresult *r = PQexec(outra, "select count(*) from kevra.clausula_in");
    // The count covers every key, yet the other session sees zero.
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "0");
    PQclear(r);
    PQfinish(outra);

    // Clearing key 3 empties the table for this session, since key 3 was the only key used.
    LimpaClausulaIN(3);
    EXPECT_EQ(consultar(QStringLiteral("select count(*) from kevra.clausula_in")).toInt(), 0);
}

TEST_F(Rotinas, NomeEmpresaELogotipo)
{
    // 0 and negative codes both mean all companies.
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    banco->executar(QStringLiteral("insert into kevra_fis.empresa (codigo_empresa, razao_social) values (4, 'Frigorífico Açores')"));
    // Upper-casing also covers the accented letters: í becomes Í and ç becomes Ç.
    EXPECT_EQ(NomeEmpresa(4), QStringLiteral("FRIGORÍFICO AÇORES"));

    Query q;
    q.setSql(QStringLiteral("select pkg_kevra.set_empresa(4)"));
    q.open();
    // Company 4 is the session's company and has no logo yet, so the result is an empty optional,
    // not an error.
    EXPECT_FALSE(LogotipoEmpresa().has_value());

    // A 4×3 red image is encoded as PNG in memory through QBuffer and stored as the company's logo
    // bytes.
    QImage imagem(4, 3, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    Query grava;
    grava.setSql(QStringLiteral("update kevra_fis.empresa set logotipo = :L where codigo_empresa = 4"));
    grava.bind(QStringLiteral("L"), png);
    grava.execSql();
    const auto logo = LogotipoEmpresa();
    ASSERT_TRUE(logo.has_value());
    // The decoded logo keeps the 4×3 size that was stored.
    EXPECT_EQ(logo->size(), QSize(4, 3));

    // Bytes that don't decode as an image give an empty optional, not an exception.
    grava.bind(QStringLiteral("L"), QByteArray("nao e imagem"));
    grava.execSql();
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

TEST(RotinasSemBanco, NomeDaEstacao)
{
    struct Caso {
        QString cliente, computador, esperado;
    };
    // Per the table, some client names are used upper-cased as given, spaces kept. Others fall
    // back to the computer name, upper-cased and cut to 15 characters:
    // "um-nome-de-computador-longo" becomes "UM-NOME-DE-COMP".
    const Caso casos[] = {
        {"", "balanca-07", "BALANCA-07"},
        {"abc", "pc01", "PC01"},
        {"Console", "pc01", "PC01"},
        {"MS Sans Serif", "pc01", "PC01"},
        {"  ab  ", "pc01", "PC01"},
        {"term?x", "pc01", "PC01"},
        {QStringLiteral("termÿ"), "pc01", "PC01"},
        {"desossa01", "pc01", "DESOSSA01"},
        {" ab cd ", "pc01", " AB CD "},
        {"", "um-nome-de-computador-longo", "UM-NOME-DE-COMP"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(escolherNomeEstacao(c.cliente, c.computador), c.esperado) << c.cliente.toStdString();
}

TEST(RotinasSemBanco, SubstituiTextoNaoReexaminaOQueInseriu)
{
    // Inserted text is not searched again: replacing X with XX gives one doubling per X, not an
    // endless loop.
    EXPECT_EQ(SubstituiTexto("1,2,3", ",", "."), "1.2.3");
    EXPECT_EQ(SubstituiTexto("aXbXcX", "X", "XX"), "aXXbXXcXX");
    // An empty pattern leaves the text unchanged, and matching is case-sensitive ("a" does not
    // match "A").
    EXPECT_EQ(SubstituiTexto("abc", "", "z"), "abc");
    EXPECT_EQ(SubstituiTexto("Abc", "a", "z"), "Abc");
}

TEST(RotinasSemBanco, SubstituiTextoSQLLinhaALinha)
{
    // The database is never connected: SubstituiTextoSQL only rewrites the query's text.
    Database db(QStringLiteral("SemConexao"));
    Query q(db);
    // The marker appears on two lines, and both must be replaced while the line breaks are kept.
    q.setSql(QStringLiteral("select * from t\nwhere id in (/* ClausulaIN */)\nand x in (/* ClausulaIN */)"));
    SubstituiTextoSQL(q, QStringLiteral("/* ClausulaIN */"), QStringLiteral("1,2"));
    EXPECT_EQ(q.text(), QStringLiteral("select * from t\nwhere id in (1,2)\nand x in (1,2)"));
}

TEST(RotinasSemBanco, HexParaUnicodeLeUtf16LittleEndian)
{
    // Each character is four hex digits, low byte first: "4100" gives 'A'.
    EXPECT_EQ(HexParaUnicode(QStringLiteral("410042004300")), QStringLiteral("ABC"));
    EXPECT_EQ(HexParaUnicode(QStringLiteral("e700e3006f00")), QStringLiteral("ção"));
    EXPECT_EQ(HexParaUnicode(QString()), QString());
    // An odd digit or byte at the end is left out, not read as a byte of its
    // own; the decoding stops where the digits stop.
    EXPECT_EQ(HexParaUnicode(QStringLiteral("41004200")), QStringLiteral("AB"));
    EXPECT_EQ(HexParaUnicode(QStringLiteral("410")), QString());
    // "4100420": the first four digits give 'A', and the three left over make no full character,
    // so they are dropped.
    EXPECT_EQ(HexParaUnicode(QStringLiteral("4100420")), QStringLiteral("A"));
    EXPECT_EQ(HexParaUnicode(QStringLiteral("4100zz004200")), QStringLiteral("A"));
}

TEST_F(Rotinas, RegistroAlteradoOlhaEdicaoEInclusao)
{
    // A null query and a closed one both count as unaltered.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    Query q;
    q.setSql(QStringLiteral("select 1 as id, 'a' as nome, null::bytea as foto"));
    EXPECT_FALSE(RegistroAlterado(&q)); // closed
    q.open();
    // Open but only browsing, or in edit with nothing set, is not altered.
    EXPECT_FALSE(RegistroAlterado(&q));
    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.setValue(QStringLiteral("NOME"), QStringLiteral("a"));
    EXPECT_FALSE(RegistroAlterado(&q)); // same text
    q.setValue(QStringLiteral("NOME"), QStringLiteral("b"));
    // A value that really differs ("a" to "b") counts.
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
    // The row is reopened for editing after cancel. The blob goes from null to an empty byte array
    // and counts as a change.
    q.edit();
    q.setValue(QStringLiteral("FOTO"), QByteArray());
    EXPECT_TRUE(RegistroAlterado(&q)); // a blob counts once touched
    q.cancel();
    // A fresh inserted row with nothing set is not altered; setting any field makes it so.
    q.insert();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.setValue(QStringLiteral("ID"), 2);
    EXPECT_TRUE(RegistroAlterado(&q));
}

TEST(RotinasSemBanco, RelogioAteTresHorasExatasEhAceito)
{
    const QDateTime local(QDate(2026, 12, 15), QTime(12, 0));
    struct Caso {
        qint64 diferencaSegundos;
        bool diferente;
    };
    // The limit is inclusive in both directions: exactly ±10800 s is accepted, while 10801 s or
    // 10860 s either way counts as too different.
    const Caso casos[] = {{0, false}, {3 * 3600, false}, {-3 * 3600, false},
                          {3 * 3600 + 1, true}, {-3 * 3600 - 1, true}, {3 * 3600 + 60, true}};
    for (const auto &c : casos)
        EXPECT_EQ(relogioMuitoDiferente(local.addSecs(c.diferencaSegundos), local), c.diferente)
            << c.diferencaSegundos;
}

TEST_F(Rotinas, SetarDataUtilizacaoLayoutNoBancoIndicado)
{
    banco->executar(QStringLiteral("insert into kevra_ven.layout_exp (id_layout_exp, descricao) values (77, 'Caixa')"));
    // Sets data_utilizacao for layout 77 through the database named "Data_Base".
    SetarDataUtilizacaoLayout(QStringLiteral("Data_Base"), 77);
    EXPECT_FALSE(consultar(QStringLiteral("select data_utilizacao from kevra_ven.layout_exp where id_layout_exp = 77")).isNull());
    // A database name the module doesn't know raises ErroModulo.
    EXPECT_THROW(SetarDataUtilizacaoLayout(QStringLiteral("Sem_Banco"), 77), ErroModulo);
}

TEST_F(Rotinas, UsuarioDeUmPapelDaPlantaEmMaiusculas)
{
    // A connection logged in as operador is swapped into the module's database, so the name must
    // come from the live connection and not from one read earlier.
    PGconn *operador = banco->conectar(QStringLiteral("operador"));
    database->release();
    database->adopt(operador);
    const QString usuario = UsuarioConectado();
    database->release();
    // The fixture's connection is put back before operador's is finished, so the module never
    // holds a closed connection.
    database->adopt(conexao);
    PQfinish(operador);
    EXPECT_EQ(usuario, QStringLiteral("OPERADOR"));
}
