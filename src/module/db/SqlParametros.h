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
// same `n`. Names compare without regard to case. A `::` cast is left alone,
// and so is everything inside a string literal ('...', E'...' with its
// backslash escapes, $$...$$ or $tag$...$tag$), a quoted identifier or a
// comment.
struct SqlConvertido {
    QString texto;
    QStringList nomes; // upper-cased, in order of $1, $2, ...
};

SqlConvertido converterParametros(const QString &sql);

// Text spliced into a statement that the code builds: an identifier in
// double quotes (inner double quotes doubled), a string literal in single
// quotes (inner quotes doubled; with a backslash in it, written E'...' with
// the backslashes doubled, so it reads the same whatever the server's
// standard_conforming_strings). Neither can end early or hide a parameter
// from the scanner above. A NUL character, which no server text can hold,
// raises ErroModulo.
QString citarIdentificador(const QString &nome);
QString citarLiteral(const QString &texto);

// Values by name for one statement: `{{"ID", id}, {"NOME", nome}}`.
using Parametros = std::vector<std::pair<QString, QVariant>>;

// The text each `$n` is sent as (Valores.h, textoParaBanco), in order, taken
// from values keyed by upper-cased name. A name without a value raises
// "Parâmetro "X" não informado.".
std::vector<QByteArray> valoresPosicionais(const QStringList &nomes, const QHash<QString, QVariant> &valores);

} // namespace entrada
