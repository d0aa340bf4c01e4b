// Units of work under everything that can go wrong around them: failures the
// caller handles or not, nesting out of order, a connection handed over or
// lost, another station's row lock, and a host whose session is set up
// differently from ours. Each case checks what the server holds afterwards
// and what the caller was told.
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "module/db/Transaction.h"
#include "support/BancoTeste.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <libpq-fe.h>
#include <optional>
#include <poll.h>
#include <thread>

using namespace entrada;
using entrada::teste::TesteComBanco;

// Failures print texts as texts.
static void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace {

// Returns the first cell, or "<erro: …>" when there is an error or no row, so an assertion prints
// the server's reason instead of failing on an empty result.
QString valorEm(PGconn *c, const QString &sql)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                          ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                          : QStringLiteral("<erro: %1>").arg(QString::fromUtf8(PQresultErrorMessage(r)));
    PQclear(r);
    return v;
}

// Waits, on the socket, until libpq has seen the server close the connection.
void esperarQueda(PGconn *c)
{
    // At most 60 one-second polls. PQconsumeInput reads the server's close so PQstatus leaves
    // CONNECTION_OK; without it the test could race the termination.
    for (int i = 0; i < 60 && PQstatus(c) == CONNECTION_OK; ++i) {
        pollfd p{PQsocket(c), POLLIN, 0};
        poll(&p, 1, 1000);
        PQconsumeInput(c);
    }
}

class Transacoes : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // The primary key lets inserting the same v twice raise a duplicate-key error.
        banco->executar(QStringLiteral("create table t (v integer primary key)"));
    }

    // Runs SQL on the test's connection directly, as the host ERP does, bypassing the module.
    // EXPECT lets the test go on.
    void host(const QString &sql)
    {
        PGresult *r = PQexec(conexao, sql.toUtf8().constData());
        const auto st = PQresultStatus(r);
        EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << sql.toStdString() << ": "
                                                                       << PQresultErrorMessage(r);
        PQclear(r);
    }

    // What another session sees: only committed work.
    QString gravados()
    {
        // A separate connection, so only committed rows are counted; no rows gives "".
        PGconn *c = banco->conectar();
        const QString v = valorEm(c, QStringLiteral("select coalesce(string_agg(v::text, ',' order by v), '') from t"));
        PQfinish(c);
        return v;
    }

    static void inserir(Transaction &t, int v)
    {
        t.exec(QStringLiteral("insert into t values (:V)"), {{QStringLiteral("V"), v}});
    }

    // A new host connection in place of one the server closed.
    void reconectar()
    {
        // The member conexao is replaced too, so host() and teardown use the new connection.
        PQfinish(conexao);
        conexao = banco->conectar();
        database->adopt(conexao);
    }

    // Ends the backend behind the current conexao from banco's side.
    void derrubarBackend() { banco->executar(QStringLiteral("select pg_terminate_backend(%1)").arg(PQbackendPID(conexao))); }
};

// Runs `acao`, returning the message of the module's error it raised.
QStringList avisos(const std::function<void()> &acao)
{
    // Any exception not derived from ErroModulo propagates out of the test step.
    try {
        acao();
    } catch (const ErroModulo &e) {
        return {e.mensagem()};
    }
    return {};
}

QString mensagem(const std::function<void()> &acao)
{
    // Empty text when nothing was raised.
    return avisos(acao).value(0);
}

struct Caso {
    const char *nome;
    // Runs the unit(s) and returns what the caller was told.
    std::function<QStringList(Database &, PGconn *)> corpo;
    QString gravado; // our rows the server holds afterwards (the host's 100 aside)
    QStringList avisos; // each the start of one message the caller got, in order
};

} // namespace

