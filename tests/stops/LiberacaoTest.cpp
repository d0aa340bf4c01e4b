// The release login and the password check against real roles: the module is
// connected through the test cluster's unix socket as the demo operator, and
// the dialogs prove credentials over TCP with password authentication.
#include "production/FixtureListaOrdens.h"
#include "module/db/Database.h"
#include "stops/ConexaoLogin.h"
#include "stops/TF_LoginLiberacaoPesagemDesossa.h"
#include "stops/TF_VerificaSenha.h"
#include "ServidorFalso.h"
#include "support/MensagensRoteirizadas.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <libpq-fe.h>
#include <optional>

using namespace entrada;
using entrada::teste::BancoComOperador;
using entrada::teste::MensagensRoteirizadas;
using entrada::teste::ServidorFalso;

namespace {

// Environment variables of the host process for one scope.
class Ambiente {
public:
    // Restores in the reverse of the order the values were set. Example: definir("X", "a") with X
    // unset, then definir("X", "b"), records (X, none) and then (X, "a"). The reverse walk sets X
    // back to "a" and then unsets it, so X ends as it was before the scope.
    ~Ambiente()
    {
        for (auto it = m_antigos.crbegin(); it != m_antigos.crend(); ++it) {
            // An empty optional means the variable was absent when first set, so it is removed
            // rather than set to an empty value, which libpq and Qt would still see as set.
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void definir(const char *nome, const QByteArray &valor)
    {
        // qEnvironmentVariableIsSet separates an unset variable from one set to an empty value;
        // qgetenv alone returns an empty array for both. The old value is read before qputenv
        // below overwrites it.
        m_antigos.emplace_back(QByteArray(nome), qEnvironmentVariableIsSet(nome)
                                                     ? std::optional<QByteArray>(qgetenv(nome))
                                                     : std::nullopt);
        qputenv(nome, valor);
    }

private:
    // Name and previous value for each definir call, in call order. The same name may appear more
    // than once.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_antigos;
};

// Adds a count of the dialogs' sessions and a typing helper to BancoComOperador. The tests read
// mensagens to check which messages the dialogs showed, and how many.
class Liberacao : public BancoComOperador {
protected:
    // Connections the dialogs hold open to this test's database.
    int conexoesDeLiberacao()
    {
        // A separate connection of its own, closed before returning.
        PGconn *c = banco->conectar();
        // Filtering by this test's database name and the dialogs' application name leaves out
        // sessions of other databases on the same server and of the fixture itself.
        const QByteArray sql = "select count(*) from pg_stat_activity where datname = '" + banco->nome().toUtf8()
            + "' and application_name = 'Entrada Producao - liberacao'";
        PGresult *r = PQexec(c, sql.constData());
        // count(*) without group by always yields exactly one row, so row 0, column 0 exists.
        const int n = atoi(PQgetvalue(r, 0, 0));
        PQclear(r);
        PQfinish(c);
        return n;
    }

    // Shows the release login, types the name and password, presses a key in a box.
    void logar(TF_LoginLiberacaoPesagemDesossa &login, const QString &usuario, const QString &senha,
               Qt::Key tecla = Qt::Key_Return)
    {
        // Shown before typing, so that focus and key handling run as they would for a user.
        login.show();
        // setText skips keystroke handling, so the name reaches the dialog exactly as given. A
        // lower-case "supervisor" stays lower case, which the later test relies on for UserCode 0.
        login.Edit1->setText(usuario);
        // Typed key by key, so the password box's own handling applies: typed upper case is stored
        // in lower case.
        QTest::keyClicks(login.Edit2, senha);
        // Return makes the attempt; Escape rejects the dialog instead.
        QTest::keyClick(login.Edit2, tecla);
    }

    MensagensRoteirizadas mensagens;
};

} // namespace

TEST_F(Liberacao, LoginComecaComOUsuarioConectadoEAceitaSenhaDigitadaEmMaiusculas)
{
    // Opens release to any user. With the restriction on, the operator is refused with a message,
    // as SoQuemPodeLiberar shows.
    banco->executar(QStringLiteral("update kevra.config_kevra set liberacao_desossa_restrita = 0"));
    {
        TF_LoginLiberacaoPesagemDesossa login;
        EXPECT_EQ(login.windowTitle(), QStringLiteral("Login para Liberação"));
        login.show();
        // The name box starts with the name of the user the module is connected as.
        EXPECT_EQ(login.Edit1->text(), QStringLiteral("OPERADOR"));
        EXPECT_EQ(login.focusWidget(), login.Edit2);
        QTest::keyClicks(login.Edit2, QStringLiteral("OPERADOR"));
        // The password box lowers typed text, so "OPERADOR" typed becomes the role's password
        // "operador".
        EXPECT_EQ(login.Edit2->text(), QStringLiteral("operador"));
        EXPECT_EQ(login.Edit2->echoMode(), QLineEdit::Password);
        // Each character shows as "*", not the style's bullet.
        EXPECT_EQ(login.Edit2->displayText(), QStringLiteral("********"));
        QTest::keyClick(login.Edit2, Qt::Key_Return);
        EXPECT_TRUE(login.Conected);
        EXPECT_EQ(login.Username, QStringLiteral("OPERADOR"));
        EXPECT_GT(login.UserCode, 0);
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_TRUE(mensagens.mostradas().isEmpty());
        // The second connection stays open until the dialog is released.
        EXPECT_EQ(conexoesDeLiberacao(), 1);
    }
    // Leaving the scope destroys the dialog, and its release session is gone with it.
    EXPECT_EQ(conexoesDeLiberacao(), 0);
}

TEST_F(Liberacao, LoginRecusaSemMensagemEFechaNumSoOk)
{
    // Any database user may release here, so only the credentials decide.
    banco->executar(QStringLiteral("update kevra.config_kevra set liberacao_desossa_restrita = 0"));
    struct Caso {
        const char *usuario, *senha;
    };
    // Cases: wrong password, empty password, unknown user, nothing typed, and a name that carries
    // a quote and a second connection keyword. Each must fail like a plain wrong name.
    const Caso casos[] = {
        {"SUPERVISOR", "errada"},
        {"SUPERVISOR", ""},
        {"NINGUEM", "supervisor"},
        {"", ""},
        {"supervisor' host='outro", "supervisor"},
    };
    for (const Caso &c : casos) {
        // A fresh dialog for each case, so no connection or result carries over between cases.
        TF_LoginLiberacaoPesagemDesossa login;
        logar(login, QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha));
        EXPECT_FALSE(login.Conected) << c.usuario;
        EXPECT_EQ(login.result(), QDialog::Rejected) << c.usuario;
        EXPECT_FALSE(login.isVisible()) << c.usuario;
        EXPECT_FALSE(login.Database_Login.conectado()) << c.usuario;
    }
    // Checked after the loop: none of the five refusals showed any message.
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
}

TEST_F(Liberacao, RecusaIgualComSenhaCertaOuErrada)
{
    // The operator may not release. Whether his password is right or not,
    // the refusal is the same: the message about the right, and nothing else.
    for (const char *senha : {"operador", "errada"}) {
        SCOPED_TRACE(senha);
        // Count taken before each pass, so mid(antes) compares only this password's messages.
        const qsizetype antes = mensagens.mostradas().size();
        TF_LoginLiberacaoPesagemDesossa login;
        logar(login, QStringLiteral("OPERADOR"), QString::fromUtf8(senha));
        EXPECT_FALSE(login.Conected);
        EXPECT_EQ(login.result(), QDialog::Rejected);
        EXPECT_FALSE(login.Database_Login.conectado());
        // Exactly one message, identical for the right and the wrong password.
        EXPECT_EQ(mensagens.textos().mid(antes),
                  QStringList{QStringLiteral(
                      "O usuário OPERADOR não tem permissão para liberar operações na Entrada da Produção.")});
    }
    // Not even the right password leaves a release session behind.
    EXPECT_EQ(conexoesDeLiberacao(), 0);
}

TEST_F(Liberacao, SenhaVaziaRecusadaComSenhaNoAmbienteOuEmArquivo)
{
    // The host's environment may hold the supervisor's password, as a
    // variable or in a password file: an empty password box must not use it.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("pgpass"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Wildcards for host, port and database, so the line matches the module's server for user
        // supervisor.
        f.write("*:*:*:supervisor:supervisor\n");
        // libpq ignores a password file that group or others can read, so owner-only permissions
        // are needed for it to count.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const DestinoLogin destino = destinoDoModulo(*database);
    struct Caso {
        const char *variavel;
        QByteArray valor;
    };
    const Caso casos[] = {{"PGPASSWORD", "supervisor"}, {"PGPASSFILE", arquivo.toLocal8Bit()}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.variavel);
        const qsizetype antes = mensagens.mostradas().size();
        // Scoped to each pass: PGPASSWORD is gone again before the PGPASSFILE case runs.
        Ambiente ambiente;
        ambiente.definir(c.variavel, c.valor);
        // libpq itself would log in with it.
        const QByteArray semSenha = "host=" + destino.host.toUtf8() + " port=" + destino.porta.toUtf8()
            + " dbname=" + destino.banco.toUtf8() + " user=supervisor";
        PGconn *direta = PQconnectdb(semSenha.constData());
        // Proves the environment alone logs in. The refusals below therefore come from the code
        // under test, not from a missing password.
        EXPECT_EQ(PQstatus(direta), CONNECTION_OK);
        PQfinish(direta);

        ConexaoLogin conexao;
        EXPECT_FALSE(conexao.conectar(destino, QStringLiteral("supervisor"), QString()));

        TF_LoginLiberacaoPesagemDesossa login;
        logar(login, QStringLiteral("SUPERVISOR"), QString());
        EXPECT_FALSE(login.Conected);

        TF_VerificaSenha verifica;
        verifica.show();
        verifica.Usuario->setText(QStringLiteral("SUPERVISOR"));
        QTest::keyClick(verifica.Senha, Qt::Key_Return);
        EXPECT_FALSE(verifica.Conectou);
        // One message per pass, from the password check alone. ConexaoLogin and the login dialog
        // refuse silently.
        EXPECT_EQ(mensagens.textos().mid(antes), QStringList{QStringLiteral("Senha e usuário não combinam !")});
        EXPECT_EQ(conexoesDeLiberacao(), 0);
    }
}

