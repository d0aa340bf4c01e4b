/*
 * The application-wide event filter stops the single-shot timer on each activity. The dispatcher's
 * aboutToBlock starts the timer when it is not already running, and the timer's timeout is
 * re-emitted as ociosa. instalar and remover add and remove both hooks together, guarded by
 * m_instalada, and the destructor removes them.
 */
#include "stops/VigiaOciosidade.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMouseEvent>

namespace entrada {

VigiaOciosidade::VigiaOciosidade(QObject *parent)
    : QObject(parent)
{
    // Single-shot: after ociosa fires, the timer is inactive, so the next time the loop is about
    // to block the count starts again. A long idle stretch therefore emits ociosa once per
    // interval.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &VigiaOciosidade::ociosa);
}

VigiaOciosidade::~VigiaOciosidade()
{
    remover();
}

QEvent::Type VigiaOciosidade::eventoAtividade()
{
    // The type is registered once, on the first call, and every later call returns that same type.
    static const auto tipo = QEvent::Type(QEvent::registerEventType());
    return tipo;
}

void VigiaOciosidade::registrarAtividade(QObject *alvo)
{
    if (alvo)
        QCoreApplication::postEvent(alvo, new QEvent(eventoAtividade()));
}

bool VigiaOciosidade::ehAtividade(const QObject *alvo, const QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
    // A key a shortcut takes never arrives as a key press: its override
    // query does, to the control with the focus.
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::MouseButtonPress: {
        const auto botao = static_cast<const QMouseEvent *>(evento)->button();
        // Only left and right presses count; middle and extra buttons do not reset the count.
        return botao == Qt::LeftButton || botao == Qt::RightButton;
    }
    // Moving through an open menu selects its items.
    case QEvent::MouseMove:
        return alvo && alvo->inherits("QMenu");
    default:
        return evento->type() == eventoAtividade();
    }
}

void VigiaOciosidade::instalar(int intervaloMs)
{
    m_timer.stop();
    m_timer.setInterval(intervaloMs);
    // A repeated instalar only stops the count and sets the new interval; the filter and the
    // connection are not added twice.
    if (m_instalada)
        return;
    QCoreApplication::instance()->installEventFilter(this);
    // When the thread has no event dispatcher, nothing connects, and the count never starts.
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(thread()))
        m_ociosa = connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &VigiaOciosidade::aplicacaoOciosa);
    m_instalada = true;
}

void VigiaOciosidade::remover()
{
    m_timer.stop();
    if (!m_instalada)
        return;
    // The application may already be gone when the destructor runs, so it is checked before the
    // filter is removed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    disconnect(m_ociosa);
    m_instalada = false;
}

void VigiaOciosidade::aplicacaoOciosa()
{
    // Starting a running count again would never let it end.
    if (!m_timer.isActive())
        m_timer.start();
}

bool VigiaOciosidade::eventFilter(QObject *alvo, QEvent *evento)
{
    if (ehAtividade(alvo, evento))
        m_timer.stop();
    // Events are only observed, never swallowed.
    return false;
}

} // namespace entrada
