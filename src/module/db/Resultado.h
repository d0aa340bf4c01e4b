#pragma once

#include "module/db/Valores.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

typedef struct pg_result PGresult;

namespace entrada {

// The columns and rows of one statement's result, read once into typed
// values (see Valores.h for the types by column type).
struct DadosResultado {
    // As the server spelled them, except that a name repeated (in any letter
    // case) gets "_1", "_2", ... on its second and later occurrences: X3,
    // X3_1, X3_2.
    QStringList nomes;
    QStringList nomesMaiusculos; // what lookups by name compare with
    QHash<QString, int> indice;  // upper-cased name -> its column
    QVector<unsigned int> tipos; // type oids
    QVector<QVector<QVariant>> linhas;
    // Numeric columns also keep the server's text, the only exact form of a
    // value a double cannot hold: per column its place in each row of
    // `textosNumericos`, -1 for other columns.
    QVector<int> posicaoNumerica;
    QVector<QVector<QString>> textosNumericos;
    qlonglong afetadas = 0;

    static DadosResultado ler(const PGresult *resultado, Inteiros inteiros);
};

// What a statement run through a transaction (or the database) gave back:
// immutable, cheap to copy (copies share the rows). Integral columns come
// out as qlonglong, so keys and ids are 64-bit integers whatever the column
// was declared as; numeric as double (weights, prices and quantities carry
// far fewer than the 15 significant digits a double keeps, and a double
// written back binds its shortest exact text; what must print every digit,
// a label, takes textoNumerico); text as QString; date, time
// and timestamp as QDate, QTime and QDateTime; bool; bytea as QByteArray.
// A null keeps the column's type (QVariant of that type, isNull()).
class Resultado {
public:
    Resultado();
    explicit Resultado(DadosResultado dados);

    int rowCount() const { return int(d->linhas.size()); }
    bool isEmpty() const { return d->linhas.isEmpty(); }
    int columnCount() const { return int(d->nomes.size()); }
    QString columnName(int coluna) const { return d->nomes.value(coluna); }
    unsigned int columnType(int coluna) const { return d->tipos.value(coluna); }
    // Case-insensitive; -1 when the result has no such column.
    int columnIndex(const QString &nome) const;
    qlonglong rowsAffected() const { return d->afetadas; }

    // A row or column that is not there raises ErroModulo.
    QVariant value(int linha, int coluna) const;
    QVariant value(int linha, const QString &coluna) const;
    // The first row's value; raises ErroModulo when no row came back.
    QVariant value(const QString &coluna) const;
    // A numeric column's value exactly as the server wrote it
    // ("123456789012345678", "12.500"), where value() gives the nearest
    // double; empty for null. Any other column raises ErroModulo.
    QString textoNumerico(int linha, int coluna) const;

private:
    std::shared_ptr<const DadosResultado> d;
};

} // namespace entrada
