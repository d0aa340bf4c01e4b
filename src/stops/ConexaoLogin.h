#pragma once

#include <QString>

typedef struct pg_conn PGconn;

namespace entrada {

class Database;

// Where a credential check connects: the server the module's own connection
// reaches, over TCP so that the server asks for a password.
struct DestinoLogin {
    QString host;
    QString porta;
    QString banco;
};

// The module connection's server, database and port. A connection through a
// unix socket has no host name; the check then uses the "LOGIN HOST"
// parameter of the module's database (the host's "*BDE*LOGIN HOST" session
// row), 127.0.0.1 when there is none.
DestinoLogin destinoDoModulo(Database &modulo);

// A second database connection opened only to prove a user name and a
// password. It holds no copy of the password and closes when destroyed.
class ConexaoLogin {
public:
    ConexaoLogin() = default;
    ~ConexaoLogin();
    ConexaoLogin(const ConexaoLogin &) = delete;
    ConexaoLogin &operator=(const ConexaoLogin &) = delete;

    // Connects as the user (database roles are lower case) with the
    // password. True only when the server accepted the password it asked
    // for: a server that lets the user in without one proves nothing, and
    // the connection is dropped. Failures of any kind read as false.
    bool conectar(const DestinoLogin &destino, const QString &usuario, const QString &senha);
    void desconectar();
    bool conectado() const;

private:
    PGconn *m_conn = nullptr;
};

} // namespace entrada
