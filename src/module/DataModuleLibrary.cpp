/*
 * Module data: the "Data_Base" connection and the grid translations. The constructor registers
 * itself as the instance, sets a default company parameter and an after-connect hook, then loads
 * the translation file. After each connect, the session's NLS settings and company are set;
 * SetEmpresa changes the company later on the same connection.
 */
#include "module/DataModuleLibrary.h"

#include "module/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace entrada {

namespace {
TDataModule_Library *g_instancia = nullptr;
}

bool GridLocalizer::carregar(const QString &arquivo)
{
    // Cleared first, so a failed load leaves traduzir returning every text unchanged.
    m_textos.clear();
    m_ativo = false;
    if (!QFileInfo::exists(arquivo))
        return false;
    QSettings ini(arquivo, QSettings::IniFormat);
    const QStringList idiomas = ini.childGroups();
    if (idiomas.isEmpty())
        return false;
    // childGroups() sorts; the file order is what counts, so read it again.
    QStringList ordem;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!f.atEnd()) {
            const QString linha = QString::fromUtf8(f.readLine()).trimmed();
            if (linha.startsWith(u'[') && linha.endsWith(u']'))
                ordem.append(linha.mid(1, linha.size() - 2));
        }
    }
    if (ordem.isEmpty())
        ordem = idiomas;
    // Index 1 when there are two or more sections, else 0: sections A, B, C choose B; a lone A
    // chooses A.
    const QString escolhido = ordem.value(std::min<qsizetype>(1, ordem.size() - 1));
    ini.beginGroup(escolhido);
    for (const QString &chave : ini.childKeys())
        m_textos.insert(chave, ini.value(chave).toString());
    ini.endGroup();
    m_ativo = true;
    return true;
}

TDataModule_Library::TDataModule_Library(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    g_instancia = this;
    // Design-time parameters; the host replaces the whole list when it syncs.
    Database1.setParams({QStringLiteral("DEFAULT COMPANY=1")});
    Database1.setAfterConnect([this](Database &db) { Database1AfterConnect(db); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Clears the pointer only if it is still this object, so destroying an older instance keeps a
    // newer one registered.
    if (g_instancia == this)
        g_instancia = nullptr;
}

TDataModule_Library *TDataModule_Library::instancia()
{
    return g_instancia;
}

void TDataModule_Library::DataModuleCreate()
{
    // Without an application object, the current directory is used instead.
    const QString pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                       : QDir::currentPath();
    cxLocalizer.carregar(pasta + QStringLiteral("/traducaodevexpress.ini"));
}

void TDataModule_Library::Database1AfterConnect(Database &db)
{
    // The ERP's role is enabled with a password on its own database; here the
    // rights come with membership of kevra_user, so there is nothing to enable.
    Query nls(db);
    // Runs before the company is set, on every new connection.
    nls.setSql(QStringLiteral("select kevra.set_nls_parameters()"));
    nls.execSql();

    bool ok = false;
    // For example, " 3 " gives 3; a missing or non-numeric value gives company 1.
    double empresa = db.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    Query q(db);
    q.setSql(QStringLiteral("select pkg_kevra.set_empresa(:empresa)"));
    q.bind(QStringLiteral("EMPRESA"), empresa);
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    Query q(Database1);
    q.setSql(QStringLiteral("select pkg_kevra.set_empresa(:empresa)"));
    q.bind(QStringLiteral("EMPRESA"), empresa);
    q.execSql();
}

} // namespace entrada
