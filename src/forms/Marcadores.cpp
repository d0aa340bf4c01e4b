/*
 * Builds the SQL text that lists and search dialogs edit in place: quoted identifiers, ORDER BY
 * lists from caller column names, escaped LIKE patterns, and the filter and ordering lines kept
 * after the marker lines of a statement held line by line.
 */
#include "forms/Marcadores.h"

#include <QRegularExpression>

namespace entrada {

QString identificadorSql(const QString &nome)
{
    QString n = nome;
    // a"b becomes "a""b".
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString nomeColunaDoChamador(const QString &nome)
{
    // Only a name that could be written unquoted is folded: "OP/RP" or
    // "DATA PRODUÇÃO" can only be a quoted alias, kept as written.
    static const QRegularExpression semAspas(QStringLiteral("^[A-Z_][A-Z0-9_$]*$"));
    const QString n = nome.trimmed();
    // " DATA " gives "data"; "Nome" is kept as written because lower-case letters fail the
    // pattern.
    return semAspas.match(n).hasMatch() ? n.toLower() : n;
}

QString ordenacaoDoChamador(const QString &colunas)
{
    QStringList partes;
    for (const QString &coluna : colunas.split(u',', Qt::SkipEmptyParts)) {
        // " A , B " gives "\"a\", \"b\""; blank pieces between commas are skipped.
        if (!coluna.trimmed().isEmpty())
            partes << identificadorSql(nomeColunaDoChamador(coluna));
    }
    return partes.join(QStringLiteral(", "));
}

int indiceLinha(const QStringList &sql, const QString &marcador)
{
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].trimmed() == marcador)
            return i;
    return -1;
}

void ordenarPorColuna(QStringList &sql, const QString &colunaSql)
{
    int i = indiceLinha(sql, MarcadorOrderBy);
    // With no ORDER BY marker, a WHERE marker is appended and i points past the end, so nothing is
    // removed.
    if (i < 0) {
        sql.append(MarcadorWhere);
        i = int(sql.size());
    }
    while (sql.size() > i)
        sql.removeLast();
    sql.append(MarcadorOrderBy);
    sql.append(QStringLiteral("ORDER BY ") + colunaSql);
}

void substituirFiltro(QStringList &sql, const QString &linhaWhere)
{
    if (indiceLinha(sql, MarcadorWhere) < 0)
        sql.append(MarcadorWhere);
    if (indiceLinha(sql, MarcadorOrderBy) < 0)
        sql.append(MarcadorOrderBy);
    const int w = indiceLinha(sql, MarcadorWhere);
    int o = indiceLinha(sql, MarcadorOrderBy);
    if (o < w)
        o = int(sql.size()); // an ordering before the filter: the filter runs to the end
    // Removes the WHERE marker and the old filter lines up to, but not including, the ORDER BY
    // marker, then puts the marker back.
    sql.erase(sql.begin() + w, sql.begin() + o);
    sql.insert(w, MarcadorWhere);
    if (!linhaWhere.isEmpty())
        sql.insert(w + 1, linhaWhere);
}

QString escaparLike(const QString &texto)
{
    QString r;
    r.reserve(texto.size() + 4);
    for (QChar c : texto) {
        // "50%_a" becomes "50\%\_a".
        if (c == u'\\' || c == u'%' || c == u'_')
            r.append(u'\\');
        r.append(c);
    }
    return r;
}

} // namespace entrada
