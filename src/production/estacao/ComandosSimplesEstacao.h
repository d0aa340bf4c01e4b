#pragma once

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
    ImpressoraEstacao(QWidget *janela, ComandosEstacao &comandos, QObject *parent = nullptr);
    ~ImpressoraEstacao() override;

    TF_PesagemQuarteioImpressora *dialogo() const { return m_dialogo; }
    QString porta() const;
    // The show sequence: the dialog on its first port.
    void reiniciar();
    // The show sequence: the station's network printers offered, and the
    // port kept for this window (".\PORTIMPRESSORA.INI"), else the dialog's
    // last choice.
    void prepararPorta(const QStringList &impressorasRede, const QString &nomeJanela);
    void b_ImpressoraClick();

private:
    TF_PesagemQuarteioImpressora *m_dialogo;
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
