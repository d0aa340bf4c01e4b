#pragma once

#include "module/db/Query.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace entrada {

class TF_PesagemDesossaDetalhe;

// What the totals statement is asked for.
struct FiltroTotais {
    QVariant idTabelaPcp;
    QString codigoProduto;          // the product weighed (the order's when none is typed)
    QString codigoProdutoPrincipal; // the order's product; empty or "0": any product
    QString tipoLinha;              // the list's order origin
    QDate dataProducao;             // the list's date
    double pesoBruto = 1;           // average piece weight of the order
};

// The station's totals (day, order, product) and the order's weighings,
// newest first.
class TotaisEstacao {
public:
    explicit TotaisEstacao(TF_PesagemDesossaDetalhe &janela);

    Query Q_Total;
    Query Q_Principal;

    // Average piece weight of an order: the tracked receipt's boxes, or the
    // product's gross weight; 1 when neither gives a positive value.
    static double PesoMedioOP(const QVariant &idOrdemProducao);

    void abrirTotais(const FiltroTotais &filtro);
    // Weighings of the order; place 0 shows every place, another only its own.
    void abrirHistorico(const QVariant &idOrdemProducao, int idLocalProducao);

    // Totals and history of the station's current order, shown.
    void AtualizaGrids();

private:
    void mostrarTotais();

    TF_PesagemDesossaDetalhe &m_janela;
};

} // namespace entrada
