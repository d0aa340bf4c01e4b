#pragma once

#include <QByteArray>
#include <QVariant>

namespace entrada {

// Values travel as QVariant: null, bool, int, qlonglong, double, QDate,
// QDateTime, QTime, QString or QByteArray. These helpers give them the
// forms the database and the operator screens need.

// Text sent to the server for a bound parameter. Dates go in ISO form, which
// the server reads whatever its date style; numbers with "." as decimal point.
// An empty text is sent as null, as the ERP's database has always treated it.
// Returns a null QByteArray for null.
QByteArray textoParaBanco(const QVariant &valor);

// How integral columns (int2, int4, int8, oid) come out: as they always have
// for grids (int for int2/int4, qlonglong for int8), or all as qlonglong.
enum class Inteiros { Nativos, De64Bits };

// Builds the typed value of one result column from its text and type oid.
// Dates, times and timestamps are read in ISO form only (the layer runs every
// statement with DateStyle ISO); a value that cannot be read raises
// ErroModulo, never a silent null or an invalid date.
QVariant valorDoBanco(const char *texto, int tamanho, unsigned int tipoOid,
                      Inteiros inteiros = Inteiros::Nativos);

// The null value of the type a column of the given oid reads as.
QVariant nuloDoTipo(unsigned int tipoOid, Inteiros inteiros = Inteiros::Nativos);

// Display-style text of a value, as the module's screens show it: dates
// "dd/MM/yyyy", date-times "dd/MM/yyyy hh:mm:ss", numbers without trailing
// zeros and with "." as the decimal separator. Null becomes "".
QString textoDoValor(const QVariant &valor);

// Reading helpers with the forgiving semantics of the ERP's screens: a null
// reads as 0, "" or an invalid date.
double comoReal(const QVariant &valor);
qlonglong comoInteiro(const QVariant &valor);

} // namespace entrada
