#include "stops/ConexaoLogin.h"

#include "module/db/Database.h"

#include <QByteArray>
#include <libpq-fe.h>

namespace entrada {

namespace {

const QString kHostPadrao = QStringLiteral("127.0.0.1");

// Overwrites a buffer that held a password before it is freed.
void apagar(QByteArray &dados)
{
    dados.fill('\0');
    dados.clear();
}

} // namespace

DestinoLogin destinoDoModulo(Database &modulo)
{
    PGconn *c = modulo.handle();
    DestinoLogin d;
    const QString host = QString::fromUtf8(PQhost(c));
    // A socket folder (or an empty host: libpq's default socket) means the
    // module did not reach the server over TCP.
    if (host.isEmpty() || host.startsWith(u'/') || host.startsWith(u'@'))
        d.host = modulo.param(QStringLiteral("LOGIN HOST"), kHostPadrao).trimmed();
    else
        d.host = host;
    if (d.host.isEmpty())
        d.host = kHostPadrao;
    d.porta = QString::fromUtf8(PQport(c));
    d.banco = QString::fromUtf8(PQdb(c));
    return d;
}

ConexaoLogin::~ConexaoLogin()
{
    desconectar();
}

void ConexaoLogin::desconectar()
{
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

bool ConexaoLogin::conectado() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

bool ConexaoLogin::conectar(const DestinoLogin &destino, const QString &usuario, const QString &senha)
{
    desconectar();
    const QString nome = usuario.trimmed().toLower();
    if (nome.isEmpty())
        return false;
    // Keywords and values travel apart, so nothing typed can add a
    // connection option of its own.
    const QByteArray host = destino.host.toUtf8();
    const QByteArray porta = destino.porta.toUtf8();
    const QByteArray banco = destino.banco.toUtf8();
    const QByteArray usuarioUtf8 = nome.toUtf8();
    QByteArray senhaUtf8 = senha.toUtf8();
    const char *chaves[] = {"host", "port", "dbname", "user", "password", "connect_timeout",
                            "application_name", nullptr};
    const char *valores[] = {host.constData(), porta.constData(), banco.constData(), usuarioUtf8.constData(),
                             senhaUtf8.constData(), "10", "Entrada Producao - liberacao", nullptr};
    PGconn *c = PQconnectdbParams(chaves, valores, 0);
    apagar(senhaUtf8);
    if (!c)
        return false;
    if (PQstatus(c) != CONNECTION_OK || !PQconnectionUsedPassword(c)) {
        PQfinish(c);
        return false;
    }
    m_conn = c;
    return true;
}

} // namespace entrada
