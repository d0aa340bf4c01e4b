/*
 * Wraps a QSerialPort as a Conexao. Settings kept in members are applied on each abrir, and
 * incoming bytes go out through dadosRecebidos unless a blocking lerDireto is under way. Errors
 * that make the port unusable close it and go to reportarFalha. On non-Windows systems, device
 * names are looked up under /dev with a case-insensitive fallback. Settings are stored in the INI
 * group "Porta" by gravarConfiguracao; carregarConfiguracao reads them back, keeping only values
 * within the matching QSerialPort enum ranges.
 */
#include "devices/PortaSerial.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace entrada {

PortaSerial::PortaSerial(QObject *parent)
    : Conexao(parent)
{
    // Limits Qt's internal read buffer to LimiteLeitura bytes.
    m_porta.setReadBufferSize(LimiteLeitura);
    connect(&m_porta, &QSerialPort::readyRead, this, &PortaSerial::lerDisponivel);
    connect(&m_porta, &QSerialPort::errorOccurred, this, &PortaSerial::erroDaPorta);
}

PortaSerial::~PortaSerial() = default;

namespace {

// Finds `caminho` on disk component by component, ignoring case where the
// exact spelling does not exist. Empty when nothing matches.
QString resolverSemCaixa(const QString &caminho)
{
    // Example: for "/dev/ttyusb0" when only /dev/ttyUSB0 exists, "dev" matches exactly, then /dev
    // is listed and ttyUSB0 is the first case-insensitive match. QDir::System is needed for device
    // nodes to appear in that listing.
    if (QFileInfo::exists(caminho))
        return caminho;
    const QStringList partes = caminho.split(u'/', Qt::SkipEmptyParts);
    QString atual = QStringLiteral("/");
    for (const QString &parte : partes) {
        QDir dir(atual);
        const QString exato = dir.filePath(parte);
        if (QFileInfo::exists(exato)) {
            atual = exato;
            continue;
        }
        QString achado;
        const QStringList entradas = dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &e : entradas) {
            if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                achado = dir.filePath(e);
                break;
            }
        }
        if (achado.isEmpty())
            return {};
        atual = achado;
    }
    return atual;
}

} // namespace

QString PortaSerial::localDoDispositivo(const QString &nome)
{
#ifdef Q_OS_WIN
    return nome;
#else
    // Example: " ttyS0 " becomes "/dev/ttyS0". An unresolvable path is returned as built, so the
    // open error names it; an empty name stays empty.
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return n;
    const QString caminho = n.startsWith(u'/') ? n : QStringLiteral("/dev/") + n;
    const QString achado = resolverSemCaixa(caminho);
    return achado.isEmpty() ? caminho : achado;
#endif
}

bool PortaSerial::abrir()
{
    // Closing first makes a reopen apply the current settings.
    if (m_porta.isOpen())
        m_porta.close();
    limparErro();
    m_porta.setPortName(localDoDispositivo(m_nome));
    if (!m_porta.open(QIODevice::ReadWrite)) {
        definirErro(QStringLiteral("Não foi possível abrir a porta \"%1\": %2").arg(m_nome, m_porta.errorString()));
        return false;
    }
    // Settings are applied after opening so each setter's result reflects the device. The chain
    // stops at the first refusal, and the port is closed so conectado() reports false.
    const bool ok = m_porta.setBaudRate(m_baud) && m_porta.setDataBits(m_dataBits)
        && m_porta.setStopBits(m_stopBits) && m_porta.setParity(m_paridade)
        && m_porta.setFlowControl(m_fluxo);
    if (!ok) {
        const QString erro = m_porta.errorString();
        m_porta.close();
        definirErro(QStringLiteral("A porta \"%1\" recusou a configuração: %2").arg(m_nome, erro));
        return false;
    }
    // aposAbrir fires before conectada, so the reader's buffers are cleared before other listeners
    // react.
    Q_EMIT aposAbrir();
    Q_EMIT conectada();
    return true;
}

// Errors of a port already open: a device that went away keeps reporting
// read errors as fast as the event loop turns, so it is closed at once and
// the reason handed on.
void PortaSerial::erroDaPorta(QSerialPort::SerialPortError erro)
{
    // Errors raised while opening arrive with the port still closed, and abrir reports those
    // itself.
    if (erro == QSerialPort::NoError || !m_porta.isOpen())
        return;
    switch (erro) {
    case QSerialPort::ResourceError:
    case QSerialPort::PermissionError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::UnknownError: {
        const QString motivo = QStringLiteral("A porta \"%1\" falhou: %2").arg(m_nome, m_porta.errorString());
        m_porta.close();
        reportarFalha(motivo);
        break;
    }
    default:
        // Timeouts and unsupported settings leave the port usable.
        m_porta.clearError();
        break;
    }
}

