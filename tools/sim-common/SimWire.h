#pragma once

#include <QString>

class QTcpServer;

namespace simcommon {

// A pseudo-terminal for a simulated device: the station opens `device` as a
// serial port, the simulator reads and writes `master` (non-blocking).
// Raw from the start, so bytes written before the station opens the device
// reach it as they were written; the slave stays open here, so the station
// closing and reopening its port does not hang the line up.
struct RawPty {
    int master = -1;
    int slave = -1;
    QString device;
};

// False, with the system's reason, when no terminal could be had.
bool openRawPty(RawPty *pty, QString *error);

// Listens on `address` (127.0.0.1 when empty) for a station: the port
// listened on (the system's choice for 0), or 0 with the reason.
quint16 listenTcp(QTcpServer &server, quint16 port, const QString &address, QString *error);

} // namespace simcommon
