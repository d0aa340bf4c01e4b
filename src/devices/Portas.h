#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace entrada {

class ClienteTcp;
class PacoteDados;
class PortaSerial;

// Connection routines of the station's scale and reader. They take the
// component they work on as a plain object so that an unexpected kind can
// be told apart and reported.

inline const QString TituloAdvertencia = QStringLiteral(".:: Advertência ::.");
inline const QString ArquivoConfiguracaoPorta = QStringLiteral("PORT.INI");

// The module's working folder: the system's temporary folder followed by
// "CORVANTA" and a separator; created (with its parents) on every call.
QString PastaTemporaria();

void GravaConfiguracaoPorta(QObject *porta, const QString &pasta, const QString &arquivo);
void FechaPorta(QObject *componente);
bool PortaSerialExiste(const QString &nome);
bool AbrePortaBalanca(QObject *componente, const TParametrizacaoPeriferico &parametros);
bool AbrePortaLeitor(QObject *porta, PacoteDados *pacote, TParametrizacaoPeriferico parametros);
bool VerificaConexaoBalancaIP(ClienteTcp *cliente);
QString TestaPortaSerial(PortaSerial *porta, const QString &nome);
void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico &parametros, PortaSerial *porta);
void GravaPortaSerialBalanca(const TParametrizacaoPeriferico &parametros, const QString &nomePorta);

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
