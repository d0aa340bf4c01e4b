/*
 * Asks for a file path and a format and writes the report there: a spreadsheet from the rows, a
 * PDF from the paged report, or a CSV from the rows with a JSON map of field to title. The PDF
 * choice is disabled when no paged report is given. The selected radio button fixes the extension,
 * both for the file dialog's filter and for the name written. The window closes with accept only
 * when the chosen export reports success. Only the CSV branch asks before overwriting and shows a
 * success message here.
 */
#include "forms/TF_RelatorioExportar.h"

#include "forms/BarraFerramentas.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace entrada {

namespace {

// Gives the extension appended to the path and used as the dialog's filter; the empty return after
// the switch is reached only for a value outside the three formats.
QString extensao(TF_RelatorioExportar::Formato f)
{
    switch (f) {
    case TF_RelatorioExportar::Formato::Planilha:
        return QStringLiteral(".xlsx");
    case TF_RelatorioExportar::Formato::Csv:
        return QStringLiteral(".csv");
    case TF_RelatorioExportar::Formato::Pdf:
        return QStringLiteral(".pdf");
    }
    return {};
}

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(const RegistrosExportacao &registros, const RelatorioPaginas *relatorio,
                                           int numeroTotalColunas, QWidget *parent)
    : TF_Single_Form5(parent)
    , Q_Registro(registros)
    , ppRelatorio(relatorio)
    , NumeroTotalColunas(numeroTotalColunas)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    resize(520, 200);
    // B_Sair is taken out and re-added so that Confirma comes before it.
    ToolBar1->layout()->removeWidget(B_Sair);
    B_Confirma = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Confirma"));
    ToolBar1->layout()->addWidget(B_Sair);

    edtCaminho = new QLineEdit(Panel_Client);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    btnProcurar = criarBotaoTexto(Panel_Client, QStringLiteral("btnProcurar"), QStringLiteral("..."));
    rgFormato = new QGroupBox(Panel_Client);
    rgFormato->setObjectName(QStringLiteral("rgFormato"));
    rbPlanilha = new QRadioButton(rgFormato);
    rbPlanilha->setObjectName(QStringLiteral("rbPlanilha"));
    rbCsv = new QRadioButton(rgFormato);
    rbCsv->setObjectName(QStringLiteral("rbCsv"));
    rbPdf = new QRadioButton(rgFormato);
    rbPdf->setObjectName(QStringLiteral("rbPdf"));
    // Spreadsheet starts checked; PDF is disabled without a paged report, so it cannot be picked
    // when ppRelatorio is null.
    rbPlanilha->setChecked(true);
    rbPdf->setEnabled(ppRelatorio != nullptr);
    auto *formatos = new QHBoxLayout(rgFormato);
    formatos->addWidget(rbPlanilha);
    formatos->addWidget(rbCsv);
    formatos->addWidget(rbPdf);

    auto *caminho = new QHBoxLayout;
    caminho->addWidget(edtCaminho, 1);
    caminho->addWidget(btnProcurar);
    auto *corpo = new QVBoxLayout(Panel_Client);
    corpo->addLayout(caminho);
    corpo->addWidget(rgFormato);
    corpo->addStretch();

    connect(btnProcurar, &QToolButton::clicked, this, [this] { procurar(); });
    connect(B_Confirma, &QToolButton::clicked, this, [this] { executarProtegido([this] { B_ConfirmaClick(); }); });
    retraduzir();
}

void TF_RelatorioExportar::retraduzir()
{
    TF_Single_Form5::retraduzir();
    setWindowTitle(tr("Exportar"));
    if (!B_Confirma)
        return;
    legendarBotao(B_Confirma, tr("&Confirma"), tr("Exportar o relatório"));
    btnProcurar->setToolTip(tr("Escolher o arquivo"));
    rgFormato->setTitle(tr("Formato"));
    rbPlanilha->setText(tr("Planilha (.xlsx)"));
    rbCsv->setText(tr("CSV (.csv)"));
    rbPdf->setText(tr("PDF (.pdf)"));
}

TF_RelatorioExportar::Formato TF_RelatorioExportar::formato() const
{
    // PDF is checked first, then CSV; anything else, including no button checked, counts as
    // spreadsheet.
    if (rbPdf->isChecked())
        return Formato::Pdf;
    if (rbCsv->isChecked())
        return Formato::Csv;
    return Formato::Planilha;
}

void TF_RelatorioExportar::procurar()
{
    const QString ext = extensao(formato());
    // The filter follows the current format, for example "*.csv"; with DontConfirmOverwrite the
    // dialog asks nothing about existing files, and only the CSV export below asks.
    const QString escolhido = QFileDialog::getSaveFileName(this, tr("Exportar"), edtCaminho->text(),
                                                           QStringLiteral("*") + ext, nullptr,
                                                           QFileDialog::DontConfirmOverwrite);
    // Cancelling the dialog keeps the path already typed.
    if (!escolhido.isEmpty())
        edtCaminho->setText(escolhido);
}

void TF_RelatorioExportar::B_ConfirmaClick()
{
    QString caminho = edtCaminho->text().trimmed();
    if (caminho.isEmpty()) {
        PedidoMensagem m;
        m.dialogo = QStringLiteral("ShowMessage");
        m.texto = QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        apresentarMensagem(m);
        edtCaminho->setFocus();
        return;
    }
    const QString ext = extensao(formato());
    // The check ignores case, so with spreadsheet chosen "Dados.XLSX" is kept, "dados" becomes
    // "dados.xlsx" and "dados.csv" becomes "dados.csv.xlsx"; the completed path is written back
    // into the field.
    if (!caminho.endsWith(ext, Qt::CaseInsensitive))
        caminho += ext;
    edtCaminho->setText(caminho);

    bool feito = false;
    switch (formato()) {
    case Formato::Planilha:
        feito = exportar_excel(Q_Registro, caminho, NumeroTotalColunas);
        break;
    case Formato::Pdf:
        // A null ppRelatorio gives false without calling exportar_pdf, so the window stays open.
        feito = ppRelatorio && exportar_pdf(*ppRelatorio, caminho);
        break;
    case Formato::Csv: {
        // Declining to overwrite returns at once, leaving the window open.
        if (QFileInfo::exists(caminho)
            && !perguntar(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                          QStringLiteral("Aviso")))
            return;
        // Each column becomes an object with "campo" and "descricao", in column order; the compact
        // JSON text is passed to the CSV export as its field filter.
        QJsonArray mapa;
        for (const CampoExportacao &c : Q_Registro.colunas())
            mapa.append(QJsonObject{{QStringLiteral("campo"), c.campo}, {QStringLiteral("descricao"), c.titulo}});
        feito = exportar_csv_filtro_fields(Q_Registro, caminho,
                                           QString::fromUtf8(QJsonDocument(mapa).toJson(QJsonDocument::Compact)));
        if (feito) {
            PedidoMensagem m;
            m.dialogo = QStringLiteral("ShowMessage");
            m.texto = QStringLiteral("Relatório exportado com sucesso");
            apresentarMensagem(m);
        }
        break;
    }
    }
    // A failed export leaves the window open with the completed path, so the user can try again.
    if (feito)
        accept();
}

} // namespace entrada
