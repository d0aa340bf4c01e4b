#pragma once

#include "module/db/Erros.h"
#include "module/db/Linha.h"
#include "module/db/Resultado.h"
#include "module/db/SqlParametros.h"
#include "module/db/UnidadeTransacao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace entrada {

class Query;

// Frees a libpq result.
struct LiberaResultadoPg {
    void operator()(PGresult *r) const;
};
using ResultadoPg = std::unique_ptr<PGresult, LiberaResultadoPg>;

// One database connection of the module, reached by its alias ("Data_Base"
// for the module's main one). It either adopts a connection the host already
// opened (adopting never connects, releasing never disconnects) or opens its
// own from its name=value parameter list, and then runs its after-connect
// steps. Every Query names one Database; `closeDatasets` closes them all.
//
// Every statement of the module goes through `executar`, which keeps these
// rules whatever state the host left its connection in:
// - Bounded waits and a fixed date form. The module's statements run with
//   lock_timeout = LOCK TIMEOUT, statement_timeout = STATEMENT TIMEOUT and
//   DateStyle = 'ISO, DMY'. A connection the module opens itself gets them
//   once, as session settings, plus idle_in_transaction_session_timeout =
//   IDLE IN TRANSACTION TIMEOUT. On the host's connection nothing is set for
//   the session: each statement (or each unit of ours) sets them
//   transaction-locally and they are gone, or put back to the host's own
//   values, before the host runs anything again. A statement outside any
//   transaction is sent in one pipeline with its settings, which the server
//   runs as one implicit transaction (one round trip).
// - The host's transaction is never harmed. A statement of ours on a
//   transaction the host left open runs under a savepoint of its own, so a
//   failure undoes that statement only. When the host's transaction is
//   already aborted nothing is sent: the statement fails with a clear
//   message (the server would refuse it anyway).
// - Units (Transaction) nest: see Transaction.h.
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
    void setParams(const QStringList &linhas);
    QString param(const QString &nome, const QString &padrao = {}) const;

    // The waits the module allows itself, in milliseconds (0: no limit), from
    // the parameters LOCK TIMEOUT (default 5 s), STATEMENT TIMEOUT (60 s) and
    // IDLE IN TRANSACTION TIMEOUT (10 min; own connections only). A value is
    // milliseconds ("5000") or a number with ms, s, min or h ("5s"); anything
    // else raises ErroModulo naming the parameter.
    struct Limites {
        qint64 bloqueioMs;
        qint64 instrucaoMs;
        qint64 ociosoEmTransacaoMs;
    };
    Limites limites() const;
    // Another wait of the module from the parameter list, in the same forms:
    // `padraoMs` when the parameter is absent or empty; an unreadable value
    // raises ErroModulo naming the parameter.
    qint64 duracao(const QString &nome, qint64 padraoMs) const;

    // Adopting sends nothing and changes nothing in the host's session.
    // Releasing, closing or adopting another handle first undoes any unit of
    // ours still open on the connection (the host gets it back as it was).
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

    void attachQuery(Query *q);
    void detachQuery(Query *q);
    void closeDatasets();

    // True while a transaction (ours or the host's) is open on the session.
    bool inTransaction();
    // Units of ours open on the current connection.
    int openUnits() const { return int(m_unidades.size()); }

    // Runs one statement with `:NAME` parameters under the rules above. Inside
    // a unit prefer Transaction::exec, which also checks the unit is the one
    // open.
    Resultado exec(const QString &sql, const Parametros &parametros = {});
    // The same for a read that must find exactly one row, or at most one
    // (Linha.h: a count the read does not allow raises ErroQuantidadeLinhas,
    // typed values raise on nulls and wrong types).
    Linha umaLinha(const QString &sql, const Parametros &parametros = {});
    std::optional<Linha> umaOuNenhuma(const QString &sql, const Parametros &parametros = {});
    // The same for a statement already in positional form ($1, $2, ...) with
    // its values as text (null for SQL null); the raw result for Query.
    ResultadoPg executar(const QString &sqlPosicional, const std::vector<QByteArray> &valores);

    // Exchanges with the server so far (each waits once for the server,
    // whatever it carries) and the statements they carried. Support and
    // benchmarks.
    quint64 roundTrips() const { return m_idasAoServidor; }
    quint64 statementsSent() const { return m_instrucoes; }

    // The error a failed result (or a missing one) stands for.
    ErroBanco erroDe(const PGresult *result) const;

    // Hears every statement as it is sent (positional SQL and its values as
    // text), for benchmarks that replay a path; none when empty.
    using ObservadorInstrucoes = std::function<void(const QByteArray &sql, const std::vector<QByteArray> &valores)>;
    void observarInstrucoes(ObservadorInstrucoes observador) { m_observador = std::move(observador); }

private:
    friend class Transaction;

    struct Instrucao {
        QByteArray sql;
        std::vector<QByteArray> valores;
    };
    // Sends the statements in one exchange (a pipeline when more than one)
    // and returns one result each; a statement the server skipped after an
    // earlier failure gets a result of its own that is not OK.
    std::vector<ResultadoPg> enviar(const std::vector<Instrucao> &lote);
    ResultadoPg enviarUma(const Instrucao &instrucao);

    ResultadoPg executarNaTransacaoDoHost(const Instrucao &instrucao);
    Instrucao definirLimites() const;
    void configurarSessaoPropria();
    QByteArray novoSavepoint();

    // Units (Transaction's side).
    std::shared_ptr<UnidadeTransacao> abrirUnidade();
    void gravarUnidade(const std::shared_ptr<UnidadeTransacao> &u);
    void desfazerUnidade(const std::shared_ptr<UnidadeTransacao> &u) noexcept;
    void exigirUnidadeAtual(const std::shared_ptr<UnidadeTransacao> &u) const;
    // Ends every open unit: rolls back the outermost first when asked and the
    // connection still works.
    void encerrarUnidades(bool desfazerNoServidor, UnidadeTransacao::Situacao situacao, const QString &motivo,
                          bool conexaoPerdida) noexcept;
    // Back to a savepoint and rid of it: the enclosing transaction is usable
    // again and whatever ran since (settings included) is undone.
    void voltarAoSavepoint(const QByteArray &savepoint) noexcept;
    // Our units are gone when the connection dropped, or when someone else
    // ended their transaction; raises when that happened.
    void conferirUnidades();
    void registrarFalha(const ErroBanco &erro);

    ObservadorInstrucoes m_observador;
    QString m_alias;
    QStringList m_params;
    PGconn *m_conn = nullptr;
    bool m_adopted = false;
    AfterConnect m_afterConnect;
    std::vector<Query *> m_queries;
    std::vector<std::shared_ptr<UnidadeTransacao>> m_unidades;
    mutable std::optional<Limites> m_limites;
    quint64 m_savepoints = 0;
    quint64 m_idasAoServidor = 0;
    quint64 m_instrucoes = 0;
};

} // namespace entrada
