#include "module/db/SqlParametros.h"

#include <gtest/gtest.h>

using entrada::converterParametros;

TEST(SqlParametros, NomesViramPosicoesNaOrdemEmQueAparecem)
{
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
    const Caso casos[] = {
        {"select ':X' from t where a = :A", "select ':X' from t where a = $1", 1},
        {"select 'it''s :X' || :B", "select 'it''s :X' || $1", 1},
        {"select a::numeric from t where b = :1", "select a::numeric from t where b = $1", 1},
        {"select \"col:X\" from t", "select \"col:X\" from t", 0},
        {"select 1 -- :X\n, :Y", "select 1 -- :X\n, $1", 1},
        {"select /* :X */ :Y", "select /* :X */ $1", 1},
        {"select /*PRG #5107*/ a from t where b = :B", "select /*PRG #5107*/ a from t where b = $1", 1},
        {"select to_char(d, 'HH24:MI') from t", "select to_char(d, 'HH24:MI') from t", 0},
        {"select 'não fechada :X", "select 'não fechada :X", 0},
    };
    for (const auto &c : casos) {
        const auto r = converterParametros(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.texto, QString::fromUtf8(c.esperado)) << c.sql;
        EXPECT_EQ(r.nomes.size(), c.parametros) << c.sql;
    }
}
