#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;

namespace entrada {

class ComandosEstacao;
class ModeloEstacao;
class PerifericosEstacao;

// Who takes the codes the station reads: the code router.
class LeitorEtiquetas {
public:
    virtual ~LeitorEtiquetas() = default;
    // A code read by the reader or typed as if it had been read.
    virtual void processarCodigoLido(const QString &codigo) = 0;
    // The operator left the label code field (Edit6).
    virtual void Edit6Exit() = 0;
};

class VisaoEtiqueta {
public:
    virtual ~VisaoEtiqueta() = default;
    virtual void mostrarPainel(bool visivel) = 0;        // Panel_Etiqueta
    virtual void habilitarCodigo(bool habilitado) = 0;   // Edit6
    virtual void definirCodigo(const QString &codigo) = 0;
    // What the code field holds, as typed or read into it.
    virtual QString textoCodigo() const = 0;
    // The cursor to the code field, when it can take it.
    virtual void focarCodigo() = 0;
    // Ctrl+Shift+E: a code typed in a box; nothing when cancelled.
    virtual std::optional<QString> pedirCodigo() = 0;
};

// The label row: the code field and its "F12 - Manual" box, the reader's
// lock while a code is handled, a code typed in a box (Ctrl+Shift+E), and
// the search of grouped lots by label. Codes go to the label reading.
//
// Every code reaches the label reading through here, whatever brought it
// (the serial or network reader, the code field, the box), and one at a
// time: handling a code shows messages, and their modal loops deliver what
// else comes in, so a second code could otherwise run inside the first one
// and record the same box twice. A code that arrives while another is
// handled, or while a weighing is recorded, is dropped (what the reader
// sent meanwhile is thrown away when it is let go again) and the operator
// is told once, when the code in hand is done. A code with control
// characters, or longer than any label, is refused.
class EntradaEtiqueta : public QObject {
    Q_OBJECT
public:
    EntradaEtiqueta(ModeloEstacao &modelo, PerifericosEstacao &perifericos, VisaoEtiqueta &visao,
                    ComandosEstacao &comandos, QObject *parent = nullptr);

    // The label reading that takes the codes (none until it is given).
    void instalarLeitor(LeitorEtiquetas *leitor);
    LeitorEtiquetas *leitor() const { return m_leitor; }

    void mostrarPainel(bool visivel);
    void mostrarCodigoManual(bool visivel);
    void mostrarLotesPorEtiqueta(bool visivel);
    // The box ticked: the field open for typing; cleared: emptied and closed.
    void CheckBox2Click();
    // A refused product: the code forgotten and the field open again.
    void limparCodigo();
    // The field open and the cursor in it.
    void pedirCodigo();
    void focarCodigo();

    void BloqueiaLeitor();
    void LiberaLeitor();

    // The code field.
    void mostrarCodigo(const QString &codigo) { m_visao.definirCodigo(codigo); }
    QString textoCampo() const { return m_visao.textoCodigo(); }

    // A code from the reader or the box, to the label reading.
    void processarCodigo(const QString &codigo);
    // A code is being handled, or a weighing recorded: a code arriving now
    // is not run.
    bool processando() const { return m_ocupado > 0; }
    // Runs `acao` (a weighing recorded, say) as if a code were handled:
    // codes arriving meanwhile are dropped, the operator told afterwards.
    void executarSemLeituras(const std::function<void()> &acao);
    // Ctrl+Shift+E.
    void entrarCodigoManual();
    // The search of grouped lots of the product by label (btnOp).
    void btnOpClick();
    void Edit6Exit();

private:
    void atualizarDigitacao();
    // False, with the operator told why, for a code no label carries.
    bool codigoAceito(const QString &codigo);
    void descartar(const QString &codigo);
    void avisarDescartes();

    ModeloEstacao &m_modelo;
    PerifericosEstacao &m_perifericos;
    VisaoEtiqueta &m_visao;
    LeitorEtiquetas *m_leitor = nullptr;
    QAction *m_codigoManual;
    QAction *m_digitar;
    QAction *m_lotes;
    int m_ocupado = 0;
    // Codes dropped while busy, and the first of them as the operator is
    // shown it.
    int m_descartados = 0;
    QString m_primeiroDescartado;
    bool m_avisandoDescartes = false;
};

} // namespace entrada
