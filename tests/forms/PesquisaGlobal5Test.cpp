/*
 * Drives the word-search dialog over a seven-row products table that the fixture creates in each
 * test's database. Each test opens the dialog through pesquisar, whose ExecutorDeTeste callback
 * plays the operator while the dialog is open. Open then returns the value of the requested column
 * from the chosen row. procurar sets the comparison, types the text and clicks the search button,
 * so the callbacks check the query's rows and SQL lines right after it. The fixture's erros
 * collects reported errors and must stay empty in every test; the dialog object is shared by all
 * openings within one test.
 */
#include "ApoioFormularios.h"

#include "forms/Marcadores.h"
#include "forms/TDBGrid.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "module/Idioma.h"
#include "module/db/Query.h"
#include "support/BancoTeste.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

const QString SqlProdutos = QStringLiteral("select codigo, descricao from teste_produto");

class PesquisaGlobal5 : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // After a fatal failure in the base setup there is no database to create the table in, so
        // the rest of SetUp is skipped.
        if (HasFatalFailure())
            return;
        // The rows are chosen for the cases below. 'PICANHA' and 'picanha suina' differ only in
        // case, 'COSTELA D''AGUA' holds a quote (doubled inside the SQL literal), and '100% MAGRO'
        // holds a percent sign.
        banco->executar(QStringLiteral(
            "create table teste_produto (codigo integer primary key, descricao varchar(40));"
            "insert into teste_produto values (1, 'PICANHA'), (2, 'ALCATRA'), (3, 'COSTELA D''AGUA'),"
            " (4, 'CONTRA FILE'), (5, '100% MAGRO'), (6, 'MAMINHA'), (7, 'picanha suina');"));
    }

    // Opens the dialog on the products; `operador` plays the operator inside.
    QVariant pesquisar(const std::function<int(TF_PesquisaGlobal5 &)> &operador, const QString &sql = SqlProdutos,
                       int campoPadrao = 2, int operadorPadrao = 1, const QString &ordem = {})
    {
        // The executor lives only for this call. The lambda's reference to operador stays valid
        // because Open returns before pesquisar does.
        ExecutorDeTeste executor([&](QDialog &d) { return operador(static_cast<TF_PesquisaGlobal5 &>(d)); });
        // The second argument picks the returned column, so 1 gives CODIGO here. campoPadrao 2 and
        // operadorPadrao 1 preselect DESCRICAO and "Iniciado", as the first test checks.
        return dialogo.Open(sql, 1, campoPadrao, operadorPadrao, pgStyle::pgWordSearch, ordem);
    }

    static void procurar(TF_PesquisaGlobal5 &d, const QString &texto, const QString &operador = QStringLiteral("Contendo"))
    {
        d.ComboBox2->setCurrentText(operador);
        d.Word_Search->setText(texto);
        d.B_Localiza->click();
    }

    // Counts the query's SQL lines that begin with a keyword, to show a clause appears once
    // however many searches ran.
    static int linhasComecando(const QStringList &sql, const QString &inicio)
    {
        int n = 0;
        for (const QString &l : sql)
            n += l.startsWith(inicio) ? 1 : 0;
        return n;
    }

    // Each test ends by asserting this is empty; otherwise it prints the messages joined by
    // newlines.
    ErrosGravados erros;
    // A fixture member, so a test that calls pesquisar several times reopens the same dialog
    // object.
    TF_PesquisaGlobal5 dialogo;
};

} // namespace

