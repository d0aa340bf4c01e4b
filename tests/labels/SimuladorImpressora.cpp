/*
 * Runs printer-sim as a child process writing jobs into its own temporary folder, and reads the
 * endpoint lines it prints first to learn its TCP port or pty. Tests then poll that folder for
 * stored job files and collect the process's standard output. The endpoint lines read at start are
 * kept in m_saida, and later calls to saida() append new output to them.
 */
#include "SimuladorImpressora.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

SimuladorImpressora::SimuladorImpressora(const QStringList &opcoes)
{
    m_processo.setProgram(QStringLiteral(ENTRADA_PRINTER_SIM));
    m_processo.setArguments(QStringList{QStringLiteral("--dir"), m_pasta.path()} + opcoes);
    m_processo.setProcessChannelMode(QProcess::SeparateChannels);
    m_processo.start();
    if (!m_processo.waitForStarted(5000))
        return;
    // The endpoints come first, one line each.
    const QDeadlineTimer prazo(5000);
    // One endpoint line is expected per --tcp, --pty or --fifo option, so the default options
    // expect one.
    const int esperadas = int(opcoes.count(QStringLiteral("--tcp")) + opcoes.count(QStringLiteral("--pty"))
                              + opcoes.count(QStringLiteral("--fifo")));
    int lidas = 0;
    while (lidas < esperadas && !prazo.hasExpired()) {
        // Blocks only when no whole line is buffered; a timeout or a closed channel ends the loop
        // early, leaving m_iniciado false.
        if (!m_processo.canReadLine() && !m_processo.waitForReadyRead(int(prazo.remainingTime())))
            break;
        while (m_processo.canReadLine()) {
            const QString linha = QString::fromUtf8(m_processo.readLine()).trimmed();
            m_saida += linha + u'\n';
            const QStringList partes = linha.split(u' ');
            if (partes.value(0) == u"tcp")
                m_porta = quint16(partes.value(2).toUInt());
            else if (partes.value(0) == u"pty")
                m_pty = partes.value(1);
            ++lidas;
        }
    }
    m_iniciado = lidas == esperadas;
}

SimuladorImpressora::~SimuladorImpressora()
{
    m_processo.terminate();
    // If the process ignores terminate within 3 s, it is killed.
    if (!m_processo.waitForFinished(3000)) {
        m_processo.kill();
        m_processo.waitForFinished(3000);
    }
}

QList<QByteArray> SimuladorImpressora::trabalhos() const
{
    QList<QByteArray> r;
    // Sorting by file name gives the order of the returned jobs.
    const QStringList nomes = QDir(m_pasta.path()).entryList({QStringLiteral("job-*.prn")}, QDir::Files, QDir::Name);
    for (const QString &nome : nomes) {
        QFile f(QDir(m_pasta.path()).filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            r << f.readAll();
    }
    return r;
}

bool SimuladorImpressora::esperarTrabalhos(int n, int ms) const
{
    const QDeadlineTimer prazo(ms);
    while (trabalhos().size() < n) {
        if (prazo.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

QString SimuladorImpressora::saida()
{
    // Each call may block up to 50 ms waiting for new output, even when none comes.
    m_processo.waitForReadyRead(50);
    m_saida += QString::fromUtf8(m_processo.readAllStandardOutput());
    return m_saida;
}
