/*
 * Sorts a grid's query when a column title is clicked. The column's field is mapped to its
 * original SQL name; the query is then closed, its SQL re-marked by that column, and reopened
 * under the busy cursor.
 */
#include "forms/OrdenacaoTitulo.h"

#include "forms/CursorOcupado.h"
#include "forms/Marcadores.h"
#include "forms/TDBGrid.h"
#include "module/db/Query.h"

namespace entrada {

void ordenarQueryPorColuna(Query &query, const QString &colunaSql)
{
    CursorOcupado cursor;
    // The SQL is rewritten while the query is closed, and open runs it again with the new order.
    query.close();
    ordenarPorColuna(query.sql(), colunaSql);
    query.open();
}

void ordenarPorTitulo(TDBGrid &grade, int coluna)
{
    Query *q = grade.query();
    const QString campo = grade.campoOriginal(coluna);
    // No query, or a column with no field behind it, leaves the grid as it is.
    if (!q || campo.isEmpty())
        return;
    ordenarQueryPorColuna(*q, identificadorSql(campo));
}

} // namespace entrada
