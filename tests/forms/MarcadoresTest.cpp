/*
 * Tests the helpers that edit a query's SQL held as a list of lines. A marker line for WHERE and
 * one for ORDER BY split the list, so that a filter or an order can be replaced without
 * duplicating it. Other cases check quoting of identifiers, the conversion of caller-given column
 * names and order lists, and escaping for LIKE.
 */
#include "forms/Marcadores.h"

#include <gtest/gtest.h>

using namespace entrada;

namespace {

// Counts lines by prefix, so that a duplicated WHERE or ORDER BY line shows as a count above 1.
int contarComecando(const QStringList &linhas, const QString &inicio)
{
    int n = 0;
    for (const QString &l : linhas)
        n += l.startsWith(inicio) ? 1 : 0;
    return n;
}

} // namespace

TEST(Marcadores, OrdenarSemMarcadoresAcrescentaWhereEUmaLinhaDeOrdem)
{
    QStringList sql{QStringLiteral("select codigo, nome from produto")};
    // With no markers present, both markers are appended and the order line is put after the ORDER
    // BY marker.
    ordenarPorColuna(sql, identificadorSql(QStringLiteral("nome")));
    EXPECT_EQ(sql, (QStringList{QStringLiteral("select codigo, nome from produto"), MarcadorWhere, MarcadorOrderBy,
                                QStringLiteral("ORDER BY \"nome\"")}));

    // A second order replaces the first: still one ORDER BY line, now on "codigo", and one WHERE
    // marker.
    ordenarPorColuna(sql, identificadorSql(QStringLiteral("codigo")));
    EXPECT_EQ(contarComecando(sql, QStringLiteral("ORDER BY")), 1);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"codigo\""));
    EXPECT_EQ(sql.count(MarcadorWhere), 1);
}

TEST(Marcadores, FiltrarDuasVezesDeixaUmaSoLinhaWhereEAOrdemIntacta)
{
    QStringList sql{QStringLiteral("SELECT * FROM ("), QStringLiteral("select 1"), QStringLiteral(") pesquisa"),
                    MarcadorWhere, MarcadorOrderBy, QStringLiteral("ORDER BY \"x\"")};
    substituirFiltro(sql, QStringLiteral("WHERE a LIKE :PESQUISA"));
    // The second filter replaces the first right after the WHERE marker, and the ORDER BY marker
    // and line keep their place.
    substituirFiltro(sql, QStringLiteral("WHERE b = :PESQUISA"));
    EXPECT_EQ(contarComecando(sql, QStringLiteral("WHERE")), 1);
    EXPECT_EQ(sql.mid(3), (QStringList{MarcadorWhere, QStringLiteral("WHERE b = :PESQUISA"), MarcadorOrderBy,
                                       QStringLiteral("ORDER BY \"x\"")}));
}

TEST(Marcadores, IdentificadoresELike)
{
    // Embedded double quotes are doubled: a"b becomes "a""b".
    EXPECT_EQ(identificadorSql(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // A plain name is trimmed and lowercased, while names with accents or a slash keep their
    // spelling.
    EXPECT_EQ(nomeColunaDoChamador(QStringLiteral(" DESCRICAO ")), QStringLiteral("descricao"));
    EXPECT_EQ(nomeColunaDoChamador(QStringLiteral("Código")), QStringLiteral("Código"));
    EXPECT_EQ(nomeColunaDoChamador(QStringLiteral("OP/RP")), QStringLiteral("OP/RP"));
    // Split on commas, with empty items dropped; each name is converted as above and quoted. A
    // blank list gives an empty result.
    EXPECT_EQ(ordenacaoDoChamador(QStringLiteral("ID_TABELA_PCP, Data Produção,, OP/RP")),
              QStringLiteral("\"id_tabela_pcp\", \"Data Produção\", \"OP/RP\""));
    EXPECT_EQ(ordenacaoDoChamador(QStringLiteral(" ")), QString());
    // Each %, _ and backslash is prefixed with a backslash.
    EXPECT_EQ(escaparLike(QStringLiteral("100%_a\\b")), QStringLiteral("100\\%\\_a\\\\b"));
}