TEST_F(Transacoes, CadaFormaDeTerminarUmaUnidadeDentroEForaDaTransacaoDoHost)
{
    // Inserting 1 into a unit that already holds 1 breaks the primary key.
    const auto dup = [](Transaction &t) { inserir(t, 1); };
    const QString falhou = MensagensBanco::unidadeComFalha();
    // Units held apart from the stack's scopes, so they can end in any order.
    const auto tresNiveis = [](Database &db, std::optional<Transaction> &a, std::optional<Transaction> &b,
                               std::optional<Transaction> &c) {
        // Opened a, b, c in that order, so c is innermost. The optionals let cases end them in any
        // order.
        a.emplace(db);
        inserir(*a, 1);
        b.emplace(db);
        inserir(*b, 2);
        c.emplace(db);
        inserir(*c, 3);
    };
    const Caso casos[] = {
        {"commit", [](Database &db, PGconn *) {
             Transaction t(db);
             inserir(t, 1);
             t.commit();
             // A second commit after success raises nothing and changes nothing.
             t.commit(); // twice is harmless
             return QStringList();
         }, QStringLiteral("1"), {}},
        {"exceção C++ no meio", [](Database &db, PGconn *) {
             try {
                 // Unwinding destroys t without commit, so its row is undone.
                 Transaction t(db);
                 inserir(t, 1);
                 throw std::runtime_error("falha no meio");
             } catch (const std::runtime_error &) {
             }
             return QStringList();
         }, QString(), {}},
        {"erro SQL não tratado", [dup](Database &db, PGconn *) {
             return avisos([&] {
                 Transaction t(db);
                 inserir(t, 1);
                 // The error escapes before commit and t's destructor undoes row 1. The message
                 // starts with the server's "ERROR:  duplicate key", with two spaces.
                 dup(t);
                 t.commit();
             });
         }, QString(), {QStringLiteral("ERROR:  duplicate key")}},
        {"erro SQL tratado e commit", [dup](Database &db, PGconn *) {
             Transaction t(db);
             inserir(t, 1);
             QStringList ditos = avisos([&] { dup(t); });
             // After a caught failure the unit refuses further statements and its commit. Nothing,
             // not even row 1, is stored.
             ditos += avisos([&] { inserir(t, 2); });
             ditos += avisos([&] { t.commit(); });
             return ditos;
         }, QString(), {QStringLiteral("ERROR:  duplicate key"), MensagensBanco::instrucaoAposFalha(), falhou}},
        {"sequência desconhecida tratada e commit", [](Database &db, PGconn *) {
             Transaction t(db);
             inserir(t, 1);
             // A failure in a routine run on the same connection marks the open unit failed too.
             QStringList ditos = avisos([] { ProximoValorSequence(QStringLiteral(" kevra.nao_existe ")); });
             ditos += avisos([&] { t.commit(); });
             return ditos;
         }, QString(), {QStringLiteral("Sequence kevra.nao_existe não existe!"), falhou}},
        {"descartada sem commit", [](Database &db, PGconn *) {
             Transaction t(db);
             inserir(t, 1);
             return QStringList();
         }, QString(), {}},
        {"rollback e depois commit", [](Database &db, PGconn *) {
             Transaction t(db);
             inserir(t, 1);
             t.rollback();
             // A rolled-back unit refuses commit with its own message.
             return avisos([&] { t.commit(); });
         }, QString(), {QStringLiteral("Nada foi gravado: a operação já tinha sido desfeita.")}},
        {"interna trata a própria falha, a externa grava", [dup](Database &db, PGconn *) {
             Transaction externa(db);
             inserir(externa, 1);
             QStringList ditos;
             {
                 // The inner unit's failure undoes only its own row 2; the outer goes on and
                 // stores 1 and 3.
                 Transaction interna(db);
                 inserir(interna, 2);
                 ditos += avisos([&] { inserir(interna, 2); });
                 ditos += avisos([&] { interna.commit(); });
             }
             inserir(externa, 3);
             externa.commit();
             return ditos;
         }, QStringLiteral("1,3"), {QStringLiteral("ERROR:  duplicate key"), falhou}},
        {"três níveis, a do meio grava antes da interna", [tresNiveis](Database &db, PGconn *) {
             std::optional<Transaction> a, b, c;
             tresNiveis(db, a, b, c);
             // Committing b while c is open is out of order and undoes b and c. c's commit and
             // later insert are refused, so only a's rows 1 and 5 survive.
             QStringList ditos = avisos([&] { b->commit(); });
             ditos += avisos([&] { c->commit(); });
             ditos += avisos([&] { inserir(*c, 4); });
             c.reset();
             b.reset();
             inserir(*a, 5);
             a->commit();
             return ditos;
         }, QStringLiteral("1,5"),
         {MensagensBanco::encerradaForaDeOrdem(), MensagensBanco::desfeitaComAExterna(),
          MensagensBanco::desfeitaComAExterna()}},
        {"três níveis, a externa desfeita antes das outras", [tresNiveis](Database &db, PGconn *) {
             std::optional<Transaction> a, b, c;
             tresNiveis(db, a, b, c);
             // Destroying a undoes b and c with it. A new unit afterwards works normally and
             // stores 4.
             a.reset();
             QStringList ditos = avisos([&] { c->commit(); });
             ditos += avisos([&] { b->commit(); });
             Transaction depois(db);
             inserir(depois, 4);
             depois.commit();
             return ditos;
         }, QStringLiteral("4"), {MensagensBanco::desfeitaComAExterna(), MensagensBanco::desfeitaComAExterna()}},
        {"falha que a camada não viu (instrução do próprio host)", [](Database &db, PGconn *h) {
             Transaction t(db);
             inserir(t, 1);
             // A failed statement the layer never sent still spoils the unit. In the host run,
             // undoing the unit also clears that failure, as the later row-100 checks require.
             PQclear(PQexec(h, "select 1/0"));
             return avisos([&] { t.commit(); });
         }, QString(), {QStringLiteral("Nada foi gravado:")}},
        {"viva através de close() + adopt(), como no DBSync", [](Database &db, PGconn *h) {
             Transaction velha(db);
             inserir(velha, 1);
             // After close and adopt the old unit refuses commit and further work, while rollback
             // is silent. Row 50 is the host's own and survives.
             db.close();
             PQclear(PQexec(h, "insert into t values (50)"));
             db.adopt(h);
             QStringList ditos = avisos([&] { velha.commit(); });
             ditos += avisos([&] { inserir(velha, 2); });
             velha.rollback();
             EXPECT_EQ(db.openUnits(), 0);
             // The new session works as any other: units, and a failed
             // statement undoing only itself on the host's transaction.
             Transaction nova(db);
             inserir(nova, 3);
             nova.commit();
             // The duplicate undoes only that statement; the host's transaction stays usable.
             ditos += avisos([&] { db.exec(QStringLiteral("insert into t values (3)")); });
             return ditos;
         }, QStringLiteral("3,50"), {MensagensBanco::conexaoTrocada(), MensagensBanco::conexaoTrocada(),
                                     QStringLiteral("ERROR:  duplicate key")}},
        {"o banco de dados destruído antes da unidade", [](Database &, PGconn *h) {
             // The host connection must survive outo's destruction, since later checks still use
             // it.
             auto outro = std::make_unique<Database>(QStringLiteral("Outro"));
             outro->adopt(h);
             Transaction t(*outro);
             inserir(t, 1);
             outro.reset();
             return avisos([&] { t.commit(); });
         }, QString(), {MensagensBanco::conexaoTrocada()}},
    };

    // Every case runs twice: on an idle connection, and inside a host transaction that has already
    // inserted 100.
    for (const bool naTransacaoDoHost : {false, true}) {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (naTransacaoDoHost ? " / dentro do host" : " / fora"));
            banco->executar(QStringLiteral("truncate t"));
            if (naTransacaoDoHost) {
                host(QStringLiteral("begin"));
                host(QStringLiteral("insert into t values (100)"));
            }
            const QStringList ditos = caso.corpo(*database, conexao);
            // ASSERT on the count stops before indexing past either list.
            ASSERT_EQ(ditos.size(), caso.avisos.size()) << ditos.join(u'|').toStdString();
            for (int i = 0; i < ditos.size(); ++i)
                EXPECT_TRUE(ditos[i].startsWith(caso.avisos[i])) << ditos[i].toStdString();
            // No unit may be left open, whichever way the case ended.
            EXPECT_EQ(database->openUnits(), 0);
            QString esperado = caso.gravado;
            if (naTransacaoDoHost) {
                // The host's transaction is still usable, its work intact.
                EXPECT_EQ(PQtransactionStatus(conexao), PQTRANS_INTRANS);
                EXPECT_EQ(valorEm(conexao, QStringLiteral("select count(*) from t where v = 100")), QStringLiteral("1"));
                host(QStringLiteral("commit"));
                // 100 sorts last among these values, e.g. "3,50" becomes "3,50,100".
                esperado = esperado.isEmpty() ? QStringLiteral("100") : esperado + QStringLiteral(",100");
            } else {
                // Outside the host, the layer must not leave a transaction open on the connection.
                EXPECT_EQ(PQtransactionStatus(conexao), PQTRANS_IDLE);
            }
            EXPECT_EQ(gravados(), esperado);
        }
    }
}

