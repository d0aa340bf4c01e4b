/*
 * Window showing the last labels sent as one image. mostrar keeps the full-resolution image for
 * etiquetas(), shows it scaled toward real size, lists the notes under it and sizes the window to
 * fit the primary screen.
 */
#include "labels/TF_UltimaEtiqueta.h"

#include "labels/RenderizadorZpl.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace entrada {

TF_UltimaEtiqueta::TF_UltimaEtiqueta(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_UltimaEtiqueta"));
    scrEtiqueta = new QScrollArea(Panel_Client);
    scrEtiqueta->setObjectName(QStringLiteral("scrEtiqueta"));
    scrEtiqueta->setAlignment(Qt::AlignCenter);
    scrEtiqueta->setBackgroundRole(QPalette::Dark);
    imgEtiqueta = new QLabel;
    imgEtiqueta->setObjectName(QStringLiteral("imgEtiqueta"));
    scrEtiqueta->setWidget(imgEtiqueta);
    lblAvisos = new QLabel(Panel_Client);
    lblAvisos->setObjectName(QStringLiteral("lblAvisos"));
    lblAvisos->setWordWrap(true);
    lblAvisos->setVisible(false);
    auto *layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(scrEtiqueta, 1);
    layout->addWidget(lblAvisos);
    legendas();
}

void TF_UltimaEtiqueta::legendas()
{
    setWindowTitle(tr("Última Etiqueta"));
}

void TF_UltimaEtiqueta::retraduzir()
{
    TF_Single_Form5::retraduzir();
    // Skips the caption until the image label exists.
    if (imgEtiqueta)
        legendas();
}

void TF_UltimaEtiqueta::mostrar(const QImage &etiquetas, int dpi, const QStringList &avisos)
{
    m_etiquetas = etiquetas;
    // On screen at about its real size (a screen of 96 dots per inch), so a
    // 600 dpi label is not three times a 203 dpi one.
    const double escala = std::min(1.0, 96.0 * 1.25 / std::max(dpi, 1));
    imgEtiqueta->setPixmap(QPixmap::fromImage(reduzirEtiqueta(etiquetas, escala)));
    imgEtiqueta->adjustSize();
    lblAvisos->setText(avisos.join(u'\n'));
    lblAvisos->setVisible(!avisos.isEmpty());
    // Adds a margin for the scroll area and notes. The size is capped at 90% of the primary
    // screen's available area; with no screen it is not capped.
    QSize janela = imgEtiqueta->size() + QSize(40, 80);
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        janela = janela.boundedTo(tela->availableSize() * 0.9);
    resize(janela);
}

} // namespace entrada
