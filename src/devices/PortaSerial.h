#pragma once

#include "module/db/Erros.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace entrada {

// A failure of the serial port itself (the device cannot be opened or
// refuses a setting). Routines that probe ports catch exactly this kind.
class ErroPortaSerial : public ErroModulo {
public:
    using ErroModulo::ErroModulo;
};

// One serial port with its settings kept apart from the device, so they can
// be changed, stored and loaded while the port is closed and are applied
// when it opens. Received bytes go out through `dadosRecebidos`, with null
// characters dropped while `descartarNulos` is on.
//
// Port names are the operating system's: "COM3" on Windows; "ttyUSB0" or a
// full path such as "/dev/pts/4" elsewhere. The station's parameters hold
// names in upper case, so on systems whose device names are case-sensitive a
// name that does not exist as written is matched without regard to case.
class PortaSerial : public QObject {
    Q_OBJECT
public:
    explicit PortaSerial(QObject *parent = nullptr);
    ~PortaSerial() override;

    QString nome() const { return m_nome; }
    void setNome(const QString &nome) { m_nome = nome; }
    qint32 baudRate() const { return m_baud; }
    void setBaudRate(qint32 baud) { m_baud = baud; }
    QSerialPort::DataBits dataBits() const { return m_dataBits; }
    void setDataBits(QSerialPort::DataBits bits) { m_dataBits = bits; }
    QSerialPort::StopBits stopBits() const { return m_stopBits; }
    void setStopBits(QSerialPort::StopBits bits) { m_stopBits = bits; }
    QSerialPort::Parity paridade() const { return m_paridade; }
    void setParidade(QSerialPort::Parity p) { m_paridade = p; }
    QSerialPort::FlowControl controleFluxo() const { return m_fluxo; }
    void setControleFluxo(QSerialPort::FlowControl f) { m_fluxo = f; }

    // Opens the device with the settings; throws ErroPortaSerial.
    void abrir();
    void fechar();
    bool conectado() const;
    // Empties the input and output buffers (what the device and this object
    // still hold).
    void limparBuffers();
    void escrever(const QByteArray &dados);

    // Reads at most `maximo` bytes directly, trying up to `tentativas` times
    // `intervaloMs` apart until something arrives. Bytes read here do not go
    // to `dadosRecebidos`.
    QByteArray lerDireto(int maximo, int tentativas, int intervaloMs);

    bool descartarNulos() const { return m_descartarNulos; }
    void setDescartarNulos(bool descartar) { m_descartarNulos = descartar; }

    // Settings as an INI file (group "Porta"). Loading a file that does not
    // exist changes nothing.
    void gravarConfiguracao(const QString &arquivo) const;
    void carregarConfiguracao(const QString &arquivo);

    // The device path the name stands for on this system.
    static QString localDoDispositivo(const QString &nome);

Q_SIGNALS:
    void dadosRecebidos(const QByteArray &dados);
    void aposAbrir();

private:
    void lerDisponivel();

    QSerialPort m_porta;
    QString m_nome;
    qint32 m_baud = 9600;
    QSerialPort::DataBits m_dataBits = QSerialPort::Data8;
    QSerialPort::StopBits m_stopBits = QSerialPort::OneStop;
    QSerialPort::Parity m_paridade = QSerialPort::NoParity;
    QSerialPort::FlowControl m_fluxo = QSerialPort::NoFlowControl;
    bool m_descartarNulos = false;
    bool m_leituraDireta = false;
};

} // namespace entrada