TEST_F(Transacoes, RegistroPresoPorOutraEstacaoEsperaPoucoEAvisaOOperador)
{
    banco->executar(QStringLiteral("insert into t values (1)"));
    // A lock wait of 150 ms, so the blocked update fails fast.
    database->setParams({QStringLiteral("LOCK TIMEOUT=150")});
    PGconn *outra = banco->conectar();
    PQclear(PQexec(outra, "begin"));
    // Another session holds row 1 locked until it rolls back below.
    PQclear(PQexec(outra, "select * from t where v = 1 for update"));

    const QString atualizar = QStringLiteral("update t set v = 2 where v = 1");
    auto esperarBloqueio = [&](const std::function<void()> &acao) {
        try {
            acao();
            ADD_FAILURE() << "a atualização não deveria passar";
        } catch (const ErroBanco &e) {
            // 55P03 is the SQLSTATE for a lock that could not be obtained.
            EXPECT_EQ(e.sqlState(), QStringLiteral("55P03"));
            EXPECT_EQ(e.mensagem(), QStringLiteral("Registro em uso por outra estação. Aguarde alguns instantes e tente novamente."));
            EXPECT_FALSE(e.conexaoPerdida());
        }
    };
    // Outside any transaction, with a grid's Query as with a unit.
    esperarBloqueio([&] { database->exec(atualizar); });
    esperarBloqueio([&] {
        Query q;
        q.setSql(atualizar);
        q.execSql();
    });
    esperarBloqueio([&] {
        Transaction t(*database);
        t.exec(atualizar);
        t.commit();
    });
    // On the host's transaction: it stays usable.
    host(QStringLiteral("begin"));
    host(QStringLiteral("insert into t values (100)"));
    esperarBloqueio([&] { database->exec(atualizar); });
    esperarBloqueio([&] {
        Transaction t(*database);
        t.exec(atualizar);
    });
    EXPECT_EQ(PQtransactionStatus(conexao), PQTRANS_INTRANS);
    host(QStringLiteral("commit"));
    // The host's own waits are its own business.
    EXPECT_EQ(valorEm(conexao, QStringLiteral("show lock_timeout")), QStringLiteral("0"));

    // Once the lock is released the same update passes: 1 becomes 2, next to the host's committed
    // 100.
    PQclear(PQexec(outra, "rollback"));
    PQfinish(outra);
    database->exec(atualizar);
    EXPECT_EQ(gravados(), QStringLiteral("2,100"));
}

