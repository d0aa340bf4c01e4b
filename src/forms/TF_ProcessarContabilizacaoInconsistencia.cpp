/*
 * Lists the rows of the bookkeeping inconsistency table in a read-only grid with a row count, and
 * prints them as an HTML table on the default printer. The query is opened only by abrir.
 * mostrarInconsistenciasContabeis opens it and shows the window modally only when rows came back.
 * Column titles, captions and the total are set in retraduzir, and conteudoRelatorio reads the
 * grid's model, so the printout follows the grid's columns and headers. The company name and a
 * period from today to today, taken from the server's date, head the printout.
 */
#include "forms/TF_ProcessarContabilizacaoInconsistencia.h"

#include "forms/BarraFerramentas.h"
#include "forms/TDBGrid.h"
#include "module/Excecoes.h"
#include "forms/Janelas.h"
#include "module/Rotinas.h"
#include "module/db/Valores.h"

#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPrinter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace entrada {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    resize(900, 480);

    // B_Sair is removed and re-added so that Imprime comes before it on the toolbar.
    ToolBar1->layout()->removeWidget(B_Sair);
    B_Imprime = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Imprime"));
    ToolBar1->layout()->addWidget(B_Sair);
    connect(B_Imprime, &QToolButton::clicked, this, [this] { executarProtegido([this] { B_ImprimeClick(); }); });

    // descricao_erro is cut to its first 250 characters as descricao, which is the column the grid
    // titles.
    Q_Inconsistencia.setSql(QStringLiteral(
        "select i.*, substr(i.descricao_erro, 1, 250) as descricao\n"
        "  from kevra_fis.inconsistencia_contabilizacao i\n"
        " order by i.data, i.especie"));
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setQuery(&Q_Inconsistencia);
    lblTotal = new QLabel(Panel_Client);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    auto *layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblTotal);

    const int empresa = EmpresaAtual();
    sEmpresaContabil = NomeEmpresa(empresa);
    // The date comes from the server, not the local clock, and both ends of the period are that
    // same day.
    const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
    retraduzir();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid is a child widget and is deleted by the QWidget base only after the member
    // Q_Inconsistencia has been destroyed; detaching it here keeps the grid from pointing at a
    // dead query.
    DBGrid1->setQuery(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::retraduzir()
{
    TF_Single_Form5::retraduzir();
    setWindowTitle(tr("Inconsistências Contábeis"));
    // B_Imprime is null before this constructor has built its widgets, and the constructor ends
    // with its own call to retraduzir.
    if (!B_Imprime)
        return;
    legendarBotao(B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
    DBGrid1->setColunas({{QStringLiteral("CODIGO_EMPRESA"), tr("Empresa")},
                         {QStringLiteral("DATA"), tr("Data")},
                         {QStringLiteral("CHAVE"), tr("Chave")},
                         {QStringLiteral("ESPECIE"), tr("Espécie")},
                         {QStringLiteral("DOCUMENTO"), tr("Documento")},
                         {QStringLiteral("DESCRICAO"), tr("Descrição")}});
    mostrarTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::mostrarTotal()
{
    // Before abrir the query is closed and the label keeps whatever it showed.
    if (Q_Inconsistencia.isOpen())
        lblTotal->setText(tr("Total:") + QLocale().toString(Q_Inconsistencia.rowCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::abrir()
{
    // reopen runs the select again, so rows recorded since the last read appear.
    Q_Inconsistencia.reopen();
    DBGrid1->resizeColumnsToContents();
    mostrarTotal();
}

QString TF_ProcessarContabilizacaoInconsistencia::conteudoRelatorio() const
{
    // Every header and cell is escaped, so a "<" or "&" in an error text cannot break the table
    // markup.
    const auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
    QString html = QStringLiteral("<h3>Inconsistências Contábeis</h3><p>Empresa: %1<br>Período: %2</p>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
                       .arg(esc(sEmpresaContabil), esc(sPeriodoContabil));
    // The grid's model is read rather than the query, so the printout has the grid's columns,
    // titles and order.
    const ModeloQuery &m = *DBGrid1->modelo();
    for (int c = 0; c < m.columnCount(); ++c)
        html += QStringLiteral("<th>%1</th>").arg(esc(m.headerData(c, Qt::Horizontal).toString()));
    html += QStringLiteral("</tr>");
    for (int r = 0; r < m.rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < m.columnCount(); ++c)
            html += QStringLiteral("<td>%1</td>").arg(esc(m.index(r, c).data().toString()));
        html += QStringLiteral("</tr>");
    }
    // The count uses the default locale, so 1234 rows under a Brazilian Portuguese locale print as
    // "Total:1.234".
    html += QStringLiteral("</table><p>Total:%1</p>").arg(QLocale().toString(m.rowCount()));
    return html;
}

void TF_ProcessarContabilizacaoInconsistencia::Relatorio(QPrinter &impressora) const
{
    QTextDocument documento;
    // QTextDocument lays out and pages the HTML itself when it prints.
    documento.setHtml(conteudoRelatorio());
    documento.print(&impressora);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter impressora; // the default printer, no dialog
    Relatorio(impressora);
}

void mostrarInconsistenciasContabeis()
{
    auto janela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    janela->abrir();
    // An empty result shows nothing; in either case the unique_ptr destroys the window when the
    // function returns.
    if (!janela->Q_Inconsistencia.isEmpty())
        executarModal(*janela);
}

} // namespace entrada
