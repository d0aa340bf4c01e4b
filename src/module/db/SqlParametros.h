#pragma once

#include <QString>
#include <QStringList>

namespace entrada {

// Statements are written with Oracle-style named parameters (`:ID_TABELA_PCP`,
// `:1`); libpq wants positional ones. The text is rewritten once: every
// `:NAME` outside quotes and comments becomes `$n`, the same name always the
// same `n`. Names compare without regard to case. A `::` cast is left alone.
struct SqlConvertido {
    QString texto;
    QStringList nomes; // upper-cased, in order of $1, $2, ...
};

SqlConvertido converterParametros(const QString &sql);

} // namespace entrada
