#pragma once

#include "production/TF_PesagemDesossa.h"

#include <QPointer>
#include <QString>
#include <memory>

typedef struct pg_conn PGconn;
class QApplication;

namespace entrada {

class Database;
class TDataModule_Library;
class TF_Erro;
class TF_PesagemDesossa;

// What the library does when the host calls it: the module-wide objects,
// adopting the host's connection, opening the order list and letting go.
// The exported C functions are thin wrappers around this class.
class Modulo {
public:
    static Modulo &instancia();

    // Creates the application object when the host has none, then the
    // module-wide objects. Safe to call more than once.
    void iniciar();

    // Each returns 0 on success; on failure the error is kept in
    // `ultimoErro()` and the previous state is left as it was.
    int DBSync(PGconn *handle);
    int Ex_F_PesagemDesossa(bool modal);
    void LibExit();

    const QString &ultimoErro() const { return m_ultimoErro; }
    bool iniciado() const { return m_dataModule != nullptr; }
    TDataModule_Library *dataModule() const { return m_dataModule; }
    TF_PesagemDesossa *F_PesagemDesossa() const { return m_listaOrdens; }

private:
    Modulo() = default;
    int falhou(const std::exception &erro);

    QApplication *m_appCriada = nullptr;
    TDataModule_Library *m_dataModule = nullptr;
    TF_Erro *m_erro = nullptr;
    QPointer<TF_PesagemDesossa> m_listaOrdens;
    QString m_ultimoErro;
};

// Reads the "*BDE*" rows of the session table in N_VALUE order, turns each
// into a "NAME=value" line and deletes them all.
QStringList ObtemParametrosSessao(Database &db);

} // namespace entrada