void PortaSerial::fechar()
{
    if (m_porta.isOpen())
        m_porta.close();
}

bool PortaSerial::conectado() const
{
    return m_porta.isOpen();
}

void PortaSerial::limparBuffers()
{
    if (!m_porta.isOpen())
        return;
    // Clears both directions at the driver, then drains what Qt already buffered.
    m_porta.clear(QSerialPort::AllDirections);
    m_porta.readAll(); // what Qt already pulled into its own buffer
}

bool PortaSerial::escrever(const QByteArray &dados)
{
    if (!m_porta.isOpen()) {
        definirErro(QStringLiteral("A porta \"%1\" não está aberta.").arg(m_nome));
        return false;
    }
    // A short write or -1 counts as failure; flush pushes the bytes out without waiting for the
    // device.
    const qint64 escritos = m_porta.write(dados);
    m_porta.flush();
    if (escritos != dados.size()) {
        definirErro(QStringLiteral("A porta \"%1\" não aceitou os dados: %2").arg(m_nome, m_porta.errorString()));
        return false;
    }
    return true;
}

QByteArray PortaSerial::lerDireto(int maximo, int tentativas, int intervaloMs)
{
    if (!m_porta.isOpen())
        return {};
    // While this flag is set, lerDisponivel ignores readyRead, so the signal path cannot take the
    // bytes being awaited.
    m_leituraDireta = true;
    QByteArray lido;
    // At most tentativas waits of intervaloMs each, stopping at the first non-empty read. For
    // example, 3 and 100 wait up to about 300 ms. Zero attempts returns empty.
    for (int i = 0; i < tentativas && lido.isEmpty(); ++i) {
        if (m_porta.bytesAvailable() == 0)
            m_porta.waitForReadyRead(intervaloMs);
        lido = m_porta.read(maximo);
    }
    m_leituraDireta = false;
    // Null bytes are removed after the read, so the result may be shorter than what arrived, or
    // empty.
    if (m_descartarNulos)
        lido.replace('\0', QByteArray());
    return lido;
}

void PortaSerial::lerDisponivel()
{
    if (m_leituraDireta)
        return;
    QByteArray dados = m_porta.readAll();
    if (m_descartarNulos)
        dados.replace('\0', QByteArray());
    // Nothing is emitted when null removal leaves no bytes.
    if (!dados.isEmpty())
        Q_EMIT dadosRecebidos(dados);
}

bool PortaSerial::gravarConfiguracao(const QString &arquivo) const
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Porta"));
    ini.setValue(QStringLiteral("Nome"), m_nome);
    ini.setValue(QStringLiteral("BaudRate"), m_baud);
    // Enums are stored as their integer values; the result is false when the file could not be
    // written.
    ini.setValue(QStringLiteral("DataBits"), int(m_dataBits));
    ini.setValue(QStringLiteral("StopBits"), int(m_stopBits));
    ini.setValue(QStringLiteral("Parity"), int(m_paridade));
    ini.setValue(QStringLiteral("FlowControl"), int(m_fluxo));
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

void PortaSerial::carregarConfiguracao(const QString &arquivo)
{
    // A missing file leaves every setting unchanged. Otherwise each key falls back to the current
    // value. Only data bits 5 to 8, stop bits 1 to 3, parity 0 or 2 to 5 and flow control 0 to 2
    // are accepted. The name and baud rate are taken as read.
    if (!QFileInfo::exists(arquivo))
        return;
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Porta"));
    m_nome = ini.value(QStringLiteral("Nome"), m_nome).toString();
    m_baud = ini.value(QStringLiteral("BaudRate"), m_baud).toInt();
    const int dados = ini.value(QStringLiteral("DataBits"), int(m_dataBits)).toInt();
    if (dados >= 5 && dados <= 8)
        m_dataBits = QSerialPort::DataBits(dados);
    const int parada = ini.value(QStringLiteral("StopBits"), int(m_stopBits)).toInt();
    if (parada >= 1 && parada <= 3)
        m_stopBits = QSerialPort::StopBits(parada);
    const int paridade = ini.value(QStringLiteral("Parity"), int(m_paridade)).toInt();
    if (paridade == 0 || (paridade >= 2 && paridade <= 5))
        m_paridade = QSerialPort::Parity(paridade);
    const int fluxo = ini.value(QStringLiteral("FlowControl"), int(m_fluxo)).toInt();
    if (fluxo >= 0 && fluxo <= 2)
        m_fluxo = QSerialPort::FlowControl(fluxo);
    ini.endGroup();
}

} // namespace entrada
