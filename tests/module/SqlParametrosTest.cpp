/*
 * Checks converterParametros, which turns named :NAME parameters into positional $n markers and
 * lists the distinct names. Also checks citarIdentificador and citarLiteral. The case table fixes
 * what the scanner must leave alone: quoted text, line and nested block comments, :: casts, escape
 * and dollar-quoted strings, and constructs left unterminated.
 */
#include "module/db/SqlParametros.h"

#include <gtest/gtest.h>

using entrada::converterParametros;

TEST(SqlParametros, NomesViramPosicoesNaOrdemEmQueAparecem)
{
    // Names are upper-cased and numbered by first appearance: :id is the same as :ID and reuses
    // $1, so the list has two names.
    const auto c = converterParametros(
        QStringLiteral("select * from t where a = :ID and b = :nome and c = :id"));
    EXPECT_EQ(c.texto, QStringLiteral("select * from t where a = $1 and b = $2 and c = $1"));
    EXPECT_EQ(c.nomes, (QStringList{QStringLiteral("ID"), QStringLiteral("NOME")}));
}

TEST(SqlParametros, TextoEntreAspasComentariosECastsFicamComoEstao)
{
    struct Caso {
        const char *sql;
        const char *esperado;
        int parametros;
    };
    // Three counts are worth noting. An unclosed block comment or quote runs to the end, so 0
    // parameters. In E'' strings \' does not end the string. $$ inside $tag$...$tag$ does not end
    // it.
    const Caso casos[] = {
        {"select ':X' from t where a = :A", "select ':X' from t where a = $1", 1},
        {"select 'it''s :X' || :B", "select 'it''s :X' || $1", 1},
        {"select a::numeric from t where b = :1", "select a::numeric from t where b = $1", 1},
        {"select \"col:X\" from t", "select \"col:X\" from t", 0},
        {"select 1 -- :X\n, :Y", "select 1 -- :X\n, $1", 1},
        {"select /* :X */ :Y", "select /* :X */ $1", 1},
        {"select /*PRG #5107*/ a from t where b = :B", "select /*PRG #5107*/ a from t where b = $1", 1},
        // Block comments nest, as the server reads them.
        {"select /* a /* b */ :V */ :W", "select /* a /* b */ :V */ $1", 1},
        {"select /*/ :V */ :W", "select /*/ :V */ $1", 1},
        {"select /* a /* b */ :V", "select /* a /* b */ :V", 0},
        {"select to_char(d, 'HH24:MI') from t", "select to_char(d, 'HH24:MI') from t", 0},
        {"select 'não fechada :X", "select 'não fechada :X", 0},
        {"select E'a\\' :X' || :Y", "select E'a\\' :X' || $1", 1},
        {"select e'it''s :X', :Y", "select e'it''s :X', $1", 1},
        {"select $$ :X $$, $tag$ :X $$ $tag$, :Y", "select $$ :X $$, $tag$ :X $$ $tag$, $1", 1},
        {"select '^XGR:LOGO.GRF'", "select '^XGR:LOGO.GRF'", 0},
    };
    for (const auto &c : casos) {
        const auto r = converterParametros(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.texto, QString::fromUtf8(c.esperado)) << c.sql;
        EXPECT_EQ(r.nomes.size(), c.parametros) << c.sql;
    }
}

TEST(SqlParametros, IdentificadoresELiteraisCitados)
{
    using entrada::citarIdentificador;
    using entrada::citarLiteral;
    // Identifiers double their embedded quotes. Literals double single quotes, and a backslash
    // switches to E'' with the backslash doubled: a\'b becomes E'a\\''b'.
    EXPECT_EQ(citarIdentificador(QStringLiteral("PESO")), QStringLiteral("\"PESO\""));
    EXPECT_EQ(citarIdentificador(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(citarLiteral(QStringLiteral("^FDit's")), QStringLiteral("'^FDit''s'"));
    EXPECT_EQ(citarLiteral(QStringLiteral("a\\'b")), QStringLiteral("E'a\\\\''b'"));
    // Whatever the text, the scanner sees one literal and no parameter.
    for (const QString &t : {QStringLiteral(":X'"), QStringLiteral("\\' :X"), QStringLiteral("$$ :X"),
                             QStringLiteral("-- :X"), QStringLiteral("/* :X")}) {
        // Each text is built to look like a quote end, comment or dollar quote. Once quoted, only
        // :Y after it counts.
        const auto c = converterParametros(QStringLiteral("select ") + citarLiteral(t) + QStringLiteral(", :Y"));
        EXPECT_EQ(c.nomes, QStringList{QStringLiteral("Y")}) << t.toStdString();
    }
}
