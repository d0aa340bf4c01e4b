/*
 * Tests the accounting-inconsistency viewer against a test database. The fixture writes rows to
 * kevra_fis.inconsistencia_contabilizacao and counts them. Each test replaces the modal runner, so
 * the viewer is never really shown: the runner counts the times it was opened and inspects the
 * dialog it is given. The cases cover an empty table, the grid's contents and totals, and opening
 * from a database error that carries the CTB_ONLINE prefix.
 */
#include "ApoioFormularios.h"

#include "forms/BibliotecaFormularios.h"
#include "forms/TDBGrid.h"
#include "forms/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/TF_Erro.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

class Inconsistencias : public TesteComBanco {
protected:
    // The table shows only this session's rows: write them on "Data_Base".
    void gravar(const QString &especie, const QString &descricao)
    {
        Query q;
        q.setSql(QStringLiteral("insert into kevra_fis.inconsistencia_contabilizacao "
                                "(codigo_empresa, especie, descricao_erro) values (1, :ESPECIE, :DESCRICAO)"));
        q.bind(QStringLiteral("ESPECIE"), especie);
        q.bind(QStringLiteral("DESCRICAO"), descricao);
        q.execSql();
    }
    // Counts every row in the table, with no filter.
    int linhas()
    {
        Query q;
        q.setSql(QStringLiteral("select count(*) as n from kevra_fis.inconsistencia_contabilizacao"));
        q.open();
        return int(q.asInteger(QStringLiteral("N")));
    }
};

} // namespace

TEST_F(Inconsistencias, SemLinhasAJanelaNaoAparece)
{
    int mostradas = 0;
    // The runner only counts: with no rows, mostrarInconsistenciasContabeis must not open the
    // window at all.
    ExecutorDeTeste executor([&](QDialog &) { return ++mostradas, 0; });
    mostrarInconsistenciasContabeis();
    EXPECT_EQ(mostradas, 0);
}

TEST_F(Inconsistencias, ListaComDescricaoDe250CaracteresTotalEmpresaEPeriodo)
{
    // A 300-character description, to check that the grid shows only the first 250.
    gravar(QStringLiteral("VENDA"), QString(300, u'x'));
    gravar(QStringLiteral("COMPRA"), QStringLiteral("Conta contábil não encontrada"));
    int mostradas = 0;
    ExecutorDeTeste executor([&](QDialog &d) {
        ++mostradas;
        auto &j = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(d);
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        const ModeloQuery &m = *j.DBGrid1->modelo();
        EXPECT_EQ(m.rowCount(), 2);
        EXPECT_EQ(m.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        // Both rows share a date, so the kind decides the order: COMPRA before VENDA.
        EXPECT_EQ(m.index(0, 3).data().toString(), QStringLiteral("COMPRA")) << "same date: ordered by kind";
        EXPECT_EQ(m.index(1, 5).data().toString(), QString(250, u'x'));
        // The total label counts the rows shown: 2 here.
        EXPECT_EQ(j.lblTotal->text(), QStringLiteral("Total:2"));
        EXPECT_TRUE(j.sPeriodoContabil.contains(QStringLiteral(" a ")));
        // The report's content carries the company name escaped for HTML.
        EXPECT_TRUE(j.conteudoRelatorio().contains(j.sEmpresaContabil.toHtmlEscaped()));
        EXPECT_EQ(j.B_Imprime->text(), QStringLiteral("&Imprime"));
        return 0;
    });
    mostrarInconsistenciasContabeis();
    EXPECT_EQ(mostradas, 1);
}

TEST_F(Inconsistencias, ErroCtbOnlineMostraOVisualizadorELimpaATabela)
{
    // The form library is started for the error translation and ended before the checks run.
    iniciarBibliotecaFormularios();
    MensagensRoteirizadas mensagens;
    int mostradas = 0, linhasVistas = 0;
    ExecutorDeTeste executor([&](QDialog &d) {
        ++mostradas;
        linhasVistas = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(d).Q_Inconsistencia.rowCount();
        return 0;
    });
    TF_Erro erro;
    // A database error whose text carries the CTB_ONLINE prefix and code P0001. The test expects
    // it to open the viewer once, with one row, instead of a message box, and to leave the table
    // empty afterwards.
    erro.Translate(ErroBanco(QStringLiteral("ERRO: CTB_ONLINE: VENDA: Conta não encontrada"), QStringLiteral("P0001")));
    encerrarBibliotecaFormularios();
    EXPECT_EQ(mostradas, 1);
    EXPECT_EQ(linhasVistas, 1);
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
}
