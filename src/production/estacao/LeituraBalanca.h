#pragma once

#include "devices/RotinaBalanca.h"

#include <QObject>
#include <QQueue>
#include <QString>

class QTimer;

namespace entrada {

class ModeloEstacao;
class Query;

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

// The scale readings of the station: frames in; the weight display, the
// weight to record and whether a load may be confirmed out, all on the
// station model. The tare taken off is the model's, the one on screen.
class LeituraBalanca : public QObject {
    Q_OBJECT
public:
    explicit LeituraBalanca(ModeloEstacao &modelo, QObject *parent = nullptr);
    ~LeituraBalanca() override;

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

    // The scale file: a fresh start when the switch goes on, then each
    // reading; three equal readings in a row are a settled load.
    void reiniciarArquivo();
    void pesoDoArquivo(double peso);

    // The stability comparison: how many equal stable readings so far, and
    // the readings in its slots (1 to 3).
    qint32 contadorComparacao() const { return m_contador; }
    double pesoComparado(int slot) const { return slot == 1 ? m_nPeso1 : slot == 2 ? m_nPeso2 : m_nPeso3; }

    // Frames waiting for the configured per-frame wait.
    int quadrosEmEspera() const { return int(m_fila.size()); }

private:
    struct Quadro {
        QString texto;
        bool serial = false;
    };
    void receber(const QString &texto, bool serial);
    void tratar(const Quadro &quadro);
    void tratarProximo();
    void lerQuadro(const QString &texto);
    void confirmaSePronto();
    void confirmaSoManualOuPrix();
    void reiniciaComparacao();

    ModeloEstacao &m_modelo;
    // The last readings compared for stability (fixed frames, scale file).
    qint32 m_contador = 0;
    double m_nPeso1 = 0;
    double m_nPeso2 = 0;
    double m_nPeso3 = 0;
    // The configured per-frame wait: frames are taken that long apart, on a
    // timer, so the window is never held up meanwhile.
    QQueue<Quadro> m_fila;
    QTimer *m_espera;
};

} // namespace entrada
