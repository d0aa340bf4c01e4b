#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QIODevice;

namespace entrada {

// A device connection of the station: a serial port or a TCP client. Both
// are Qt I/O devices underneath; this is what the station needs of either:
// open it, close it, its bytes, and why it failed. Opening reports failure
// by its result and keeps the reason (`erro()`); a failure while open (a
// cable pulled, a peer gone) closes the connection and is reported once by
// `falhou` with its reason.
class Conexao : public QObject {
    Q_OBJECT
public:
    enum class Tipo { Serial, Tcp };

    using QObject::QObject;

    virtual Tipo tipo() const = 0;
    // The endpoint as the operator knows it: "COM3", "/dev/ttyUSB0", "10.1.1.5:4001".
    virtual QString descricao() const = 0;

    // Serial: open and configured when true. TCP: connecting started when
    // true (the connection comes up as the event loop runs).
    virtual bool abrir() = 0;
    virtual void fechar() = 0;
    virtual bool conectado() const = 0;
    // Empties what the device and this object still hold unread.
    virtual void limparBuffers() = 0;

    // Why the last open or the connection failed; empty when it did not.
    const QString &erro() const { return m_erro; }

    virtual QIODevice &dispositivo() = 0;

Q_SIGNALS:
    void dadosRecebidos(const QByteArray &dados);
    void falhou(const QString &motivo);

protected:
    void definirErro(const QString &motivo) { m_erro = motivo; }
    void limparErro() { m_erro.clear(); }
    // Keeps the reason and tells the listeners.
    void reportarFalha(const QString &motivo)
    {
        m_erro = motivo;
        Q_EMIT falhou(motivo);
    }

private:
    QString m_erro;
};

} // namespace entrada
