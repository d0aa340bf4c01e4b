#pragma once

#include "module/db/Database.h"

#include <QString>
#include <memory>
#include <gtest/gtest.h>

typedef struct pg_conn PGconn;

namespace entrada::teste {

// A database of its own for one test: a copy of the template that the test
// script built from db/, on the private cluster the script started. The
// script exports ENTRADA_TEST_PGHOST, ENTRADA_TEST_PGPORT and
// ENTRADA_TEST_TEMPLATE; without them the database tests fail.
class BancoTeste {
public:
    // `comDemo` copies the template that also holds the demo plant.
    explicit BancoTeste(bool comDemo = false);
    ~BancoTeste();

    static bool disponivel();
    const QString &nome() const { return m_nome; }
    // libpq connection string for this database, as the given role.
    QString conninfo(const QString &usuario = QStringLiteral("postgres")) const;
    // A new connection the caller must PQfinish.
    PGconn *conectar(const QString &usuario = QStringLiteral("postgres")) const;
    // Runs SQL as the superuser on its own short-lived connection.
    void executar(const QString &sql) const;

private:
    QString m_nome;
};

// Base fixture: a fresh database and the module's "Data_Base" adopting a
// connection to it.
class TesteComBanco : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual bool comDemo() const { return false; }
    // Whether the fixture's own "Data_Base" adopts the connection; tests of
    // the module's start-up let the data module do it instead.
    virtual bool adotarDataBase() const { return true; }

    std::unique_ptr<BancoTeste> banco;
    PGconn *conexao = nullptr;
    std::unique_ptr<Database> database;
};

} // namespace entrada::teste
