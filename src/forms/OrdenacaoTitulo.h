#pragma once

class QString;

namespace entrada {

class Query;
class TDBGrid;

// Orders a query by one of its columns through the ORDER BY marker (see
// Marcadores.h) and reopens it, with the busy cursor on meanwhile.
void ordenarQueryPorColuna(Query &query, const QString &colunaSql);

// A click on a grid's column title: its query ordered by that column's field.
void ordenarPorTitulo(TDBGrid &grade, int coluna);

} // namespace entrada
