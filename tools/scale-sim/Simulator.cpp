/*
 * Turns a Player's actions into bytes for one station, over a TCP client or a pseudo-terminal
 * master. In continuous mode the timer calls tick every interval; tick takes one action from the
 * player and either sends its bytes, drops the client, or mutes later ticks for a while through
 * m_silent. In read-command mode the timer never runs: both transports feed incoming bytes into
 * received, which answers each command byte with one frame.
 */
#include "Simulator.h"

#include "SimWire.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

namespace scalesim {

Simulator::Simulator(Player player, QObject *parent)
    : QObject(parent)
    , m_player(std::move(player))
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &Simulator::tick);
}

Simulator::~Simulator()
{
    // Disables the notifier before closing the master descriptor it watches.
    stop();
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

quint16 Simulator::listenTcp(quint16 port, const QString &address, QString *error)
{
    m_server = new QTcpServer(this);
    const quint16 listening = simcommon::listenTcp(*m_server, port, address, error);
    if (listening == 0)
        return 0;
    // One signal can cover several pending connections, so the loop takes them all, and the last
    // one becomes the client.
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            // One station at a time: the newest wins.
            if (m_client)
                m_client->abort();
            // m_client is a QPointer, so it turns null once the deleteLater below runs after a
            // disconnect.
            m_client = s;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { received(s->readAll()); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            Q_EMIT clientConnected();
        }
    });
    return listening;
}

QString Simulator::openPty(QString *error)
{
    simcommon::RawPty pty;
    if (!simcommon::openRawPty(&pty, error))
        return {};
    m_master = pty.master;
    m_slave = pty.slave;
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buf[256];
        // The master is non-blocking, so an empty read returns -1 at once; only a positive count
        // is passed on.
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0)
            received(QByteArray(buf, int(n)));
    });
    return pty.device;
}

void Simulator::start()
{
    // With a read command set, start does nothing and frames go out only when asked for.
    if (m_readCommand < 0)
        m_timer->start(m_interval);
}

void Simulator::stop()
{
    m_timer->stop();
}

void Simulator::send(const QByteArray &bytes)
{
    // In TCP mode m_master stays -1, so a client that is not connected falls through to the final
    // return and the frame is not counted.
    if (m_client && m_client->state() == QAbstractSocket::ConnectedState) {
        m_client->write(bytes);
        m_client->flush();
    } else if (m_master >= 0) {
        // Nobody reading: the terminal's buffer fills and frames are lost,
        // as with a scale talking to a switched-off station.
        const ssize_t n = ::write(m_master, bytes.constData(), size_t(bytes.size()));
        (void)n;
    } else {
        return;
    }
    ++m_framesSent;
}

void Simulator::disconnectClient()
{
    if (m_client)
        m_client->disconnectFromHost();
}

void Simulator::tick()
{
    // Ticks during silence are dropped, not queued. For example, with a 200 ms interval, a 500 ms
    // pause skips the ticks at 200 and 400 ms and play resumes on the tick at 600 ms.
    if (m_silent)
        return;
    const Action a = m_player.next();
    switch (a.kind) {
    case Action::Kind::Send:
        send(a.bytes);
        break;
    case Action::Kind::Disconnect:
        // On a pseudo-terminal there is no connection to drop, so the step becomes silence for
        // a.ms.
        if (m_server) {
            disconnectClient();
        } else {
            m_silent = true;
            QTimer::singleShot(a.ms, this, [this] { m_silent = false; });
        }
        break;
    case Action::Kind::Pause:
        m_silent = true;
        QTimer::singleShot(a.ms, this, [this] { m_silent = false; });
        break;
    }
}

void Simulator::received(const QByteArray &bytes)
{
    if (m_readCommand < 0)
        return;
    // Every matching byte counts, so two command bytes in one read give two frames; the cast lets
    // codes 128 to 255 match.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) == m_readCommand)
            send(m_player.nextFrame());
}

} // namespace scalesim
