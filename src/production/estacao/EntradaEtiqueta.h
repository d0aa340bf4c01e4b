#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QAction;

namespace entrada {

class ComandosEstacao;
class ModeloEstacao;
class PerifericosEstacao;

// Who takes the codes the station reads: the label reading, when the
// station has it.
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
    virtual QString codigo() const = 0; // what the code field holds
    // The cursor to the code field, when it can take it.
    virtual void focarCodigo() = 0;
    // Ctrl+Shift+E: a code typed in a box; nothing when cancelled.
    virtual std::optional<QString> pedirCodigo() = 0;
};

// The label row: the code field and its "F12 - Manual" box, the reader's
// lock while a code is handled, a code typed in a box (Ctrl+Shift+E), and
// the search of grouped lots by label. Codes go to the label reading.
class EntradaEtiqueta : public QObject {
    Q_OBJECT
public:
    EntradaEtiqueta(ModeloEstacao &modelo, PerifericosEstacao &perifericos, VisaoEtiqueta &visao,
                    ComandosEstacao &comandos, QObject *parent = nullptr);

    // The label reading that takes the codes (none until it is given).
    void instalarLeitor(LeitorEtiquetas *leitor);
    LeitorEtiquetas *leitor() const { return m_leitor; }

    // The code in hand, as read.
    QString CodBarra;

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
    QString textoCampo() const { return m_visao.codigo(); }

    // A code from the reader or the box, to the label reading.
    void processarCodigo(const QString &codigo);
    // Ctrl+Shift+E.
    void entrarCodigoManual();
    // The search of grouped lots of the product by label (btnOp).
    void btnOpClick();
    void Edit6Exit();

private:
    void atualizarDigitacao();

    ModeloEstacao &m_modelo;
    PerifericosEstacao &m_perifericos;
    VisaoEtiqueta &m_visao;
    LeitorEtiquetas *m_leitor = nullptr;
    QAction *m_codigoManual;
    QAction *m_digitar;
    QAction *m_lotes;
};

} // namespace entrada
