#pragma once

#include "devices/Conexao.h"
#include "devices/DivisorPacotes.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

namespace entrada {

// Packet splitter attached to a connection (serial port or TCP client):
// raises `pacote` once per packet, its text read as 8-bit characters, and
// `pacoteExcedido` for each packet dropped because it outgrew the splitter.
// A connection that comes up or fails starts a new stream: what was left of
// the old one is a cut packet and is thrown away.
// Detached (connection null) it ignores everything but what is fed to it.
class PacoteDados : public QObject {
    Q_OBJECT
public:
    explicit PacoteDados(bool incluirDelimitadores, QObject *parent = nullptr);

    void setPorta(Conexao *porta);
    Conexao *porta() const { return m_porta; }

    void setInicio(const QString &inicio);
    void setFim(const QString &fim);
    QString inicio() const { return QString::fromLatin1(m_divisor.inicio()); }
    QString fim() const { return QString::fromLatin1(m_divisor.fim()); }
    bool incluirDelimitadores() const { return m_divisor.incluirDelimitadores(); }

    // Feeds bytes as if they came from the connection.
    void receber(const QByteArray &dados);
    DivisorPacotes &divisor() { return m_divisor; }

Q_SIGNALS:
    void pacote(const QString &texto);
    void pacoteExcedido();

private:
    DivisorPacotes m_divisor;
    QPointer<Conexao> m_porta;
    QMetaObject::Connection m_conexao;
    QMetaObject::Connection m_conectada;
    QMetaObject::Connection m_falhou;
};

// Start or stop text made of the character with this code; empty for 0.
QString textoDoCaracter(qint32 codigo);

} // namespace entrada
