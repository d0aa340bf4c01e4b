/*
 * Wraps one PostgreSQL connection per alias, either opened here from the alias's parameters or
 * adopted from the host. Statements from exec are converted to positional form and go through
 * executar. executar picks its path from the connection's transaction state: inside one of our
 * units, inside the host's transaction under a per-statement savepoint, on our own idle
 * connection, or on the host's idle connection with the session limits sent in the same pipeline.
 * Units stack in m_unidades, outermost first: a BEGIN or a savepoint in the host's transaction,
 * then inner savepoints. Failures, lost connections and out-of-order ends mark and remove units
 * through registrarFalha, encerrarUnidades and desfazerUnidade. Every batch goes through enviar,
 * which sends several statements as one pipelined exchange.
 */
#include "module/db/Database.h"

#include "module/db/Erros.h"
#include "module/db/Query.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtGlobal>
#include <algorithm>
#include <libpq-fe.h>

namespace entrada {

namespace {

using Situacao = UnidadeTransacao::Situacao;
using Tipo = UnidadeTransacao::Tipo;

// Never destroyed: a Database of static storage (a benchmark's, a host's)
// may be destroyed at exit after these would have been.
QHash<QString, Database *> &registro()
{
    // Allocated once and deliberately leaked, so lookups from destructors at exit still find a
    // valid hash.
    static auto *r = new QHash<QString, Database *>;
    return *r;
}

QSet<const Database *> &vivos()
{
    static auto *v = new QSet<const Database *>;
    return *v;
}

QString escaparConninfo(const QString &valor)
{
    QString v = valor;
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: pa'ss becomes 'pa\'ss'.
    v.replace(u'\\', QLatin1String("\\\\"));
    v.replace(u'\'', QLatin1String("\\'"));
    return u'\'' + v + u'\'';
}

bool resultadoOk(const PGresult *r)
{
    // A null result counts as a fatal error.
    const auto st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    // An empty query is accepted as success alongside command and row results.
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
}

// The first result of a batch that is not OK, or -1.
int primeiraFalha(const std::vector<ResultadoPg> &r)
{
    for (size_t i = 0; i < r.size(); ++i)
        if (!resultadoOk(r[i].get()))
            return int(i);
    return -1;
}

QByteArray milissegundos(qint64 ms)
{
    // 5000 becomes "5000ms", a value with a unit that the server's time settings accept.
    return QByteArray::number(ms) + "ms";
}

const QByteArray kEstiloData = QByteArrayLiteral("ISO, DMY");
const QByteArray kDefinirConfig = QByteArrayLiteral(
    "select set_config('lock_timeout', $1, true), set_config('statement_timeout', $2, true), "
    "set_config('DateStyle', $3, true)");
const QByteArray kLerConfig = QByteArrayLiteral(
    "select current_setting('lock_timeout'), current_setting('statement_timeout'), current_setting('DateStyle')");

qint64 lerDuracao(const QString &nome, const QString &valor, qint64 padrao)
{
    // A blank value falls back to the default instead of raising.
    if (valor.trimmed().isEmpty())
        return padrao;
    // Up to nine digits, an optional unit in any case, and blanks around: "5s" gives 5000, "2H"
    // gives 7,200,000, "999999999h" is capped at 2,147,483,647.
    static const QRegularExpression forma(QStringLiteral(R"(^\s*(\d{1,9})\s*(ms|s|min|h)?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = forma.match(valor);
    if (!m.hasMatch())
        throw ErroModulo(QStringLiteral("Valor inválido no parâmetro %1: \"%2\". Informe milissegundos (5000) "
                                        "ou um número seguido de ms, s, min ou h (5s).")
                             .arg(nome, valor));
    // No unit leaves the factor at 1, so a bare number is milliseconds.
    const QString unidade = m.captured(2).toLower();
    const qint64 fator = unidade == QLatin1String("s")     ? 1000
                         : unidade == QLatin1String("min") ? 60'000
                         : unidade == QLatin1String("h")   ? 3'600'000
                                                           : 1;
    // The server takes at most INT_MAX milliseconds.
    return std::min<qint64>(m.captured(1).toLongLong() * fator, 2'147'483'647);
}

} // namespace

void LiberaResultadoPg::operator()(PGresult *r) const
{
    PQclear(r);
}

void UnidadeTransacao::lancarDesfecho() const
{
    // An empty reason is left only by desfazerUnidade on the unit it undoes itself, so it reads as
    // "already undone, nothing written".
    if (situacao == Situacao::Incerta)
        throw ErroBanco(motivo, sqlStateFalha, conexaoPerdida, true);
    if (motivo.isEmpty())
        throw ErroModulo(QStringLiteral("Nada foi gravado: a operação já tinha sido desfeita."));
    throw ErroBanco(motivo, sqlStateFalha, conexaoPerdida);
}

Database::Database(const QString &alias)
    : m_alias(alias)
{
    // The key is upper-cased so lookups ignore case; a second Database with the same alias
    // replaces the first in the registry.
    registro().insert(alias.toUpper(), this);
    vivos().insert(this);
}

Database::~Database()
{
    close();
    auto &r = registro();
    // The entry is removed only while it still points to this instance, so destroying a replaced
    // instance leaves the newer one registered.
    if (r.value(m_alias.toUpper()) == this)
        r.remove(m_alias.toUpper());
    vivos().remove(this);
}

bool Database::isAlive(const Database *db)
{
    // Lets a holder of a raw pointer check that the Database still exists, since the set changes
    // only in the constructor and destructor.
    return vivos().contains(db);
}

Database *Database::byAlias(const QString &alias)
{
    return registro().value(alias.toUpper(), nullptr);
}

void Database::setParams(const QStringList &linhas)
{
    m_params = linhas;
    // Dropping the cache makes the next limites() parse the new parameters.
    m_limites.reset();
}

QString Database::param(const QString &nome, const QString &padrao) const
{
    for (const QString &linha : m_params) {
        // Lines are "NAME=value". The name is compared trimmed and case-insensitively and the
        // first match wins. The value is returned untrimmed ("Port = 5432" gives " 5432"), and a
        // matching line without '=' gives an empty string, not the default.
        const qsizetype igual = linha.indexOf(u'=');
        const QString n = igual < 0 ? linha : linha.left(igual);
        if (n.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return igual < 0 ? QString() : linha.mid(igual + 1);
    }
    return padrao;
}

Database::Limites Database::limites() const
{
    // The limits are parsed once and cached; a bad value leaves the cache empty, so it raises
    // again on each call until the parameters change.
    if (!m_limites) {
        const QString bloqueio = QStringLiteral("LOCK TIMEOUT");
        const QString instrucao = QStringLiteral("STATEMENT TIMEOUT");
        const QString ocioso = QStringLiteral("IDLE IN TRANSACTION TIMEOUT");
        // The defaults are 5 s for locks, 60 s for statements and 10 min idle in a transaction.
        m_limites = Limites{lerDuracao(bloqueio, param(bloqueio), 5'000),
                            lerDuracao(instrucao, param(instrucao), 60'000),
                            lerDuracao(ocioso, param(ocioso), 600'000)};
    }
    return *m_limites;
}

qint64 Database::duracao(const QString &nome, qint64 padraoMs) const
{
    return lerDuracao(nome, param(nome), padraoMs);
}

void Database::adopt(PGconn *handle)
{
    // Adopting over our own connection finishes it. A different adopted handle is released to the
    // host untouched. Re-adopting the same handle, or adopting with none held, only ends any open
    // units.
    if (m_conn && !m_adopted)
        close();
    else if (m_conn && m_conn != handle)
        release();
    else
        encerrarUnidades(true, Situacao::Desfeita, MensagensBanco::conexaoTrocada(), false);
    m_conn = handle;
    // Adopting null leaves the Database without a connection and not adopted.
    m_adopted = handle != nullptr;
}

PGconn *Database::release()
{
    // Only adopted handles are handed back; a connection opened here gives nullptr and stays.
    if (!m_adopted)
        return nullptr;
    // Our units go back with nothing left open on the host's connection.
    encerrarUnidades(true, Situacao::Desfeita, MensagensBanco::conexaoTrocada(), false);
    PGconn *h = m_conn;
    m_conn = nullptr;
    m_adopted = false;
    return h;
}

bool Database::connected() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

void Database::open()
{
    // A connection that is already open or adopted makes this a no-op.
    if (m_conn)
        return;
    limites(); // a bad setting is reported before connecting
    QString conninfo = param(QStringLiteral("CONNINFO"));
    const std::pair<const char *, const char *> mapa[] = {
        {"SERVER NAME", "host"}, {"PORT", "port"}, {"DATABASE NAME", "dbname"},
        {"USER NAME", "user"},   {"PASSWORD", "password"},
    };
    for (const auto &[nome, chave] : mapa) {
        const QString valor = param(QString::fromLatin1(nome));
        if (!valor.isEmpty())
            conninfo += u' ' + QString::fromLatin1(chave) + u'=' + escaparConninfo(valor);
    }
    conninfo += QStringLiteral(" application_name='Entrada Producao'");
    PGconn *c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        // The error is raised as a lost connection, so callers handle a failed connect like any
        // other connection failure.
        throw ErroBanco(msg, QStringLiteral("08001"), true);
    }
    m_conn = c;
    m_adopted = false;
    // A failure in the session settings or the after-connect steps reaches
    // the statement whose opening caused the connection; the connection
    // itself stays open.
    configurarSessaoPropria();
    if (m_afterConnect)
        m_afterConnect(*this);
}

void Database::configurarSessaoPropria()
{
    // Our own session: the settings hold for good, and a transaction left
    // idle (a dialog open in the middle of a unit) is ended by the server.
    const Limites l = limites();
    // Plain SET, not transaction-local, because the session is ours. The four settings go as one
    // simple-query call, counted as one trip and four statements.
    const QByteArray sql = "SET lock_timeout = '" + milissegundos(l.bloqueioMs) + "'; SET statement_timeout = '"
                           + milissegundos(l.instrucaoMs) + "'; SET idle_in_transaction_session_timeout = '"
                           + milissegundos(l.ociosoEmTransacaoMs) + "'; SET DateStyle = '" + kEstiloData + "'";
    ++m_idasAoServidor;
    m_instrucoes += 4;
    ResultadoPg r(PQexec(m_conn, sql.constData()));
    if (!resultadoOk(r.get()))
        throw erroDe(r.get());
}

void Database::close()
{
    // Datasets are closed even when there is no connection.
    closeDatasets();
    if (!m_conn)
        return;
    if (m_adopted) {
        // An adopted handle is given back and never finished here.
        release();
        return;
    }
    // Our units are rolled back on the server before the connection is finished.
    encerrarUnidades(true, Situacao::Desfeita, MensagensBanco::conexaoTrocada(), false);
    PQfinish(m_conn);
    m_conn = nullptr;
}

PGconn *Database::handle()
{
    // The connection is opened on first use, so any call needing a handle may raise a connection
    // error.
    if (!m_conn)
        open();
    return m_conn;
}

void Database::attachQuery(Query *q)
{
    if (std::find(m_queries.begin(), m_queries.end(), q) == m_queries.end())
        m_queries.push_back(q);
}

void Database::detachQuery(Query *q)
{
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), q), m_queries.end());
}

void Database::closeDatasets()
{
    // The loop runs over a copy, so it stays valid if a query detaches itself while closing.
    const auto copia = m_queries;
    for (Query *q : copia)
        q->close();
}

bool Database::inTransaction()
{
    if (!m_conn)
        return false;
    const auto s = PQtransactionStatus(m_conn);
    // A statement still running counts as being in a transaction, as does an aborted transaction.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

QByteArray Database::novoSavepoint()
{
    // The counter is never reset, so savepoint names (entrada_1, entrada_2, ...) do not repeat
    // during the Database's lifetime.
    return QByteArrayLiteral("entrada_") + QByteArray::number(++m_savepoints);
}

Database::Instrucao Database::definirLimites() const
{
    const Limites l = limites();
    // The third argument of set_config is true, so these values last only until the current
    // transaction ends; they are sent as $1 to $3.
    return {kDefinirConfig, {milissegundos(l.bloqueioMs), milissegundos(l.instrucaoMs), kEstiloData}};
}

// ---------------------------------------------------------------- sending

ResultadoPg Database::enviarUma(const Instrucao &instrucao)
{
    return std::move(enviar({instrucao}).front());
}

std::vector<ResultadoPg> Database::enviar(const std::vector<Instrucao> &lote)
{
    // Results line up with the batch: slot i holds the answer to statement i.
    std::vector<ResultadoPg> resultados(lote.size());
    if (lote.empty())
        return resultados;
    PGconn *c = m_conn;
    ++m_idasAoServidor;
    m_instrucoes += lote.size();
    if (m_observador)
        for (const Instrucao &i : lote)
            m_observador(i.sql, i.valores);

    // Values as text (null for SQL null), kept alive while libpq reads them.
    struct Valores {
        std::vector<const char *> ponteiros;
        std::vector<int> tamanhos;
        explicit Valores(const Instrucao &i)
        {
            for (const QByteArray &v : i.valores) {
                // A null QByteArray is sent as SQL NULL; an empty but non-null one is sent as an
                // empty string.
                ponteiros.push_back(v.isNull() ? nullptr : v.constData());
                tamanhos.push_back(int(v.size()));
            }
        }
        int n() const { return int(ponteiros.size()); }
    };

    // A single statement is sent directly, without pipeline mode.
    if (lote.size() == 1) {
        const Valores v(lote[0]);
        resultados[0].reset(
            PQexecParams(c, lote[0].sql.constData(), v.n(), nullptr, v.ponteiros.data(), v.tamanhos.data(), nullptr, 0));
    } else if (PQenterPipelineMode(c)) {
        // One exchange: the statements, then a sync point. The server runs
        // them in order and skips the rest after a failure.
        bool enviado = true;
        for (const Instrucao &i : lote) {
            const Valores v(i);
            if (!PQsendQueryParams(c, i.sql.constData(), v.n(), nullptr, v.ponteiros.data(), v.tamanhos.data(),
                                   nullptr, 0)) {
                enviado = false;
                break;
            }
        }
        if (enviado && PQpipelineSync(c)) {
            // Each statement's results are read until null and only the last one is kept. After a
            // failure the server answers the remaining statements as aborted, which resultadoOk
            // treats as failure.
            for (ResultadoPg &r : resultados) {
                PGresult *ultimo = nullptr;
                while (PGresult *x = PQgetResult(c)) {
                    if (ultimo)
                        PQclear(ultimo);
                    ultimo = x;
                }
                r.reset(ultimo);
                // If the connection has dropped, reading stops; the remaining slots are filled as
                // failures below.
                if (PQstatus(c) != CONNECTION_OK)
                    break;
            }
            if (PQstatus(c) == CONNECTION_OK)
                PQclear(PQgetResult(c)); // the sync point
        }
        PQexitPipelineMode(c);
    }
    // A statement without an answer (never sent, or the connection went away
    // first) stands as a failure carrying the connection's error.
    for (ResultadoPg &r : resultados)
        if (!r)
            r.reset(PQmakeEmptyPGresult(c, PGRES_FATAL_ERROR));
    return resultados;
}

ErroBanco Database::erroDe(const PGresult *result) const
{
    QString msg;
    QString estado;
    if (result) {
        msg = QString::fromUtf8(PQresultErrorMessage(result));
        estado = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    }
    // When the result carries no message, the connection's own message is used.
    if (msg.trimmed().isEmpty() && m_conn)
        msg = QString::fromUtf8(PQerrorMessage(m_conn));
    // SQLSTATE class 08 (connection exception) and 57P0x (server shutdown) mark a lost connection,
    // as does a connection that is missing or no longer OK.
    const bool perdida = !m_conn || PQstatus(m_conn) != CONNECTION_OK || estado.startsWith(QLatin1String("08"))
                         || estado.startsWith(QLatin1String("57P0"));
    if (msg.trimmed().isEmpty())
        msg = QStringLiteral("Falha desconhecida na comunicação com o banco de dados.");
    return ErroBanco(mensagemDoBanco(estado, msg.trimmed()), estado, perdida);
}

// ---------------------------------------------------------------- statements

Resultado Database::exec(const QString &sql, const Parametros &parametros)
{
    const SqlConvertido c = converterParametros(sql);
    QHash<QString, QVariant> valores;
    for (const auto &[nome, valor] : parametros) {
        const QString n = nome.toUpper();
        // Names are compared upper-cased, so "nome" matches :NOME; a value for a name the
        // statement does not use is rejected rather than ignored.
        if (!c.nomes.contains(n))
            throw ErroModulo(QStringLiteral("Parâmetro \"%1\" não existe na instrução.").arg(nome));
        // When a name is given twice, the later value wins.
        valores.insert(n, valor);
    }
    const ResultadoPg r = executar(c.texto, valoresPosicionais(c.nomes, valores));
    return Resultado(DadosResultado::ler(r.get(), Inteiros::De64Bits));
}

Linha Database::umaLinha(const QString &sql, const Parametros &parametros)
{
    return entrada::umaLinha(exec(sql, parametros));
}

std::optional<Linha> Database::umaOuNenhuma(const QString &sql, const Parametros &parametros)
{
    return entrada::umaOuNenhuma(exec(sql, parametros));
}

ResultadoPg Database::executar(const QString &sqlPosicional, const std::vector<QByteArray> &valores)
{
    PGconn *c = handle();
    // Units that the connection or the host ended behind our back raise here, before anything is
    // sent.
    conferirUnidades();
    const Instrucao instrucao{sqlPosicional.toUtf8(), valores};
    const auto estado = PQtransactionStatus(c);

    if (!m_unidades.empty()) {
        // Inside a unit of ours: its settings hold, its savepoint guards it.
        if (estado == PQTRANS_INERROR)
            throw ErroBanco(MensagensBanco::instrucaoAposFalha(), QStringLiteral("25P02"));
        ResultadoPg r = enviarUma(instrucao);
        if (!resultadoOk(r.get())) {
            const ErroBanco erro = erroDe(r.get());
            // The failure is recorded on the innermost unit before the error is thrown, so
            // gravarUnidade later refuses to commit it.
            registrarFalha(erro);
            throw erro;
        }
        return r;
    }
    if (estado == PQTRANS_INERROR)
        throw ErroBanco(MensagensBanco::transacaoDoHostInterrompida(), QStringLiteral("25P02"));
    // Inside the host's transaction with no unit of ours, the statement gets its own savepoint.
    if (estado == PQTRANS_INTRANS)
        return executarNaTransacaoDoHost(instrucao);
    // On our own idle connection the session-wide settings already hold, and the statement runs
    // alone in autocommit.
    if (!m_adopted) {
        ResultadoPg r = enviarUma(instrucao);
        if (!resultadoOk(r.get()))
            throw erroDe(r.get());
        return r;
    }
    // The host's connection, no transaction: settings and statement share
    // the pipeline's implicit transaction, which ends with them.
    std::vector<ResultadoPg> r = enviar({definirLimites(), instrucao});
    const int falha = primeiraFalha(r);
    if (falha >= 0)
        throw erroDe(r[falha].get());
    // Index 0 holds the settings; index 1 is the statement's result.
    return std::move(r[1]);
}

ResultadoPg Database::executarNaTransacaoDoHost(const Instrucao &instrucao)
{
    // The ERP's database undoes only the failed statement, not the whole
    // transaction around it: a savepoint of the statement's own gives that
    // behaviour on the host's transaction. Our settings live inside it and
    // the host's own come back before it is released.
    const QByteArray savepoint = novoSavepoint();
    // With an adopted connection the batch is SAVEPOINT, read host settings, set ours, statement:
    // four results, with the host's values at index 1.
    std::vector<Instrucao> lote{{"SAVEPOINT " + savepoint, {}}};
    if (m_adopted) {
        lote.push_back({kLerConfig, {}});
        lote.push_back(definirLimites());
    }
    lote.push_back(instrucao);
    std::vector<ResultadoPg> r = enviar(lote);
    int falha = primeiraFalha(r);
    if (falha >= 0) {
        const ErroBanco erro = erroDe(r[falha].get());
        // A failure at index 0 means the savepoint itself was not made, so there is nothing to
        // return to.
        if (falha > 0)
            voltarAoSavepoint(savepoint);
        throw erro;
    }

    std::vector<Instrucao> fim;
    if (m_adopted) {
        const PGresult *config = r[1].get();
        // The host's three settings, read before ours were set, are restored inside the savepoint
        // in the same exchange as its release.
        fim.push_back({kDefinirConfig,
                       {PQgetvalue(config, 0, 0), PQgetvalue(config, 0, 1), PQgetvalue(config, 0, 2)}});
    }
    fim.push_back({"RELEASE SAVEPOINT " + savepoint, {}});
    const std::vector<ResultadoPg> f = enviar(fim);
    falha = primeiraFalha(f);
    if (falha >= 0) {
        const ErroBanco erro = erroDe(f[falha].get());
        // If the release fails, the statement's work is undone so the host's transaction is left
        // as it was.
        voltarAoSavepoint(savepoint);
        throw erro;
    }
    // The last result of the first batch is the statement's.
    return std::move(r.back());
}

void Database::voltarAoSavepoint(const QByteArray &savepoint) noexcept
{
    // Without a connection there is nothing to undo; failures are only logged, as the function is
    // noexcept.
    if (!connected())
        return;
    try {
        const std::vector<ResultadoPg> r =
            enviar({{"ROLLBACK TO SAVEPOINT " + savepoint, {}}, {"RELEASE SAVEPOINT " + savepoint, {}}});
        const int falha = primeiraFalha(r);
        if (falha >= 0)
            qWarning("Entrada Produção: não foi possível voltar ao ponto %s: %s", savepoint.constData(),
                     PQresultErrorMessage(r[falha].get()));
    } catch (...) {
        qWarning("Entrada Produção: não foi possível voltar ao ponto %s.", savepoint.constData());
    }
}

// ---------------------------------------------------------------- units

void Database::registrarFalha(const ErroBanco &erro)
{
    if (erro.conexaoPerdida()) {
        // A lost connection marks every unit as undone with nothing written; nothing is sent to
        // the dead server.
        encerrarUnidades(false, Situacao::Desfeita, MensagensBanco::conexaoPerdidaNadaGravado(), true);
        return;
    }
    // The failure belongs to the innermost unit: rolling it back makes the
    // enclosing ones whole again.
    UnidadeTransacao &u = *m_unidades.back();
    // Only the first failure's SQLSTATE is kept, even if later statements fail too.
    if (!u.falhou) {
        u.falhou = true;
        u.sqlStateFalha = erro.sqlState();
    }
}

void Database::conferirUnidades()
{
    if (m_unidades.empty() || !m_conn)
        return;
    // The units are closed before the error is raised, so a retry starts with an empty stack.
    if (PQstatus(m_conn) != CONNECTION_OK) {
        encerrarUnidades(false, Situacao::Desfeita, MensagensBanco::conexaoPerdidaNadaGravado(), true);
        throw ErroBanco(MensagensBanco::conexaoPerdidaNadaGravado(), QStringLiteral("08006"), true);
    }
    if (PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        // Someone committed or rolled back our transaction behind our back.
        encerrarUnidades(false, Situacao::Incerta, MensagensBanco::encerradaForaDoModulo(), false);
        // The error is flagged as an uncertain write: the outcome is unknown to us once someone
        // else ended the transaction.
        throw ErroBanco(MensagensBanco::encerradaForaDoModulo(), QString(), false, true);
    }
}

void Database::encerrarUnidades(bool desfazerNoServidor, Situacao situacao, const QString &motivo,
                                bool conexaoPerdida) noexcept
{
    if (m_unidades.empty())
        return;
    // The front is the outermost unit; undoing it undoes every inner one with it.
    const auto primeira = m_unidades.front();
    if (desfazerNoServidor && connected()) {
        if (primeira->tipo == Tipo::Principal) {
            try {
                // Exceptions are swallowed to keep this function noexcept; the units are marked
                // below either way.
                enviarUma({"ROLLBACK", {}});
            } catch (...) {
            }
        } else
            voltarAoSavepoint(primeira->savepoint);
    }
    for (const auto &u : m_unidades) {
        u->situacao = situacao;
        u->motivo = motivo;
        u->conexaoPerdida = conexaoPerdida;
    }
    m_unidades.clear();
}

std::shared_ptr<UnidadeTransacao> Database::abrirUnidade()
{
    PGconn *c = handle();
    conferirUnidades();
    const auto estado = PQtransactionStatus(c);
    // Which message is used depends on whose transaction is aborted: the host's when no unit is
    // open, ours otherwise.
    if (estado == PQTRANS_INERROR)
        throw ErroBanco(m_unidades.empty() ? MensagensBanco::transacaoDoHostInterrompida()
                                           : MensagensBanco::instrucaoAposFalha(),
                        QStringLiteral("25P02"));

    auto u = std::make_shared<UnidadeTransacao>();
    std::vector<Instrucao> lote;
    // Idle: a new transaction, where an adopted connection also gets our limits, local to it. In a
    // transaction: a savepoint, nested when we already hold units, otherwise within the host's
    // transaction.
    if (estado != PQTRANS_INTRANS) {
        u->tipo = Tipo::Principal;
        lote.push_back({"BEGIN", {}});
        if (m_adopted)
            lote.push_back(definirLimites());
    } else {
        u->savepoint = novoSavepoint();
        lote.push_back({"SAVEPOINT " + u->savepoint, {}});
        if (!m_unidades.empty())
            u->tipo = Tipo::Interna;
        else {
            u->tipo = Tipo::NaTransacaoDoHost;
            if (m_adopted) {
                lote.push_back({kLerConfig, {}});
                lote.push_back(definirLimites());
            }
        }
    }
    const std::vector<ResultadoPg> r = enviar(lote);
    const int falha = primeiraFalha(r);
    if (falha >= 0) {
        const ErroBanco erro = erroDe(r[falha].get());
        // Undo only what this batch started; a failure at index 0 created nothing.
        if (falha > 0) {
            if (u->tipo == Tipo::Principal)
                enviarUma({"ROLLBACK", {}});
            else
                voltarAoSavepoint(u->savepoint);
        }
        throw erro;
    }
    if (u->tipo == Tipo::NaTransacaoDoHost && m_adopted)
        for (int j = 0; j < 3; ++j)
            u->configDoHost.push_back(PQgetvalue(r[1].get(), 0, j));
    m_unidades.push_back(u);
    return u;
}

void Database::exigirUnidadeAtual(const std::shared_ptr<UnidadeTransacao> &u) const
{
    // Only the innermost unit may run statements, so an outer unit's work cannot land inside an
    // inner unit's savepoint.
    if (m_unidades.empty() || m_unidades.back() != u)
        throw ErroModulo(QStringLiteral("Uma operação interna a esta ainda está aberta: as instruções "
                                        "desta só podem ser executadas depois que ela terminar."));
}

void Database::gravarUnidade(const std::shared_ptr<UnidadeTransacao> &u)
{
    conferirUnidades();
    // Committing a unit that is not innermost undoes it, and the units inside it, before raising.
    if (m_unidades.back() != u) {
        desfazerUnidade(u);
        throw ErroModulo(MensagensBanco::encerradaForaDeOrdem());
    }
    // A unit with a recorded failure is rolled back, and the error carries the failed statement's
    // SQLSTATE.
    if (u->falhou) {
        const QString estado = u->sqlStateFalha;
        desfazerUnidade(u);
        throw ErroBanco(MensagensBanco::unidadeComFalha(), estado);
    }
    PGconn *c = m_conn;

    if (u->tipo == Tipo::Principal) {
        // A connection that dropped while nothing was running has already
        // said so: nothing was committed, and we can say it for sure.
        PQconsumeInput(c);
        if (PQstatus(c) != CONNECTION_OK) {
            encerrarUnidades(false, Situacao::Desfeita, MensagensBanco::conexaoPerdidaNadaGravado(), true);
            throw ErroBanco(MensagensBanco::conexaoPerdidaNadaGravado(), QStringLiteral("08006"), true);
        }
        const ResultadoPg r = enviarUma({"COMMIT", {}});
        // The unit leaves the stack whatever the outcome of the COMMIT.
        m_unidades.pop_back();
        if (PQstatus(c) != CONNECTION_OK) {
            // The COMMIT may or may not have reached the disk before the
            // connection went: only a look at the data can tell.
            u->situacao = Situacao::Incerta;
            u->motivo = MensagensBanco::conexaoPerdidaGravacaoIncerta();
            u->conexaoPerdida = true;
            // lancarDesfecho always throws, here an ErroBanco marked as an uncertain write.
            u->lancarDesfecho();
        }
        // PostgreSQL answers COMMIT of an aborted transaction with status OK and the tag ROLLBACK,
        // so the tag and idle state are checked as well.
        if (resultadoOk(r.get()) && qstrcmp(PQcmdStatus(r.get()), "COMMIT") == 0
            && PQtransactionStatus(c) == PQTRANS_IDLE) {
            u->situacao = Situacao::Gravada;
            return;
        }
        u->situacao = Situacao::Desfeita;
        // Any transaction still open after a failed COMMIT is rolled back, so the connection
        // returns to idle.
        if (PQtransactionStatus(c) != PQTRANS_IDLE)
            enviarUma({"ROLLBACK", {}});
        if (!resultadoOk(r.get()))
            throw erroDe(r.get()); // the server refused it (a deferred check): its own reason
        throw ErroBanco(MensagensBanco::commitDesfeito(), QStringLiteral("25P02"));
    }

    std::vector<Instrucao> lote;
    // The host's settings come back before the savepoint is released, in the same exchange.
    if (!u->configDoHost.empty())
        lote.push_back({kDefinirConfig, u->configDoHost});
    lote.push_back({"RELEASE SAVEPOINT " + u->savepoint, {}});
    const std::vector<ResultadoPg> r = enviar(lote);
    const int falha = primeiraFalha(r);
    if (falha < 0) {
        m_unidades.pop_back();
        u->situacao = Situacao::Gravada;
        return;
    }
    const ErroBanco erro = erroDe(r[falha].get());
    // A dropped connection ends every unit at once, since nothing of them can remain on the
    // server.
    if (erro.conexaoPerdida()) {
        encerrarUnidades(false, Situacao::Desfeita, MensagensBanco::conexaoPerdidaNadaGravado(), true);
        throw ErroBanco(MensagensBanco::conexaoPerdidaNadaGravado(), erro.sqlState(), true);
    }
    // Refused (a failure we did not see, in the host's own statements): back
    // to our savepoint, so the enclosing transaction stays usable.
    desfazerUnidade(u);
    // 25P02 means the host's transaction was already aborted, which is reported as a unit with a
    // failure.
    if (erro.sqlState() == QLatin1String("25P02"))
        throw ErroBanco(MensagensBanco::unidadeComFalha(), erro.sqlState());
    throw erro;
}

void Database::desfazerUnidade(const std::shared_ptr<UnidadeTransacao> &u) noexcept
{
    // A unit already ended by gravarUnidade or encerrarUnidades is left alone, so calling this
    // again is harmless.
    if (u->situacao != Situacao::Aberta)
        return;
    const auto it = std::find(m_unidades.begin(), m_unidades.end(), u);
    // A unit that is still open but no longer on the stack is only marked as undone.
    if (it == m_unidades.end()) {
        u->situacao = Situacao::Desfeita;
        return;
    }
    // Inner units get a reason; u itself gets none, which lancarDesfecho reads as already undone.
    for (auto j = it + 1; j != m_unidades.end(); ++j) {
        (*j)->situacao = Situacao::Desfeita;
        (*j)->motivo = MensagensBanco::desfeitaComAExterna();
    }
    if (connected()) {
        if (u->tipo == Tipo::Principal) {
            try {
                const ResultadoPg r = enviarUma({"ROLLBACK", {}});
                if (!resultadoOk(r.get()))
                    qWarning("Entrada Produção: ROLLBACK falhou: %s", PQresultErrorMessage(r.get()));
            } catch (...) {
            }
        } else
            voltarAoSavepoint(u->savepoint);
    }
    // u and every unit inside it leave the stack together, matching what the rollback undid on the
    // server.
    m_unidades.erase(it, m_unidades.end());
    u->situacao = Situacao::Desfeita;
}

} // namespace entrada