TEST_F(PesquisaGlobal5, UmaLinhaEncontradaConfirmaSozinha)
{
    int linhasVistas = -1;
    const QVariant r = pesquisar([&](TF_PesquisaGlobal5 &d) {
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("DESCRICAO"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Iniciado"));
        EXPECT_EQ(d.Tag, 1);
        // Only ALCATRA starts with "alca" in upper case. A search that leaves one row confirms the
        // dialog by itself, so Open returns code 2 without OK being pressed.
        procurar(d, QStringLiteral("alca"), QStringLiteral("Iniciado"));
        linhasVistas = d.Query().rowCount();
        return d.result();
    });
    EXPECT_EQ(linhasVistas, 1);
    EXPECT_EQ(r.toInt(), 2);
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}

TEST_F(PesquisaGlobal5, PesquisarDuasVezesDeixaUmaLinhaWhere)
{
    pesquisar([&](TF_PesquisaGlobal5 &d) {
        procurar(d, QStringLiteral("A"));
        const int primeira = d.Query().rowCount();
        procurar(d, QStringLiteral("picanha"));
        // The WHERE line and the MarcadorWhere marker each appear once, so the second search
        // replaces the first filter instead of adding to it.
        EXPECT_EQ(linhasComecando(d.Query().sql(), QStringLiteral("WHERE")), 1);
        EXPECT_EQ(d.Query().sql().count(MarcadorWhere), 1);
        EXPECT_GT(primeira, 2);
        EXPECT_EQ(d.Query().rowCount(), 2) << "upper case finds 'PICANHA' and 'picanha suina'";
        EXPECT_EQ(d.result(), QDialog::Rejected) << "two rows wait for the operator";
        return QDialog::Rejected;
    });
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}

TEST_F(PesquisaGlobal5, TextoComAspaPorcentoOuSqlAchaOQueDizLiteralmente)
{
    // A quote inside the text: one row, confirmed.
    EXPECT_EQ(pesquisar([](TF_PesquisaGlobal5 &d) {
                  // The quote is matched as part of the text: only COSTELA D'AGUA, code 3, is
                  // found, and it is confirmed alone.
                  procurar(d, QStringLiteral("D'AGUA"));
                  return d.result();
              }).toInt(),
              3);
    // A percent sign matches itself, not everything.
    EXPECT_EQ(pesquisar([](TF_PesquisaGlobal5 &d) {
                  procurar(d, QStringLiteral("%"));
                  return d.result();
              }).toInt(),
              5);
    // SQL in the text finds nothing and changes nothing.
    int linhas = -1;
    pesquisar([&](TF_PesquisaGlobal5 &d) {
        // With "=" the whole string is compared as one value and matches no description. The
        // second text is also searched as plain text, and the count of 7 taken afterwards through
        // a separate Query shows the table still holds all its rows.
        procurar(d, QStringLiteral("x' or '1'='1"), QStringLiteral("="));
        linhas = d.Query().rowCount();
        procurar(d, QStringLiteral("'; drop table teste_produto; --"));
        return QDialog::Rejected;
    });
    EXPECT_EQ(linhas, 0);
    Query q;
    q.setSql(QStringLiteral("select count(*) as n from teste_produto"));
    q.open();
    EXPECT_EQ(q.asInteger(QStringLiteral("N")), 7);
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}

TEST_F(PesquisaGlobal5, ModosDeLetraEOperadoresDeComparacao)
{
    // modo points at one of the dialog's radio buttons. Each call therefore sets the case mode,
    // column, operator and text on a fresh opening and returns the rows found.
    const auto buscar = [&](QRadioButton *TF_PesquisaGlobal5::*modo, const QString &coluna, const QString &op,
                            const QString &texto) {
        int linhas = -1;
        pesquisar([&](TF_PesquisaGlobal5 &d) {
            (d.*modo)->setChecked(true);
            d.ComboBox1->setCurrentText(coluna);
            procurar(d, texto, op);
            linhas = d.Query().rowCount();
            return QDialog::Rejected;
        });
        return linhas;
    };
    // Worked counts: lower-case mode with "PICA" finds PICANHA and picanha suina (2). Identical
    // mode with "pica" finds only picanha suina (1). "NHA" ends PICANHA and MAMINHA (2). CODIGO >=
    // 6 gives 6 and 7 (2). CODIGO <> 1 gives the other six.
    EXPECT_EQ(buscar(&TF_PesquisaGlobal5::RadioMinuscula, QStringLiteral("DESCRICAO"), QStringLiteral("Iniciado"),
                     QStringLiteral("PICA")),
              2);
    EXPECT_EQ(buscar(&TF_PesquisaGlobal5::RadioIdentico, QStringLiteral("DESCRICAO"), QStringLiteral("Iniciado"),
                     QStringLiteral("pica")),
              1);
    EXPECT_EQ(buscar(&TF_PesquisaGlobal5::RadioIdentico, QStringLiteral("DESCRICAO"), QStringLiteral("Finalizado"),
                     QStringLiteral("NHA")),
              2);
    EXPECT_EQ(buscar(&TF_PesquisaGlobal5::RadioIdentico, QStringLiteral("CODIGO"), QStringLiteral(">="),
                     QStringLiteral("6")),
              2);
    EXPECT_EQ(buscar(&TF_PesquisaGlobal5::RadioMaiuscula, QStringLiteral("CODIGO"), QStringLiteral("<>"),
                     QStringLiteral("1")),
              6);
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}

// The operators' words follow the language; the search each one makes does not.
TEST_F(PesquisaGlobal5, OperadoresTraduzidosPesquisamPeloSentido)
{
    // With language 3 active the combo holds English operator texts, so procurar must select "Ends
    // with" by that text.
    TsiLangDispatcher idioma;
    idioma.setActiveLanguage(3);
    QCoreApplication::processEvents();
    int linhas = -1;
    pesquisar([&](TF_PesquisaGlobal5 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Search "));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Starts with"));
        procurar(d, QStringLiteral("NHA"), QStringLiteral("Ends with"));
        linhas = d.Query().rowCount();
        return QDialog::Rejected;
    });
    EXPECT_EQ(linhas, 2) << "PICANHA and MAMINHA";
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}

