#pragma once

#include "devices/ClienteTcp.h"
#include "devices/PacoteDados.h"
#include "devices/ParametrizacaoPeriferico.h"
#include "devices/PortaSerial.h"
#include "devices/ReconexaoAutomatica.h"
#include "module/db/Query.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QTimer>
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
// splitter, the TCP scale client and the reader (serial, or a network
// reader reached over TCP). Codes read by the reader go out through
// `codigoLido`.
//
// The scale and the reader, once connected, are kept connected in the
// background: a TCP scale that restarts, a cable pulled and put back, a
// device missing when the station opened and plugged in later, all come
// back without the operator's help. While the station weighs from its
// scale, the scale is watched: a lost connection, or no whole frame for
// longer than the silence allowed, puts the model "sem comunicação" (the
// weight armed is cleared, nothing is confirmed until frames come again)
// and tells the operator once.
class PerifericosEstacao : public QObject {
    Q_OBJECT
public:
    // The longest silence of a scale before its weight is no longer
    // current: the module's database parameter SCALE TIMEOUT, a wait like
    // LOCK TIMEOUT ("2000", "2s"); 0 counts only lost connections.
    static constexpr qint64 SilencioMaximoPadraoMs = 2000;
    // The longest code a reader may send; a longer one is noise,
    // or codes that lost their end character, and is dropped.
    static constexpr int TamanhoMaximoCodigo = 128;

    PerifericosEstacao(Database &db, ModeloEstacao &modelo, LeituraBalanca &leitura, VisaoPerifericos &visao,
                       ComandosEstacao &comandos, QObject *parent = nullptr);
    ~PerifericosEstacao() override;

    // The station: the line's company and the workstation's name.
    qint32 CodigoEmpresa = 0;
    QString NomeTerminal;
    // Whether the operator may weigh automatically (PERMITIR_PESAGEM_DESOSSA_AUT).
    bool permitePesagemAutomatica = false;
    // The weight comes from a file another program writes, not from the
    // scale device (the scale is then not watched).
    bool balancaPorArquivo = false;

    qint64 silencioMaximoBalancaMs();
    void setSilencioMaximoBalancaMs(qint64 ms);
    // What keeps the scale and the reader connected.
    const ReconexaoAutomatica &reconexaoBalanca() const { return m_reconexaoBalanca; }
    const ReconexaoAutomatica &reconexaoLeitor() const { return m_reconexaoLeitor; }
    // A TCP scale's connection check is still to say whether it came up.
    bool verificandoConexao() const { return m_verificacoesPendentes > 0; }

    // Components.
    PortaSerial *ComPortBalanca; // the design-time port until a scale of the list is connected
    PacoteDados ComDataPacketBalanca{true};
    ClienteTcp ssClientBalanca;
    PortaSerial ComPortLeitor;
    // The network reader (TipoLeitor "I", PORTA_LEITOR "host:port").
    ClienteTcp ssClientLeitor;
    // On the reader's connection, serial or network.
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
    // Opens the station's reader when it has a port of its own: the serial
    // one ("S") or the network one ("I"); kept connected from then on.
    void AbreLeitorSerial();
    // The reader's connection by the station's reader type; null for a
    // reader that types into the code field.
    Conexao *conexaoLeitor();
    void FechaLeitorSerial();
    void B_ConfLeitorClick();
    // Sets the scale splitter's start and stop texts from the record.
    void DefineDelimitadoresBalanca();
    // The reader takes nothing (nulls dropped) while a label is handled,
    // and again afterwards with what arrived meanwhile thrown away, a code
    // half received included.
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
    // A code read by the reader (DataPacketLeitorPacket).
    void codigoLido(const QString &codigo);
    // A code the reader sent while the last one was handled, thrown away
    // when the reader was let go again.
    void codigoDescartado(const QString &codigo);

private:
    bool temLinhaBalanca() const;
    qint32 itemBalancaAtual() const;

    // The scale kept connected, and watched while the station weighs from it.
    void manterBalanca(Conexao *conexao, const QString &nomeSerial, const QVariant &item);
    void pararBalanca();
    bool balancaMantida(const TParametrizacaoPeriferico &registro) const;
    bool vigiandoBalanca() const;
    void vigiarBalanca();
    void balancaCaiu(const QString &motivo);
    void agendarAvisoBalanca();
    void avisarBalanca();
    // The reader kept connected; what it reads checked.
    void manterLeitor();
    void leitorCaiu(const QString &motivo);
    void codigoRecebido(const QString &texto);
    void leituraDescartada(const QString &texto);

    Database &m_db;
    ModeloEstacao &m_modelo;
    LeituraBalanca &m_leitura;
    VisaoPerifericos &m_visao;
    PortaSerial m_portaBalancaPadrao;
    Query m_qryBalanca;

    ReconexaoAutomatica m_reconexaoBalanca;
    ReconexaoAutomatica m_reconexaoLeitor;
    QTimer m_vigia;
    // Since the scale was (re)connected: it has the whole silence allowed to
    // send its first frame.
    QElapsedTimer m_desdeConexao;
    std::optional<qint64> m_silencioMaximo;
    QVariant m_itemMantido;
    QString m_motivoBalanca;
    // The operator was told of this outage (by us or by a connection warning).
    bool m_balancaAvisada = false;
    bool m_avisoBalancaAgendado = false;
    // A TCP scale's connection check is still to tell whether it came up.
    int m_verificacoesPendentes = 0;
    bool m_leitorAvisado = false;
    bool m_leituraDescartadaAvisada = false;
};

} // namespace entrada
