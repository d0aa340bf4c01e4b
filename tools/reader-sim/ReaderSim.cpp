/*
 * Sends framed script steps to a station, either through a TCP client socket or through the master
 * side of a pseudo-terminal. play queues the steps and calls next only when nothing was already in
 * progress. next dequeues and writes steps until a sleep, which sets m_sleeping and resumes from a
 * timer, or until the queue is empty. Over TCP, next stops while no station is connected, and the
 * new-connection handler calls it again. Terminal writes the terminal cannot take yet wait in
 * m_pending for the write notifier. drained is emitted once everything has gone out. Bytes the
 * station sends are read and dropped on both paths.
 */
#include "ReaderSim.h"

#include "SimWire.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

namespace readersim {

ReaderSim::ReaderSim(Framer framer, QObject *parent)
    : QObject(parent)
    , m_framer(std::move(framer))
{
}

ReaderSim::~ReaderSim()
{
    // The notifiers are deleted before their descriptor is closed, so none is left watching a
    // closed descriptor.
    delete m_readNotifier;
    delete m_writeNotifier;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

quint16 ReaderSim::listenTcp(quint16 port, const QString &address, QString *error)
{
    // Accepts every pending connection in turn. A newer one aborts the previous client, so codes
    // only ever go to the newest station.
    m_server = new QTcpServer(this);
    const quint16 listening = simcommon::listenTcp(*m_server, port, address, error);
    if (listening == 0)
        return 0;
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            if (m_client)
                m_client->abort();
            m_client = s;
            // What the station sends (feedback) is read and ignored.
            connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
            // deleteLater because the socket is emitting this signal. Only the current client
            // reports a disconnect; m_client is a QPointer, so it becomes null once the socket is
            // deleted.
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                s->deleteLater();
                if (m_client == s)
                    Q_EMIT stationConnectedChanged(false);
            });
            Q_EMIT stationConnectedChanged(true);
            // Steps that were held while no station was connected are played now.
            next();
        }
    });
    return listening;
}

QString ReaderSim::openPty(QString *error)
{
    simcommon::RawPty pty;
    if (!simcommon::openRawPty(&pty, error))
        return {};
    m_master = pty.master;
    m_slave = pty.slave;
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read);
    // Drains everything the station writes so its output does not fill the terminal.
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this] {
        char buf[256];
        while (::read(m_master, buf, sizeof buf) > 0) {
        }
    });
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write);
    // Kept off until flushPty leaves bytes pending; it then fires when the terminal has room.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] {
        flushPty();
        if (idle())
            Q_EMIT drained();
    });
    return pty.device;
}

bool ReaderSim::stationConnected() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void ReaderSim::play(const QList<Step> &steps)
{
    // Checked before enqueuing: if a step is still in progress, next reaches the new steps by
    // itself. Pending terminal bytes do not count, so new steps are written behind them.
    const bool wasIdle = m_queue.isEmpty() && !m_sleeping;
    for (const Step &s : steps)
        m_queue.enqueue(s);
    if (wasIdle)
        next();
}

void ReaderSim::next()
{
    while (!m_sleeping && !m_queue.isEmpty()) {
        // Checked before dequeuing, so the step stays at the head of the queue. This applies only
        // in TCP mode, where m_server is set.
        if (m_server && !stationConnected())
            return; // played when a station connects
        const Step step = m_queue.dequeue();
        switch (step.kind) {
        case Step::Kind::Sleep:
            m_sleeping = true;
            // return ends the loop; the timer clears m_sleeping and resumes with the following
            // step.
            QTimer::singleShot(step.count, this, [this] {
                m_sleeping = false;
                next();
            });
            return;
        case Step::Kind::Disconnect:
            // On a terminal there is no client, so disconnect does nothing.
            if (m_client)
                m_client->disconnectFromHost();
            break;
        default:
            write(m_framer.bytes(step));
            break;
        }
    }
    // If bytes are still pending for the terminal, drained comes later from the write notifier.
    if (idle())
        Q_EMIT drained();
}

void ReaderSim::write(const QByteArray &bytes)
{
    if (m_client) {
        m_client->write(bytes);
        m_client->flush();
        return;
    }
    // With neither a TCP client nor a terminal, the bytes are dropped.
    if (m_master < 0)
        return;
    m_pending += bytes;
    flushPty();
}

// A terminal holds a few KB: the rest goes as the station reads.
void ReaderSim::flushPty()
{
    while (!m_pending.isEmpty()) {
        // A partial write removes only what was taken. n ≤ 0 (terminal full or error) stops the
        // loop; for example, with 10 KB pending and 4 KB accepted, 6 KB wait and the notifier is
        // enabled.
        const ssize_t n = ::write(m_master, m_pending.constData(), size_t(m_pending.size()));
        if (n <= 0)
            break;
        m_pending.remove(0, n);
    }
    // On only while bytes wait; otherwise it would fire whenever the terminal is writable.
    m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

} // namespace readersim
