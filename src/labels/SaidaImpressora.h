#pragma once

#include "module/db/Erros.h"

#include <QByteArray>
#include <QString>

namespace entrada {

struct ConfiguracaoImpressao;

// A label that did not go out whole, the step it failed at and why (in
// Portuguese, for the operator). The callers turn the step into their own
// message; the reason goes with it.
class FalhaImpressora : public ErroModulo {
public:
    enum class Etapa {
        Abrir,  // the port could not be opened or reached
        Enviar, // not every byte was taken
        Fechar, // the printer did not confirm the end of the label
        Outra   // no such port here, or text the code page cannot hold
    };
    FalhaImpressora(Etapa etapa, const QString &motivo);
    Etapa etapa() const { return m_etapa; }

private:
    Etapa m_etapa;
};

// Where a port text leads on this machine (other than the ERP's special
// names GENERIC, PRN and TSPRN, which each writer handles itself):
// - a device name configured for this station (LPT1=/dev/usb/lp0);
// - a path, any text holding a "/" (/dev/usb/lp0, /var/spool/etiquetas/a.zpl);
// - a raw network printer, "host:port" ("[::1]:9100" for IPv6);
// - a spooler queue of that name, in any letter case.
// Anything else leads nowhere: a device name is never created as a file.
// A name that can only be a queue, while the spooler is not running or not
// answering, raises FalhaImpressora with the spooler's state.
struct DestinoPorta {
    enum class Tipo { Nenhum, Caminho, Rede, Fila };
    Tipo tipo = Tipo::Nenhum;
    QString alvo;        // the path, the host, or the queue as the spooler names it
    quint16 portaRede = 0;
};
DestinoPorta resolverPorta(const QString &porta);

// Delivers the bytes whole or raises FalhaImpressora. Every wait is bounded
// by the configuration's times.
// - Paths: one label is one write under an exclusive lock (flock), for
//   devices and named pipes as for files, so two stations or two print
//   workers sharing a printer never interleave their labels. A device or
//   named pipe is written as it is (never created); a regular file gets
//   each label appended, and a failed label is cut back off; a folder gets
//   one file per label (etiqueta-<time>-<process>-<sequence>.prn), written
//   under a hidden name and renamed when whole.
// - Network printers: connect, write every byte, end our side and wait for
//   the printer to close its own (it has taken the whole label).
// - Queues: one raw job.
// A Zebra label (it holds ^XA) to a network or serial printer is followed
// by the host status request (~HS): a printer that answers paper out, head
// open, ribbon out or paused fails the label with that reason; a printer
// that does not answer keeps the rule above.
void enviarBytes(const DestinoPorta &destino, const QByteArray &bytes);
void enviarBytes(const DestinoPorta &destino, const QByteArray &bytes, const ConfiguracaoImpressao &configuracao);

// The text in the configured code page; characters it cannot hold raise
// FalhaImpressora (Outra) naming them.
QByteArray codificarEtiqueta(const QString &texto);

} // namespace entrada
