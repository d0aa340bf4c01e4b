#include "ReaderSim.h"

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace readersim {

ReaderSim::ReaderSim(Framer framer, QObject *parent)
    : QObject(parent)
    , m_framer(std::move(framer))
{
}

ReaderSim::~ReaderSim()
{
    delete m_readNotifier;
    delete m_writeNotifier;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

quint16 ReaderSim::listenTcp(quint16 port, const QString &address, QString *error)
{
    m_server = new QTcpServer(this);
    QHostAddress addr;
    if (!addr.setAddress(address.isEmpty() ? QStringLiteral("127.0.0.1") : address)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not an IP address").arg(address);
        return 0;
    }
    if (!m_server->listen(addr, port)) {
        if (error)
            *error = m_server->errorString();
        return 0;
    }
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            if (m_client)
                m_client->abort();
            m_client = s;
            // What the station sends (feedback) is read and ignored.
            connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                s->deleteLater();
                if (m_client == s)
                    Q_EMIT stationConnectedChanged(false);
            });
            Q_EMIT stationConnectedChanged(true);
            next();
        }
    });
    return m_server->serverPort();
}

QString ReaderSim::openPty(QString *error)
{
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    // Raw, so every byte reaches the station as written; the slave stays
    // open here so the line survives the station closing its port, and what
    // is written before the station opens it waits in the terminal.
    termios t{};
    ::tcgetattr(m_slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_slave, TCSANOW, &t);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read);
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this] {
        char buf[256];
        while (::read(m_master, buf, sizeof buf) > 0) {
        }
    });
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] {
        flushPty();
        if (idle())
            Q_EMIT drained();
    });
    return QString::fromLocal8Bit(name);
}

bool ReaderSim::stationConnected() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void ReaderSim::play(const QList<Step> &steps)
{
    const bool wasIdle = m_queue.isEmpty() && !m_sleeping;
    for (const Step &s : steps)
        m_queue.enqueue(s);
    if (wasIdle)
        next();
}

void ReaderSim::next()
{
    while (!m_sleeping && !m_queue.isEmpty()) {
        if (m_server && !stationConnected())
            return; // played when a station connects
        const Step step = m_queue.dequeue();
        switch (step.kind) {
        case Step::Kind::Sleep:
            m_sleeping = true;
            QTimer::singleShot(step.count, this, [this] {
                m_sleeping = false;
                next();
            });
            return;
        case Step::Kind::Disconnect:
            if (m_client)
                m_client->disconnectFromHost();
            break;
        default:
            write(m_framer.bytes(step));
            break;
        }
    }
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
    if (m_master < 0)
        return;
    m_pending += bytes;
    flushPty();
}

// A terminal holds a few KB: the rest goes as the station reads.
void ReaderSim::flushPty()
{
    while (!m_pending.isEmpty()) {
        const ssize_t n = ::write(m_master, m_pending.constData(), size_t(m_pending.size()));
        if (n <= 0)
            break;
        m_pending.remove(0, n);
    }
    m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

} // namespace readersim
