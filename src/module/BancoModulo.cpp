#include "module/BancoModulo.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"

namespace entrada {

Database &bancoModulo()
{
    if (Database *db = Database::byAlias(QStringLiteral("Data_Base")))
        return *db;
    throw ErroModulo(QStringLiteral("O módulo não está ligado ao banco de dados."));
}

} // namespace entrada
