#pragma once

#include "module/db/Query.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

class QAction;

namespace entrada {

class ComandosEstacao;
class DadosEstacao;
class Database;
class EntradaEtiqueta;
class ModeloEstacao;
class OrdemEstacao;
class PesagemEstacao;
class TaraEstacao;
struct ContextoOrdem;

// The products the station's order accepts as raw material: the statement
// and the values it is bound with.
struct SqlProdutos {
    QString texto;
    QHash<QString, QVariant> parametros;
};

enum class CampoIdentificacao { Produto, Lote, Especie };

class VisaoIdentificacao {
public:
    virtual ~VisaoIdentificacao() = default;
    // What the operator typed or chose.
    virtual QString codigoDigitado() const = 0;  // Edit3
    virtual QString loteDigitado() const = 0;    // Edit4
    virtual QVariant especieEscolhida() const = 0; // DBLookupComboBox1's key
    virtual bool especieHabilitada() const = 0;
    virtual void focar(CampoIdentificacao campo) = 0;
    // The product field only shows the product (stock control 2).
    virtual void produtoSomenteLeitura(bool somenteLeitura) = 0;
    virtual bool produtoEhSomenteLeitura() const = 0;
    // The automatic weighing option, when shown, enabled and cleared.
    virtual void liberarPesagemAutomatica() = 0;
};

// Which product, from which lot, is being weighed: the product field and
// its search, the lot field and its search, the species combo. What it
// finds goes to the station model.
class IdentificacaoProduto : public QObject {
    Q_OBJECT
public:
    IdentificacaoProduto(Database &db, ModeloEstacao &modelo, DadosEstacao &dados, OrdemEstacao &ordem,
                         const ContextoOrdem &contexto, TaraEstacao &tara, PesagemEstacao &pesagem,
                         EntradaEtiqueta &etiqueta, VisaoIdentificacao &visao, ComandosEstacao &comandos,
                         QObject *parent = nullptr);

    Query Q_PesoBruto;
    Query Q_Lote;

    // The products allowed for the station's current order; with
    // `FiltroPesquisa` only the search dialog's two columns.
    SqlProdutos sqlBuscaProduto(bool FiltroPesquisa);
    // Leaving the product field: the identification of what was typed.
    void Edit3Exit();
    // The identification of a product code (typed, chosen or set by the station).
    void identificar(const QString &codigo);
    // The cursor to the product field.
    void focarProduto();
    bool ProdutoPertenceFamilia(const QString &codigoProduto);
    // The lot in hand is one the user may weigh with the chosen species and
    // the order's family.
    bool loteDisponivel();
    // The product's reference (gross) weight the weight limits are taken
    // from; 0 when it has none.
    double pesoBrutoProduto(const QString &codigo);
    // The order says the product in hand must come from production leftovers.
    bool MateriaPrimaSobra();

    void SpeedButton1Click(); // product search
    void SpeedButton12Click(); // lot search
    void Edit4Exit();
    void DBLookupComboBox1Exit(); // species left
    void DBLookupComboBox1CloseUp(); // species chosen

    // Stock control 2: the product comes with the order (the field only
    // shows it) unless the order is a reprocess, moves by the unit or the
    // company lets products be reclassified.
    void aplicarProdutoVersao2(bool limparSomenteLeitura);
    // The reclassification of products at entry: the field open for typing.
    void liberarProduto();
    // Yield control: the lot is typed and searched.
    void habilitarLote(bool habilitado);
    // The combo's order changed: the product field empties and the order's
    // lot comes.
    void ordemTrocada();
    // The lot of the list's order, when it has one.
    void aplicarLoteDaOrdem();
    // Products refused so far (a command waiting on the identification of
    // what was being typed is dropped when it refuses).
    int recusas() const { return m_recusas; }

Q_SIGNALS:
    // A product was accepted (the entry mode it asks for may follow).
    void produtoAceito();

private:
    void abrirLote();
    void recusarProduto(const QString &mensagem);
    void esquecerProduto();

    Database &m_db;
    ModeloEstacao &m_modelo;
    DadosEstacao &m_dados;
    OrdemEstacao &m_ordem;
    const ContextoOrdem &m_contexto;
    TaraEstacao &m_tara;
    PesagemEstacao &m_pesagem;
    EntradaEtiqueta &m_etiqueta;
    VisaoIdentificacao &m_visao;
    QAction *m_pesquisarProduto;
    QAction *m_pesquisarLote;
    double codigoProdutoOld = 0;
    int m_recusas = 0;
    // The product whose tares are in force (applied when it was identified);
    // empty when none.
    QString m_produtoDasTaras;
};

} // namespace entrada
