#pragma once

#include "devices/ClienteTcp.h"
#include "devices/PacoteDados.h"
#include "devices/ParametrizacaoPeriferico.h"
#include "devices/PortaSerial.h"
#include "module/db/Query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace entrada {

class ComandosEstacao;
class Database;
class LeituraBalanca;
class ModeloEstacao;

// What the station's scales and reader show on screen.
class VisaoPerifericos {
public:
    virtual ~VisaoPerifericos() = default;
    // The scale list (cmbBalanca): description and item id of each scale,
    // the first chosen.
    virtual void listarBalancas(const QList<QPair<QString, QVariant>> &balancas) = 0;
    // The item id of the scale chosen in the list; null when none.
    virtual QVariant balancaEscolhida() const = 0;
    // The list and its caption shown; with a single scale it cannot be changed.
    virtual void mostrarSelecaoBalanca(bool visivel, bool escolhaLivre) = 0;
    // "Aguardando Pesagem ..." (a Prix scale answers only when asked).
    virtual void mostrarAguardandoPesagem(bool visivel) = 0;
    // The automatic weighing option (CheckBox1).
    virtual void mostrarPesagemAutomatica(bool visivel) = 0;
    // The window the reader's set-up dialog belongs to.
    virtual QWidget *janelaDialogos() = 0;
};

// The station's scales and reader: the scale list, one connection object
// per distinct scale connection, the scale's serial port and packet
// splitter, the TCP scale client and the serial reader. Codes read by the
// reader go out through `codigoLido`.
class PerifericosEstacao : public QObject {
    Q_OBJECT
public:
    PerifericosEstacao(Database &db, ModeloEstacao &modelo, LeituraBalanca &leitura, VisaoPerifericos &visao,
                       ComandosEstacao &comandos, QObject *parent = nullptr);
    ~PerifericosEstacao() override;

    // The station: the line's company and the workstation's name.
    qint32 CodigoEmpresa = 0;
    QString NomeTerminal;
    // Whether the operator may weigh automatically (PERMITIR_PESAGEM_DESOSSA_AUT).
    bool permitePesagemAutomatica = false;

    // Components.
    PortaSerial *ComPortBalanca; // the design-time port until a scale of the list is connected
    PacoteDados ComDataPacketBalanca{true};
    ClienteTcp ssClientBalanca;
    PortaSerial ComPortLeitor;
    PacoteDados DataPacketLeitor{false};
    // Frames of the TCP scale, cut by the scale's start and end characters.
    PacoteDados PacoteTcpBalanca{true};
    // The station's scale list.
    Query &qryBalanca() { return m_qryBalanca; }
    std::optional<std::vector<std::unique_ptr<Conexao>>> FListaDeBalanca;

    // Opens qryBalanca for the station and fills the list with its rows,
    // the first (the default scale) chosen.
    void AbreListaBalancas();
    void CriaListaDeBalancas();
    void ExibeSelecaoBalanca();
    void mostrarPesagemAutomatica(bool visivel);
    // The scale chosen in the list: its parameters loaded and connected.
    void cmbBalancaClick();
    Conexao *BalancaDaLista(int indice) const;
    void ConectaBalanca(const TParametrizacaoPeriferico &registro);
    // The station's default scale item's parameters, connected when the
    // station has a port for it.
    void conectarBalancaPadrao();
    void AbreLeitorSerial();
    void FechaLeitorSerial();
    void B_ConfLeitorClick();
    // Sets the scale splitter's start and stop texts from the record.
    void DefineDelimitadoresBalanca();
    // The reader takes nothing (nulls dropped) while a label is handled,
    // and again afterwards with what arrived meanwhile thrown away.
    void BloqueiaLeitor();
    void LiberaLeitor();
    // Runs a window that uses the scale and reader itself (the raw-material
    // return) with them let go, and takes them back afterwards, also when
    // it fails.
    void executarSemDispositivos(const std::function<void()> &janela);

    // Pieces of the window's teardown.
    void FechaBalanca(); // FormCloseQuery: weighing off, scale port closed
    void FechaLeitor();  // FormClose
    void LiberaBalancas(); // FormDestroy

Q_SIGNALS:
    // A code read by the serial reader (DataPacketLeitorPacket).
    void codigoLido(const QString &codigo);

private:
    bool temLinhaBalanca() const;
    qint32 itemBalancaAtual() const;

    Database &m_db;
    ModeloEstacao &m_modelo;
    LeituraBalanca &m_leitura;
    VisaoPerifericos &m_visao;
    PortaSerial m_portaBalancaPadrao;
    Query m_qryBalanca;
};

} // namespace entrada
