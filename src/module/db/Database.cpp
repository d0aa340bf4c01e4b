#include "module/db/Database.h"

#include "module/db/Erros.h"
#include "module/db/Query.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <libpq-fe.h>

namespace entrada {

namespace {

QHash<QString, Database *> &registro()
{
    static QHash<QString, Database *> r;
    return r;
}

QSet<const Database *> &vivos()
{
    static QSet<const Database *> v;
    return v;
}

QString escaparConninfo(const QString &valor)
{
    QString v = valor;
    v.replace(u'\\', QLatin1String("\\\\"));
    v.replace(u'\'', QLatin1String("\\'"));
    return u'\'' + v + u'\'';
}

} // namespace

Database::Database(const QString &alias)
    : m_alias(alias)
{
    registro().insert(alias.toUpper(), this);
    vivos().insert(this);
}

Database::~Database()
{
    close();
    auto &r = registro();
    if (r.value(m_alias.toUpper()) == this)
        r.remove(m_alias.toUpper());
    vivos().remove(this);
}

bool Database::isAlive(const Database *db)
{
    return vivos().contains(db);
}

Database *Database::byAlias(const QString &alias)
{
    return registro().value(alias.toUpper(), nullptr);
}

QString Database::param(const QString &nome, const QString &padrao) const
{
    for (const QString &linha : m_params) {
        const qsizetype igual = linha.indexOf(u'=');
        const QString n = igual < 0 ? linha : linha.left(igual);
        if (n.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return igual < 0 ? QString() : linha.mid(igual + 1);
    }
    return padrao;
}

void Database::adopt(PGconn *handle)
{
    if (m_conn && !m_adopted)
        close();
    m_conn = handle;
    m_adopted = handle != nullptr;
    if (m_conn)
        prepareSession();
}

PGconn *Database::release()
{
    PGconn *h = m_adopted ? m_conn : nullptr;
    if (m_adopted) {
        m_conn = nullptr;
        m_adopted = false;
    }
    return h;
}

bool Database::connected() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

void Database::open()
{
    if (m_conn)
        return;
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
        throw ErroBanco(msg, QStringLiteral("08001"), true);
    }
    m_conn = c;
    m_adopted = false;
    prepareSession();
    // A failure in the after-connect steps reaches the statement whose
    // opening caused the connection; the connection itself stays open.
    if (m_afterConnect)
        m_afterConnect(*this);
}

void Database::close()
{
    closeDatasets();
    if (!m_conn)
        return;
    if (m_adopted)
        release();
    else {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_ownTransactions = 0;
}

PGconn *Database::handle()
{
    if (!m_conn)
        open();
    return m_conn;
}

void Database::prepareSession()
{
    // Results are read in ISO form; the host's session may have chosen another
    // date style for its own screens, which only affects how dates print.
    const char *estilo = PQparameterStatus(m_conn, "DateStyle");
    if (estilo && QByteArray(estilo).startsWith("ISO"))
        return;
    PGresult *r = PQexec(m_conn, "SET DateStyle = 'ISO, DMY'");
    PQclear(r);
}

void Database::attach(Query *q)
{
    if (std::find(m_queries.begin(), m_queries.end(), q) == m_queries.end())
        m_queries.push_back(q);
}

void Database::detach(Query *q)
{
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), q), m_queries.end());
}

void Database::closeDatasets()
{
    const auto copia = m_queries;
    for (Query *q : copia)
        q->close();
}

bool Database::inTransaction()
{
    if (!m_conn)
        return false;
    const auto s = PQtransactionStatus(m_conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::exec(const QString &sql)
{
    PGresult *r = PQexec(handle(), sql.toUtf8().constData());
    ++m_idasAoServidor;
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        raiseError(r);
    PQclear(r);
}

void Database::raiseError(PGresult *result)
{
    QString msg;
    QString estado;
    if (result) {
        msg = QString::fromUtf8(PQresultErrorMessage(result));
        estado = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        PQclear(result);
    }
    if (msg.trimmed().isEmpty() && m_conn)
        msg = QString::fromUtf8(PQerrorMessage(m_conn));
    const bool perdida = !m_conn || PQstatus(m_conn) != CONNECTION_OK;
    if (msg.trimmed().isEmpty())
        msg = QStringLiteral("Falha desconhecida na comunicação com o banco de dados.");
    throw ErroBanco(msg.trimmed(), estado, perdida);
}

} // namespace entrada
