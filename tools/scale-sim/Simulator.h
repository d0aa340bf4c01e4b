#pragma once

#include "Script.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

namespace scalesim {

// A scale on the wire: it listens on TCP (one station at a time) or owns a
// pseudo-terminal whose device the station opens as a serial port, and
// writes the script's frames at a steady rate. In read-command mode it stays
// quiet and answers each command byte with one frame.
class Simulator : public QObject {
    Q_OBJECT
public:
    Simulator(Player player, QObject *parent = nullptr);
    ~Simulator() override;

    // Returns the port listened on (the system's choice for 0), or 0.
    quint16 listenTcp(quint16 port, const QString &address, QString *error);
    // Returns the device path the station opens, or empty.
    QString openPty(QString *error);

    void setInterval(int ms) { m_interval = ms; }
    // Byte that asks for one frame; -1 for continuous sending.
    void setReadCommand(int code) { m_readCommand = code; }

    void start();
    void stop();

    // Writes bytes to the station now (for tests).
    void send(const QByteArray &bytes);
    qint64 framesSent() const { return m_framesSent; }

Q_SIGNALS:
    void clientConnected();

private:
    void tick();
    void received(const QByteArray &bytes);
    void disconnectClient();

    Player m_player;
    int m_interval = 200;
    int m_readCommand = -1;
    QTimer *m_timer;
    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_client;
    int m_master = -1;
    int m_slave = -1;
    QSocketNotifier *m_notifier = nullptr;
    qint64 m_framesSent = 0;
    bool m_silent = false;
};

} // namespace scalesim
