#include "module/db/Transaction.h"

#include "module/db/Database.h"

#include <libpq-fe.h>

namespace entrada {

Transaction::Transaction(Database &db)
    : m_db(db)
{
    if (db.inTransaction()) {
        db.exec(QStringLiteral("SAVEPOINT entrada_unidade"));
        m_savepoint = true;
    } else {
        db.exec(QStringLiteral("BEGIN"));
        m_iniciou = true;
    }
    ++m_db.m_ownTransactions;
}

Transaction::~Transaction()
{
    if (!m_terminou) {
        try {
            rollback();
        } catch (...) {
            // Rolling back on the way out of a failure must not mask it.
        }
    }
}

void Transaction::commit()
{
    if (m_terminou)
        return;
    m_terminou = true;
    --m_db.m_ownTransactions;
    if (m_iniciou)
        m_db.exec(QStringLiteral("COMMIT"));
    else if (m_savepoint)
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT entrada_unidade"));
}

void Transaction::rollback()
{
    if (m_terminou)
        return;
    m_terminou = true;
    --m_db.m_ownTransactions;
    if (!m_db.connected())
        return;
    if (m_iniciou)
        m_db.exec(QStringLiteral("ROLLBACK"));
    else if (m_savepoint) {
        m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT entrada_unidade"));
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT entrada_unidade"));
    }
}

} // namespace entrada
