#pragma once

#include <QFrame>

namespace entrada {

// A panel whose caption is drawn centred over its whole area (behind any
// child it holds), word-wrapped.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    const QString &Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // Whether the panel draws its caption itself (a window that shows it
    // through a control of its own does not).
    void setLegendaDesenhada(bool desenhada);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    bool m_legendaDesenhada = true;
};

} // namespace entrada
