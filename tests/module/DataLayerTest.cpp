/*
 * Exercises the data layer against a live PostgreSQL database from the TesteComBanco fixture,
 * which exposes a raw libpq connection (conexao), a helper for the test database (banco) and the
 * module's Database (database). Each test drives Database, Query, Transaction, Resultado and Linha
 * along one path: binding named parameters, reading typed and exact numeric values, quoting
 * spliced text, naming repeated columns, editing cached rows, nesting units inside the host's
 * transaction, surviving a lost connection and counting rows. Queries built without a Database run
 * on the fixture's database, which shares conexao. Raw libpq calls on conexao play the host, so
 * each test can check that the module's work and the host's stay apart.
 */
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Linha.h"
#include "module/db/Query.h"
#include "module/db/Transaction.h"
#include "support/BancoTeste.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <libpq-fe.h>

using namespace entrada;
using entrada::teste::TesteComBanco;

namespace {

// Runs sql straight through libpq and returns the first column of the first row as text. A failed
// statement or an empty result yields "<erro: ...>" with the server's message instead, so a
// mismatch shows in the assertion's output rather than as a crash. The result is cleared on both
// paths.
QString umValor(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                    ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                    : QStringLiteral("<erro: %1>").arg(QString::fromUtf8(PQresultErrorMessage(r)));
    PQclear(r);
    return v;
}

// Empty subclass, so these tests report under the DataLayer name; all setup comes from
// TesteComBanco.
class DataLayer : public TesteComBanco {};

} // namespace

// Adopting only borrows the connection: release hands back the same pointer, and destroying the
// Database while it still holds an adopted connection must leave that connection open, which the
// status check and the raw query after the scope confirm.
TEST_F(DataLayer, AdotarELiberarNuncaFechamAConexaoDoHost)
{
    {
        Database outro(QStringLiteral("Outro"));
        outro.adopt(conexao);
        Query q(outro);
        q.setSql(QStringLiteral("select 1 as um"));
        q.open();
        EXPECT_EQ(q.asInteger(QStringLiteral("UM")), 1);
        EXPECT_EQ(outro.release(), conexao);
        // Adopting again before the scope ends makes the destructor, not release, the path under
        // test.
        outro.adopt(conexao);
    } // destroyed while adopting
    EXPECT_EQ(PQstatus(conexao), CONNECTION_OK);
    EXPECT_EQ(umValor(conexao, "select 2"), QStringLiteral("2"));
}

TEST_F(DataLayer, ParametrosPorNomeValoresTipadosENulos)
{
    Query q;
    q.setSql(QStringLiteral(
        "select cast(:N as integer) + 1 as inteiro, cast(:valor as numeric) * 2 as real,\n"
        "       cast(:Texto as varchar) as texto, cast(:n as integer) as de_novo,\n"
        "       cast(:DATA as date) as data, cast(:MOMENTO as timestamp) as momento,\n"
        "       cast(:nulo as numeric) as nulo, cast(:vazio as varchar) is null as vazio_nulo,\n"
        "       true as logico, '\\x0001ff'::bytea as bytes"));
    // Names match without regard to case: :N and :n are one parameter, listed once in upper case
    // in order of first appearance, so eight placeholders give seven names.
    EXPECT_EQ(q.paramNames(), (QStringList{"N", "VALOR", "TEXTO", "DATA", "MOMENTO", "NULO", "VAZIO"}));
    q.bind(QStringLiteral("n"), 41);
    q.bind(QStringLiteral("VALOR"), 1.25);
    q.bind(QStringLiteral("texto"), QStringLiteral("Açúcar 'e' %"));
    q.bind(QStringLiteral("DATA"), QDate(2026, 2, 28));
    q.bind(QStringLiteral("MOMENTO"), QDateTime(QDate(2026, 12, 15), QTime(23, 59, 58)));
    // Both an invalid QVariant and a null QString bind as SQL null, as VAZIO_NULO reads back true.
    q.bind(QStringLiteral("NULO"), QVariant());
    q.bind(QStringLiteral("VAZIO"), QString());
    q.open();
    ASSERT_EQ(q.rowCount(), 1);
    // Column lookups ignore case too; 41 binds as an integer, so 41 + 1 comes back as 42, and 1.25
    // times 2 as 2.5.
    EXPECT_EQ(q.value(QStringLiteral("inteiro")), QVariant(42));
    EXPECT_DOUBLE_EQ(q.asFloat(QStringLiteral("REAL")), 2.5);
    EXPECT_EQ(q.asString(QStringLiteral("TEXTO")), QStringLiteral("Açúcar 'e' %"));
    EXPECT_EQ(q.value(QStringLiteral("DE_NOVO")), QVariant(41));
    EXPECT_EQ(q.value(QStringLiteral("DATA")).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(q.value(QStringLiteral("MOMENTO")).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(23, 59, 58)));
    EXPECT_TRUE(q.isNull(QStringLiteral("NULO")));
    // A null read through asFloat gives 0.0 rather than throwing; isNull is how a caller tells it
    // apart.
    EXPECT_EQ(q.asFloat(QStringLiteral("NULO")), 0.0);
    EXPECT_TRUE(q.value(QStringLiteral("VAZIO_NULO")).toBool());
    EXPECT_TRUE(q.value(QStringLiteral("LOGICO")).toBool());
    // bytea arrives as raw bytes, embedded zero included, not as the server's escaped text.
    EXPECT_EQ(q.value(QStringLiteral("BYTES")).toByteArray(), QByteArray("\x00\x01\xff", 3));
}

