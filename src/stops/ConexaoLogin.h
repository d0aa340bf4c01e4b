#pragma once

#include <QString>

typedef struct pg_conn PGconn;

namespace entrada {

class Database;

// Where a credential check connects: a server address (a host name, a
// numeric address or a socket folder), its port and the database.
struct DestinoLogin {
    QString host;
    QString porta;
    QString banco;
};

// The server the module's own connection reached: its numeric address, port
// and database. A connection through a unix socket has no address; the check
// then goes to the loopback on the same port, where the server asks for a
// password (its socket usually trusts local users, which proves nothing).
// Nothing else (session parameters, the environment) chooses the server.
DestinoLogin destinoDoModulo(Database &modulo);

// A second database connection opened only to prove a user name and a
// password; nothing runs on it. It holds no copy of the password and closes
// when destroyed.
//
// The password goes only to a server that proves it knows the user's SCRAM
// verifier: libpq talks to the server through a relay of ours that reads
// every message the server sends while the user authenticates, and ends the
// attempt, before libpq sees it, on anything but a SCRAM-SHA-256 exchange
// carried to its end (a cleartext or MD5 request, a server that lets the user
// in without one). libpq 15 has no setting for this (require_auth came in
// 16) and sends a password as soon as a server asks for one.
class ConexaoLogin {
public:
    ConexaoLogin() = default;
    ~ConexaoLogin();
    ConexaoLogin(const ConexaoLogin &) = delete;
    ConexaoLogin &operator=(const ConexaoLogin &) = delete;

    // Connects as the user (database roles are lower case) with the
    // password. An empty name or password is refused before anything is
    // tried: libpq would read an empty password as "none given" and look for
    // one in the environment or a password file. Failures of any kind read
    // as false.
    bool conectar(const DestinoLogin &destino, const QString &usuario, const QString &senha);
    void desconectar();
    bool conectado() const;

private:
    PGconn *m_conn = nullptr;
    int m_cliente = -1;  // our end of libpq's connection
    int m_servidor = -1; // our connection to the server
};

} // namespace entrada