TEST_F(Transacoes, LimitesEEstiloDeDataValemSoParaAsInstrucoesDoModulo)
{
    const QString expressao = QStringLiteral(
        "current_setting('lock_timeout') || ' ' || current_setting('statement_timeout') || ' | '"
        " || current_setting('DateStyle')");
    const QString config = QStringLiteral("select ") + expressao + QStringLiteral(" as c");
    // Module defaults with no params: a 5 s lock wait, a 1 min statement limit and ISO dates. The
    // host has set SQL-style dates and keeps zero limits.
    const QString doModulo = QStringLiteral("5s 1min | ISO, DMY");
    const QString doHost = QStringLiteral("0 0 | SQL, DMY");
    host(QStringLiteral("set DateStyle = 'SQL, DMY'"));
    auto hostVe = [&] { return valorEm(conexao, config); };

    // Module statements see its settings while the host sees its own: outside, inside the host's
    // transaction, in nested units and after commit.
    EXPECT_EQ(database->exec(config).value(QStringLiteral("C")).toString(), doModulo);
    EXPECT_EQ(hostVe(), doHost);

    host(QStringLiteral("begin"));
    EXPECT_EQ(database->exec(config).value(QStringLiteral("C")).toString(), doModulo);
    EXPECT_EQ(hostVe(), doHost);
    {
        Transaction t(*database);
        EXPECT_EQ(t.exec(config).value(QStringLiteral("C")).toString(), doModulo);
        {
            Transaction interna(*database);
            EXPECT_EQ(interna.exec(config).value(QStringLiteral("C")).toString(), doModulo);
            interna.commit();
        }
        t.commit();
    }
    EXPECT_EQ(hostVe(), doHost);
    host(QStringLiteral("commit"));
    EXPECT_EQ(hostVe(), doHost);

    // Settings from the parameter list; a bad one is named.
    database->setParams({QStringLiteral("LOCK TIMEOUT=2 s"), QStringLiteral("STATEMENT TIMEOUT=100")});
    // "2 s" is read as 2s, and a bare "100" as milliseconds.
    EXPECT_EQ(database->exec(config).value(QStringLiteral("C")).toString(), QStringLiteral("2s 100ms | ISO, DMY"));
    try {
        // The 100 ms statement limit cancels the 30 s sleep with 57014.
        database->exec(QStringLiteral("select pg_sleep(30)"));
        ADD_FAILURE() << "o limite da instrução não valeu";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("57014"));
    }
    database->setParams({QStringLiteral("LOCK TIMEOUT=cinco")});
    EXPECT_EQ(mensagem([&] { database->exec(config); }),
              QStringLiteral("Valor inválido no parâmetro LOCK TIMEOUT: \"cinco\". Informe milissegundos (5000) "
                             "ou um número seguido de ms, s, min ou h (5s)."));

    // A connection of the module's own keeps them for good, with the
    // idle-in-transaction guard, and its setup counts as a round trip.
    Database propria(QStringLiteral("Propria"));
    // The module's own connection, opened from the CONNINFO parameter rather than adopted.
    propria.setParams({QStringLiteral("CONNINFO=") + banco->conninfo()});
    const QString comOcioso = QStringLiteral("select ") + expressao
                              + QStringLiteral(" || ' ' || current_setting('idle_in_transaction_session_timeout') as c");
    EXPECT_EQ(propria.exec(comOcioso).value(QStringLiteral("C")).toString(), doModulo + QStringLiteral(" 10min"));
    EXPECT_EQ(propria.roundTrips(), 2u);
    EXPECT_EQ(propria.statementsSent(), 5u);
}

