/*
 * Drives the module the way the host ERP does. DBSync hands over the test's connection and loads
 * the *BDE* session parameters. Ex_F_PesagemDesossa opens the weighing form, executarProtegido
 * routes errors to TF_Erro, and LibExit tears everything down after each test. Modal windows go
 * through a replaceable executor, so tests count or inspect them without running a dialog, and
 * MensagensRoteirizadas records the messages shown. Fixture helpers read and write the server
 * directly on the test's libpq connection, as the host would.
 */
#include "forms/BibliotecaFormularios.h"
#include "module/DataModuleLibrary.h"
#include "module/Excecoes.h"
#include "forms/Janelas.h"
#include "forms/TF_Erro.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "entry/Modulo.h"
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QPlainTextEdit>
#include <libpq-fe.h>

using namespace entrada;
using entrada::teste::MensagensRoteirizadas;
using entrada::teste::TesteComBanco;

namespace {

// The module as the ERP drives it: the data module adopts the test's
// connection through DBSync, and LibExit releases everything after each test.
class Sessao : public TesteComBanco {
protected:
    // The connection reaches the module only through DBSync, so the fixture must not hand it over
    // itself.
    bool adotarDataBase() const override { return false; }

    // The executor is cleared first so a lambda capturing this test's locals is never called
    // afterwards. LibExit runs before the base TearDown, while the test's connection still exists.
    void TearDown() override
    {
        definirExecutorModal(nullptr);
        Modulo::instancia().LibExit();
        TesteComBanco::TearDown();
    }

    // ASSERT inside a void helper only returns from the helper; the calling test goes on.
    void sql(const QString &texto)
    {
        PGresult *r = PQexec(conexao, texto.toUtf8().constData());
        ASSERT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << PQresultErrorMessage(r);
        PQclear(r);
    }

    // Expects at least one row and returns atoi of its first cell.
    int contar(const char *texto)
    {
        PGresult *r = PQexec(conexao, texto);
        const int n = atoi(PQgetvalue(r, 0, 0));
        PQclear(r);
        return n;
    }

    // Values are pasted between single quotes, so they must contain no quote.
    void parametro(const QString &nome, const QString &valor, int ordem)
    {
        sql(QStringLiteral("insert into kevra.kevra_session (name, c_value, n_value) values ('%1', '%2', %3)")
                .arg(nome, valor)
                .arg(ordem));
    }

    Database &database1() { return Modulo::instancia().dataModule()->Database1; }
    int idioma() { return Modulo::instancia().dataModule()->siLangDispatcher_Main.activeLanguage(); }

    // Shifts the server's clock, as the session sees it, against this machine's.
    void deslocarRelogioDoServidor(int minutos)
    {
        // Target offset in minutes is this machine's offset plus the shift. At UTC−3, −180 + 181 =
        // +1 gives "+00:01", so the server's clock reads 181 minutes ahead of the local one.
        const int offset = QDateTime::currentDateTime().offsetFromUtc() / 60 + minutos;
        sql(QStringLiteral("set time zone interval '%1%2:%3' hour to minute")
                .arg(offset < 0 ? "-" : "+")
                .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
                .arg(std::abs(offset) % 60, 2, 10, QChar(u'0')));
    }
};

} // namespace

TEST_F(Sessao, DBSyncLeOsParametrosEmOrdemEApagaAsLinhas)
{
    // Three *BDE* rows inserted out of their ordem, plus one row of another name that DBSync must
    // leave alone.
    parametro(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("2"), 2);
    parametro(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    parametro(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 3);
    parametro(QStringLiteral("OUTRO"), QStringLiteral("fica"), 4);

    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0) << Modulo::instancia().ultimoErro().toStdString();
    // Ordered by ordem (1, 2, 3) with the *BDE* prefix removed: LANGUAGE=3, DEFAULT COMPANY=2,
    // LANGUAGE=2.
    EXPECT_EQ(database1().params(),
              (QStringList{"LANGUAGE=3", "DEFAULT COMPANY=2", "LANGUAGE=2"}));
    EXPECT_EQ(idioma(), 3); // the first LANGUAGE wins
    // Only the *BDE* rows are deleted; OUTRO stays.
    EXPECT_EQ(contar("select count(*) from kevra.kevra_session where name like '*BDE*%'"), 0);
    EXPECT_EQ(contar("select count(*) from kevra.kevra_session"), 1);
    EXPECT_TRUE(database1().isAdopted());
}