// A numeric column's value also comes as the server wrote it: digits a
// double cannot hold survive for what must print them.
TEST_F(DataLayer, NumericoGuardaOTextoExatoDoServidor)
{
    // Read as a double, column 0 keeps only what a double can hold, while textoNumerico returns
    // the server's digits, scale padding included (12.5 as numeric(8,3) gives "12.500"). A null
    // numeric gives an empty QString; an integer column or a row past the end throws ErroModulo.
    const Resultado r = database->exec(QStringLiteral(
        "select cast(123456789012345678 as numeric) as grande, cast(12.5 as numeric(8,3)) as peso, "
        "cast(null as numeric) as nulo, 7 as inteiro"));
    EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 123456789012345678.0);
    EXPECT_EQ(r.textoNumerico(0, 0), QStringLiteral("123456789012345678"));
    EXPECT_EQ(r.textoNumerico(0, 1), QStringLiteral("12.500"));
    EXPECT_EQ(r.textoNumerico(0, 2), QString());
    EXPECT_THROW(r.textoNumerico(0, 3), ErroModulo);
    EXPECT_THROW(r.textoNumerico(1, 0), ErroModulo);
}

TEST_F(DataLayer, ParametroSemValorECampoInexistenteSaoErrosClaros)
{
    // Opening with an unbound parameter throws before anything runs, naming the parameter as
    // written in the SQL; binding it afterwards under another letter case lets the same Query
    // open, and reading an absent field throws.
    Query q;
    q.setSql(QStringLiteral("select :A as a"));
    try {
        q.open();
        FAIL() << "abriu sem o parâmetro";
    } catch (const ErroModulo &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Parâmetro \"A\" não informado."));
    }
    q.bind(QStringLiteral("a"), QStringLiteral("x"));
    q.open();
    EXPECT_THROW(q.value(QStringLiteral("B")), ErroModulo);
}

TEST_F(DataLayer, TextoComAspasOuSqlEhSoUmValor)
{
    banco->executar(QStringLiteral("create table t (nome varchar(40))"));
    // The value goes as a bound parameter, so the quote and semicolon are stored as plain text:
    // one row is affected, the table survives for the select, and the text reads back unchanged.
    Query ins;
    ins.setSql(QStringLiteral("insert into t values (:NOME)"));
    ins.bind(QStringLiteral("NOME"), QStringLiteral("x'); drop table t; --"));
    ins.execSql();
    EXPECT_EQ(ins.rowsAffected(), 1);
    Query q;
    q.setSql(QStringLiteral("select nome from t"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("NOME")), QStringLiteral("x'); drop table t; --"));
}

