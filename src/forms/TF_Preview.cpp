/*
 * Shows a RelatorioPaginas one page at a time. VisualizadorRelatorio renders the current page into
 * an image at the zoom's scale, puts it in a label inside its scroll area and emits statusMudou
 * after every redraw. TF_Preview feeds that signal both to L_Status and to mostrarPagina, which
 * keeps the page edit and the navigation buttons in step. Navigation, the page edit and the zoom
 * list only call irPara and setZoom; printing is left to aoImprimir.
 */
#include "forms/TF_Preview.h"

#include "forms/BarraFerramentas.h"
#include "forms/RelatorioPaginas.h"
#include "forms/TNumEdit.h"
#include "module/Excecoes.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace entrada {

VisualizadorRelatorio::VisualizadorRelatorio(QWidget *parent)
    : QScrollArea(parent)
{
    m_folha = new QLabel(this);
    m_folha->setObjectName(QStringLiteral("folha"));
    setWidget(m_folha);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

// The report is kept as a plain pointer and never deleted here. A new report starts at page 0, and
// a null one clears the page and the status.
void VisualizadorRelatorio::setRelatorio(const RelatorioPaginas *relatorio)
{
    m_relatorio = relatorio;
    m_pagina = 0;
    redesenhar();
}

int VisualizadorRelatorio::paginas() const
{
    return m_relatorio ? m_relatorio->paginas() : 0;
}

void VisualizadorRelatorio::irPara(int pagina)
{
    if (!m_relatorio)
        return;
    // For example, with 5 pages irPara(7) shows page index 4 and irPara(-1) shows index 0.
    m_pagina = std::clamp(pagina, 0, paginas() - 1);
    redesenhar();
}

void VisualizadorRelatorio::setZoom(Zoom zoom, int percentual)
{
    m_zoom = zoom;
    m_percentual = std::max(1, percentual);
    redesenhar();
}

double VisualizadorRelatorio::escala() const
{
    if (!m_relatorio)
        return 1;
    const QSizeF folha = m_relatorio->tamanhoPagina();
    // Pixels per report unit at 100% come from the screen's horizontal DPI. The fit modes use the
    // viewport less an 8-pixel margin, at least 1 pixel. For example, 808 pixels wide and a
    // 200-unit page give 800 / 200 = 4 for LarguraPagina. PaginaInteira takes the smaller of the
    // width and height ratios so the whole page fits.
    const double normal = logicalDpiX() / unidades::porPolegada;
    const QSize livre = viewport()->size() - QSize(8, 8);
    switch (m_zoom) {
    case Zoom::LarguraPagina:
        return std::max(1, livre.width()) / folha.width();
    case Zoom::PaginaInteira:
        return std::min(std::max(1, livre.width()) / folha.width(), std::max(1, livre.height()) / folha.height());
    case Zoom::TamanhoNormal:
        return normal;
    case Zoom::Percentual:
        return normal * m_percentual / 100.0;
    }
    return normal;
}

QImage VisualizadorRelatorio::imagemPagina() const
{
    if (!m_relatorio)
        return {};
    const double e = escala();
    const QSizeF folha = m_relatorio->tamanhoPagina() * e;
    // The image is the scaled page size, at least 1 by 1 pixel, on white. The painter is scaled so
    // desenharPagina draws in report units.
    QImage imagem(std::max(1, qRound(folha.width())), std::max(1, qRound(folha.height())), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.scale(e, e);
    m_relatorio->desenharPagina(pintor, m_pagina);
    return imagem;
}

void VisualizadorRelatorio::redesenhar()
{
    if (!m_relatorio) {
        m_folha->clear();
        Q_EMIT statusMudou(QString());
        return;
    }
    m_folha->setPixmap(QPixmap::fromImage(imagemPagina()));
    // adjustSize fits the label to the new pixmap so the scroll bars match the page. The status
    // shows 1-based page numbers.
    m_folha->adjustSize();
    Q_EMIT statusMudou(tr("Página %1 de %2").arg(m_pagina + 1).arg(paginas()));
}

void VisualizadorRelatorio::resizeEvent(QResizeEvent *evento)
{
    QScrollArea::resizeEvent(evento);
    // Only the fit modes depend on the viewport size, so only they redraw on resize.
    if (m_relatorio && (m_zoom == Zoom::LarguraPagina || m_zoom == Zoom::PaginaInteira))
        redesenhar();
}

TF_Preview::TF_Preview(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    resize(900, 700);
    QLayout *barra = ToolBar1->layout();
    // B_Sair is taken out and added back after the new controls so it stays last on the toolbar.
    barra->removeWidget(B_Sair);
    B_Imprime = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Imprime"));
    B_Primeira = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Primeira"));
    B_Anterior = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Anterior"));
    NumEdit1 = new TNumEdit(ToolBar1);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setMaximumWidth(60);
    barra->addWidget(NumEdit1);
    B_Proxima = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Proxima"));
    B_Ultima = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Ultima"));
    AdrockComboBox1 = new QComboBox(ToolBar1);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    barra->addWidget(AdrockComboBox1);
    barra->addWidget(B_Sair);
    B_Primeira->setText(QStringLiteral("|<"));
    B_Anterior->setText(QStringLiteral("<"));
    B_Proxima->setText(QStringLiteral(">"));
    B_Ultima->setText(QStringLiteral(">|"));

    ppViewer1 = new VisualizadorRelatorio(Panel_Client);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    L_Status = new QLabel(Panel_Client);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    auto *corpo = new QVBoxLayout(Panel_Client);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(ppViewer1, 1);
    corpo->addWidget(L_Status);

    connect(ppViewer1, &VisualizadorRelatorio::statusMudou, L_Status, &QLabel::setText);
    connect(ppViewer1, &VisualizadorRelatorio::statusMudou, this, [this] { mostrarPagina(); });
    connect(B_Primeira, &QToolButton::clicked, this, [this] { ppViewer1->irPara(0); });
    connect(B_Anterior, &QToolButton::clicked, this, [this] { ppViewer1->irPara(ppViewer1->pagina() - 1); });
    connect(B_Proxima, &QToolButton::clicked, this, [this] { ppViewer1->irPara(ppViewer1->pagina() + 1); });
    connect(B_Ultima, &QToolButton::clicked, this, [this] { ppViewer1->irPara(ppViewer1->paginas() - 1); });
    connect(NumEdit1, &QLineEdit::editingFinished, this, [this] { irParaPaginaDigitada(); });
    connect(AdrockComboBox1, &QComboBox::activated, this, [this](int i) { zoomEscolhido(i); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] {
        executarProtegido([this] {
            if (aoImprimir)
                aoImprimir();
        });
    });
    retraduzir();
    // Index 0 is page width, which is also the viewer's starting zoom, so the list and the view
    // agree from the start.
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::retraduzir()
{
    TF_Single_Form5::retraduzir();
    setWindowTitle(tr("Visualização"));
    // Returns while the preview's own widgets do not exist yet; the base part's texts are already
    // set above.
    if (!B_Imprime)
        return;
    legendarBotao(B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
    B_Primeira->setToolTip(tr("Primeira página"));
    B_Anterior->setToolTip(tr("Página anterior"));
    B_Proxima->setToolTip(tr("Próxima página"));
    B_Ultima->setToolTip(tr("Última página"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    const int atual = std::max(0, AdrockComboBox1->currentIndex());
    // The zoom list is rebuilt with signals blocked and its index kept, so relabelling does not
    // change the zoom.
    const QSignalBlocker bloqueio(AdrockComboBox1);
    AdrockComboBox1->clear();
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"),
                               QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
                               QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")});
    AdrockComboBox1->setCurrentIndex(atual);
}

void TF_Preview::setRelatorio(const RelatorioPaginas *relatorio)
{
    ppViewer1->setRelatorio(relatorio);
}

void TF_Preview::mostrarPagina()
{
    // The edit is overwritten only when it lacks focus, so a redraw never replaces what the
    // operator is typing. For example, on index 2 of 3 pages, 3 < 3 fails and both forward buttons
    // are disabled.
    if (!NumEdit1->hasFocus())
        NumEdit1->setValue(ppViewer1->pagina() + 1);
    B_Primeira->setEnabled(ppViewer1->pagina() > 0);
    B_Anterior->setEnabled(ppViewer1->pagina() > 0);
    B_Proxima->setEnabled(ppViewer1->pagina() + 1 < ppViewer1->paginas());
    B_Ultima->setEnabled(ppViewer1->pagina() + 1 < ppViewer1->paginas());
}

void TF_Preview::irParaPaginaDigitada()
{
    // The typed number is 1-based, and irPara clamps it into range.
    ppViewer1->irPara(int(NumEdit1->Value()) - 1);
}

void TF_Preview::zoomEscolhido(int indice)
{
    using Z = VisualizadorRelatorio::Zoom;
    // Indexes 3 to 8 follow the percent items in retraduzir, so index 5 gives 50%. The two lists
    // must stay in the same order.
    static const int percentuais[] = {10, 25, 50, 75, 100, 150};
    switch (indice) {
    case 0:
        ppViewer1->setZoom(Z::LarguraPagina);
        break;
    case 1:
        ppViewer1->setZoom(Z::PaginaInteira);
        break;
    case 2:
        ppViewer1->setZoom(Z::TamanhoNormal);
        break;
    default:
        if (indice >= 3 && indice < 9)
            ppViewer1->setZoom(Z::Percentual, percentuais[indice - 3]);
    }
}

} // namespace entrada