TEST_F(Transacoes, HostComOutroEstiloDeDataEmTransacaoOuAbortado)
{
    // SQL-style dates on the host would print values differently; conferir checks the module still
    // reads them right.
    host(QStringLiteral("set DateStyle = 'SQL, DMY'"));
    const QString sql = QStringLiteral(
        "select date '2026-02-28' as d, timestamp '2026-02-28 13:14:15.25' as ts,"
        " timestamptz '2026-02-28 13:14:15+00' as tz, time '07:08:09' as h");
    auto conferir = [&] {
        Query q;
        q.setSql(sql);
        q.open();
        EXPECT_EQ(q.value(QStringLiteral("D")).toDate(), QDate(2026, 2, 28));
        // .25 of a second is 250 ms.
        EXPECT_EQ(q.value(QStringLiteral("TS")).toDateTime(), QDateTime(QDate(2026, 2, 28), QTime(13, 14, 15, 250)));
        // Compared in UTC so the machine's time zone doesn't matter.
        EXPECT_EQ(q.value(QStringLiteral("TZ")).toDateTime().toUTC(),
                  QDateTime(QDate(2026, 2, 28), QTime(13, 14, 15), Qt::UTC));
        EXPECT_EQ(q.value(QStringLiteral("H")).toTime(), QTime(7, 8, 9));
        EXPECT_TRUE(DataHoraServidor().isValid());
    };
    conferir();

    // Handed over in the middle of the host's transaction, which it then
    // rolls back: nothing of ours was riding on it.
    host(QStringLiteral("begin"));
    // Handed over mid-transaction; the module's reads still work there.
    database->close();
    database->adopt(conexao);
    conferir();
    host(QStringLiteral("rollback"));
    conferir();

    // Handed over with the host's transaction already aborted: an error,
    // never a null or an invalid clock.
    host(QStringLiteral("begin"));
    // Division by zero aborts the host's transaction before the handover.
    PQclear(PQexec(conexao, "select 1/0"));
    database->close();
    database->adopt(conexao);
    for (const auto &acao : std::vector<std::function<void()>>{
             [&] { DataHoraServidor(); }, [&] { database->exec(sql); }, [&] { Transaction t(*database); }}) {
        try {
            acao();
            ADD_FAILURE() << "rodou dentro da transação abortada do host";
        } catch (const ErroBanco &e) {
            EXPECT_EQ(e.sqlState(), QStringLiteral("25P02"));
            EXPECT_EQ(e.mensagem(), MensagensBanco::transacaoDoHostInterrompida());
        }
    }
    host(QStringLiteral("rollback"));
    conferir();
    // The host's DateStyle is untouched by everything the module did.
    EXPECT_EQ(valorEm(conexao, QStringLiteral("show DateStyle")), QStringLiteral("SQL, DMY"));

    // A value the layer cannot read is an error.
    EXPECT_TRUE(mensagem([&] { database->exec(QStringLiteral("select 'infinity'::timestamp as x")); })
                    .startsWith(QStringLiteral("Valor ilegível recebido do banco de dados: \"infinity\"")));
}

