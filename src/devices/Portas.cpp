/*
 * Opens, closes, reopens and probes the station's scale and reader, each over a serial port or a
 * TCP client. Serial settings come from the station's parameters when `Parametrizado` is set, and
 * otherwise from an INI file in the working folder. FechaPorta writes that file each time it
 * closes a connected serial port. Each opening routine first closes the connection, checks that a
 * serial device exists and is not held, then applies the settings, opens the port and clears its
 * buffers; `avisado` reports whether the operator was warned. Scale detection tries the configured
 * port and then each candidate name, and stores a newly found name in the database.
 */
#include "devices/Portas.h"

#include "devices/ClienteTcp.h"
#include "devices/EnderecoRede.h"
#include "devices/PacoteDados.h"
#include "devices/PortaSerial.h"
#include "module/Mensagens.h"
#include "module/db/Query.h"

#include <QDir>
#include <QPointer>
#include <QSerialPortInfo>
#include <QTimer>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace entrada {

QString PastaTemporaria()
{
    // When the system gives no temporary folder, a fixed folder for each platform is used instead.
    QString base = QDir::tempPath();
    QString pasta;
    if (base.isEmpty()) {
#ifdef Q_OS_WIN
        pasta = QStringLiteral("C:/TEMP/KEVRA");
#else
        pasta = QStringLiteral("/tmp/KEVRA");
#endif
    } else {
        pasta = QDir(base).filePath(QStringLiteral("CORVANTA"));
    }
    QDir().mkpath(pasta);
    // The trailing separator lets callers append a file name directly, as in PastaTemporaria() +
    // ArquivoConfiguracaoPorta.
    return QDir::toNativeSeparators(pasta + u'/');
}

void GravaConfiguracaoPorta(PortaSerial *porta, const QString &pasta, const QString &arquivo)
{
    if (!porta)
        return;
    // A blank folder means the working folder. Any other `pasta` is used as given and must already
    // end with a separator, because the file name is appended without one.
    const QString destino = (pasta.trimmed().isEmpty() ? PastaTemporaria() : pasta) + arquivo;
    // Losing the remembered settings is not worth stopping the station.
    if (!porta->gravarConfiguracao(destino))
        qWarning("Entrada Produção: não foi possível gravar \"%s\".", qUtf8Printable(destino));
}

void FechaPorta(Conexao *componente)
{
    // Only a connected component is touched, so closing an already closed port does not overwrite
    // the stored settings.
    if (!componente || !componente->conectado())
        return;
    // The serial settings are stored before closing, so that a later opening without parameters
    // can load them back from the working folder.
    if (componente->tipo() == Conexao::Tipo::Serial)
        GravaConfiguracaoPorta(static_cast<PortaSerial *>(componente), QString(), ArquivoConfiguracaoPorta);
    componente->limparBuffers();
    componente->fechar();
}

