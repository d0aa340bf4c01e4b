#pragma once

#include "devices/RotinaBalanca.h"
#include "production/estacao/ModeloEstacao.h"

#include <QObject>
#include <QString>
#include <optional>

class QTimer;

namespace entrada {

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
//
// Only whole frames of the configured layout are read: anything else (a
// frame cut by a restart, glued to the next, too long, with an unreadable
// weight) is dropped unread, and each frame read tells the model the scale
// is alive. When the model says the scale went silent or was lost, the
// armed weight is cleared and the confirmation taken away.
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
    // the readings in its slots (1 to 3). Emptied slots hold no number, so
    // they never equal a reading (nor each other).
    qint32 contadorComparacao() const { return m_contador; }
    double pesoComparado(int slot) const { return slot == 1 ? m_nPeso1 : slot == 2 ? m_nPeso2 : m_nPeso3; }

    // Whether the text is one whole frame of the scale's layout.
    bool quadroValido(const QString &texto) const;

    // Frames so far: read, dropped as not whole frames of the layout, and
    // passed over by the per-frame wait for a newer one.
    qint64 quadrosLidos() const { return m_lidos; }
    qint64 quadrosDescartados() const { return m_descartados; }
    qint64 quadrosPulados() const { return m_pulados; }
    // A frame waiting for the per-frame wait (at most one: the newest).
    bool quadroEmEspera() const { return m_pendente.has_value(); }

private:
    struct Quadro {
        QString texto;
        bool serial = false;
    };
    void receber(const QString &texto, bool serial);
    void tratar(const Quadro &quadro);
    void tratarPendente();
    void lerQuadro(const QString &texto);
    bool quadroFixoValido(const QString &texto) const;
    void confirmaSePronto();
    void confirmaSoManualOuPrix();
    void reiniciaComparacao();
    void esvaziarComparacao();
    void comunicacaoMudou(bool semComunicacao);
    CorPeso corParada(double bruto, double liquido, bool pronto) const;
    void cargaRetirada();

    ModeloEstacao &m_modelo;
    // Automatic weighing asked for the load on the scale already.
    bool m_pedidoAutomatico = false;
    // The last readings compared for stability (fixed frames, scale file).
    qint32 m_contador = 0;
    double m_nPeso1 = 0;
    double m_nPeso2 = 0;
    double m_nPeso3 = 0;
    // The configured per-frame wait: frames are taken at most that often,
    // on a timer, so the window is never held up meanwhile. A frame that
    // arrives while one waits replaces it: the display shows the newest
    // reading and never falls behind the scale.
    std::optional<Quadro> m_pendente;
    QTimer *m_espera;
    qint64 m_lidos = 0;
    qint64 m_descartados = 0;
    qint64 m_pulados = 0;
};

} // namespace entrada
