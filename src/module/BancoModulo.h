#pragma once

#include <QString>

namespace entrada {

class Database;

// The alias of the module's own connection: the data module's Database1, or
// the one a test or benchmark sets up under that name. Written here only.
inline const QString AliasBancoModulo = QStringLiteral("Data_Base");

// The module's own connection. Windows hand it to the units they build; the
// units never look a connection up themselves. Raises a clear error when
// there is none.
Database &bancoModulo();
// The same, or null when the module has no connection (yet).
Database *bancoModuloAtual();

} // namespace entrada
