#pragma once

#include <QString>
#include <QStringList>

namespace entrada {

// Lists and search dialogs keep their filter and their ordering in the
// statement's text, after two marker lines:
//   /* Clausula WHERE */      the filter line, if any, follows it
//   /* Clausula ORDER BY */   the ordering line, if any, follows it
inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// An identifier as SQL text, in double quotes (quotes inside doubled).
QString identificadorSql(const QString &nome);

// A column name written the way the ERP's callers write them (unquoted, so
// upper case): the server folds unquoted names to lower case, so an
// upper-case identifier is the lower-case column. Other names (with lower
// case, spaces or signs) are kept as written.
QString nomeColunaDoChamador(const QString &nome);

// "A, B" as the ORDER BY list of those columns, each named as above and
// quoted; empty when no column is named.
QString ordenacaoDoChamador(const QString &colunas);

// Replaces everything from the ORDER BY marker to the end by the marker and
// "ORDER BY <column>"; without a marker, a WHERE marker line is added first.
void ordenarPorColuna(QStringList &sql, const QString &colunaSql);

// Removes the lines from the WHERE marker up to the ORDER BY marker and puts
// back the marker followed by `linhaWhere` (nothing when it is empty).
// Without the markers both are appended first.
void substituirFiltro(QStringList &sql, const QString &linhaWhere);

// A text for LIKE that matches itself literally: "\", "%" and "_" escaped
// with the server's default escape character.
QString escaparLike(const QString &texto);

int indiceLinha(const QStringList &sql, const QString &marcador);

} // namespace entrada
