#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// printer-sim run by a test: its own job folder, the options given, and the
// endpoint it reports (TCP port, pseudo-terminal device or named pipe).
class SimuladorImpressora {
public:
    explicit SimuladorImpressora(const QStringList &opcoes = {QStringLiteral("--tcp"), QStringLiteral("0")});
    ~SimuladorImpressora();

    bool iniciado() const { return m_iniciado; }
    quint16 porta() const { return m_porta; }
    QString enderecoRede() const { return QStringLiteral("127.0.0.1:%1").arg(m_porta); }
    const QString &pty() const { return m_pty; }
    QString pasta() const { return m_pasta.path(); }

    // The stored jobs, oldest first.
    QList<QByteArray> trabalhos() const;
    // Waits until at least `n` jobs are stored.
    bool esperarTrabalhos(int n, int ms = 5000) const;
    // What the simulator printed so far.
    QString saida();

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    bool m_iniciado = false;
    quint16 m_porta = 0;
    QString m_pty;
    QString m_saida;
};
