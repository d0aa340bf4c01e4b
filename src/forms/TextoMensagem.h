#pragma once

#include <QTextEdit>

namespace entrada {

// The text of a message box, read from a step away: word-wrapped at its own
// font (a long word such as an address or a path broken where it must be),
// as wide as its longest line up to the screen and as tall as all its lines
// up to the room the box leaves it; beyond that it scrolls. Never takes the
// focus, so the box's keys (Enter, F5...) stay the box's.
class TextoMensagem : public QTextEdit {
    Q_OBJECT
public:
    explicit TextoMensagem(QWidget *parent = nullptr);

    // The message as plain text ("\n" breaks lines).
    void definirTexto(const QString &texto);
    QString texto() const { return toPlainText(); }
    void definirAlinhamento(Qt::Alignment alinhamento);

    // What the box around the text needs on the screen (its margins, its
    // buttons): the text takes at most the rest of the screen.
    void definirReserva(QSize reserva);
    // The room the text is given, from the screen it is on and the reserve.
    QSize limite() const;
    // The size that shows the whole text within `limite` (the width of the
    // longest line, the height of every line), never beyond it.
    QSize tamanhoPara(QSize limite) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *evento) override;

private:
    QSize m_reserva{120, 200};
};

// Grows the message window to show its text whole, within the screen (its
// text scrolling beyond that), and centres it: called once its text and
// font are set, before it is shown.
void ajustarJanelaAoTexto(QWidget &janela);

} // namespace entrada
