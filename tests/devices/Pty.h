#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// A pseudo-terminal opened by a test: the test writes to and reads from the
// master side; the code under test opens the device path as a serial port.
// The slave is raw and stays open here, so the line survives the port being
// closed and reopened.
class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    const QString &caminho() const { return m_caminho; }
    void escrever(const QByteArray &dados);
    // Writes more than the line holds, letting the event loop run (the
    // reader is in this thread) until everything went out.
    void escreverTudo(const QByteArray &dados);
    // What arrived on the master within the time given.
    QByteArray ler(int esperaMs);

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_caminho;
};

// A fixed name for a device that comes and goes, as a scale or a reader
// unplugged and plugged back: a symbolic link in a folder of the test's own,
// pointing at the device while it is plugged in.
class NomeDeDispositivo {
public:
    NomeDeDispositivo();
    ~NomeDeDispositivo();
    const QString &caminho() const { return m_caminho; }
    void ligar(const QString &dispositivo);
    void desligar();

private:
    QString m_pasta;
    QString m_caminho;
};

// Runs the event loop until the condition holds or the time is up.
bool esperarAte(const std::function<bool()> &condicao, int ms = 3000);
