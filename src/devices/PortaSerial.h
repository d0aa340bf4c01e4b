#pragma once

#include "devices/Conexao.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

namespace entrada {

// One serial port with its settings kept apart from the device, so they can
// be changed, stored and loaded while the port is closed and are applied
// when it opens. Received bytes go out through `dadosRecebidos`, with null
// characters dropped while `descartarNulos` is on. A device that fails while
// open (unplugged, gone) is closed and reported through `falhou`.
//
// Port names are the operating system's: "COM3" on Windows; "ttyUSB0" or a
// full path such as "/dev/pts/4" elsewhere. The station's parameters hold
// names in upper case, so on systems whose device names are case-sensitive a
// name that does not exist as written is matched without regard to case.
class PortaSerial : public Conexao {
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

    Tipo tipo() const override { return Tipo::Serial; }
    QString descricao() const override { return m_nome; }

    // Opens the device with the settings; false, with the reason in
    // `erro()`, when it cannot be opened or refuses a setting.
    bool abrir() override;
    void fechar() override;
    bool conectado() const override;
    void limparBuffers() override;
    QIODevice &dispositivo() override { return m_porta; }
    // False, with the reason in `erro()`, when not everything was written.
    bool escrever(const QByteArray &dados);

    // Reads at most `maximo` bytes directly, trying up to `tentativas` times
    // `intervaloMs` apart until something arrives. Bytes read here do not go
    // to `dadosRecebidos`.
    QByteArray lerDireto(int maximo, int tentativas, int intervaloMs);

    bool descartarNulos() const { return m_descartarNulos; }
    void setDescartarNulos(bool descartar) { m_descartarNulos = descartar; }

    // Settings as an INI file (group "Porta"); false when the file could
    // not be written. Loading a file that does not exist changes nothing.
    bool gravarConfiguracao(const QString &arquivo) const;
    void carregarConfiguracao(const QString &arquivo);

    // The device path the name stands for on this system.
    static QString localDoDispositivo(const QString &nome);

Q_SIGNALS:
    void aposAbrir();

private:
    void lerDisponivel();
    void erroDaPorta(QSerialPort::SerialPortError erro);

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
