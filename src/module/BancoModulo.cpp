/*
 * Finds the module's connection by its alias; the reference form throws ErroModulo when none is
 * registered.
 */
#include "module/BancoModulo.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"

namespace entrada {

Database *bancoModuloAtual()
{
    return Database::byAlias(AliasBancoModulo);
}

Database &bancoModulo()
{
    if (Database *db = bancoModuloAtual())
        return *db;
    throw ErroModulo(QStringLiteral("O módulo não está ligado ao banco de dados."));
}

} // namespace entrada
