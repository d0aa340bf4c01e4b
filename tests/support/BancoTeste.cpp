/*
 * Creates and drops a PostgreSQL database for each test by copying a template, working as the
 * "postgres" role on the "postgres" database at the host and port taken from the environment. Each
 * create, drop or `executar` opens its own short libpq connection through executarEm, which throws
 * std::runtime_error when the connection or the SQL fails. The fixture creates the database, keeps
 * one connection open for the test and can hand it to a Database. TearDown releases these in
 * reverse order, so the drop comes last.
 */
#include "support/BancoTeste.h"

#include "module/db/Database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace entrada::teste {

namespace {

QString variavel(const char *nome) { return qEnvironmentVariable(nome); }

QString conninfoPara(const QString &banco, const QString &usuario)
{
    return QStringLiteral("host='%1' port=%2 dbname='%3' user='%4'")
        .arg(variavel("ENTRADA_TEST_PGHOST"), variavel("ENTRADA_TEST_PGPORT"), banco, usuario);
}

void executarEm(const QString &conninfo, const QString &sql)
{
    PGconn *c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("conexão de teste falhou: " + msg);
    }
    // The connection is finished before the status is checked, so neither the success path nor the
    // failure path leaves it open.
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    // The message is copied into a std::string before PQclear, because the returned pointer
    // belongs to the result.
    const std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
    // Both command and row-returning results count as success, so a SELECT passes as well.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error("SQL de teste falhou: " + msg + " em: " + sql.toStdString());
}

} // namespace

bool BancoTeste::disponivel()
{
    return !variavel("ENTRADA_TEST_PGHOST").isEmpty() && !variavel("ENTRADA_TEST_TEMPLATE").isEmpty();
}

BancoTeste::BancoTeste(bool comDemo)
{
    static QAtomicInt contador;
    // The process id and a process-wide counter keep names apart across parallel test processes
    // and across several databases in one process. For example, the third database made by process
    // 1234 is teste_1234_2, because fetchAndAdd returns the value from before the increment.
    m_nome = QStringLiteral("teste_%1_%2").arg(getpid()).arg(contador.fetchAndAddRelaxed(1));
    QString modelo = variavel("ENTRADA_TEST_TEMPLATE");
    if (comDemo)
        modelo += QStringLiteral("_demo");
    // The names go into the SQL unquoted, so both must be plain identifiers. The command runs on
    // "postgres" because the new database does not exist yet.
    executarEm(conninfoPara(QStringLiteral("postgres"), QStringLiteral("postgres")),
               QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_nome, modelo));
}

BancoTeste::~BancoTeste()
{
    try {
        // WITH (FORCE) ends any sessions still connected, so a connection left open does not block
        // the drop. Errors become ADD_FAILURE instead of escaping the destructor.
        executarEm(conninfoPara(QStringLiteral("postgres"), QStringLiteral("postgres")),
                   QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome));
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
    }
}

QString BancoTeste::conninfo(const QString &usuario) const
{
    return conninfoPara(m_nome, usuario);
}

PGconn *BancoTeste::conectar(const QString &usuario) const
{
    PGconn *c = PQconnectdb(conninfo(usuario).toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("conexão de teste falhou: " + msg);
    }
    return c;
}

void BancoTeste::executar(const QString &sql) const
{
    executarEm(conninfo(), sql);
}

void TesteComBanco::SetUp()
{
    // A database test never passes by skipping: without the test cluster
    // it fails, and says how to get one.
    ASSERT_TRUE(BancoTeste::disponivel()) << "sem banco de teste: rode pelo ./test";
    banco = std::make_unique<BancoTeste>(comDemo());
    conexao = banco->conectar();
    if (adotarDataBase()) {
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        // The connection stays owned by the fixture. TearDown resets the Database before it calls
        // PQfinish.
        database->adopt(conexao);
    }
}

void TesteComBanco::TearDown()
{
    database.reset();
    if (conexao)
        PQfinish(conexao);
    conexao = nullptr;
    // This is reset last, so its destructor drops the database only after the fixture's own
    // connection is closed.
    banco.reset();
}

} // namespace entrada::teste