TEST_F(Transacoes, CommitRecusadoPeloServidorDizOMotivo)
{
    // A check the server runs only at COMMIT refuses it: the caller gets the
    // server's reason and nothing is stored.
    banco->executar(QStringLiteral(
        "create function recusa() returns trigger language plpgsql as"
        " $$begin raise exception 'Peso fora do limite'; end$$;"
        " create constraint trigger t_recusa after insert on t deferrable initially deferred"
        " for each row execute function recusa()"));
    Transaction t(*database);
    inserir(t, 1);
    try {
        // The deferred trigger only fires at COMMIT, so commit is where the refusal arrives: P0001
        // with the raised text.
        t.commit();
        FAIL() << "o commit recusado passou por gravado";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Peso fora do limite"))) << e.mensagem().toStdString();
        EXPECT_EQ(e.sqlState(), QStringLiteral("P0001"));
        EXPECT_FALSE(e.conexaoPerdida());
    }
    // A refused commit closes the unit and leaves the connection idle.
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(PQtransactionStatus(conexao), PQTRANS_IDLE);
    EXPECT_EQ(gravados(), QString());
}

TEST_F(Transacoes, BackendEncerradoAntesDuranteEDepoisDoCommit)
{
    // Returns a copy of the ErroBanco raised, or nullopt when the action succeeded.
    auto falhaDe = [](const std::function<void()> &acao) -> std::optional<ErroBanco> {
        try {
            acao();
        } catch (const ErroBanco &e) {
            return e;
        }
        return std::nullopt;
    };

    // Before COMMIT, outside and inside the host's transaction: certainly
    // nothing was stored, and the caller is told so.
    for (const bool naTransacaoDoHost : {false, true}) {
        SCOPED_TRACE(naTransacaoDoHost ? "antes, dentro do host" : "antes, fora");
        if (naTransacaoDoHost)
            host(QStringLiteral("begin"));
        Transaction t(*database);
        inserir(t, 1);
        derrubarBackend();
        // Waits for libpq to see the close, so the commit meets a connection already dead.
        esperarQueda(conexao);
        const auto erro = falhaDe([&] { t.commit(); });
        ASSERT_TRUE(erro);
        EXPECT_TRUE(erro->conexaoPerdida());
        EXPECT_FALSE(erro->gravacaoIncerta());
        EXPECT_EQ(erro->mensagem(), MensagensBanco::conexaoPerdidaNadaGravado());
        EXPECT_EQ(database->openUnits(), 0);
        EXPECT_EQ(gravados(), QString());
        // The backend is gone, so each pass needs a new connection.
        reconectar();
    }

    // During COMMIT: a deferred check waits on a lock at COMMIT time and the
    // backend is ended while it waits. Whether anything was stored cannot be
    // known from here, and the caller is told exactly that.
    banco->executar(QStringLiteral(
        "create function espera() returns trigger language plpgsql as"
        " $$begin perform pg_advisory_xact_lock(4242); return null; end$$;"
        " create constraint trigger t_espera after insert on t deferrable initially deferred"
        " for each row execute function espera()"));
    // 0 switches the lock wait off, so the trigger blocks on the advisory lock until its backend
    // is ended.
    database->setParams({QStringLiteral("LOCK TIMEOUT=0")});
    PGconn *trava = banco->conectar();
    // Another session holds advisory lock 4242 so the commit's trigger must wait.
    PQclear(PQexec(trava, "select pg_advisory_lock(4242)"));
    const int pid = PQbackendPID(conexao);
    // Polls pg_locks up to 4000 × 5 ms (about 20 s) for this backend's ungranted advisory lock,
    // then ends it. This makes the kill land during COMMIT. Failures are reported with
    // ADD_FAILURE, since an exception cannot leave the thread.
    std::thread derrubar([this, pid] {
        try {
            banco->executar(QStringLiteral(
            "do $$begin for i in 1..4000 loop"
            " exit when exists (select 1 from pg_locks where pid = %1 and locktype = 'advisory' and not granted);"
            " perform pg_sleep(0.005); end loop; perform pg_terminate_backend(%1); end$$").arg(pid));
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    });
    {
        Transaction t(*database);
        inserir(t, 2);
        const auto erro = falhaDe([&] { t.commit(); });
        // Joined before the checks so the thread never outlives its captures.
        derrubar.join();
        ASSERT_TRUE(erro);
        EXPECT_TRUE(erro->conexaoPerdida());
        EXPECT_TRUE(erro->gravacaoIncerta());
        EXPECT_EQ(erro->mensagem(), MensagensBanco::conexaoPerdidaGravacaoIncerta());
        // A second commit repeats the uncertain answer.
        EXPECT_EQ(mensagem([&] { t.commit(); }), MensagensBanco::conexaoPerdidaGravacaoIncerta());
    }
    PQfinish(trava);
    // The trigger is dropped so later inserts don't wait on the lock.
    banco->executar(QStringLiteral("drop trigger t_espera on t"));
    // The server in fact stored nothing, yet the caller could only be told it is uncertain.
    EXPECT_EQ(gravados(), QString());
    reconectar();

    // After COMMIT: stored and reported as stored; the next statement finds
    // the connection gone.
    {
        Transaction t(*database);
        inserir(t, 3);
        t.commit();
    }
    derrubarBackend();
    esperarQueda(conexao);
    const auto erro = falhaDe([&] { database->exec(QStringLiteral("select 1")); });
    ASSERT_TRUE(erro);
    EXPECT_TRUE(erro->conexaoPerdida());
    // The row committed before the kill is there; only the later statement failed.
    EXPECT_EQ(gravados(), QStringLiteral("3"));
}

TEST_F(Transacoes, ExecDevolveResultadoTipadoEImutavel)
{
    Transaction t(*database);
    // Parameter names match regardless of case: "id" fills :ID and "N" fills :n. 9007199254740993
    // is past the integers a double holds exactly.
    const Resultado r = t.exec(
        QStringLiteral("select cast(:ID as bigint) as id, cast(:n as integer) as n, 2::smallint as q,"
                       " 98.35::numeric(12,3) as peso, 'Açúcar' as nome, date '2026-02-28' as dia,"
                       " timestamp '2026-02-28 13:14:15.5' as momento, true as ok,"
                       " null::integer as nulo, null::date as sem_dia"),
        {{QStringLiteral("id"), 9007199254740993LL}, {QStringLiteral("N"), 7}});
    ASSERT_EQ(r.rowCount(), 1);
    // columnName keeps the server's lower case, while value lookups also accept upper case.
    EXPECT_EQ(r.columnName(0), QStringLiteral("id"));
    for (const char *inteira : {"ID", "N", "Q"})
        EXPECT_EQ(r.value(0, QString::fromLatin1(inteira)).typeId(), QMetaType::LongLong) << inteira;
    EXPECT_EQ(r.value(QStringLiteral("id")).toLongLong(), 9007199254740993LL); // beyond a double's integers
    EXPECT_EQ(r.value(QStringLiteral("N")).toLongLong(), 7);
    // numeric(12,3) arrives as a double.
    EXPECT_EQ(r.value(QStringLiteral("PESO")), QVariant(98.35));
    EXPECT_EQ(r.value(QStringLiteral("NOME")), QVariant(QStringLiteral("Açúcar")));
    EXPECT_EQ(r.value(QStringLiteral("DIA")), QVariant(QDate(2026, 2, 28)));
    EXPECT_EQ(r.value(QStringLiteral("MOMENTO")), QVariant(QDateTime(QDate(2026, 2, 28), QTime(13, 14, 15, 500))));
    EXPECT_EQ(r.value(QStringLiteral("OK")), QVariant(true));
    EXPECT_TRUE(r.value(QStringLiteral("NULO")).isNull());
    // Nulls keep their column's type: LongLong for integer, QDate for date.
    EXPECT_EQ(r.value(QStringLiteral("NULO")).typeId(), QMetaType::LongLong);
    EXPECT_TRUE(r.value(QStringLiteral("SEM_DIA")).isNull());
    EXPECT_EQ(r.value(QStringLiteral("SEM_DIA")).typeId(), QMetaType::QDate);

    const Resultado copia = r;
    EXPECT_EQ(copia.value(0, 0), r.value(0, 0));
    EXPECT_EQ(mensagem([&] { r.value(QStringLiteral("NAO_HA")); }), QStringLiteral("Campo \"NAO_HA\" não encontrado."));
    // Row 1 does not exist in a one-row result, so the lookup raises.
    EXPECT_FALSE(mensagem([&] { r.value(1, 0); }).isEmpty());

    // Inserts 1, 2 and 3. The update then changes 2 and 3 to 12 and 13, so 2 rows are affected and
    // "1,12,13" is stored at the end.
    EXPECT_EQ(t.exec(QStringLiteral("insert into t select g from generate_series(1, 3) g")).rowsAffected(), 3);
    EXPECT_EQ(t.exec(QStringLiteral("update t set v = v + 10 where v > :A"), {{QStringLiteral("A"), 1}}).rowsAffected(), 2);
    // A missing or extra parameter is refused with the module's own message.
    EXPECT_EQ(mensagem([&] { t.exec(QStringLiteral("select :A")); }), QStringLiteral("Parâmetro \"A\" não informado."));
    EXPECT_EQ(mensagem([&] { t.exec(QStringLiteral("select 1"), {{QStringLiteral("B"), 1}}); }),
              QStringLiteral("Parâmetro \"B\" não existe na instrução."));
    // Nothing above failed on the server: the unit still commits.
    {
        Transaction interna(*database);
        // With an inner unit open, the outer one refuses statements.
        EXPECT_FALSE(mensagem([&] { t.exec(QStringLiteral("select 1")); }).isEmpty()) << "a externa com a interna aberta";
        interna.commit();
    }
    t.commit();
    // A committed unit refuses further statements.
    EXPECT_EQ(mensagem([&] { t.exec(QStringLiteral("select 1")); }), MensagensBanco::unidadeEncerrada());
    EXPECT_EQ(gravados(), QStringLiteral("1,12,13"));
}