// Text the code splices into a statement reads back exactly, whatever the
// server's standard_conforming_strings: quotes, backslashes and what looks
// like a parameter stay text.
TEST_F(DataLayer, IdentificadorELiteralCitadosVoltamComoForam)
{
    // The literal mixes single and double quotes, backslashes, comment openers, dollar quotes and
    // a parameter-like :N; the identifier holds a double quote and :X. Only the :N outside both
    // quoted pieces is bound.
    const QString texto = QStringLiteral("^XGR:LOGO.GRF it's \\ \\' \"x\" -- /* $$ :N");
    const QString coluna = QStringLiteral("a\"b :X");
    for (const char *conforme : {"on", "off"}) {
        // ALTER DATABASE ... SET applies to sessions opened afterwards, so each pass connects anew
        // for the setting to take effect.
        banco->executar(QStringLiteral("alter database %1 set standard_conforming_strings = %2")
                            .arg(banco->nome(), QLatin1String(conforme)));
        PGconn *c = banco->conectar();
        Database db(QStringLiteral("Citados"));
        db.adopt(c);
        const Resultado r = db.exec(QStringLiteral("select %1 as %2, :N as n")
                                        .arg(citarLiteral(texto), citarIdentificador(coluna)),
                                    {{QStringLiteral("N"), 7}});
        EXPECT_EQ(r.columnName(0), coluna) << conforme;
        EXPECT_EQ(r.value(0, 0).toString(), texto) << conforme;
        EXPECT_EQ(r.value(0, 1).toString(), QStringLiteral("7")) << conforme;
        // The test owns c, so the Database gives it back before PQfinish closes it.
        db.release();
        PQfinish(c);
    }
    // A PostgreSQL text literal cannot hold a NUL character, so citarLiteral rejects it with
    // ErroModulo.
    EXPECT_THROW(citarLiteral(QStringLiteral("a") + QChar(0)), ErroModulo);
}

// A repeated column name gets _1, _2, ... from its second occurrence on, in
// any letter case; the first keeps its name and lookups by name find it.
TEST_F(DataLayer, ColunasRepetidasGanhamSufixo)
{
    // Trace: x3 keeps its name; "X3" clashes with it ignoring case and becomes X3_1; the third x3
    // becomes x3_2; the literal x3_1 now clashes with X3_1 and becomes x3_1_1; y is untouched.
    const Resultado r = database->exec(QStringLiteral("select 1 as x3, 2 as \"X3\", 3 as x3, 4 as x3_1, 5 as y"));
    QStringList nomes;
    for (int j = 0; j < r.columnCount(); ++j)
        nomes << r.columnName(j);
    EXPECT_EQ(nomes, (QStringList{"x3", "X3_1", "x3_2", "x3_1_1", "y"}));
    EXPECT_EQ(r.value(0, QStringLiteral("X3")).toLongLong(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("x3_2")).toLongLong(), 3);
    Query q;
    q.setSql(QStringLiteral("select 1 as a, 2 as a"));
    q.open();
    // Query reports field names in upper case, with the same suffixing.
    EXPECT_EQ(q.fieldNames(), (QStringList{"A", "A_1"}));
    EXPECT_EQ(q.asInteger(QStringLiteral("A_1")), 2);
}

TEST_F(DataLayer, NavegacaoLocateEEdicaoEmCache)
{
    Query q;
    q.setSql(QStringLiteral("select g as id, 'item ' || g as nome from generate_series(1, 3) g order by g"));
    q.open();
    // bof holds right after open, and the eof loop visits each of the three rows once.
    EXPECT_TRUE(q.bof());
    int vistos = 0;
    for (; !q.eof(); q.next())
        ++vistos;
    EXPECT_EQ(vistos, 3);
    // locate compares by value, so the double 2.0 finds the integer id 2 and moves the cursor to
    // that row.
    EXPECT_TRUE(q.locate(QStringLiteral("ID"), 2.0));
    EXPECT_EQ(q.asString(QStringLiteral("NOME")), QStringLiteral("item 2"));

    // edit keeps the row's prior values: oldValue still reads "item 2" after setValue, and cancel
    // restores them and leaves nothing pending.
    q.edit();
    q.setValue(QStringLiteral("NOME"), QStringLiteral("alterado"));
    EXPECT_EQ(q.oldValue(QStringLiteral("NOME")).toString(), QStringLiteral("item 2"));
    q.cancel();
    EXPECT_EQ(q.asString(QStringLiteral("NOME")), QStringLiteral("item 2"));
    EXPECT_FALSE(q.hasPendingUpdates());

    q.edit();
    q.setValue(QStringLiteral("NOME"), QStringLiteral("alterado"));
    // post keeps the change in the cached rows and marks the row Modified; insert followed by post
    // adds a fourth cached row marked Inserted.
    q.post();
    EXPECT_EQ(q.asString(QStringLiteral("NOME")), QStringLiteral("alterado"));
    EXPECT_EQ(q.updateStatus(q.recNo()), Query::UpdateStatus::Modified);
    q.insert();
    q.post();
    EXPECT_EQ(q.rowCount(), 4);
    EXPECT_EQ(q.updateStatus(q.recNo()), Query::UpdateStatus::Inserted);
}