TEST_F(Liberacao, SenhaSoVaiAoServidorDoModulo)
{
    // The host's environment and the session's parameters point elsewhere:
    // the check still goes to the module's own server, and the other one
    // sees no connection at all.
    ServidorFalso falso({{ServidorFalso::autenticacao(3), false}});
    Ambiente ambiente;
    // The environment sends libpq to the fake server's port on the loopback and demands SSL.
    ambiente.definir("PGHOST", "127.0.0.1");
    ambiente.definir("PGHOSTADDR", "127.0.0.1");
    ambiente.definir("PGPORT", falso.porta().toUtf8());
    ambiente.definir("PGSSLMODE", "require");
    // The session parameter names yet another host.
    database->setParams({QStringLiteral("LOGIN HOST=127.0.0.2")});
    const DestinoLogin destino = destinoDoModulo(*database);
    // The destination ignores all of these: loopback host and the test cluster's port from
    // ENTRADA_TEST_PGPORT.
    EXPECT_EQ(destino.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(destino.porta, qEnvironmentVariable("ENTRADA_TEST_PGPORT"));

    TF_LoginLiberacaoPesagemDesossa login;
    logar(login, QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor"));
    EXPECT_TRUE(login.Conected);
    // Stopped before asking, so conectaram reflects everything the fake server could have
    // received.
    falso.terminar();
    EXPECT_FALSE(falso.conectaram());
}

TEST_F(Liberacao, ServidorQueNaoUsaScramNuncaRecebeASenha)
{
    using P = ServidorFalso::Passo;
    // Length 15 is given explicitly: "SCRAM-SHA-256" is 13 bytes plus two NULs ending the
    // mechanism name and the list. The const char* constructor would stop at the first NUL.
    const QByteArray scram = ServidorFalso::autenticacao(10, QByteArray("SCRAM-SHA-256\0\0", 15));
    // AuthenticationOk (0) followed by ReadyForQuery 'Z' with status 'I': the server declares the
    // login done without asking for anything.
    const QByteArray pronto = ServidorFalso::autenticacao(0) + ServidorFalso::mensagem('Z', "I");
    struct Caso {
        const char *nome;
        QList<P> roteiro;
        QByteArray mensagensDoCliente; // what the client may say before the attempt ends
    };
    // Every script ends the attempt without a completed SCRAM exchange. "p" is the type of the
    // client's SASL initial response, the only message allowed, and only after a SCRAM request. So
    // tipos must be "" or "p".
    const Caso casos[] = {
        {"senha em texto", {{ServidorFalso::autenticacao(3)}}, ""},
        {"MD5", {{ServidorFalso::autenticacao(5, "sal!")}}, ""},
        {"sem senha", {{pronto}}, ""},
        {"SCRAM que pula para o fim", {{scram, true}, {pronto}}, "p"},
        {"SCRAM e logo texto", {{scram + ServidorFalso::autenticacao(3)}}, "p"},
        {"outro mecanismo", {{ServidorFalso::autenticacao(10, QByteArray("OUTRO\0\0", 7))}}, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ServidorFalso falso(c.roteiro);
        ConexaoLogin conexao;
        EXPECT_FALSE(conexao.conectar({QStringLiteral("127.0.0.1"), falso.porta(), banco->nome()},
                                      QStringLiteral("supervisor"), QStringLiteral("segredo-do-supervisor")));
        EXPECT_FALSE(conexao.conectado());
        falso.terminar();
        EXPECT_TRUE(falso.conectaram());
        // The hex dump on failure shows everything the client sent.
        EXPECT_FALSE(falso.recebido().contains("segredo")) << falso.recebido().toHex().constData();
        // At most the opening of the SCRAM exchange, which carries no secret.
        EXPECT_TRUE(c.mensagensDoCliente.startsWith(falso.tipos())) << falso.tipos().constData();
    }
}

TEST_F(Liberacao, OperadorNaoSeDaODireitoDeLiberar)
{
    // Each tries to give the operator the release right by a different route: his own flag, taking
    // over the supervisor's row, deleting or adding rows, opening the configuration, joining the
    // admin role, or changing the supervisor's password.
    const char *tentativas[] = {
        "update kevra_rh.funcionario set permite_liberacao_desossa = 1 where username = 'OPERADOR'",
        "update kevra_rh.funcionario set username = 'OPERADOR' where username = 'SUPERVISOR'",
        "delete from kevra_rh.funcionario where username = 'OPERADOR'",
        "insert into kevra_rh.funcionario (id_funcionario, username, nome, permite_liberacao_desossa) "
        "values (999, 'OPERADOR2', 'OUTRO', 1)",
        "update kevra.config_kevra set liberacao_desossa_restrita = 0",
        "grant kevra_admin to operador",
        "alter role supervisor password 'operador'",
    };
    // As the operator, over TCP with his password, as a program of his own would.
    const DestinoLogin destino = destinoDoModulo(*database);
    // TCP with a password, as the dialogs use, so the server's password authentication applies.
    const QByteArray conninfo = "host=" + destino.host.toUtf8() + " port=" + destino.porta.toUtf8()
        + " dbname=" + destino.banco.toUtf8() + " user=operador password=operador";
    PGconn *operador = PQconnectdb(conninfo.constData());
    ASSERT_EQ(PQstatus(operador), CONNECTION_OK) << PQerrorMessage(operador);
    for (const char *sql : tentativas) {
        PGresult *r = PQexec(operador, sql);
        // A fatal error, not success. An update that matched no rows would return PGRES_COMMAND_OK
        // and fail this check.
        EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR) << sql;
        EXPECT_STREQ(PQresultErrorField(r, PG_DIAG_SQLSTATE), "42501") << sql; // insufficient privilege
        PQclear(r);
    }
    PQfinish(operador);

    TF_LoginLiberacaoPesagemDesossa login;
    logar(login, QStringLiteral("OPERADOR"), QStringLiteral("operador"));
    // Every attempt left the restriction and the operator's flag unchanged.
    EXPECT_FALSE(login.Conected);

    // The administrators' role keeps them.
    banco->executar(QStringLiteral(
        "set role kevra_admin; "
        "update kevra_rh.funcionario set permite_liberacao_desossa = 1 where username = 'OPERADOR'; "
        "update kevra.config_kevra set liberacao_desossa_restrita = 1"));
    // Restriction still on, so the operator now releases through his own flag, not through an open
    // configuration.
    TF_LoginLiberacaoPesagemDesossa liberado;
    logar(liberado, QStringLiteral("OPERADOR"), QStringLiteral("operador"));
    EXPECT_TRUE(liberado.Conected);
}

TEST_F(Liberacao, SoQuemPodeLiberarLiberaSalvoNaConfiguracaoAberta)
{
    // By default the operator's own credentials do not release; the supervisor's do.
    TF_LoginLiberacaoPesagemDesossa operador;
    logar(operador, QStringLiteral("OPERADOR"), QStringLiteral("operador"));
    EXPECT_FALSE(operador.Conected);
    EXPECT_FALSE(operador.Database_Login.conectado());
    // Asserted, so at(0) below never reads past the list.
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos().at(0),
              QStringLiteral("O usuário OPERADOR não tem permissão para liberar operações na Entrada da Produção."));

    TF_LoginLiberacaoPesagemDesossa supervisor;
    // Name in lower case, kept as typed; password in upper case, lowered by the box.
    logar(supervisor, QStringLiteral("supervisor"), QStringLiteral("SUPERVISOR"));
    EXPECT_TRUE(supervisor.Conected);
    // The user id is looked up as typed: the ERP's names are upper case.
    EXPECT_EQ(supervisor.UserCode, 0);

    // With the restriction off, the operator's own credentials release.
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
    // Both boxes already filled and focus in the name box: Return there makes the attempt
    // directly.
    enter.Edit1->setFocus();
    QTest::keyClick(enter.Edit1, Qt::Key_Return);
    EXPECT_TRUE(enter.Conected);

    TF_LoginLiberacaoPesagemDesossa esc;
    // Escape rejects even with valid credentials, and no session is left open.
    logar(esc, QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor"), Qt::Key_Escape);
    EXPECT_FALSE(esc.Conected);
    EXPECT_EQ(esc.result(), QDialog::Rejected);
    EXPECT_FALSE(esc.Database_Login.conectado());

    TF_LoginLiberacaoPesagemDesossa cancela;
    cancela.show();
    // The cancel button rejects the dialog, with nothing typed.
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
    // encerra_item starts false.
    EXPECT_FALSE(verifica.encerra_item);

    // The name box turns what is typed into upper case.
    verifica.Usuario->clear();
    QTest::keyClicks(verifica.Usuario, QStringLiteral("supervisor"));
    EXPECT_EQ(verifica.Usuario->text(), QStringLiteral("SUPERVISOR"));
    QTest::keyClick(verifica.Usuario, Qt::Key_Return);
    // Return in the name box only moves focus to the password box.
    EXPECT_EQ(verifica.focusWidget(), verifica.Senha);

    QTest::keyClicks(verifica.Senha, QStringLiteral("errada"));
    EXPECT_EQ(verifica.Senha->displayText(), QStringLiteral("******"));
    // Unlike the login dialog, Escape here makes the attempt. It shows the mismatch message and
    // keeps the dialog open, with focus back in the password box.
    QTest::keyClick(verifica.Senha, Qt::Key_Escape);
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Senha e usuário não combinam !")});
    EXPECT_FALSE(verifica.Conectou);
    EXPECT_TRUE(verifica.isVisible());
    EXPECT_EQ(verifica.focusWidget(), verifica.Senha);

    // Cleared first because keyClicks appends to the existing text.
    verifica.Senha->clear();
    // Upper case is accepted here as in the login dialog.
    QTest::keyClicks(verifica.Senha, QStringLiteral("SUPERVISOR"));
    QTest::keyClick(verifica.Senha, Qt::Key_Return);
    EXPECT_TRUE(verifica.Conectou);
    EXPECT_EQ(verifica.result(), QDialog::Accepted);
    EXPECT_EQ(verifica.Usuario->text(), QStringLiteral("SUPERVISOR"));
    // The accepted check keeps one release session open while the dialog exists.
    EXPECT_EQ(conexoesDeLiberacao(), 1);
}

TEST_F(Liberacao, VerificaSenhaSoOBotaoCancela)
{
    TF_VerificaSenha verifica;
    verifica.show();
    verifica.SpeedButton1->click();
    EXPECT_FALSE(verifica.Conectou);
    EXPECT_EQ(verifica.result(), QDialog::Rejected);
    // Cancelling shows no message.
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
}

TEST_F(Liberacao, ServidorQueNaoPedeSenhaNaoProvaNada)
{
    // Through the unix socket the test cluster trusts everyone: a wrong
    // password would get in, so the check refuses the connection. The
    // module's socket connection is checked over the loopback instead.
    DestinoLogin socket = destinoDoModulo(*database);
    // The destination is the loopback even though the module is connected through the socket.
    EXPECT_EQ(socket.host, QStringLiteral("127.0.0.1"));
    // Points the check at the socket directory, where the server authenticates without a password.
    socket.host = qEnvironmentVariable("ENTRADA_TEST_PGHOST");
    ConexaoLogin conexao;
    EXPECT_FALSE(conexao.conectar(socket, QStringLiteral("supervisor"), QStringLiteral("errada")));
    EXPECT_FALSE(conexao.conectado());
    // The right password is refused too: a server that never asks for it proves nothing.
    EXPECT_FALSE(conexao.conectar(socket, QStringLiteral("supervisor"), QStringLiteral("supervisor")));
}
