/*
 * Routes errors to a replaceable handler that by default writes a warning. AbortoSilencioso is
 * never reported. executarProtegido runs an action and returns false on any exception, reporting
 * it unless it is a silent abort.
 */
#include "module/Excecoes.h"

#include "module/db/Erros.h"

#include <QtGlobal>

namespace entrada {

namespace {

void registrarNoLog(const std::exception &erro)
{
    qWarning("Entrada Produção: %s", erro.what());
}

ManipuladorErros &atual()
{
    static ManipuladorErros m = registrarNoLog;
    return m;
}

} // namespace

ManipuladorErros definirManipuladorErros(ManipuladorErros manipulador)
{
    ManipuladorErros anterior = atual();
    // An empty handler restores the default log.
    atual() = manipulador ? std::move(manipulador) : ManipuladorErros(registrarNoLog);
    return anterior;
}

void tratarErro(const std::exception &erro)
{
    if (dynamic_cast<const AbortoSilencioso *>(&erro))
        return;
    try {
        atual()(erro);
    } catch (const std::exception &e) {
        // The handler itself failed (for instance the connection went away
        // while it translated): the log is all that is left.
        registrarNoLog(e);
        registrarNoLog(erro);
    }
}

bool executarProtegido(const std::function<void()> &acao)
{
    try {
        acao();
        return true;
    } catch (const AbortoSilencioso &) {
        return false;
    } catch (const std::exception &e) {
        tratarErro(e);
        return false;
    } catch (...) {
        // Exceptions that are not std::exception are reported as a generic ErroModulo.
        const ErroModulo e(QStringLiteral("Erro inesperado."));
        tratarErro(e);
        return false;
    }
}

} // namespace entrada
