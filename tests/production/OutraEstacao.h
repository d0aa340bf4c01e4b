#pragma once

#include "support/BancoTeste.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <libpq-fe.h>
#include <thread>

namespace entrada::teste {

// Another station in the middle of a change: its own connection, as the
// demo operator, with a transaction left open on the locks its statements
// took. `terminarQuandoEsperarem` ends that transaction from a thread of its
// own once a given backend waits for one of those locks, so the call the
// test makes next runs into the lock and returns only after the other
// station is done: the order of events is fixed by the lock, not by time.
class OutraEstacao {
public:
    explicit OutraEstacao(const BancoTeste &banco)
        : m_conn(banco.conectar(QStringLiteral("operador")))
    {
        executar("BEGIN");
    }
    ~OutraEstacao()
    {
        terminar();
        PQfinish(m_conn);
    }
    OutraEstacao(const OutraEstacao &) = delete;
    OutraEstacao &operator=(const OutraEstacao &) = delete;

    // Runs a statement in the open transaction; false when it failed.
    bool executar(const char *sql)
    {
        PGresult *r = PQexec(m_conn, sql);
        const auto st = PQresultStatus(r);
        PQclear(r);
        return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    }

    // Commits (or rolls back) as soon as the backend `pid` waits for a lock.
    void terminarQuandoEsperarem(int pid, bool confirmar)
    {
        m_thread = std::thread([this, pid, confirmar] {
            const QByteArray sql = "select count(*) from pg_locks where not granted and pid = "
                + QByteArray::number(pid);
            const QDeadlineTimer prazo(60000);
            while (!m_parar && !prazo.hasExpired()) {
                PGresult *r = PQexec(m_conn, sql.constData());
                const bool esperando = PQresultStatus(r) == PGRES_TUPLES_OK && atoi(PQgetvalue(r, 0, 0)) > 0;
                PQclear(r);
                if (esperando) {
                    m_esperaram = true;
                    break;
                }
                QThread::msleep(2);
            }
            executar(confirmar ? "COMMIT" : "ROLLBACK");
        });
    }

    // Ends the waiting thread; true when the other backend was seen waiting.
    bool terminar()
    {
        m_parar = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_esperaram;
    }

private:
    PGconn *m_conn;
    std::thread m_thread;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_esperaram{false};
};

} // namespace entrada::teste
