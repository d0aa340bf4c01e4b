#pragma once

#include "devices/DivisorPacotes.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

namespace entrada {

class PortaSerial;

// Packet splitter attached to a serial port: raises `pacote` once per
// packet, its text read as 8-bit characters. Detached (port null) it
// ignores everything.
class PacoteDados : public QObject {
    Q_OBJECT
public:
    explicit PacoteDados(bool incluirDelimitadores, QObject *parent = nullptr);

    void setPorta(PortaSerial *porta);
    PortaSerial *porta() const { return m_porta; }

    void setInicio(const QString &inicio);
    void setFim(const QString &fim);
    QString inicio() const { return QString::fromLatin1(m_divisor.inicio()); }
    QString fim() const { return QString::fromLatin1(m_divisor.fim()); }
    bool incluirDelimitadores() const { return m_divisor.incluirDelimitadores(); }

    // Feeds bytes as if they came from the port (the TCP scale uses this).
    void receber(const QByteArray &dados);
    DivisorPacotes &divisor() { return m_divisor; }

Q_SIGNALS:
    void pacote(const QString &texto);

private:
    DivisorPacotes m_divisor;
    QPointer<PortaSerial> m_porta;
    QMetaObject::Connection m_conexao;
};

// Start or stop text made of the character with this code; empty for 0.
QString textoDoCaracter(qint32 codigo);

} // namespace entrada
