#pragma once

#include "module/db/Query.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>

class QAction;

namespace entrada {

class Database;
class ModeloEstacao;
struct ContextoOrdem;

// What the totals statement is asked for.
struct FiltroTotais {
    QVariant idTabelaPcp;
    QString codigoProduto;          // the product weighed (the order's when none is typed)
    QString codigoProdutoPrincipal; // the order's product; empty or "0": any product
    QString tipoLinha;              // the list's order origin
    QDate dataProducao;             // the list's date
    double pesoBruto = 1;           // average piece weight of the order
    QVariant idOrdemProducao;       // the order the average piece weight is of
};

// One panel of totals: registered and remaining, in pieces and weight.
struct FigurasTotal {
    double qtdeRegistrada = 0;
    double qtdeRestante = 0;
    double pesoRegistrado = 0;
    double pesoRestante = 0;
    QString unidade;
};

// The totals area as the operator sees it.
struct TelaTotais {
    FigurasTotal dia;
    FigurasTotal op;
    FigurasTotal produto;
    bool diaVisivel = true;
    bool opVisivel = true;
    // The product's piece counts (hidden for an industrialised order).
    bool quantidadesProdutoVisiveis = true;
    // The unit of the product's weights (lblUnidadeProduto and lblUnidadeProdutoRestante).
    QString unidadePesoProduto = QStringLiteral("KG");
};

class VisaoTotais {
public:
    virtual ~VisaoTotais() = default;
    virtual void mostrarTotais(const TelaTotais &totais) = 0;
};

// The station's totals (day, order, product) and the order's weighings,
// newest first; the history's grid shows Q_Principal.
class TotaisEstacao : public QObject {
    Q_OBJECT
public:
    TotaisEstacao(Database &db, ModeloEstacao &modelo, const ContextoOrdem &contexto, VisaoTotais &visao,
                  QObject *parent = nullptr);

    Query Q_Total;
    Query Q_Principal;

    // Average piece weight of an order: the tracked receipt's boxes, or the
    // product's gross weight; 1 when neither gives a positive value.
    static double PesoMedioOP(Database &db, const QVariant &idOrdemProducao);

    void abrirTotais(const FiltroTotais &filtro);
    // Weighings of the order; place 0 shows every place, another only its own.
    void abrirHistorico(const QVariant &idOrdemProducao, int idLocalProducao);

    // Totals and history of the station's current order, shown. The order
    // combo's product is the order's main product.
    void AtualizaGrids(const QString &codigoProdutoOrdem);

    // A command that acts on the history's current row (reversing the last
    // weighing) is enabled only while there is one.
    void habilitarComRegistro(QAction *acao);
    bool temRegistroAtual() const;

private:
    TelaTotais tela() const;

    Database &m_db;
    ModeloEstacao &m_modelo;
    const ContextoOrdem &m_contexto;
    VisaoTotais &m_visao;
    bool m_industrializado = false;
};

} // namespace entrada
