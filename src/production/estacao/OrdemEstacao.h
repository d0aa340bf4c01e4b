#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace entrada {

class DadosEstacao;
class ModeloEstacao;
class TotaisEstacao;
struct ContextoOrdem;

// What the order unit resets on screen besides the station model.
class VisaoOrdem {
public:
    virtual ~VisaoOrdem() = default;
    // The typed quantity (nEdtQtdManual) back to 1.
    virtual void reiniciarQuantidadeManual() = 0;
    // Species, typification and quality back to their lists' current rows.
    virtual void reiniciarClassificacao() = 0;
};

// The order being weighed: the order combo's row (the started orders of the
// line and day), the list's order row, the next piece number, and the data
// reset after each weighing or refusal.
class OrdemEstacao : public QObject {
    Q_OBJECT
public:
    OrdemEstacao(DadosEstacao &dados, ModeloEstacao &modelo, const ContextoOrdem &contexto, TotaisEstacao &totais,
                 VisaoOrdem &visao, QObject *parent = nullptr);

    // The order combo's current row, and the list's current order row.
    QVariant ordemCombo(const QString &campo) const;
    QVariant ordemLista(const QString &campo) const;
    // The list's order is closed ("A").
    bool ordemEncerrada() const;

    // The station model follows the combo's order.
    void atualizarModelo();
    // The operator chose another order in the combo.
    void cmbOrdemProducaoChange();
    // Moves the combo to the order of the station's production table that
    // makes this product (stock control 2); false when there is none. A
    // move to another order brings its piece number.
    bool localizarOrdemDoProduto(const QString &codigo);
    // The station (and the list) on that order; false when the station does
    // not list it.
    bool selecionarOrdem(const QVariant &idOrdemProducao);

    void AtualizaNumeroCarcaca();
    // The data reset: the display, the weighing's flags in the reader modes,
    // the history, the piece number, the weight and quantity, the species.
    void LimpaDados();

    // Totals and history of the combo's order.
    void AtualizaGrids();

Q_SIGNALS:
    // The combo moved to another order (the product field empties).
    void ordemTrocada();
    // Stock control 2 moved the combo to the order that makes the product
    // being identified (the product stays; the order's lot comes).
    void ordemDoProdutoEscolhida();

private:
    void escolherLinha(int linha);
    DadosEstacao &m_dados;
    ModeloEstacao &m_modelo;
    const ContextoOrdem &m_contexto;
    TotaisEstacao &m_totais;
    VisaoOrdem &m_visao;
};

} // namespace entrada
