#pragma once

#include <QString>
#include <stdexcept>

namespace entrada {

// An error carrying the Portuguese text an operator reads. Everything the
// module raises on purpose derives from it, so one guard can show it.
class ErroModulo : public std::runtime_error {
public:
    explicit ErroModulo(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A failed database statement. `mensagem()` is the server's own wording as
// libpq reports it; `sqlState()` the five-character SQLSTATE when known.
class ErroBanco : public ErroModulo {
public:
    ErroBanco(const QString &mensagem, const QString &sqlState, bool conexaoPerdida = false);
    const QString &sqlState() const { return m_sqlState; }
    bool conexaoPerdida() const { return m_conexaoPerdida; }

private:
    QString m_sqlState;
    bool m_conexaoPerdida;
};

// Ends an action after a window has already shown its own message. Guards
// swallow it without showing anything.
class AbortoSilencioso : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace entrada