bool PortaSerialExiste(const QString &nome)
{
    if (nome.trimmed().isEmpty())
        return false;
#ifdef Q_OS_WIN
    // The "\\.\" prefix is the Win32 device namespace, which also reaches ports above COM9.
    const QString caminho = QStringLiteral("\\\\.\\") + nome.trimmed();
    // Share mode 0 asks for exclusive access, so a port another process holds fails just like a
    // missing one. The handle is closed at once.
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(caminho.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
#else
    // Elsewhere the name is first resolved to a device path, so a short name such as "ttyUSB0", or
    // a name in different case, can still be found.
    const QByteArray caminho = QFile::encodeName(PortaSerial::localDoDispositivo(nome));
    // O_NONBLOCK keeps open from waiting on the line, and O_NOCTTY keeps the device from becoming
    // the controlling terminal.
    const int fd = ::open(caminho.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Not shared: a device someone holds locked counts as unavailable.
    const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // The lock is released right away; the check only tells whether it could be taken.
    if (livre)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return livre;
#endif
}

namespace {

void aplicarBitsDados(PortaSerial &porta, qint32 bits)
{
    // The values 5 to 8 match Qt's DataBits enum values directly; any other value leaves the
    // port's current setting.
    if (bits >= 5 && bits <= 8)
        porta.setDataBits(QSerialPort::DataBits(bits));
}

void aplicarBitsParada(PortaSerial &porta, double bits)
{
    // Exact comparisons hold because 1 and 1.5 are exact doubles. A value of 1 gives one stop bit
    // and 1.5 gives one and a half; 2, or any other value including 0, gives two.
    if (bits == 1)
        porta.setStopBits(QSerialPort::OneStop);
    else if (bits == 1.5)
        porta.setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta.setStopBits(QSerialPort::TwoStop);
}

void aplicarParidade(PortaSerial &porta, TParidadePeriferico p)
{
    switch (p) {
    case ppNenhum: porta.setParidade(QSerialPort::NoParity); break;
    case ppPar: porta.setParidade(QSerialPort::EvenParity); break;
    case ppImpar: porta.setParidade(QSerialPort::OddParity); break;
    case ppMarca: porta.setParidade(QSerialPort::MarkParity); break;
    case ppEspaco: porta.setParidade(QSerialPort::SpaceParity); break;
    }
}

void aplicarFluxo(PortaSerial &porta, TControleFluxo f)
{
    switch (f) {
    case cfNenhum: porta.setControleFluxo(QSerialPort::NoFlowControl); break;
    case cfHardware: porta.setControleFluxo(QSerialPort::HardwareControl); break;
    case cfSoftware: porta.setControleFluxo(QSerialPort::SoftwareControl); break;
    }
}

template <std::size_t N>
void aplicarVelocidade(PortaSerial &porta, qint32 baud, const qint32 (&aceitas)[N])
{
    // A rate not in the list leaves the port's current rate. For the reader, 9600 is applied and
    // 115200 is ignored.
    if (std::find(std::begin(aceitas), std::end(aceitas), baud) != std::end(aceitas))
        porta.setBaudRate(baud);
}

constexpr qint32 VelocidadesBalanca[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400,
                                         19200, 38400, 56000, 57600, 115200, 128000, 256000};
constexpr qint32 VelocidadesLeitor[] = {2400, 4800, 9600, 14400, 19200, 38400};

void advertir(const QString &texto)
{
    avisar(texto, TituloAdvertencia);
}

void avisarDispositivoDesconhecido(bool *avisado)
{
    advertir(QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
    if (avisado)
        *avisado = true;
}

} // namespace

void AplicaConfiguracaoBalanca(PortaSerial &porta, const TParametrizacaoPeriferico &p)
{
    // Each setting is checked on its own, so one rejected value does not stop the others from
    // being applied.
    aplicarVelocidade(porta, p.BitsSegundos, VelocidadesBalanca);
    aplicarBitsDados(porta, p.BitsDados);
    aplicarBitsParada(porta, p.BitsParada);
    aplicarParidade(porta, p.Paridade);
    aplicarFluxo(porta, p.ControleFluxo);
}

void AplicaConfiguracaoLeitor(PortaSerial &porta, const TParametrizacaoPeriferico &p)
{
    aplicarVelocidade(porta, p.BitsSegundosLeitor, VelocidadesLeitor);
    aplicarBitsDados(porta, p.BitsDadosLeitor);
    aplicarBitsParada(porta, p.BitsParadaLeitor);
    aplicarParidade(porta, p.ParidadeLeitor);
    aplicarFluxo(porta, p.ControleFluxoLeitor);
}

bool AbrePortaBalanca(Conexao *componente, const TParametrizacaoPeriferico &p, bool *avisado)
{
    // Shows the warning and records in `avisado` that the operator saw one.
    const auto advertirOperador = [avisado](const QString &texto) {
        advertir(texto);
        if (avisado)
            *avisado = true;
    };
    // Reset first, so every early return reports no warning unless one was shown.
    if (avisado)
        *avisado = false;
    if (!componente) {
        avisarDispositivoDesconhecido(avisado);
        return false;
    }
    // Closing first stores a connected serial port's current settings before they are replaced
    // below.
    FechaPorta(componente);

    if (componente->tipo() == Conexao::Tipo::Serial) {
        auto *serial = static_cast<PortaSerial *>(componente);
        if (p.Parametrizado) {
            serial->setNome(p.PortaComunicacao);
            AplicaConfiguracaoBalanca(*serial, p);
        } else {
            // Without parameters, the name and settings come from the file FechaPorta writes.
            serial->carregarConfiguracao(PastaTemporaria() + ArquivoConfiguracaoPorta);
        }
        // Both checks below use the parameter's name, even when the name on the port came from the
        // file. An empty name fails without any warning.
        if (p.PortaComunicacao.isEmpty())
            return false;
        if (!PortaSerialExiste(p.PortaComunicacao)) {
            advertirOperador(QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está "
                                            "indisponível.")
                                 .arg(p.PortaComunicacao));
            return false;
        }
        // A port that exists but refuses to open, or refuses a setting, is only logged and not
        // shown to the operator.
        if (!serial->abrir()) {
            qWarning("Entrada Produção: %s", qUtf8Printable(serial->erro()));
            return false;
        }
        // Clearing after opening drops any bytes left in the driver, so the first frame read is a
        // new one.
        serial->limparBuffers();
        return true;
    }

    // Any component that is not serial is taken as a TCP client.
    auto *cliente = static_cast<ClienteTcp *>(componente);
    cliente->setHost(p.balancaIP);
    cliente->setPorta(quint16(p.balancaIpPorta));
    // Connecting only starts here, so the function returns false either way. The operator is
    // warned only when starting fails at once; VerificaConexaoBalancaIP reports the later outcome.
    if (!cliente->abrir())
        advertirOperador(QStringLiteral("Não foi possível abrir a porta de comunicação \"%1:%2\r%3")
                             .arg(p.balancaIP, QString::number(cliente->porta()), cliente->erro()));
    return false;
}

bool ReabrePortaBalanca(Conexao *componente, const QString &nomeSerial)
{
    if (!componente)
        return false;
    // For TCP the result is abrir's, which is true once connecting has started.
    if (componente->tipo() == Conexao::Tipo::Tcp)
        return componente->abrir();
    // Unlike AbrePortaBalanca, nothing is closed or checked first and no warning is shown. Only
    // the name changes; the settings stay as they already are on the port.
    auto *serial = static_cast<PortaSerial *>(componente);
    serial->setNome(nomeSerial);
    if (!serial->abrir())
        return false;
    serial->limparBuffers();
    return true;
}

namespace {

// The reader's port set up from the parameters and opened: false, with the
// reason in `semPorta` when the device is not there.
bool abrirLeitor(PortaSerial *serial, PacoteDados *pacote, TParametrizacaoPeriferico p, QString *semPorta)
{
    if (!p.Parametrizado) {
        serial->carregarConfiguracao(PastaTemporaria() + ArquivoConfiguracaoPorta);
        p.PortaComunicacaoLeitor = serial->nome();
    }
    if (!PortaSerialExiste(p.PortaComunicacaoLeitor)) {
        *semPorta = QStringLiteral("Leitor Serial parametrizado \"%1\" não existe ou está indisponível.")
                        .arg(p.PortaComunicacaoLeitor);
        return false;
    }
    // Settings from the parameters are applied only after the device is known to be there. Without
    // parameters, the settings loaded from the file stay.
    if (p.Parametrizado) {
        serial->setNome(p.PortaComunicacaoLeitor);
        AplicaConfiguracaoLeitor(*serial, p);
    }
    if (pacote) {
        pacote->setPorta(serial);
        pacote->setInicio(p.StringInicioLeitor);
        pacote->setFim(p.StringFimLeitor);
    }
    // An opening failure leaves `semPorta` empty, so callers log it but do not warn the operator.
    if (!serial->abrir()) {
        qWarning("Entrada Produção: %s", qUtf8Printable(serial->erro()));
        return false;
    }
    serial->limparBuffers();
    return true;
}

} // namespace

bool AbrePortaLeitor(PortaSerial *serial, PacoteDados *pacote, TParametrizacaoPeriferico p, bool *avisado)
{
    if (avisado)
        *avisado = false;
    if (!serial) {
        avisarDispositivoDesconhecido(avisado);
        return false;
    }
    FechaPorta(serial);
    QString semPorta;
    // Only a missing device is shown to the operator. A port that failed to open returns false
    // with just the log line.
    const bool aberto = abrirLeitor(serial, pacote, std::move(p), &semPorta);
    if (!semPorta.isEmpty()) {
        advertir(semPorta);
        if (avisado)
            *avisado = true;
    }
    return aberto;
}

bool ReabrePortaLeitor(PortaSerial *serial, PacoteDados *pacote, const TParametrizacaoPeriferico &p)
{
    if (!serial)
        return false;
    QString semPorta;
    // The reason is discarded, so reopening never warns.
    return abrirLeitor(serial, pacote, p, &semPorta);
}

bool AbreLeitorRede(ClienteTcp *cliente, PacoteDados *pacote, const TParametrizacaoPeriferico &p, bool *avisado)
{
    if (avisado)
        *avisado = false;
    if (!cliente) {
        avisarDispositivoDesconhecido(avisado);
        return false;
    }
    FechaPorta(cliente);
    // The reader's port field must hold both host and port. Anything lerEnderecoRede cannot read
    // is warned about and fails.
    const std::optional<EnderecoRede> endereco = lerEnderecoRede(p.PortaComunicacaoLeitor);
    if (!endereco) {
        advertir(QStringLiteral("Leitor de rede parametrizado \"%1\" inválido: informe o endereço e a porta do "
                                "leitor (\"10.0.0.7:51236\", \"[fd00::7]:51236\").")
                     .arg(p.PortaComunicacaoLeitor));
        if (avisado)
            *avisado = true;
        return false;
    }
    cliente->setHost(endereco->host);
    cliente->setPorta(endereco->porta);
    if (pacote) {
        pacote->setPorta(cliente);
        pacote->setInicio(p.StringInicioLeitor);
        pacote->setFim(p.StringFimLeitor);
    }
    // The result is abrir's: true once connecting has started, not once the connection is up.
    return cliente->abrir();
}

void VerificaConexaoBalancaIP(ClienteTcp *cliente, std::function<void(bool)> resultado)
{
    // With no client, the callback still hears false at once.
    if (!cliente) {
        if (resultado)
            resultado(false);
        return;
    }
    // The connection comes up as the event loop runs: look again after the
    // grace period instead of holding the window up until then.
    QTimer::singleShot(PrazoConexaoBalancaIPMs, cliente,
                       [c = QPointer<ClienteTcp>(cliente), resultado = std::move(resultado)] {
                           if (!c)
                               return;
                           // Checked once, after the grace period. A connection still under way
                           // counts as not connected and is warned about.
                           const bool conectado = c->conectado();
                           if (!conectado)
                               advertir(QStringLiteral("Porta de Comunicação parametrizada \"%1:%2\" não existe "
                                                       "ou está indisponível.")
                                            .arg(c->host(), QString::number(c->porta())));
                           if (resultado)
                               resultado(conectado);
                       });
}

QString TestaPortaSerial(PortaSerial *porta, const QString &nome)
{
    if (!porta)
        return {};
    // The port is closed directly, not through FechaPorta, so its settings are not stored. It then
    // opens on `nome` with the settings already on it.
    porta->fechar();
    porta->setNome(nome);
    if (!porta->abrir())
        return {};
    // Tries up to 31 reads 4 ms apart, about 120 ms in all. An empty result means the port did not
    // open or nothing arrived. Bytes are taken as Latin-1, one character per byte. The port is
    // left open on `nome`.
    return QString::fromLatin1(porta->lerDireto(1024, 31, 4));
}

namespace {

ListaPortasSeriais &listaCandidatas()
{
    // A function-local static that stays empty until definirPortasCandidatas sets it; while it is
    // empty, portasCandidatas uses the system list.
    static ListaPortasSeriais lista;
    return lista;
}

QStringList candidatasDoSistema()
{
    QStringList nomes;
#ifdef Q_OS_WIN
    // On Windows the names are fixed and not checked here; each one is tested by opening it during
    // detection.
    for (int i = 1; i <= 20; ++i)
        nomes << QStringLiteral("COM%1").arg(i);
#else
    const auto portas = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : portas)
        nomes << info.portName();
    // Sorted so that detection probes in a stable order, for example "ttyS0" before "ttyUSB0".
    std::sort(nomes.begin(), nomes.end());
#endif
    return nomes;
}

} // namespace

ListaPortasSeriais definirPortasCandidatas(ListaPortasSeriais lista)
{
    // The previous function is returned so a test can put it back. A null `lista` restores the
    // system list.
    ListaPortasSeriais anterior = std::move(listaCandidatas());
    listaCandidatas() = std::move(lista);
    return anterior;
}

QStringList portasCandidatas()
{
    return listaCandidatas() ? listaCandidatas()() : candidatasDoSistema();
}

void DetectaPortaSerialBalanca(Database &db, const TParametrizacaoPeriferico &p, PortaSerial *porta, bool *avisado)
{
    if (avisado)
        *avisado = false;
    // Detection runs only when `detectar_porta_serial` is exactly 1.
    if (p.detectar_porta_serial != 1 || !porta)
        return;
    // When the configured name answers, nothing else is probed and the database is left alone.
    if (!TestaPortaSerial(porta, porta->nome()).isEmpty())
        return;
    QString respondeu;
    // Candidates are probed in order, and the first that sends any byte wins; the configured name
    // may be probed again among them. Each probe leaves the port open on the name it tried.
    for (const QString &nome : portasCandidatas()) {
        if (!TestaPortaSerial(porta, nome).isEmpty()) {
            respondeu = nome;
            break;
        }
    }
    if (respondeu.isEmpty()) {
        avisar(QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada "
                              "na Estação de Trabalho!!"));
        if (avisado)
            *avisado = true;
        return;
    }
    // Names are kept in upper case on the server; case alone is no change.
    if (respondeu.compare(p.PortaComunicacao, Qt::CaseInsensitive) != 0)
        GravaPortaSerialBalanca(db, p, respondeu);
}

void GravaPortaSerialBalanca(Database &db, const TParametrizacaoPeriferico &p, const QString &nomePorta)
{
    if (nomePorta.trimmed().isEmpty())
        return;
    // The stored function is called through a select. Opening the query runs it, and its result is
    // not read.
    Query q(db);
    q.setSql(QStringLiteral(
        "select pkg_parametro_balanca_item.setar_porta_serial_balanca(\n"
        "         p_id_parametro_balanca_item => cast(:P_ID_PARAMETRO_BALANCA_ITEM as numeric),\n"
        "         p_porta => cast(:P_PORTA as varchar))"));
    // A null id is bound as a null value; any other id goes as a double to match the numeric cast.
    q.bind(QStringLiteral("P_ID_PARAMETRO_BALANCA_ITEM"),
           p.id_parametro_balanca_item.isNull() ? QVariant() : QVariant(p.id_parametro_balanca_item.toDouble()));
    q.bind(QStringLiteral("P_PORTA"), nomePorta);
    q.open();
    q.close();
}

} // namespace entrada
