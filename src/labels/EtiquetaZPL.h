#pragma once

#include "module/db/SqlParametros.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace entrada {

class Database;

// One named value for a template layout's SQL.
struct TParametrosEtiqueta {
    // Data types, as the layout messages number them.
    enum : quint8 { Texto = 1, Inteiro = 3, Real = 6, DataHora = 11 };

    QString nome;     // compared without regard to case
    QVariant valor;
    quint8 tipoDados = Texto;
};

// The values one template label is printed with. Owns its records.
class TParametrosEtiquetaList {
public:
    // Appends a copy; returns its index.
    int Add(const TParametrosEtiqueta &item);
    TParametrosEtiqueta *Get(int index) const;
    // The first record whose name, upper-cased, equals `nome` upper-cased;
    // null when there is none.
    TParametrosEtiqueta *GetParam(const QString &nome) const;
    int Count() const { return int(m_itens.size()); }

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> m_itens;
};

// The values a layout's SQL declares, taken from the list in their types.
// A whole number given to a real parameter (an id, a code) stays an integer,
// so ids past the 15 digits a double keeps reach the database exactly.
// A parameter the list lacks raises "Parâmetro (X) informado no SQL do
// Layout de Etiqueta (n) não previsto na Rotina de Impressão"; a value that
// does not fit its type, "Atenção Problemas no parâmetro X com valor v e
// tipo de dados t".
Parametros parametrosDoLayout(const TParametrosEtiquetaList &lista, const QString &sql, qint64 idLayout);

// Prints every row of the template layout `layout` to `porta`: the
// station's printer resolution (KEVRA_PCP.PARAMETRO_BALANCA of the company
// and this workstation, "1" when it has no row) picks the 203, 300 or 600
// dpi text; each column's <<NAME>> and <<UNICODE NAME>> placeholders, when
// the text spells them exactly as the column's name (in upper case, as the
// ERP names columns), are replaced wherever they appear in any letter case,
// in one pass over the template's own text (a value is never read again for
// placeholders); numeric columns print their exact text; in a Zebra
// template every value is placed as data (DadoZpl.h); each label is sent
// with EnviarImpressora and the layout's use date recorded. Every statement runs on `banco`: the caller's own connection
// (the label thread has one of its own).
//
// Returns true when every label went out. Every failure raises ErroModulo:
// no layout, no SQL, no template for the resolution, a resolution other
// than 1, 2 or 3, a parameter the SQL declares that the list lacks or whose
// value does not fit its type, a statement that returns no row (nothing
// would be printed), the printer's failure.
bool ImprimirEtiquetaZPL(const TParametrosEtiquetaList &parametros, const QString &porta, qint64 layout,
                         Database &banco);

} // namespace entrada
