#include "forms/TextoMensagem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QWidget>
#include <cmath>

namespace entrada {

TextoMensagem::TextoMensagem(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The box's own background shows through, as behind a caption.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QTextOption opcao = document()->defaultTextOption();
    // A word longer than the line (an address, a path) is broken rather
    // than cut.
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opcao.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(opcao);
}

void TextoMensagem::definirTexto(const QString &texto)
{
    setPlainText(texto);
    updateGeometry();
}

void TextoMensagem::definirAlinhamento(Qt::Alignment alinhamento)
{
    QTextOption opcao = document()->defaultTextOption();
    opcao.setAlignment(alinhamento);
    document()->setDefaultTextOption(opcao);
    // Blocks already there keep the option they were made with.
    setPlainText(toPlainText());
}

void TextoMensagem::definirReserva(QSize reserva)
{
    m_reserva = reserva;
    updateGeometry();
}

QSize TextoMensagem::limite() const
{
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    return {std::max(200, area.width() - m_reserva.width()), std::max(60, area.height() - m_reserva.height())};
}

QSize TextoMensagem::tamanhoPara(QSize limite) const
{
    QTextDocument d;
    d.setDefaultFont(font());
    d.setDocumentMargin(document()->documentMargin());
    d.setDefaultTextOption(document()->defaultTextOption());
    d.setPlainText(toPlainText());
    const QMargins m = contentsMargins();
    const int extraL = m.left() + m.right();
    const int extraA = m.top() + m.bottom();
    // Unwrapped, the document is as wide as its longest line.
    int largura = std::min(int(std::ceil(d.idealWidth())) + extraL + 2, limite.width());
    d.setTextWidth(largura - extraL);
    int altura = int(std::ceil(d.size().height())) + extraA;
    if (altura > limite.height()) {
        // It scrolls: the bar takes its width from the text's.
        const int barra = verticalScrollBar()->sizeHint().width();
        largura = std::min(largura + barra, limite.width());
        altura = limite.height();
    }
    return {largura, altura};
}

QSize TextoMensagem::sizeHint() const
{
    return tamanhoPara(limite());
}

QSize TextoMensagem::minimumSizeHint() const
{
    return sizeHint();
}

bool TextoMensagem::event(QEvent *evento)
{
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::ScreenChangeInternal)
        updateGeometry();
    return QTextEdit::event(evento);
}

void ajustarJanelaAoTexto(QWidget &janela)
{
    QLayout *layout = janela.layout();
    if (!layout)
        return;
    const QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    // A window with a title bar keeps room for it and its borders.
    const QSize moldura = janela.windowFlags().testFlag(Qt::FramelessWindowHint) ? QSize(0, 0) : QSize(16, 48);
    const QRect area = (tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768))
                           .adjusted(0, 0, -moldura.width(), -moldura.height());
    QList<TextoMensagem *> textos;
    for (TextoMensagem *t : janela.findChildren<TextoMensagem *>())
        if (t->isVisibleTo(&janela))
            textos.append(t);
    const auto refazer = [&] {
        for (TextoMensagem *t : std::as_const(textos))
            for (QWidget *w = t->parentWidget(); w; w = w == &janela ? nullptr : w->parentWidget())
                if (w->layout())
                    w->layout()->invalidate();
        layout->activate();
    };
    if (textos.isEmpty())
        return;
    // What the window needs around its text (margins, buttons, frames) is
    // measured once; the text takes at most the rest of the screen.
    for (TextoMensagem *t : std::as_const(textos))
        t->definirReserva(moldura + QSize(40, 40));
    refazer();
    QSize texto;
    for (TextoMensagem *t : std::as_const(textos))
        texto = texto.expandedTo(t->sizeHint());
    const QSize entorno = (janela.minimumSizeHint() - texto).expandedTo(QSize(0, 0)) + QSize(8, 8);
    for (TextoMensagem *t : std::as_const(textos))
        t->definirReserva(entorno + moldura);
    texto = QSize();
    for (TextoMensagem *t : std::as_const(textos))
        texto = texto.expandedTo(t->sizeHint());
    // The window's size is set here, not grown by its layout past the screen.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    const QSize piso = QSize(480, 160).boundedTo(area.size());
    janela.setMinimumSize(piso);
    refazer();
    janela.resize((entorno + texto).expandedTo(piso).boundedTo(area.size()));
}

} // namespace entrada
