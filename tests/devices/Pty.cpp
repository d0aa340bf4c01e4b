/*
 * Implements the test helpers: a raw pseudo-terminal that the test drives from its master side, a
 * symbolic link name that can point at a device and be removed again, and a wait that keeps the
 * event loop running. Pty opens both ends of the terminal in its constructor and closes them in
 * its destructor, and every read and write goes through the master. NomeDeDispositivo creates its
 * folder once and repoints its link through ligar and desligar.
 */
#include "Pty.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

Pty::Pty()
{
    char nome[256] = {};
    // openpty writes the slave's path into the zeroed buffer.
    if (::openpty(&m_master, &m_slave, nome, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Raw mode makes bytes pass unchanged, with no echo, no line editing and no CR/LF translation.
    termios t{};
    ::tcgetattr(m_slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_slave, TCSANOW, &t);
    m_caminho = QString::fromLocal8Bit(nome);
}

Pty::~Pty()
{
    ::close(m_master);
    ::close(m_slave);
}

void Pty::escrever(const QByteArray &dados)
{
    // A single write whose count is not checked; escreverTudo handles data larger than the line
    // holds.
    const ssize_t n = ::write(m_master, dados.constData(), size_t(dados.size()));
    (void)n;
}

void Pty::escreverTudo(const QByteArray &dados)
{
    // In non-blocking mode a full line returns EAGAIN instead of blocking the thread whose event
    // loop must drain it; the original flags are restored at the end.
    const int flags = ::fcntl(m_master, F_GETFL);
    ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    qsizetype feito = 0;
    QElapsedTimer prazo;
    prazo.start();
    // The loop stops when all bytes are written, after 30 s, or on any error other than EAGAIN.
    while (feito < dados.size() && prazo.elapsed() < 30000) {
        const ssize_t n = ::write(m_master, dados.constData() + feito, size_t(dados.size() - feito));
        if (n > 0)
            feito += n;
        else if (n < 0 && errno != EAGAIN)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ::fcntl(m_master, F_SETFL, flags);
}

NomeDeDispositivo::NomeDeDispositivo()
{
    // Short: the station's parameters keep a port name in 30 characters.
    QByteArray modelo("/tmp/dvXXXXXX");
    if (!::mkdtemp(modelo.data()))
        throw std::runtime_error("mkdtemp failed");
    m_pasta = QString::fromLocal8Bit(modelo);
    m_caminho = m_pasta + QStringLiteral("/ttyBAL");
}

NomeDeDispositivo::~NomeDeDispositivo()
{
    desligar();
    // rmdir only removes an empty folder, which is why desligar runs first.
    QDir().rmdir(m_pasta);
}

void NomeDeDispositivo::ligar(const QString &dispositivo)
{
    desligar();
    // QFile::link fails if the name already exists, so the old link is removed first.
    QFile::link(dispositivo, m_caminho);
}

void NomeDeDispositivo::desligar()
{
    QFile::remove(m_caminho);
}

QByteArray Pty::ler(int esperaMs)
{
    QByteArray r;
    pollfd p{m_master, POLLIN, 0};
    // The first wait uses the time given; after data arrives, each further wait is only 20 ms, so
    // the call returns once the line goes quiet. For example, ler(500) with data arriving at 100
    // ms returns about 20 ms after the last chunk.
    while (::poll(&p, 1, esperaMs) > 0 && (p.revents & POLLIN)) {
        char buf[512];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        r.append(buf, int(n));
        esperaMs = 20;
    }
    return r;
}

bool esperarAte(const std::function<bool()> &condicao, int ms)
{
    QElapsedTimer t;
    t.start();
    // The condition is checked before any wait, so a condition that is already true returns at
    // once; the 1 ms sleep keeps the loop from spinning.
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
