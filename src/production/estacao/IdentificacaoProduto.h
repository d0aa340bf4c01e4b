#pragma once

#include "module/db/Query.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace entrada {

class TF_PesagemDesossaDetalhe;

// The products the station's order accepts as raw material: the statement
// and the values it is bound with.
struct SqlProdutos {
    QString texto;
    QHash<QString, QVariant> parametros;
};

// Which product, from which lot, is being weighed: the product field and
// its search, the lot field and its search, the species combo.
class IdentificacaoProduto {
public:
    explicit IdentificacaoProduto(TF_PesagemDesossaDetalhe &janela);

    Query Q_PesoBruto;
    Query Q_Lote;

    // The products allowed for the station's current order; with
    // `FiltroPesquisa` only the search dialog's two columns.
    SqlProdutos sqlBuscaProduto(bool FiltroPesquisa);
    // Leaving the product field: the identification.
    void Edit3Exit();
    bool ProdutoPertenceFamilia(const QString &codigoProduto);
    // The order says the product in Edit3 must come from production leftovers.
    bool MateriaPrimaSobra();

    void SpeedButton1Click(); // product search
    void SpeedButton12Click(); // lot search
    void Edit4Exit();
    void DBLookupComboBox1Exit(); // species left
    void DBLookupComboBox1CloseUp(); // species chosen

private:
    void recusarProduto(const QString &mensagem);
    double pesoBrutoProduto(const QString &codigo);
    bool localizarOrdemDoProduto(const QString &codigo);

    TF_PesagemDesossaDetalhe &m_janela;
};

} // namespace entrada
