#pragma once

#include "module/BancoModulo.h"
#include "module/Idioma.h"
#include "module/db/Database.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace entrada {

// Translations of the grids' own texts (menus, filter dialogs), read from
// "traducaodevexpress.ini" beside the host program. The file is an INI file:
// each section is one language, in file order; each key is a text as the
// module shows it and its value the translation. The second section is used
// (the last one when the file has fewer).
class GridLocalizer {
public:
    bool carregar(const QString &arquivo);
    bool ativo() const { return m_ativo; }
    QString traduzir(const QString &texto) const { return m_textos.value(texto, texto); }

private:
    bool m_ativo = false;
    QHash<QString, QString> m_textos;
};

// The module's one data module: the connection "Data_Base", the language and
// the grid texts.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    static TDataModule_Library *instancia();

    Database Database1{AliasBancoModulo};
    TsiLangDispatcher siLangDispatcher_Main;
    GridLocalizer cxLocalizer;

    void DataModuleCreate();
    void SetEmpresa(double empresa);

private:
    void Database1AfterConnect(Database &db);
};

} // namespace entrada
