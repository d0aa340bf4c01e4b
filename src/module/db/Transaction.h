#pragma once

namespace entrada {

class Database;

// Starts a transaction only when none is active. `commit()` commits what it
// started; leaving the scope without committing rolls it back. Joined to a
// transaction someone else opened, it neither commits nor rolls back that
// transaction: it sets a savepoint instead and returns to it on failure, so
// a failed unit still leaves nothing half-written.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool startedHere() const { return m_iniciou; }

private:
    Database &m_db;
    bool m_iniciou = false;
    bool m_savepoint = false;
    bool m_terminou = false;
};

} // namespace entrada
