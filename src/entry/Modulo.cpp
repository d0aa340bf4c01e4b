/*
 * Runs the host's calls on one process-wide instance. iniciar builds the objects once, DBSync
 * points the data module's database at the host's connection, Ex_F_PesagemDesossa opens the order
 * window, and LibExit tears it all down in reverse order. Each caught failure becomes the result
 * 1, with its message kept in m_ultimoErro.
 */
#include "entry/Modulo.h"

#include "module/DataModuleLibrary.h"
#include "module/Excecoes.h"
#include "forms/Janelas.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "forms/TF_Erro.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "forms/BibliotecaFormularios.h"
#include "production/TF_PesagemDesossa.h"

#include <QApplication>

namespace entrada {

namespace {
// QApplication keeps references to argc and argv, so they live at namespace scope for as long as
// the application object may.
int g_argc = 1;
char g_nomePrograma[] = "entrada-producao";
char *g_argv[] = {g_nomePrograma, nullptr};
} // namespace

Modulo &Modulo::instancia()
{
    static Modulo m;
    return m;
}

void Modulo::iniciar()
{
    // A host that already runs a Qt application keeps it; m_appCriada is set only for the one made
    // here, so LibExit deletes only what it owns.
    if (!QCoreApplication::instance())
        m_appCriada = new QApplication(g_argc, g_argv);
    // The data module is created last, so its presence marks a finished start-up and later calls
    // stop here.
    if (m_dataModule)
        return;
    iniciarBibliotecaFormularios();
    criarDialogosGlobais();
    m_erro = new TF_Erro;
    definirF_Erro(m_erro);
    m_dataModule = new TDataModule_Library;
}

int Modulo::falhou(const std::exception &erro)
{
    // A module error gives its own message and any other exception gives its what() text; the
    // result is 1 either way.
    if (const auto *m = dynamic_cast<const ErroModulo *>(&erro))
        m_ultimoErro = m->mensagem();
    else
        m_ultimoErro = QString::fromUtf8(erro.what());
    qWarning("Entrada Produção: %s", qUtf8Printable(m_ultimoErro));
    return 1;
}

QStringList ObtemParametrosSessao(Database &db)
{
    Query q(db);
    q.setSql(QStringLiteral("select name, c_value from kevra.kevra_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList linhas;
    // A row with NAME "*BDE*LANGUAGE" and C_VALUE "PT" becomes "LANGUAGE=PT". The rows are deleted
    // after reading, so a second call finds none.
    for (; !q.eof(); q.next())
        linhas.append(q.asString(QStringLiteral("NAME")).remove(QStringLiteral("*BDE*")) + u'='
                      + q.asString(QStringLiteral("C_VALUE")));
    q.close();
    Query apaga(db);
    apaga.setSql(QStringLiteral("delete from kevra.kevra_session where name like '*BDE*%'"));
    apaga.execSql();
    return linhas;
}

int Modulo::DBSync(PGconn *handle)
{
    try {
        iniciar();
        definirManipuladorErros([this](const std::exception &e) {
            if (m_erro)
                m_erro->Translate(e);
        });
        Database &db = m_dataModule->Database1;
        db.closeDatasets();
        db.close();
        db.adopt(handle);
        // The parameters are read through the host's connection and set while the database does
        // not hold that handle; then the same handle is adopted again.
        const QStringList parametros = ObtemParametrosSessao(db);
        db.release();
        db.setParams(parametros);
        db.adopt(handle);
        m_dataModule->siLangDispatcher_Main.setActiveLanguage(
            TsiLangDispatcher::idiomaDoParametro(db.param(QStringLiteral("LANGUAGE"))));
        m_ultimoErro.clear();
        return 0;
    } catch (const std::exception &e) {
        return falhou(e);
    }
}

int Modulo::Ex_F_PesagemDesossa(bool modal)
{
    try {
        iniciar();
        auto *janela = new TF_PesagemDesossa;
        m_listaOrdens = janela;
        if (!modal) {
            janela->setAttribute(Qt::WA_DeleteOnClose);
            janela->show();
            return 0;
        }
        // The modal window is deleted on return, which also empties the QPointer m_listaOrdens.
        std::unique_ptr<TF_PesagemDesossa> dono(janela);
        const QDateTime servidor = DataHoraServidor();
        const QDateTime local = QDateTime::currentDateTime();
        if (relogioMuitoDiferente(servidor, local))
            avisar(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        else
            executarModal(*janela);
        return 0;
    } catch (const std::exception &e) {
        return falhou(e);
    }
}

void Modulo::LibExit()
{
    if (m_listaOrdens)
        delete m_listaOrdens.data();
    // The handler is cleared before the error dialog it reaches is deleted.
    definirManipuladorErros(nullptr);
    destruirDialogosGlobais();
    definirF_Erro(nullptr);
    delete m_erro;
    m_erro = nullptr;
    delete m_dataModule;
    m_dataModule = nullptr;
    encerrarBibliotecaFormularios();
    if (m_appCriada) {
        delete m_appCriada;
        m_appCriada = nullptr;
    }
}

} // namespace entrada
