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
// libpq reports it (the error dialog translates it), except for the
// conditions the data layer itself imposes or detects, which carry their
// operator text from `MensagensBanco`. `sqlState()` is the five-character
// SQLSTATE when known.
class ErroBanco : public ErroModulo {
public:
    ErroBanco(const QString &mensagem, const QString &sqlState, bool conexaoPerdida = false,
              bool gravacaoIncerta = false);
    const QString &sqlState() const { return m_sqlState; }
    bool conexaoPerdida() const { return m_conexaoPerdida; }
    // The connection went away while a COMMIT was on its way: the server may
    // or may not have stored the work. The message says so; nobody may say
    // "nothing was saved" in its place.
    bool gravacaoIncerta() const { return m_gravacaoIncerta; }

private:
    QString m_sqlState;
    bool m_conexaoPerdida;
    bool m_gravacaoIncerta;
};

// Ends an action after a window has already shown its own message. Guards
// swallow it without showing anything.
class AbortoSilencioso : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// The operator's wording for what the data layer itself imposes or finds out
// (its lock wait limit, units that cannot be committed, a COMMIT whose outcome
// is unknown). Kept here, in one place; the server's other errors are worded
// by pkg_erro.mensagem_erro, which passes these texts through unchanged.
namespace MensagensBanco {
// SQLSTATE 55P03: a row another session holds did not free up in time.
QString registroEmUso();
// A statement of the unit failed earlier; the unit cannot commit.
QString unidadeComFalha();
// A statement was sent into a unit whose transaction is already aborted.
QString instrucaoAposFalha();
// The host's transaction was already aborted when the module got to run.
QString transacaoDoHostInterrompida();
// The server answered COMMIT with ROLLBACK.
QString commitDesfeito();
QString conexaoPerdidaNadaGravado();
QString conexaoPerdidaGravacaoIncerta();
QString desfeitaComAExterna();
QString encerradaForaDeOrdem();
QString conexaoTrocada();
QString encerradaForaDoModulo();
QString unidadeEncerrada();
} // namespace MensagensBanco

// The text an error of the server reaches the caller with: the operator's
// wording for the states the layer words itself, the server's text otherwise.
QString mensagemDoBanco(const QString &sqlState, const QString &textoDoServidor);

} // namespace entrada
