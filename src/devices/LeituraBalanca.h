#pragma once

#include "devices/ParametrizacaoPeriferico.h"
#include "devices/RotinaBalanca.h"

#include <QString>

namespace entrada {

class Query;

// Station fields that the scale readings read and write. The station window
// owns one and hands it to its LeituraBalanca.
struct EstadoPesagem {
    bool Pesando = false;
    bool Nova_Pesagem = false;
    double Peso_Gravar = 0;
    qint32 contador = 0;
    double nPeso1 = 0;
    double nPeso2 = 0;
    double nPeso3 = 0;
    QString Linha;
    double PesoMinimoBalanca = 0;
    bool v_validar_nova_pesagem = false;
    bool leitor_usb = false;
    double vTaraTotalRecipiente = 0;
    qint32 versaoControleEstoque = 1;
    QString vFormaMovimentacao;
    TParametrizacaoPeriferico parametroPeriferico;
};

// The station row's own framing columns, as the order list holds them: the
// fixed reading uses these, not the scale item's.
struct ParametrosLeituraFixa {
    QString BALANCA;
    qint32 INICIO_STRING = 0;
    qint32 FIM_STRING = 0;
    qint32 POSICOES_ESTAB = 0;
    qint32 POSICOES_PESO = 0;
    qint32 TAMANHO_STRING = 0;
    QString CARACTER_ESTAB;
    double NUMERO_DECIMAIS = 2;

    // From the current row of a query with these columns; NUMERO_DECIMAIS
    // is 2 when null. Without a row, the defaults.
    static ParametrosLeituraFixa daConsulta(const Query &q);
};

enum class CorPeso { Vermelho, Amarelo, Verde };

// What the readings need from the station window: its weight display and
// the controls they read or set. Names in comments are the window's.
class VisaoPesagem {
public:
    virtual ~VisaoPesagem() = default;

    virtual void exibirPesoBruto(const QString &texto) = 0;                // Label8
    virtual void exibirPesoLiquido(const QString &texto, CorPeso cor) = 0; // Label22
    virtual QString legendaTara() const = 0;                               // Label19
    virtual double taraBalancim() const = 0;                               // edtTaraBalancim
    virtual double taraCarretilha() const = 0;                             // NumEdit1
    virtual double taraGancheira() const = 0;                              // edtTaraGancheira
    virtual double pesoRegistroAtual() const = 0;                          // weight of Q_Principal's current row
    virtual bool mensagemVisivel() const = 0;                              // pnlMensagem
    virtual int formaEntrada() const = 0;                                  // cxRadioGroup1 index
    virtual bool pesagemAutomatica() const = 0;                            // CheckBox1
    virtual bool pesagemManual() const = 0;                                // ChkPesagemManual
    virtual bool codigoManual() const = 0;                                 // CheckBox2
    // Ticks or clears CheckBox2 and runs its click handler.
    virtual void marcarCodigoManual(bool marcado) = 0;
    virtual void habilitarConfirma(bool habilitado) = 0;                   // B_Confirma
    virtual void definirPeso(double peso) = 0;                             // Edit2
    // B_ConfirmaClick pressed by the station (automatic weighing).
    virtual void pressionarConfirma() = 0;
    // B_ConfirmaClick with the scale's packet splitter as sender (Prix).
    virtual void confirmarPelaBalanca() = 0;
    // Lets pending window messages run.
    virtual void processarMensagens() = 0;
};

// Entry modes of the station (index of the radio group).
enum FormaEntrada { feBalanca = 0, feManual = 1, feLeitor = 2, feLeitorEBalanca = 3 };

// Sets the module's number separators: "." for decimals, "," for thousands.
void AjustaSeparadoresDecimais();

// Weight as the station displays it ("###0.000").
QString formataPeso(double peso);

// The scale readings of the station: frames in, display and the decision
// whether a load may be confirmed out.
class LeituraBalanca {
public:
    LeituraBalanca(EstadoPesagem &estado, VisaoPesagem &visao);

    TBalanca objBalanca;
    ParametrosLeituraFixa parametrosFixa;

    void ConfiguraObjetoBalanca();
    void LeituraGenerica(const QString &vString);
    // A gross weight read while the weighing is open (a generic frame, the
    // scale file): shows it and arms or re-arms the confirmation.
    void pesoLido(double bruto, bool estavel);
    void LeituraFixa(const QString &Str);

    // Packet of the serial scale.
    void ComDataPacketBalancaPacket(const QString &Str);
    // Frame from the TCP scale.
    void ssClientBalancaRead(const QString &texto);

private:
    void lerQuadro(const QString &texto);
    void confirmaSePronto();
    void confirmaSoManualOuPrix();
    void reiniciaComparacao();
    double valorTara() const;
    bool prix() const { return m_estado.parametroPeriferico.protocoloBalancaPrix == 1; }
    void esperar() const;

    EstadoPesagem &m_estado;
    VisaoPesagem &m_visao;
};

} // namespace entrada
