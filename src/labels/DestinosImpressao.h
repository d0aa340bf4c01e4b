#pragma once

#include <QString>
#include <QStringList>

namespace entrada {

// A place a label printer can be reached, as offered to the person choosing
// the station's printer port.
struct DestinoImpressao {
    enum class Tipo { Dispositivo, Fila, Rede };
    QString porta;     // the text stored and later given to the printer output
    QString descricao; // what it is, shown beside it
    Tipo tipo = Tipo::Dispositivo;
};

// Where the printer destinations are looked for. The defaults are this
// machine's; tests point them at folders and lists of their own.
struct OrigemDestinos {
    QString pastaDispositivos = QStringLiteral("/dev"); // empty: no devices
    // Spooler queue names; empty function: the print system's own list.
    QStringList (*filas)() = nullptr;
};

// The label printers this machine offers, in a stable order: printer and
// serial devices present under /dev (usb/lp*, lp*, ttyUSB*, ttyACM*), the
// print spooler's queues, then network printers ("host:port", raw socket)
// named by the station's own parameters. Each port appears once.
QList<DestinoImpressao> destinosImpressao(const QStringList &portasRede = {}, const OrigemDestinos &origem = {});

// The network printers ("host:port", raw socket) among these ports, once
// each; malformed ones are left out.
QList<DestinoImpressao> impressorasRede(const QStringList &portas);

// "host:port" with a port number from 1 to 65535.
bool portaDeRede(const QString &porta);

} // namespace entrada
