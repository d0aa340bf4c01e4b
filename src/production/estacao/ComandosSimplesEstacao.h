#pragma once

#include "labels/TrabalhadorImpressao.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAction;
class QWidget;

namespace entrada {

class ComandosEstacao;
class ModeloEstacao;
class TF_PesagemQuarteioImpressora;
struct ContextoOrdem;

// "F5 - &Confirma": asks for the weighing to be confirmed. It is enabled
// while the station allows a confirmation (a settled load, a typed weight,
// a Prix scale); the confirmation itself is the unit that hears the
// station model's request.
class PedidoConfirmacao : public QObject {
    Q_OBJECT
public:
    PedidoConfirmacao(ModeloEstacao &modelo, ComandosEstacao &comandos, QObject *parent = nullptr);
};

// "&Impressora": the port the station's labels go to, chosen in the printer
// port dialog and remembered per window.
class ImpressoraEstacao : public QObject {
    Q_OBJECT
public:
    ImpressoraEstacao(ModeloEstacao &modelo, QWidget *janela, ComandosEstacao &comandos, QObject *parent = nullptr);
    // Ends the print workers (bounded wait); labels not printed are
    // reported in the log.
    ~ImpressoraEstacao() override;

    TF_PesagemQuarteioImpressora *dialogo() const { return m_dialogo; }
    // The port chosen (the station model's, which the dialog sets).
    QString porta() const;
    // The show sequence: the dialog on its first port.
    void reiniciar();
    // The show sequence: the station's network printers offered, and the
    // port kept for this window (".\PORTIMPRESSORA.INI"), else the dialog's
    // last choice.
    void prepararPorta(const QStringList &impressorasRede, const QString &nomeJanela);
    void b_ImpressoraClick();

    // Hands stored labels to the print worker of the station's port and
    // returns at once: the station goes back to the scale while they are
    // sent. Sent, they become the station's last label; not sent, the
    // operator is told (`mensagemFalha`, "%1" the printer's reason, shown on
    // the window thread) and they stay listed for a second copy.
    void imprimir(const QString &texto, const QString &mensagemFalha);
    // The labels that could not be sent.
    EtiquetasNaoEnviadas &naoEnviadas() { return m_naoEnviadas; }
    // Sends one of them again, to the port chosen now.
    bool reenviar(quint64 id);
    // Runs the event loop until every label handed over has come back (sent
    // or listed); false when `esperaMs` ran out first.
    bool aguardarEnvios(int esperaMs);
    // Ends the print workers: labels still queued are sent within the
    // bounded wait; those not printed are listed (and returned).
    QList<EtiquetaPendente> encerrar();

private:
    void falhou(const EtiquetaPendente &etiqueta);

    ModeloEstacao &m_modelo;
    TF_PesagemQuarteioImpressora *m_dialogo;
    TrabalhadoresImpressao m_trabalhadores;
    EtiquetasNaoEnviadas m_naoEnviadas;
};

// "&Carregar GRF": the graphic packages of the layouts the station prints
// with (the destination's, those of the order's weighed lots, the line's)
// sent to a printer.
class GraficosEtiquetaEstacao : public QObject {
    Q_OBJECT
public:
    GraficosEtiquetaEstacao(ModeloEstacao &modelo, const ContextoOrdem &contexto, QWidget *janela,
                            ComandosEstacao &comandos, QObject *parent = nullptr);

    // The label layout of the order's destination (null until the
    // destination check gives one).
    void DefineLayout(const QVariant &layout) { m_layoutDestino = layout; }
    void B_CarregarGRFClick();

private:
    ModeloEstacao &m_modelo;
    const ContextoOrdem &m_contexto;
    QWidget *m_janela;
    QVariant m_layoutDestino;
};

} // namespace entrada
