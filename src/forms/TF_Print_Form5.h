#pragma once

#include "forms/ExportacaoRelatorio.h"
#include "forms/TF_Single_Form5.h"

#include <functional>
#include <memory>

class QPrintDialog;
class QPrinter;

namespace entrada {

class RelatorioPaginas;

// "Relatorio": the base of the module's report windows. "&Visualiza" and
// "&Imprime" run the derived window's own handlers, never two at once (the
// preview and a long print keep the window's events running, so a second
// press would otherwise start the report again inside the first);
// "Im&pressora" sets the printer up and "E&xporta" offers the report's rows
// and pages for export.
class TF_Print_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);
    ~TF_Print_Form5() override;

    QToolButton *B_Visualiza = nullptr;
    QToolButton *B_Imprime = nullptr;
    QToolButton *B_Impressora = nullptr;
    QToolButton *B_Exporta = nullptr;
    QPrintDialog *PrintDialog1();
    // The printer the reports print on: the system's default until set up.
    QPrinter &impressora();

    // The derived window's handlers of the buttons.
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    std::function<void()> EventoExportaFilho;
    // True while one of them runs.
    bool BotaoClicado = false;

    // The report in a TF_Preview, modally; its "&Imprime" prints it.
    void Preview(const RelatorioPaginas &relatorio);
    // Prints on the printer with progress; false when cancelled.
    bool imprimirRelatorio(const RelatorioPaginas &relatorio);
    // "Exportar" on the rows and the report.
    void exportar_relatorio(const RegistrosExportacao &Q_Registro, const RelatorioPaginas *ppRelatorio,
                            int NumeroTotalColunas);

protected:
    void retraduzir() override;

private:
    void cliqueProtegido(const std::function<void()> &evento);
    void legendas();

    std::unique_ptr<QPrinter> m_impressora;
    QPrintDialog *m_printDialog = nullptr;
};

} // namespace entrada
