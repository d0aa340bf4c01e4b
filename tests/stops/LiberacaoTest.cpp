// The release login and the password check against real roles: the module is
// connected through the test cluster's unix socket as the demo operator, and
// the dialogs prove credentials over TCP with password authentication.
#include "production/FixtureListaOrdens.h"
#include "module/db/Database.h"
#include "stops/ConexaoLogin.h"
#include "stops/TF_LoginLiberacaoPesagemDesossa.h"
#include "stops/TF_VerificaSenha.h"
#include "support/MensagensRoteirizadas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <libpq-fe.h>

using namespace entrada;
using entrada::teste::BancoComOperador;
using entrada::teste::MensagensRoteirizadas;

namespace {

class Liberacao : public BancoComOperador {
protected:
    // Connections the dialogs hold open to this test's database.
    int conexoesDeLiberacao()
    {
        PGconn *c = banco->conectar();
        const QByteArray sql = "select count(*) from pg_stat_activity where datname = '" + banco->nome().toUtf8()
            + "' and application_name = 'Entrada Producao - liberacao'";
        PGresult *r = PQexec(c, sql.constData());
        const int n = atoi(PQgetvalue(r, 0, 0));
        PQclear(r);
        PQfinish(c);
        return n;
    }

    // Shows the release login, types the name and password, presses a key in a box.
    void logar(TF_LoginLiberacaoPesagemDesossa &login, const QString &usuario, const QString &senha,
               Qt::Key tecla = Qt::Key_Return)
    {
        login.show();
        login.Edit1->setText(usuario);
        QTest::keyClicks(login.Edit2, senha);
        QTest::keyClick(login.Edit2, tecla);
    }

    MensagensRoteirizadas mensagens;
};

} // namespace

TEST_F(Liberacao, LoginComecaComOUsuarioConectadoEAceitaSenhaDigitadaEmMaiusculas)
{
    banco->executar(QStringLiteral("update kevra.config_kevra set liberacao_desossa_restrita = 0"));
    {
        TF_LoginLiberacaoPesagemDesossa login;
        EXPECT_EQ(login.windowTitle(), QStringLiteral("Login para Liberação"));
        login.show();
        EXPECT_EQ(login.Edit1->text(), QStringLiteral("OPERADOR"));
        EXPECT_EQ(login.focusWidget(), login.Edit2);
        QTest::keyClicks(login.Edit2, QStringLiteral("OPERADOR"));
        EXPECT_EQ(login.Edit2->text(), QStringLiteral("operador"));
        EXPECT_EQ(login.Edit2->echoMode(), QLineEdit::Password);
        QTest::keyClick(login.Edit2, Qt::Key_Return);
        EXPECT_TRUE(login.Conected);
        EXPECT_EQ(login.Username, QStringLiteral("OPERADOR"));
        EXPECT_GT(login.UserCode, 0);
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_TRUE(mensagens.mostradas().isEmpty());
        // The second connection stays open until the dialog is released.
        EXPECT_EQ(conexoesDeLiberacao(), 1);
    }
    EXPECT_EQ(conexoesDeLiberacao(), 0);
}

TEST_F(Liberacao, LoginRecusaSemMensagemEFechaNumSoOk)
{
    struct Caso {
        const char *usuario, *senha;
    };
    const Caso casos[] = {
        {"SUPERVISOR", "errada"},
        {"NINGUEM", "supervisor"},
        {"", ""},
        {"supervisor' host='outro", "supervisor"},
    };
    for (const Caso &c : casos) {
        TF_LoginLiberacaoPesagemDesossa login;
        logar(login, QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha));
        EXPECT_FALSE(login.Conected) << c.usuario;
        EXPECT_EQ(login.result(), QDialog::Rejected) << c.usuario;
        EXPECT_FALSE(login.isVisible()) << c.usuario;
        EXPECT_FALSE(login.Database_Login.conectado()) << c.usuario;
    }
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
}

TEST_F(Liberacao, SoQuemPodeLiberarLiberaSalvoNaConfiguracaoAberta)
{
    // By default the operator's own credentials do not release; the supervisor's do.
    TF_LoginLiberacaoPesagemDesossa operador;
    logar(operador, QStringLiteral("OPERADOR"), QStringLiteral("operador"));
    EXPECT_FALSE(operador.Conected);
    EXPECT_FALSE(operador.Database_Login.conectado());
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos().at(0),
              QStringLiteral("O usuário OPERADOR não tem permissão para liberar operações na Entrada da Produção."));

    TF_LoginLiberacaoPesagemDesossa supervisor;
    logar(supervisor, QStringLiteral("supervisor"), QStringLiteral("SUPERVISOR"));
    EXPECT_TRUE(supervisor.Conected);
    // The user id is looked up as typed: the ERP's names are upper case.
    EXPECT_EQ(supervisor.UserCode, 0);

    banco->executar(QStringLiteral("update kevra.config_kevra set liberacao_desossa_restrita = 0"));
    TF_LoginLiberacaoPesagemDesossa aberto;
    logar(aberto, QStringLiteral("OPERADOR"), QStringLiteral("operador"));
    EXPECT_TRUE(aberto.Conected);
}

