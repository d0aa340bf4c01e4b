#pragma once

#include "devices/ClienteTcp.h"
#include "devices/LeituraBalanca.h"
#include "devices/PacoteDados.h"
#include "devices/PortaSerial.h"
#include "module/db/Query.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace entrada {

// The station window's scales and reader: the scale list and its combo box,
// one connection object per distinct scale connection, the scale's serial
// port and packet splitter, the TCP scale client and the serial reader.
// The window creates one, hands it its controls and context, and calls the
// methods below from its handlers.
class PerifericosEstacao : public QObject {
    Q_OBJECT
public:
    // Controls of the window this object drives; any may be null.
    struct Controles {
        QComboBox *cmbBalanca = nullptr;
        QLabel *lblBalanca = nullptr;
        QLabel *lblAguardandoPesagem = nullptr;
        QCheckBox *CheckBox1 = nullptr;
    };

    PerifericosEstacao(EstadoPesagem &estado, LeituraBalanca &leitura, QObject *parent = nullptr);
    ~PerifericosEstacao() override;

    // Context of the station: the line's company, the workstation name and
    // the window state the scale parts read.
    qint32 CodigoEmpresa = 0;
    QString NomeTerminal;
    Controles controles;
    std::function<int()> formaEntrada;             // cxRadioGroup1 index
    std::function<bool()> permitePesagemAutomatica; // operator's PERMITIR_PESAGEM_DESOSSA_AUT = 1
    std::function<void(const QString &)> aoPacoteLeitor; // DataPacketLeitorPacket

    // Components.
    PortaSerial *ComPortBalanca; // the design-time port until a scale of the list is connected
    PacoteDados ComDataPacketBalanca{true};
    ClienteTcp ssClientBalanca;
    PortaSerial ComPortLeitor;
    PacoteDados DataPacketLeitor{false};
    // Frames of the TCP scale, cut by the scale's start and end characters.
    PacoteDados PacoteTcpBalanca{true};
    // The station's scale list (created on first use, on "Data_Base").
    Query &qryBalanca();
    std::optional<std::vector<std::unique_ptr<QObject>>> FListaDeBalanca;

    // Opens qryBalanca for the station and fills the combo with its rows,
    // the first (the default scale) selected.
    void AbreListaBalancas();
    void CriaListaDeBalancas();
    void ExibeSelecaoBalanca();
    void cmbBalancaClick(QObject *Sender = nullptr);
    QObject *BalancaDaLista(int indice) const;
    void ConectaBalanca(const TParametrizacaoPeriferico &registro);
    void AbreLeitorSerial();
    void B_ConfLeitorClick(QWidget *pai = nullptr);
    // Sets the scale splitter's start and stop texts from the record.
    void DefineDelimitadoresBalanca();

    // Pieces of the window's teardown.
    void FechaBalanca(); // FormCloseQuery: weighing off, scale port closed
    void FechaLeitor();  // FormClose
    void LiberaBalancas(); // FormDestroy

private:
    bool temLinhaBalanca() const;
    void ComPortLeitorAfterOpen();
    void ssClientBalancaError(int &codigo);

    EstadoPesagem &m_estado;
    LeituraBalanca &m_leitura;
    PortaSerial m_portaBalancaPadrao;
    std::unique_ptr<Query> m_qryBalanca;
};

} // namespace entrada
