#pragma once

namespace entrada {

class Database;

// The module's own connection ("Data_Base", the data module's Database1, or
// the one a test or benchmark set up under that name). Windows hand it to
// the units they build; the units never look a connection up themselves.
// Raises a clear error when there is none.
Database &bancoModulo();

} // namespace entrada
