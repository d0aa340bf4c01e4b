#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace entrada {

class ClienteTcp;
class Conexao;
class Database;
class PacoteDados;
class PortaSerial;

// Connection routines of the station's scale and reader. A missing
// connection object is reported as an unknown device.

inline const QString TituloAdvertencia = QStringLiteral(".:: Advertência ::.");
inline const QString ArquivoConfiguracaoPorta = QStringLiteral("PORT.INI");

// The module's working folder: the system's temporary folder followed by
// "CORVANTA" and a separator; created (with its parents) on every call.
QString PastaTemporaria();

void GravaConfiguracaoPorta(PortaSerial *porta, const QString &pasta, const QString &arquivo);
void FechaPorta(Conexao *componente);
bool PortaSerialExiste(const QString &nome);
// Serial: true when the port opened (a port that exists but cannot be
// opened is logged with its reason). TCP: connecting is only started, so
// never true; VerificaConexaoBalancaIP then tells whether it came up.
// `avisado`, when given, hears whether the operator was shown a warning.
bool AbrePortaBalanca(Conexao *componente, const TParametrizacaoPeriferico &parametros, bool *avisado = nullptr);
bool AbrePortaLeitor(PortaSerial *porta, PacoteDados *pacote, TParametrizacaoPeriferico parametros,
                     bool *avisado = nullptr);
// The same connections opened again without a word, for a device that went
// away and may be back: false while it is not there. A serial scale is
// opened on `nomeSerial`, its settings being those already on the port.
bool ReabrePortaBalanca(Conexao *componente, const QString &nomeSerial);
bool ReabrePortaLeitor(PortaSerial *porta, PacoteDados *pacote, const TParametrizacaoPeriferico &parametros);
// A network reader (TIPO_LEITOR "I"): PORTA_LEITOR is "host:port" and the
// reader is a TCP server sending each code between the reader's start and
// end texts. Only starts connecting (true); an address that cannot be read
// is a warning to the operator and false.
bool AbreLeitorRede(ClienteTcp *cliente, PacoteDados *pacote, const TParametrizacaoPeriferico &parametros,
                    bool *avisado = nullptr);
// How long a TCP scale has to come up before the operator is warned.
inline constexpr int PrazoConexaoBalancaIPMs = 600;
// Gives the client PrazoConexaoBalancaIPMs to connect without holding the
// window up, then warns when it has not; `resultado`, when given, hears
// whether it had.
void VerificaConexaoBalancaIP(ClienteTcp *cliente, std::function<void(bool)> resultado = {});
QString TestaPortaSerial(PortaSerial *porta, const QString &nome);
void DetectaPortaSerialBalanca(Database &db, const TParametrizacaoPeriferico &parametros, PortaSerial *porta,
                               bool *avisado = nullptr);
void GravaPortaSerialBalanca(Database &db, const TParametrizacaoPeriferico &parametros, const QString &nomePorta);

// Serial settings from the station's parameters: the scale accepts a wider
// range of rates than the reader; a value outside its list leaves the
// port's current setting.
void AplicaConfiguracaoBalanca(PortaSerial &porta, const TParametrizacaoPeriferico &p);
void AplicaConfiguracaoLeitor(PortaSerial &porta, const TParametrizacaoPeriferico &p);

// Names probed by the scale detection after the configured one: "COM1" to
// "COM20" on Windows; elsewhere the serial ports the system reports, sorted
// by name. Tests replace the list (null restores it).
using ListaPortasSeriais = std::function<QStringList()>;
ListaPortasSeriais definirPortasCandidatas(ListaPortasSeriais lista);
QStringList portasCandidatas();

} // namespace entrada
