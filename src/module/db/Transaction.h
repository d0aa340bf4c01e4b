#pragma once

#include "module/db/Linha.h"
#include "module/db/Resultado.h"
#include "module/db/SqlParametros.h"

#include <memory>
#include <optional>

namespace entrada {

class Database;
struct UnidadeTransacao;

// One unit of work: everything run inside it is stored whole or not at all,
// and the caller is told which.
//
// - Started with no transaction open, the unit begins one and `commit()`
//   commits it. Started inside a transaction (the host's, or a unit of ours),
//   it sets a savepoint of its own (a new name each time) and `commit()`
//   releases it into the enclosing transaction.
// - `commit()` returns only when the server did what was asked. Otherwise it
//   raises, and the unit's work is undone: a COMMIT the server turned into a
//   ROLLBACK, a refused COMMIT or RELEASE, and a connection lost on the way
//   are errors. When the connection drops while the COMMIT itself is in
//   flight the outcome is unknown, and the error says exactly that
//   (ErroBanco::gravacaoIncerta).
// - A unit in which a statement failed cannot commit, even when the caller
//   handled the error and went on: `commit()` rolls the unit back to where it
//   started and raises "Nada foi gravado: uma instrução desta operação
//   falhou…". A failure inside a nested unit is that unit's: rolling it back
//   (or its refused commit) leaves the enclosing unit free to commit its own
//   work.
// - Leaving the scope without committing (an exception, an early return)
//   rolls back to where the unit started; `rollback()` does it explicitly and
//   never raises. On a transaction the host left open, whatever happens to
//   the unit, the host's transaction stays usable and the host's own work is
//   untouched.
// - Units end innermost first. Committing a unit while a unit inside it is
//   still open undoes both and raises; the inner unit then learns on its own
//   `commit()` that it was undone. A unit outliving the connection it started
//   on (close, release, another adopt, a lost connection) was undone with it:
//   it never sends anything on the new session, and its `commit()` raises.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback() noexcept;

    // Runs one statement with `:NAME` parameters inside this unit and returns
    // its typed result. The unit must be open and the innermost one.
    Resultado exec(const QString &sql, const Parametros &parametros = {});
    // Reads that must find exactly one row, or at most one, with typed
    // values (Linha.h). A count the read does not allow raises
    // ErroQuantidadeLinhas; it is the caller's error, not a failed
    // statement, so the unit may still commit.
    Linha umaLinha(const QString &sql, const Parametros &parametros = {});
    std::optional<Linha> umaOuNenhuma(const QString &sql, const Parametros &parametros = {});

    Database &database() const { return *m_db; }
    bool startedHere() const;
    bool isOpen() const;

private:
    Database *m_db;
    std::shared_ptr<UnidadeTransacao> m_unidade;
};

} // namespace entrada
