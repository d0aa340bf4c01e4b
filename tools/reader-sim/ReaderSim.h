#pragma once

#include "ReaderScript.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

namespace readersim {

// A barcode reader on the wire: a TCP server the station connects to (one
// station at a time, the newest wins), or a pseudo-terminal whose device
// the station opens as a serial port. Steps are played in order; over TCP
// they wait for a station to be connected.
class ReaderSim : public QObject {
    Q_OBJECT
public:
    explicit ReaderSim(Framer framer, QObject *parent = nullptr);
    ~ReaderSim() override;

    // The port listened on (the system's choice for 0), or 0 with the reason.
    quint16 listenTcp(quint16 port, const QString &address, QString *error);
    // The device path the station opens, or empty with the reason.
    QString openPty(QString *error);

    // Steps played after those already queued.
    void play(const QList<Step> &steps);
    bool idle() const { return m_queue.isEmpty() && !m_sleeping && m_pending.isEmpty(); }
    bool stationConnected() const;

Q_SIGNALS:
    void stationConnectedChanged(bool connected);
    // Every queued step was played and its bytes written.
    void drained();

private:
    void next();
    void write(const QByteArray &bytes);
    void flushPty();

    Framer m_framer;
    QQueue<Step> m_queue;
    bool m_sleeping = false;
    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_client;
    int m_master = -1;
    int m_slave = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_pending; // bytes the terminal had no room for yet
};

} // namespace readersim
