#pragma once
// printer-sim for the label benchmarks: a named pipe and a TCP port, its job
// folder watched for finished jobs.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace entrada::bench {

// The simulator, its job folder watched for finished jobs.
class Simulador {
public:
    Simulador()
    {
        m_fifo = m_pasta.filePath(QStringLiteral("zebra.fifo"));
        // Its lines go to a file: nobody here reads a pipe while measuring.
        const QString log = m_pasta.filePath(QStringLiteral("printer-sim.log"));
        m_processo.setStandardOutputFile(log);
        // No pictures of the jobs: drawing them would share the cores with
        // what is measured (bench_label_preview measures the drawing).
        m_processo.start(QStringLiteral(ENTRADA_PRINTER_SIM),
                         {QStringLiteral("--dir"), m_pasta.path(), QStringLiteral("--tcp"), QStringLiteral("0"),
                          QStringLiteral("--fifo"), m_fifo, QStringLiteral("--no-png")});
        m_processo.waitForStarted();
        for (int i = 0; i < 500 && m_porta == 0; ++i) {
            QFile f(log);
            if (f.open(QIODevice::ReadOnly)) {
                for (const QByteArray &linha : f.readAll().split('\n')) {
                    const QList<QByteArray> partes = linha.trimmed().split(' ');
                    if (partes.value(0) == "tcp")
                        m_porta = partes.value(2).toUShort();
                }
            }
            if (m_porta == 0)
                QThread::msleep(10);
        }
        m_inotify = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(m_inotify, QFile::encodeName(m_pasta.path()).constData(), IN_MOVED_TO);
    }
    ~Simulador()
    {
        m_processo.terminate();
        m_processo.waitForFinished(3000);
        ::close(m_inotify);
    }
    quint16 porta() const { return m_porta; }
    const QString &fifo() const { return m_fifo; }

    // Waits for the next job stored.
    bool esperarTrabalho()
    {
        pollfd p {m_inotify, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1)
            return false;
        char buffer[4096];
        return ::read(m_inotify, buffer, sizeof buffer) > 0;
    }

private:
    QTemporaryDir m_pasta;
    QString m_fifo;
    QProcess m_processo;
    quint16 m_porta = 0;
    int m_inotify = -1;
};

inline Simulador &simulador()
{
    static Simulador s;
    return s;
}

} // namespace entrada::bench