TEST_F(DataLayer, TransacaoIniciadaAquiFazCommitOuRollback)
{
    banco->executar(QStringLiteral("create table t (v integer)"));
    // Each insert runs on the fixture's database, inside whatever transaction that database has
    // open.
    auto inserir = [](int v) {
        Query q;
        q.setSql(QStringLiteral("insert into t values (:V)"));
        q.bind(QStringLiteral("V"), v);
        q.execSql();
    };
    {
        // With no transaction open, the unit begins one itself, and commit ends it.
        Transaction t(*database);
        EXPECT_TRUE(t.startedHere());
        inserir(1);
        t.commit();
    }
    try {
        // Leaving the scope by an exception without commit rolls back the insert of 2 and ends the
        // transaction, so only 1 remains.
        Transaction t(*database);
        inserir(2);
        throw std::runtime_error("falha no meio");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(umValor(conexao, "select string_agg(v::text, ',') from t"), QStringLiteral("1"));
}

TEST_F(DataLayer, DentroDaTransacaoDoHostUmaFalhaNaoDesfazOTrabalhoDoHost)
{
    banco->executar(QStringLiteral("create table t (v integer primary key)"));
    // begin on the raw connection plays the host's open transaction, which the module's database
    // sees because it shares conexao.
    PQclear(PQexec(conexao, "begin"));
    PQclear(PQexec(conexao, "insert into t values (1)"));

    // A failed statement undoes only itself...
    Query dup;
    dup.setSql(QStringLiteral("insert into t values (1)"));
    // The duplicate key throws ErroBanco, yet row 1 survives and the host's transaction stays
    // usable for the statements below.
    EXPECT_THROW(dup.execSql(), ErroBanco);
    // ...and a failed unit of ours only its own work.
    try {
        Transaction t(*database);
        // Inside the host's transaction the unit does not begin one; when the duplicate throws,
        // only the unit's insert of 2 is undone while the host's 1 stays.
        EXPECT_FALSE(t.startedHere());
        Query q;
        q.setSql(QStringLiteral("insert into t values (2)"));
        q.execSql();
        q.execSql(); // duplicate
        t.commit();
    } catch (const ErroBanco &) {
    }
    {
        Transaction t(*database);
        Query q;
        q.setSql(QStringLiteral("insert into t values (3)"));
        q.execSql();
        t.commit(); // releases the savepoint only
    }
    // The host's transaction is still open after all three units; only its own commit makes 1 and
    // 3 permanent, giving "1,3".
    EXPECT_TRUE(database->inTransaction());
    PQclear(PQexec(conexao, "commit"));
    EXPECT_EQ(umValor(conexao, "select string_agg(v::text, ',' order by v) from t"), QStringLiteral("1,3"));
}

TEST_F(DataLayer, ConexaoPerdidaViraErroBancoSemQuebrar)
{
    // The backend serving conexao is ended from banco's separate connection, so the next query
    // meets a dead session.
    const QString pid = umValor(conexao, "select pg_backend_pid()");
    banco->executar(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    Query q;
    q.setSql(QStringLiteral("select 1"));
    try {
        q.open();
        FAIL() << "a consulta não deveria funcionar";
    } catch (const ErroBanco &e) {
        // The error is flagged as a lost connection and carries a message, and the database then
        // reports itself disconnected.
        EXPECT_TRUE(e.conexaoPerdida());
        EXPECT_FALSE(e.mensagem().isEmpty());
    }
    EXPECT_FALSE(database->connected());
}

TEST_F(DataLayer, DatasetsFechamComOBanco)
{
    Query a;
    a.setSql(QStringLiteral("select 1 as x"));
    a.open();
    {
        Query b;
        b.setSql(QStringLiteral("select 2 as x"));
        b.open();
    }
    database->closeDatasets();
    EXPECT_FALSE(a.isOpen());
}

// Reads that expect one row, or at most one, say so when the count is
// another; on the database, inside a unit (which may still commit: a count
// is the caller's error, not a failed statement) and on a result at hand.
TEST_F(DataLayer, UmaLinhaEUmaOuNenhumaContamAsLinhas)
{
    banco->executar(QStringLiteral("create table t (v integer)"));
    const QString sql = QStringLiteral("select g as v from generate_series(1, cast(:N as integer)) g");
    // generate_series(1, N) yields N rows: for n = 0 umaLinha throws with quantidade 0, for 1 it
    // returns v = 1, for 2 it throws with quantidade 2; umaOuNenhuma returns nothing for 0, the
    // row for 1 and throws only for 2.
    for (int n : {0, 1, 2}) {
        const Parametros p{{QStringLiteral("N"), n}};
        try {
            EXPECT_EQ(database->umaLinha(sql, p).inteiro(QStringLiteral("V")), 1) << n;
            EXPECT_EQ(n, 1);
        } catch (const ErroQuantidadeLinhas &e) {
            EXPECT_NE(n, 1);
            EXPECT_EQ(e.quantidade(), n);
            EXPECT_EQ(e.mensagem(), n == 0 ? QStringLiteral("Nenhum registro encontrado onde um era esperado.")
                                           : QStringLiteral("2 registros encontrados onde só um era esperado."));
        }
        try {
            const std::optional<Linha> l = database->umaOuNenhuma(sql, p);
            EXPECT_EQ(l.has_value(), n == 1);
            EXPECT_LT(n, 2);
        } catch (const ErroQuantidadeLinhas &e) {
            EXPECT_EQ(e.quantidade(), 2);
        }
    }
    {
        Transaction t(*database);
        t.exec(QStringLiteral("insert into t values (7)"));
        // Both count checks fail or come back empty without undoing the insert of 7, which commit
        // then keeps, as the final count of 1 shows.
        EXPECT_THROW(t.umaLinha(QStringLiteral("select v from t where v > 7")), ErroQuantidadeLinhas);
        EXPECT_FALSE(t.umaOuNenhuma(QStringLiteral("select v from t where v > 7")));
        EXPECT_EQ(t.umaLinha(QStringLiteral("select v from t")).inteiro(QStringLiteral("v")), 7);
        t.commit();
    }
    EXPECT_EQ(umValor(conexao, "select count(*) from t"), QStringLiteral("1"));
    // The free umaLinha applies the same rule to a result already in hand: an empty Resultado
    // throws.
    EXPECT_THROW(umaLinha(Resultado()), ErroQuantidadeLinhas);
}

// Typed values: ids past 2^53 stay exact; a null where a value is required,
// a value of another kind and a missing column are errors that name the
// column; the `OuNulo` forms tell a null apart.
TEST_F(DataLayer, LinhaTipadaRecusaNuloETipoErrado)
{
    const Linha l = database->umaLinha(QStringLiteral(
        "select cast(9007199254740993 as bigint) as id, cast(7 as numeric) as inteiro_numerico,\n"
        "       12.5 as real, cast(3 as smallint) as pequeno, 'abc ' as texto,\n"
        "       date '2026-02-28' as data, timestamp '2026-12-15 23:59:58' as momento, true as logico,\n"
        "       cast(1 as smallint) as marca, cast(2 as smallint) as marca_invalida,\n"
        "       cast(null as bigint) as id_nulo, cast(null as varchar) as texto_nulo,\n"
        "       cast(9007199254740993 as numeric) as grande_numerico"));
    // 9007199254740993 is 2^53 + 1, the smallest positive integer a double cannot hold, so reading
    // it exactly shows bigint values arrive as 64-bit integers; a numeric holding a whole value
    // also reads as an integer.
    EXPECT_EQ(l.inteiro(QStringLiteral("ID")), 9007199254740993LL);
    EXPECT_EQ(l.inteiro(QStringLiteral("inteiro_numerico")), 7);
    EXPECT_EQ(l.inteiro(QStringLiteral("PEQUENO")), 3);
    EXPECT_DOUBLE_EQ(l.real(QStringLiteral("REAL")), 12.5);
    EXPECT_DOUBLE_EQ(l.real(QStringLiteral("PEQUENO")), 3.0);
    EXPECT_EQ(l.texto(QStringLiteral("TEXTO")), QStringLiteral("abc "));
    EXPECT_EQ(l.data(QStringLiteral("DATA")), QDate(2026, 2, 28));
    // data truncates a timestamp to its day and dataHora widens a date to the start of its day; a
    // smallint 1 reads as true through logico.
    EXPECT_EQ(l.data(QStringLiteral("MOMENTO")), QDate(2026, 12, 15));
    EXPECT_EQ(l.dataHora(QStringLiteral("MOMENTO")), QDateTime(QDate(2026, 12, 15), QTime(23, 59, 58)));
    EXPECT_EQ(l.dataHora(QStringLiteral("DATA")), QDate(2026, 2, 28).startOfDay());
    EXPECT_TRUE(l.logico(QStringLiteral("LOGICO")));
    EXPECT_TRUE(l.logico(QStringLiteral("MARCA")));
    EXPECT_TRUE(l.nulo(QStringLiteral("ID_NULO")));
    EXPECT_FALSE(l.inteiroOuNulo(QStringLiteral("ID_NULO")));
    EXPECT_FALSE(l.textoOuNulo(QStringLiteral("TEXTO_NULO")));
    EXPECT_EQ(l.inteiroOuNulo(QStringLiteral("ID")), 9007199254740993LL);

    // Each case reads a column the wrong way and expects ErroModulo with a message naming the
    // column, the value as returned and its Qt type; a read that succeeds is recorded as a failure
    // and the loop carries on.
    struct Caso {
        std::function<void()> ler;
        QString mensagem;
    } casos[] = {
        {[&] { l.inteiro(QStringLiteral("ID_NULO")); },
         QStringLiteral("Campo \"ID_NULO\" sem valor (nulo) onde um valor é obrigatório.")},
        {[&] { l.texto(QStringLiteral("TEXTO_NULO")); },
         QStringLiteral("Campo \"TEXTO_NULO\" sem valor (nulo) onde um valor é obrigatório.")},
        {[&] { l.inteiro(QStringLiteral("TEXTO")); },
         QStringLiteral("Campo \"TEXTO\" não é um número inteiro: o banco de dados devolveu \"abc \" (QString).")},
        {[&] { l.inteiro(QStringLiteral("REAL")); },
         QStringLiteral("Campo \"REAL\" não é um número inteiro exato: o banco de dados devolveu \"12.5\" (double).")},
        // A numeric past 2^53 is read as a double: it may already be another number.
        {[&] { l.inteiro(QStringLiteral("GRANDE_NUMERICO")); },
         QStringLiteral("Campo \"GRANDE_NUMERICO\" não é um número inteiro exato: o banco de dados devolveu "
                        "\"9.00719925474099e+15\" (double).")},
        {[&] { l.real(QStringLiteral("TEXTO")); }, QStringLiteral("Campo \"TEXTO\" não é um número: o banco de dados devolveu \"abc \" (QString).")},
        {[&] { l.texto(QStringLiteral("ID")); },
         QStringLiteral("Campo \"ID\" não é um texto: o banco de dados devolveu \"9007199254740993\" (qlonglong).")},
        {[&] { l.data(QStringLiteral("TEXTO")); },
         QStringLiteral("Campo \"TEXTO\" não é uma data: o banco de dados devolveu \"abc \" (QString).")},
        {[&] { l.logico(QStringLiteral("MARCA_INVALIDA")); },
         QStringLiteral("Campo \"MARCA_INVALIDA\" não é um valor lógico (verdadeiro ou falso, 1 ou 0): o banco de "
                        "dados devolveu \"2\" (qlonglong).")},
        {[&] { l.inteiro(QStringLiteral("NAO_HA")); }, QStringLiteral("Campo \"NAO_HA\" não encontrado.")},
    };
    for (const Caso &c : casos) {
        try {
            c.ler();
            ADD_FAILURE() << "leu sem erro: " << c.mensagem.toStdString();
        } catch (const ErroModulo &e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
    }
}