TEST_F(Sessao, IdiomaInvalidoOuAusenteEhPortugues)
{
    // Each DBSync deletes the row it read, so every pass sees only its own value. The null value
    // inserts nothing, testing the absent case.
    for (const QString &valor : {QStringLiteral("3"), QStringLiteral("x"), QStringLiteral("2.5"), QString()}) {
        if (!valor.isNull())
            parametro(QStringLiteral("*BDE*LANGUAGE"), valor, 1);
        ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
        // Only "3" is a valid language here; "x", "2.5" and no row all fall back to 1.
        EXPECT_EQ(idioma(), valor == QStringLiteral("3") ? 3 : 1) << valor.toStdString();
    }
    // The last pass had no row, so params are replaced on each DBSync, not accumulated.
    EXPECT_TRUE(database1().params().isEmpty());
}

TEST_F(Sessao, DBSyncQueFalhaDeixaOEstadoAnterior)
{
    parametro(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
    // The view is renamed away so the next DBSync fails while reading it.
    banco->executar(QStringLiteral("revoke all on kevra.kevra_session from public; "
                                   "alter view kevra.kevra_session rename to kevra_session_fora"));
    EXPECT_NE(Modulo::instancia().DBSync(conexao), 0);
    EXPECT_FALSE(Modulo::instancia().ultimoErro().isEmpty());
    // The language and params from the first successful DBSync are kept.
    EXPECT_EQ(idioma(), 2);
    EXPECT_EQ(database1().params(), QStringList{"LANGUAGE=2"});
}

TEST_F(Sessao, RelogioDoServidorForaDeTresHorasBloqueiaAJanelaModal)
{
    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
    int janelasAbertas = 0;
    // Counts modal windows and returns 0 instead of running them, checking the window's title.
    definirExecutorModal([&](QDialog &janela) {
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Entrada Produção"));
        ++janelasAbertas;
        return 0;
    });
    MensagensRoteirizadas mensagens;

    // 181 minutes ahead is past three hours: the message is shown, no window opens and the call
    // still returns 0.
    deslocarRelogioDoServidor(3 * 60 + 1);
    EXPECT_EQ(Modulo::instancia().Ex_F_PesagemDesossa(true), 0);
    EXPECT_EQ(janelasAbertas, 0);
    EXPECT_EQ(mensagens.textos(), QStringList{"Data/hora do servidor é muito diferente do computador local."});

    deslocarRelogioDoServidor(-(3 * 60 + 1));
    EXPECT_EQ(Modulo::instancia().Ex_F_PesagemDesossa(true), 0);
    EXPECT_EQ(janelasAbertas, 0);

    // 179 minutes is within the limit, so the window opens. The two messages counted are from the
    // two earlier refusals.
    deslocarRelogioDoServidor(2 * 60 + 59);
    EXPECT_EQ(Modulo::instancia().Ex_F_PesagemDesossa(true), 0);
    EXPECT_EQ(janelasAbertas, 1);
    EXPECT_EQ(mensagens.mostradas().size(), 2);
    EXPECT_EQ(Modulo::instancia().F_PesagemDesossa(), nullptr); // destroyed on return
}

TEST_F(Sessao, SemModalNaoConfereORelogio)
{
    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
    MensagensRoteirizadas mensagens;
    deslocarRelogioDoServidor(10 * 60);
    // Non-modal: no clock check, even 10 hours off. The form is kept and shown.
    EXPECT_EQ(Modulo::instancia().Ex_F_PesagemDesossa(false), 0);
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    ASSERT_NE(Modulo::instancia().F_PesagemDesossa(), nullptr);
    EXPECT_TRUE(Modulo::instancia().F_PesagemDesossa()->isVisible());
}

TEST_F(Sessao, FalhaAoLerORelogioVoltaAoHostSemJanela)
{
    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
    // Ending the adopted connection's backend makes the clock read fail: a nonzero return and no
    // window.
    PGresult *r = PQexec(conexao, "select pg_backend_pid()");
    const QString pid = QString::fromLatin1(PQgetvalue(r, 0, 0));
    PQclear(r);
    banco->executar(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    int janelas = 0;
    definirExecutorModal([&](QDialog &) { return ++janelas; });
    EXPECT_NE(Modulo::instancia().Ex_F_PesagemDesossa(true), 0);
    EXPECT_EQ(janelas, 0);
}

TEST_F(Sessao, ErroDoBancoChegaTraduzidoAoDialogo)
{
    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
    QString exibida;
    definirExecutorModal([&](QDialog &janela) {
        // Memo1's text is what the operator would see.
        exibida = janela.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        return 1;
    });
    // The first row goes in directly; the second insert through Query breaks the key.
    sql(QStringLiteral("insert into kevra_fis.empresa (codigo_empresa, razao_social) values (90, 'A')"));
    executarProtegido([] {
        Query q;
        q.setSql(QStringLiteral("insert into kevra_fis.empresa (codigo_empresa, razao_social) values (90, 'B')"));
        q.execSql();
    });
    TF_Erro *erro = F_Erro();
    ASSERT_NE(erro, nullptr);
    // The technical message keeps the server's raw text, while the text shown is translated and
    // lacks it.
    EXPECT_TRUE(erro->sMensagemTecnica().contains(QStringLiteral("duplicate key"))) << erro->sMensagemTecnica().toStdString();
    EXPECT_FALSE(exibida.isEmpty());
    EXPECT_FALSE(exibida.contains(QStringLiteral("duplicate key"))) << exibida.toStdString();

    // Clipboard layout: a header, the text shown, a blank line, a second header, then the
    // technical message.
    erro->copiarInformacoesTecnicas();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\n") + exibida
                  + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + erro->sMensagemTecnica());

    // Only the last raw message is kept.
    executarProtegido([] { throw ErroModulo(QStringLiteral("Outra falha")); });
    EXPECT_EQ(erro->sMensagemTecnica(), QStringLiteral("Outra falha"));
}

TEST_F(Sessao, ConexaoPerdidaTemMensagemPropria)
{
    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
    QString exibida;
    definirExecutorModal([&](QDialog &janela) {
        exibida = janela.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        return 1;
    });
    PGresult *r = PQexec(conexao, "select pg_backend_pid()");
    const QString pid = QString::fromLatin1(PQgetvalue(r, 0, 0));
    PQclear(r);
    banco->executar(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    executarProtegido([] {
        Query q;
        q.setSql(QStringLiteral("select 1"));
        q.open();
    });
    // A killed backend is reported in the connection-lost wording, not as a generic error.
    EXPECT_TRUE(exibida.contains(QStringLiteral("conexão com o banco de dados foi perdida"))) << exibida.toStdString();
}

TEST_F(Sessao, InconsistenciaContabilNaoMostraODialogoEEsvaziaATabela)
{
    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
    int dialogos = 0;
    // The dialog counter must stay at 0.
    definirExecutorModal([&](QDialog &) { return ++dialogos; });
    MensagensRoteirizadas mensagens;
    bool viuInconsistencias = false;
    // The count runs while the viewer is open, proving the rows exist when they are shown.
    TF_Erro::definirVisualizadorInconsistencias([&] {
        viuInconsistencias = contar("select count(*) from kevra_fis.inconsistencia_contabilizacao") > 0;
    });
    executarProtegido([] {
        Query q;
        q.setSql(QStringLiteral("select pkg_inconsistencia_contabil.simular_erro('NF', 'Conta contábil não parametrizada')"));
        q.execSql();
    });
    // Cleared so later tests don't call a lambda that captures this test's locals.
    TF_Erro::definirVisualizadorInconsistencias(nullptr);
    EXPECT_TRUE(viuInconsistencias);
    EXPECT_EQ(dialogos, 0);
    // The table is emptied after the viewer.
    EXPECT_EQ(contar("select count(*) from kevra_fis.inconsistencia_contabilizacao"), 0);
}

TEST_F(Sessao, DialogosGlobaisVivemDoInicioAoLibExit)
{
    ASSERT_EQ(Modulo::instancia().DBSync(conexao), 0);
    // All five global dialogs exist from DBSync on, and LibExit destroys them along with the data
    // module.
    EXPECT_NE(F_PesquisaGlobal(), nullptr);
    EXPECT_NE(F_PesquisaGlobal2(), nullptr);
    EXPECT_NE(F_PesquisaGlobal5(), nullptr);
    EXPECT_NE(F_PesquisaGlobal5Report(), nullptr);
    EXPECT_NE(F_Erro(), nullptr);
    Modulo::instancia().LibExit();
    EXPECT_EQ(F_PesquisaGlobal(), nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report(), nullptr);
    EXPECT_EQ(F_Erro(), nullptr);
    EXPECT_EQ(Modulo::instancia().dataModule(), nullptr);
}
