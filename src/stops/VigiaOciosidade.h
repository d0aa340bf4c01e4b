#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>

namespace entrada {

// The idle watch of a workstation: when nobody has pressed a key, clicked
// with the left or right button or moved through a menu for a whole
// interval, `ociosa()` is emitted.
//
// It costs nothing while nothing happens and next to nothing while work goes
// on: an event filter on the application looks at each event's kind, and
// the count starts when the application's event loop is about to wait (it
// has nothing left to do). Nothing polls. An activity stops the count; the
// next time the loop falls idle the count starts over. Timer events, paints
// and the like are not activity: only the operator's hands are.
//
// Windows that do work the operator asked for without a key or a click of
// their own (a weighing confirmed by the scale) tell the watch by posting
// `eventoAtividade()` to any object (`registrarAtividade`).
class VigiaOciosidade : public QObject {
    Q_OBJECT
public:
    explicit VigiaOciosidade(QObject *parent = nullptr);
    ~VigiaOciosidade() override;

    // Watching starts (or restarts its count with the new interval).
    void instalar(int intervaloMs);
    void remover();
    bool instalada() const { return m_instalada; }
    int intervaloMs() const { return m_timer.interval(); }
    // The count is running (the application fell idle since the last activity).
    bool contando() const { return m_timer.isActive(); }

    // The activity kind posted by work the operator started by other means.
    static QEvent::Type eventoAtividade();
    static void registrarAtividade(QObject *alvo);
    // Whether an event counts as the operator's activity.
    static bool ehAtividade(const QObject *alvo, const QEvent *evento);

Q_SIGNALS:
    void ociosa();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void aplicacaoOciosa();

    QTimer m_timer;
    bool m_instalada = false;
    QMetaObject::Connection m_ociosa;
};

} // namespace entrada
