/*
 * Raised frame that paints its caption centred and word-wrapped inside its contents; both setters
 * repaint it.
 */
#include "forms/TPanel.h"

#include <QPainter>

namespace entrada {

TPanel::TPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
}

void TPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TPanel::setLegendaDesenhada(bool desenhada)
{
    m_legendaDesenhada = desenhada;
    update();
}

void TPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // Nothing is drawn when the caption is empty or drawing is turned off.
    if (m_caption.isEmpty() || !m_legendaDesenhada)
        return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // The text is inset 10 pixels left and right and 4 pixels top and bottom from the contents
    // rectangle.
    p.drawText(contentsRect().adjusted(10, 4, -10, -4), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

} // namespace entrada
