#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace entrada {

// How this workstation reaches its label printers. Read once from the
// environment of the host program:
//   ENTRADA_PAGINA_CODIGO      the printers' 8-bit code page (WINDOWS-1252)
//   ENTRADA_PORTAS_IMPRESSORA  device names the ERP's ports use, as
//                              "LPT1=/dev/usb/lp0;COM1=/dev/ttyUSB0"
//   ENTRADA_ESPERA_IMPRESSORA  seconds a printer may take to accept the
//                              connection, to take the label and to close (5)
struct ConfiguracaoImpressao {
    QByteArray paginaCodigo = QByteArrayLiteral("WINDOWS-1252");
    QHash<QString, QString> dispositivos; // upper-case port name -> device path
    int esperaConexaoMs = 5000;
    int esperaEscritaMs = 5000;
    int esperaFechamentoMs = 5000;

    static ConfiguracaoImpressao doAmbiente();
};

// The configuration in force (a copy: label threads read it too).
ConfiguracaoImpressao configuracaoImpressao();
// Replaces it (tests; a host that configures the station itself).
void definirConfiguracaoImpressao(const ConfiguracaoImpressao &configuracao);

} // namespace entrada
