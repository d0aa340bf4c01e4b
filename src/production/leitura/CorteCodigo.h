#pragma once

#include <QString>
#include <QVariant>

namespace entrada {

class Database;

// Where a field sits in the codes of one length (the code layouts, keyed by
// the length of the code read). Zero and zero when the layout has no such
// field or there is no layout for that length.
struct CampoCodigo {
    int posicao = 0;    // 1-based
    int qtdDigitos = 0;
};
CampoCodigo LocalizaParametros(Database &db, const QString &colunaRelacionada, int campoChave);

// The box number a read code stands for.
struct NumeroCaixa {
    QString numero;
    // The code's layout gave a whole number: it has a layout for its length
    // and is long enough for it. A code that is not valid is not looked up.
    bool valido = false;
};

// The one way a read code becomes a box number, whatever path the code
// takes. A code starting with "R" (but not "RP") is the number of a quartered
// piece's box as it stands. Any other code is cut by its layout: the
// "NUMERO_CAIXA" field, widened by the "CODIGO_FABRICA" field when the
// company prints the factory code inside the box number.
NumeroCaixa cortarNumeroCaixa(Database &db, const QString &codigo, const QVariant &codigoEmpresa);

} // namespace entrada