TEST_F(Liberacao, EnterNoNomeJaTentaEEscCancela)
{
    TF_LoginLiberacaoPesagemDesossa enter;
    enter.show();
    enter.Edit1->setText(QStringLiteral("SUPERVISOR"));
    enter.Edit2->setText(QStringLiteral("supervisor"));
    enter.Edit1->setFocus();
    QTest::keyClick(enter.Edit1, Qt::Key_Return);
    EXPECT_TRUE(enter.Conected);

    TF_LoginLiberacaoPesagemDesossa esc;
    logar(esc, QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor"), Qt::Key_Escape);
    EXPECT_FALSE(esc.Conected);
    EXPECT_EQ(esc.result(), QDialog::Rejected);
    EXPECT_FALSE(esc.Database_Login.conectado());

    TF_LoginLiberacaoPesagemDesossa cancela;
    cancela.show();
    cancela.SpeedButton1->click();
    EXPECT_FALSE(cancela.Conected);
    EXPECT_EQ(cancela.result(), QDialog::Rejected);
}

TEST_F(Liberacao, VerificaSenhaRepeteAteAcertarEEscNaoCancela)
{
    TF_VerificaSenha verifica;
    verifica.show();
    EXPECT_EQ(verifica.windowTitle(), QStringLiteral("Login"));
    EXPECT_EQ(verifica.Usuario->text(), QStringLiteral("OPERADOR"));
    EXPECT_FALSE(verifica.encerra_item);

    // The name box turns what is typed into upper case.
    verifica.Usuario->clear();
    QTest::keyClicks(verifica.Usuario, QStringLiteral("supervisor"));
    EXPECT_EQ(verifica.Usuario->text(), QStringLiteral("SUPERVISOR"));
    QTest::keyClick(verifica.Usuario, Qt::Key_Return);
    EXPECT_EQ(verifica.focusWidget(), verifica.Senha);

    QTest::keyClicks(verifica.Senha, QStringLiteral("errada"));
    QTest::keyClick(verifica.Senha, Qt::Key_Escape);
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Senha e usuário não combinam !")});
    EXPECT_FALSE(verifica.Conectou);
    EXPECT_TRUE(verifica.isVisible());
    EXPECT_EQ(verifica.focusWidget(), verifica.Senha);

    verifica.Senha->clear();
    QTest::keyClicks(verifica.Senha, QStringLiteral("SUPERVISOR"));
    QTest::keyClick(verifica.Senha, Qt::Key_Return);
    EXPECT_TRUE(verifica.Conectou);
    EXPECT_EQ(verifica.result(), QDialog::Accepted);
    EXPECT_EQ(verifica.Usuario->text(), QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(conexoesDeLiberacao(), 1);
}

TEST_F(Liberacao, VerificaSenhaSoOBotaoCancela)
{
    TF_VerificaSenha verifica;
    verifica.show();
    verifica.SpeedButton1->click();
    EXPECT_FALSE(verifica.Conectou);
    EXPECT_EQ(verifica.result(), QDialog::Rejected);
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
}

TEST_F(Liberacao, ServidorQueNaoPedeSenhaNaoProvaNada)
{
    // Through the unix socket the test cluster trusts everyone: a wrong
    // password would get in, so the check refuses the connection.
    DestinoLogin socket = destinoDoModulo(*database);
    EXPECT_EQ(socket.host, QStringLiteral("127.0.0.1"));
    socket.host = qEnvironmentVariable("ENTRADA_TEST_PGHOST");
    ConexaoLogin conexao;
    EXPECT_FALSE(conexao.conectar(socket, QStringLiteral("supervisor"), QStringLiteral("errada")));
    EXPECT_FALSE(conexao.conectado());

    // The TCP host is a setting of the module's connection.
    database->setParams({QStringLiteral("LOGIN HOST=localhost")});
    EXPECT_EQ(destinoDoModulo(*database).host, QStringLiteral("localhost"));
    EXPECT_EQ(destinoDoModulo(*database).porta, qEnvironmentVariable("ENTRADA_TEST_PGPORT"));
}