TEST_F(PesquisaGlobal5, RowIdOcultoForaDaListaEIndicePadraoAntesDaRemocao)
{
    pesquisar(
        [&](TF_PesquisaGlobal5 &d) {
            // ROWID comes from ctid. It stays hidden in the grid and out of the field list, which
            // keeps only CODIGO and DESCRICAO. campoPadrao 3 counts it, so the preselected field
            // is still DESCRICAO.
            EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));
            EXPECT_EQ(d.ComboBox1->findText(QStringLiteral("ROWID")), -1);
            EXPECT_EQ(d.ComboBox1->count(), 2);
            EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("DESCRICAO"));
            procurar(d, QStringLiteral("A"));
            EXPECT_TRUE(d.DBGrid1->isColumnHidden(0)) << "hidden again after every opening";
            d.DBGrid1TitleClick(2);
            EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));
            return QDialog::Rejected;
        },
        QStringLiteral("select ctid as rowid, codigo, descricao from teste_produto"), 3);
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}

TEST_F(PesquisaGlobal5, OrdemPorTituloEPorCampoDoChamador)
{
    pesquisar(
        [&](TF_PesquisaGlobal5 &d) {
            // The caller's order by DESCRICAO puts "100% MAGRO" first.
            EXPECT_EQ(d.Query().asString(QStringLiteral("DESCRICAO")), QStringLiteral("100% MAGRO"));
            // Title 0 sorts by CODIGO, so the first row is 1; title 1 sorts by the description.
            // The test expects one ORDER BY line, kept as the last SQL line even after a new
            // search.
            d.DBGrid1TitleClick(0);
            EXPECT_EQ(d.Query().asInteger(QStringLiteral("CODIGO")), 1);
            d.DBGrid1TitleClick(1);
            EXPECT_EQ(linhasComecando(d.Query().sql(), QStringLiteral("ORDER BY")), 1);
            EXPECT_EQ(d.Query().sql().last(), QStringLiteral("ORDER BY \"descricao\""));
            procurar(d, QStringLiteral("A"));
            EXPECT_EQ(d.Query().sql().last(), QStringLiteral("ORDER BY \"descricao\"")) << "a search keeps the order";
            return QDialog::Rejected;
        },
        SqlProdutos, 2, 1, QStringLiteral("DESCRICAO"));
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}

TEST_F(PesquisaGlobal5, CancelarDevolveNuloEOkDevolveALinhaAtual)
{
    EXPECT_TRUE(pesquisar([](TF_PesquisaGlobal5 &d) {
                    d.B_Cancela->click();
                    return d.result();
                }).isNull());
    EXPECT_EQ(pesquisar([](TF_PesquisaGlobal5 &d) {
                  // moveTo counts rows from 0, so row 3 is CONTRA FILE, code 4.
                  d.Query().moveTo(3);
                  d.B_OK->click();
                  return d.result();
              }).toInt(),
              4);
    // In the plain style the search panel is hidden and Tag is 0. Accepting at once returns column
    // 2 of the first row.
    ExecutorDeTeste executor([](QDialog &d) {
        auto &p = static_cast<TF_PesquisaGlobal5 &>(d);
        EXPECT_FALSE(p.Panel1->isVisibleTo(&p));
        EXPECT_EQ(p.Tag, 0);
        p.accept();
        return p.result();
    });
    EXPECT_EQ(dialogo.Open(SqlProdutos, 2, 1, 1, pgStyle::pgSingle).toString(), QStringLiteral("PICANHA"));
}

TEST_F(PesquisaGlobal5, PesquisaGlobalAntigaLigaWordSearch)
{
    TF_PesquisaGlobal antiga;
    ExecutorDeTeste executor([](QDialog &d) {
        auto &p = static_cast<TF_PesquisaGlobal &>(d);
        p.RadioIniciado->setChecked(true);
        // The surrounding spaces and lower case still match only COSTELA D'AGUA through the
        // :WordSearch parameter. Linha then holds the whole chosen row: code and description.
        p.Word_Search->setText(QStringLiteral(" cos "));
        p.B_Localiza->click();
        EXPECT_EQ(p.DBGrid1->modelo()->rowCount(), 1);
        p.accept();
        return p.result();
    });
    const QVariant r = antiga.Open(QStringLiteral("select codigo, descricao from teste_produto\n"
                                                  " where upper(descricao) like :WordSearch\n"
                                                  " order by codigo ASC /* ORDER ASC */"),
                                   1);
    EXPECT_EQ(r.toInt(), 3);
    ASSERT_EQ(antiga.Linha.size(), 2);
    EXPECT_EQ(antiga.Linha[0].toInt(), 3);
    EXPECT_EQ(antiga.Linha[1].toString(), QStringLiteral("COSTELA D'AGUA"));

    QStringList sql{QStringLiteral("order by codigo ASC /* ORDER ASC */")};
    // alternarOrdem flips ASC to DESC both in the clause and in its marker comment, and returns
    // false for a line without the marker.
    EXPECT_TRUE(TF_PesquisaGlobal::alternarOrdem(sql));
    EXPECT_EQ(sql.first(), QStringLiteral("order by codigo DESC /* ORDER DESC */"));
    QStringList semMarcador{QStringLiteral("order by codigo")};
    EXPECT_FALSE(TF_PesquisaGlobal::alternarOrdem(semMarcador));
    EXPECT_TRUE(erros.erros.isEmpty()) << qPrintable(erros.erros.join(u'\n'));
}
