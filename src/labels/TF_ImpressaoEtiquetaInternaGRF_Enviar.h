#pragma once

#include "forms/TF_Single_Form5.h"

#include <QPointer>

class QPlainTextEdit;

namespace entrada {

class Query;
class TDBGrid;

// "Selecionar Arquivos": the files of the chosen GRF packages (the package
// window's file list), ticked for sending. "&Enviar" sends each ticked file
// to sPorta on its own, logs it in Memo1, sets its status and records each
// file sent in KEVRA_PCP.ARQUIVOS_GRF_IMPRESSAO, committed with it.
class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(Query &arquivos, QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetaInternaGRF_Enviar() override;

    QToolButton *btnConfirmar = nullptr;
    TDBGrid *grdArquivos = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QString sPorta;

    void btnConfirmarClick();

protected:
    void retraduzir() override;

private:
    void legendas();
    void enviarArquivo(const QString &estacao);
    void registrarEnvio(const QString &estacao);
    void marcar(const QString &status, bool enviado);
    void log(const QString &linha);

    Query &m_arquivos;
};

// The file window while it is shown.
QPointer<TF_ImpressaoEtiquetaInternaGRF_Enviar> &F_ImpressaoEtiquetaInternaGRF_Enviar();

} // namespace entrada
