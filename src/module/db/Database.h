#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace entrada {

class Query;

// One database connection of the module, reached by its alias ("Data_Base"
// for the module's main one). It either adopts a connection the host already
// opened (adopting never connects, releasing never disconnects) or opens its
// own from its name=value parameter list, and then runs its after-connect
// steps. Every Query names one Database; `closeDatasets` closes them all.
class Database {
public:
    explicit Database(const QString &alias);
    ~Database();

    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &alias() const { return m_alias; }

    // Registry of live databases by alias, for statements that name one.
    static Database *byAlias(const QString &alias);
    // Whether the object still exists (queries may outlive their database).
    static bool isAlive(const Database *db);

    // Parameters, one "NAME=value" line each. Lookups find the first line
    // whose name matches (case-insensitive), as the ERP's host writes them.
    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &linhas) { m_params = linhas; }
    QString param(const QString &nome, const QString &padrao = {}) const;

    void adopt(PGconn *handle);
    PGconn *release();
    bool isAdopted() const { return m_adopted; }

    // Opens its own connection from the parameter list when nothing is
    // adopted. Accepted names: CONNINFO (a whole libpq string), SERVER NAME
    // (host or socket folder), PORT, DATABASE NAME, USER NAME, PASSWORD.
    void open();
    // Closes every dataset, then disconnects (own) or releases (adopted).
    void close();
    bool connected() const;

    // The libpq handle, opening the connection on demand.
    PGconn *handle();

    using AfterConnect = std::function<void(Database &)>;
    void setAfterConnect(AfterConnect hook) { m_afterConnect = std::move(hook); }

    void closeDatasets();

    // True while a transaction (ours or the host's) is open on the session.
    bool inTransaction();

    // Runs one statement with no parameters and no result rows.
    void exec(const QString &sql);

    // Statements sent to the server on this connection so far (support and
    // benchmarks: each is one round trip).
    quint64 roundTrips() const { return m_idasAoServidor; }

    // Turns a failed result (or a missing one) into an ErroBanco, and frees it.
    [[noreturn]] void raiseError(PGresult *result);

private:
    friend class Query;
    friend class Transaction;
    void attach(Query *q);
    void detach(Query *q);
    void prepareSession();

    QString m_alias;
    QStringList m_params;
    PGconn *m_conn = nullptr;
    bool m_adopted = false;
    AfterConnect m_afterConnect;
    std::vector<Query *> m_queries;
    int m_ownTransactions = 0;
    quint64 m_idasAoServidor = 0;
};

} // namespace entrada
