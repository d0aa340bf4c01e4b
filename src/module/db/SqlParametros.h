#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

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

// Values by name for one statement: `{{"ID", id}, {"NOME", nome}}`.
using Parametros = std::vector<std::pair<QString, QVariant>>;

// The text each `$n` is sent as (Valores.h, textoParaBanco), in order, taken
// from values keyed by upper-cased name. A name without a value raises
// "Parâmetro "X" não informado.".
std::vector<QByteArray> valoresPosicionais(const QStringList &nomes, const QHash<QString, QVariant> &valores);

} // namespace entrada
