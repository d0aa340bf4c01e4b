/*
 * Adds preview, print, printer-setup and export buttons to the single-form toolbar, keeps the exit
 * button last, and routes Visualiza, Imprime and Exporta to handlers that a derived window
 * assigns. Those three go through cliqueProtegido, which clears the focus and refuses a new click
 * while BotaoClicado is set, so one run cannot start inside another. The printer-setup button
 * opens only while no handler runs. The printer and its dialog are made on first use and shared,
 * so settings chosen in the dialog apply to imprimirRelatorio and to the print action in Preview.
 */
#include "forms/TF_Print_Form5.h"

#include "forms/BarraFerramentas.h"
#include "forms/Janelas.h"
#include "forms/ProgressoOperacao.h"
#include "forms/RelatorioPaginas.h"
#include "forms/TF_Preview.h"
#include "forms/TF_RelatorioExportar.h"
#include "module/Excecoes.h"

#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace entrada {

TF_Print_Form5::TF_Print_Form5(QWidget *parent)
    : TF_Single_Form5(parent)
{
    // B_Sair is taken out and added back after the new buttons so that it stays the last button on
    // the toolbar.
    QLayout *barra = ToolBar1->layout();
    barra->removeWidget(B_Sair);
    B_Visualiza = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Visualiza"));
    B_Imprime = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Imprime"));
    B_Impressora = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Impressora"));
    B_Exporta = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Exporta"));
    barra->addWidget(B_Sair);
    connect(B_Visualiza, &QToolButton::clicked, this, [this] { cliqueProtegido(EventoVisualizaFilho); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { cliqueProtegido(EventoImprimeFilho); });
    connect(B_Exporta, &QToolButton::clicked, this, [this] { cliqueProtegido(EventoExportaFilho); });
    connect(B_Impressora, &QToolButton::clicked, this, [this] {
        executarProtegido([this] {
            // The setup dialog is refused while a guarded handler runs, so the shared printer is
            // not reconfigured while a report handler may be using it.
            if (!BotaoClicado)
                executarModal(*PrintDialog1());
        });
    });
    setWindowTitle(QStringLiteral("Relatorio"));
    legendas();
}

TF_Print_Form5::~TF_Print_Form5()
{
    delete m_printDialog; // before the printer it works on
}

void TF_Print_Form5::legendas()
{
    legendarBotao(B_Visualiza, tr("&Visualiza"), tr("Visualizar o relatório"));
    legendarBotao(B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
    legendarBotao(B_Impressora, tr("Im&pressora"), tr("Configurar a impressora"));
    legendarBotao(B_Exporta, tr("E&xporta"), tr("Exportar o relatório para planilha, CSV ou PDF"));
}

void TF_Print_Form5::retraduzir()
{
    TF_Single_Form5::retraduzir();
    // B_Visualiza is null until this constructor has made the buttons, so a retranslation before
    // then skips these captions; the constructor calls legendas itself once the buttons exist.
    if (B_Visualiza)
        legendas();
}

QPrinter &TF_Print_Form5::impressora()
{
    // The printer is made once, at high resolution, and kept for the window's life, so what the
    // dialog sets stays in effect for every later print.
    if (!m_impressora)
        m_impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_impressora;
}

QPrintDialog *TF_Print_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        // The dialog keeps the address of m_impressora, which the unique_ptr frees only after the
        // destructor body has run.
        m_printDialog = new QPrintDialog(&impressora(), this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Print_Form5::cliqueProtegido(const std::function<void()> &evento)
{
    // The focus is cleared first, so the focused control gets its focus-out handling before the
    // handler reads the form.
    if (QWidget *ativo = focusWidget())
        ativo->clearFocus();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // The guard's destructor resets BotaoClicado on every way out of this scope, including an
    // exception, so a failing handler does not leave the buttons locked.
    struct Liberar {
        bool &clicado;
        ~Liberar() { clicado = false; }
    } liberar{BotaoClicado};
    executarProtegido([&evento] {
        // An unassigned handler makes the click do nothing, but the guard still runs.
        if (evento)
            evento();
    });
}

void TF_Print_Form5::Preview(const RelatorioPaginas &relatorio)
{
    TF_Preview preview(this);
    preview.setRelatorio(&relatorio);
    // The print action holds relatorio by reference, which is valid because the modal preview ends
    // before this call returns.
    preview.aoImprimir = [this, &relatorio] { imprimirRelatorio(relatorio); };
    executarModal(preview);
}

bool TF_Print_Form5::imprimirRelatorio(const RelatorioPaginas &relatorio)
{
    // The progress is sized by the report's page count; each step reports the pages done and
    // returns the progress's answer to imprimir, whose result is returned from here.
    ProgressoOperacao progresso(tr("Imprimindo..."), relatorio.paginas());
    return relatorio.imprimir(impressora(), [&](int feitas, int) { return progresso.avancar(feitas); });
}

void TF_Print_Form5::exportar_relatorio(const RegistrosExportacao &Q_Registro, const RelatorioPaginas *ppRelatorio,
                                        int NumeroTotalColunas)
{
    TF_RelatorioExportar exportar(Q_Registro, ppRelatorio, NumeroTotalColunas, this);
    executarModal(exportar);
}

} // namespace entrada
