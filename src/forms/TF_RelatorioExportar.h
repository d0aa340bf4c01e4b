#pragma once

#include "forms/ExportacaoRelatorio.h"
#include "forms/TF_Single_Form5.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace entrada {

class RelatorioPaginas;

// "Exportar": where to save the report and in which format (spreadsheet,
// CSV or PDF).
class TF_RelatorioExportar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_RelatorioExportar(const RegistrosExportacao &registros, const RelatorioPaginas *relatorio,
                         int numeroTotalColunas, QWidget *parent = nullptr);

    enum class Formato { Planilha, Csv, Pdf };

    const RegistrosExportacao Q_Registro;
    const RelatorioPaginas *ppRelatorio;
    const int NumeroTotalColunas;

    QLineEdit *edtCaminho = nullptr;
    QToolButton *btnProcurar = nullptr;
    QGroupBox *rgFormato = nullptr;
    QRadioButton *rbPlanilha = nullptr;
    QRadioButton *rbCsv = nullptr;
    QRadioButton *rbPdf = nullptr;
    QToolButton *B_Confirma = nullptr;

    Formato formato() const;
    // Exports to the path typed, with the format's extension; the window
    // closes when the file is written.
    void B_ConfirmaClick();

protected:
    void retraduzir() override;

private:
    void procurar();
};

} // namespace entrada
