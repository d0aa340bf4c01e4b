/*
 * Tests the library opening its own connection and the host program running the ERP cycle.
 * ConexaoPropria turns off the fixture's adoption, so TDataModule_Library's Database1 connects
 * from the parameters given to setParams, and routines such as EmpresaAtual and UsuarioConectado
 * read through it. rodarHost launches the built host as a child process and returns its exit code,
 * which the last test checks for each scenario.
 */
#include "module/DataModuleLibrary.h"
#include "module/Rotinas.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "support/BancoTeste.h"

#include <QProcess>

using namespace entrada;
using entrada::teste::BancoTeste;
using entrada::teste::TesteComBanco;

namespace {

class ConexaoPropria : public TesteComBanco {
protected:
    bool adotarDataBase() const override { return false; }
};

// Both output channels are merged into saida; a crash returns -1 instead of an exit code.
int rodarHost(const QStringList &argumentos, QString *saida = nullptr)
{
    QProcess host;
    host.setProgram(QStringLiteral(ENTRADA_HOST));
    host.setArguments(argumentos);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start();
    host.waitForFinished(60000);
    if (saida)
        *saida = QString::fromUtf8(host.readAll());
    return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
}

} // namespace

TEST_F(ConexaoPropria, AbreAConexaoPelosParametrosEApontaAEmpresaPadrao)
{
    banco->executar(QStringLiteral("insert into kevra_fis.empresa (codigo_empresa, razao_social) values (1, 'Um'), (2, 'Dois')"));
    TDataModule_Library dados;
    // DEFAULT COMPANY sets what EmpresaAtual reports, and the connection opened this way has
    // DateStyle "ISO, DMY", as the query shows.
    dados.Database1.setParams({QStringLiteral("CONNINFO=") + banco->conninfo(), QStringLiteral("DEFAULT COMPANY=2")});
    EXPECT_EQ(EmpresaAtual(), 2);
    EXPECT_FALSE(dados.Database1.isAdopted());
    Query q;
    q.setSql(QStringLiteral("select current_setting('DateStyle') as estilo"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("ESTILO")), QStringLiteral("ISO, DMY"));

    // A company that is not a number falls back to 1.
    dados.Database1.close();
    dados.Database1.setParams({QStringLiteral("CONNINFO=") + banco->conninfo(), QStringLiteral("DEFAULT COMPANY=x")});
    EXPECT_EQ(EmpresaAtual(), 1);
}

TEST_F(ConexaoPropria, ServidorInalcancavelEhErroDeConexao)
{
    TDataModule_Library dados;
    // A socket path that does not exist, with connect_timeout=2, makes the first read fail
    // quickly; that failure surfaces as ErroBanco flagged as a lost connection.
    dados.Database1.setParams({QStringLiteral("CONNINFO=host=/nao/existe port=1 connect_timeout=2")});
    try {
        UsuarioConectado();
        FAIL();
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.conexaoPerdida());
    }
}

TEST_F(ConexaoPropria, ProgramaHospedeiroFazOCicloDoErp)
{
    QString saida;
    // --help exits 0 and its text lists --no-modal.
    EXPECT_EQ(rodarHost({QStringLiteral("--help")}, &saida), 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("--no-modal")));

    EXPECT_EQ(rodarHost({QStringLiteral("--no-modal"), QStringLiteral("--language"), QStringLiteral("3"),
                         QStringLiteral("--param"), QStringLiteral("OUTRO=1"), banco->conninfo()}, &saida), 0)
        << saida.toStdString();

    // No session table: the host's writes fail first (2); without parameters
    // to write, DBSync itself fails (3).
    BancoTeste vazio;
    vazio.executar(QStringLiteral("drop schema kevra cascade"));
    EXPECT_EQ(rodarHost({QStringLiteral("--no-modal"), QStringLiteral("--language"), QStringLiteral("1"), vazio.conninfo()}), 2);
    EXPECT_EQ(rodarHost({QStringLiteral("--no-modal"), vazio.conninfo()}, &saida), 3);
    // An unreachable server also exits 2, and the password in the connection string does not
    // appear in the output.
    EXPECT_EQ(rodarHost({QStringLiteral("--no-modal"), QStringLiteral("host=/nao/existe port=1 password=segredo123")}, &saida), 2);
    EXPECT_FALSE(saida.contains(QStringLiteral("segredo123")));
}
