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
// `falhou` with its reason. `conectada` tells when it is up.
//
// What a device sends is read at most `LimiteLeitura` bytes at a time: a
// device that floods the line is held back by the line itself (TCP's window,
// the serial driver's buffer), never by the station's memory.
class Conexao : public QObject {
    Q_OBJECT
public:
    enum class Tipo { Serial, Tcp };

    static constexpr qint64 LimiteLeitura = 64 * 1024;

    using QObject::QObject;

    virtual Tipo tipo() const = 0;
    // The endpoint as the operator knows it: "COM3", "/dev/ttyUSB0", "10.1.1.5:4001".
    virtual QString descricao() const = 0;

    // Serial: open and configured when true. TCP: connecting started when
    // true (the connection comes up as the event loop runs).
    virtual bool abrir() = 0;
    virtual void fechar() = 0;
    virtual bool conectado() const = 0;
    // Still coming up (a TCP connection being made).
    virtual bool conectando() const { return false; }
    // Empties what the device and this object still hold unread.
    virtual void limparBuffers() = 0;

    // Why the last open or the connection failed; empty when it did not.
    const QString &erro() const { return m_erro; }

    virtual QIODevice &dispositivo() = 0;

Q_SIGNALS:
    void dadosRecebidos(const QByteArray &dados);
    void falhou(const QString &motivo);
    void conectada();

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
