/*
 * Opens the two transports the simulators talk through: a raw pseudo-terminal and a TCP listener.
 * Each reports failure with a sentinel result (false, or port 0) and puts the reason in an
 * optional error string.
 */
#include "SimWire.h"

#include <QHostAddress>
#include <QTcpServer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace simcommon {

bool openRawPty(RawPty *pty, QString *error)
{
    // Zeroed so the device name is always terminated.
    char name[256] = {};
    if (::openpty(&pty->master, &pty->slave, name, nullptr, nullptr) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios t{};
    ::tcgetattr(pty->slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(pty->slave, TCSANOW, &t);
    ::fcntl(pty->master, F_SETFL, ::fcntl(pty->master, F_GETFL) | O_NONBLOCK);
    pty->device = QString::fromLocal8Bit(name);
    return true;
}

quint16 listenTcp(QTcpServer &server, quint16 port, const QString &address, QString *error)
{
    QHostAddress addr;
    // An empty address becomes the loopback; text that is not an IP fails before any listen.
    if (!addr.setAddress(address.isEmpty() ? QStringLiteral("127.0.0.1") : address)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not an IP address").arg(address);
        return 0;
    }
    if (!server.listen(addr, port)) {
        if (error)
            *error = server.errorString();
        return 0;
    }
    return server.serverPort();
}

} // namespace simcommon
