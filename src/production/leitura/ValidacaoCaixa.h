#pragma once

#include "production/leitura/CaixaEstoque.h"
#include "production/leitura/CorteCodigo.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <variant>

namespace entrada {

class Database;

// How the station says that a read label was refused. Every refusal leaves
// the piece unread: nothing is written, the reading is marked as failed and,
// inside a hook, the whole hook is undone.
struct RecusaLeitura {
    enum class Forma {
        UmaLinha,        // one-line TF_Mensagem with its error sound
        MostrarMensagem, // MostrarMensagem; `som` says whether the error sound follows
        Informacao,      // an information box with OK
    };
    enum class Limpeza {
        Nenhuma,
        Codigo, // the code field open and empty again
        Dados,  // the code forgotten and the station's piece data cleared
    };
    Forma forma = Forma::UmaLinha;
    QString texto;
    int tamanho = 24;
    bool som = true;
    Limpeza limpeza = Limpeza::Codigo;
    // The product field takes the cursor (the product is missing).
    bool focarProduto = false;

    // A message (MostrarMensagem) at `tamanho` points.
    static RecusaLeitura mensagem(const QString &texto, int tamanho, Limpeza limpeza, bool som = true);
};

// What the station keeps of a box that passed: the fields it fills and the
// identity of the piece the weighing records.
struct CaixaValidada {
    CaixaEstoque caixa;
    QString numeroCaixa;        // as cut from the code
    qint64 idCarcacaPesagem = 0;
    qint64 idRegistroAbate = 0;
    int banda = 0;
    int sobraProducao = 0;
    int tipoPeca = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    QString vTipoRecepcao;
    // The product field takes the box's product (unless products may be
    // reclassified and one is already chosen).
    bool definirProduto = false;
    // The weight field takes the box's weight (not while the scale weighs it).
    bool definirPeso = false;
    // The registry's classification, shown and locked.
    bool classificacaoDoRegistro = false;
    QVariant idEspecie, idTipificacao, idQualidade;
    // The order asks for the entry mode to follow the product (stock v2).
    bool ajustarFormaEntrada = false;
};

// Where the station stands when a box label is read: the order, the line,
// the mode and the product in hand. Plain values: the validation never
// looks at the screen.
struct ContextoLeitura {
    QVariant codigoEmpresa;
    QVariant idLinhaProducao;
    QDate dataProducao;
    // The order list's row and the station's order.
    QVariant idTabelaPcp;
    QVariant idOrdemProducao;
    QString operacaoOrdem;
    QVariant dataAbateOrdem;
    // The station's order (its raw material): traceability, reception.
    qint64 idRecepcaoItemRastreadoOp = 0;
    qint64 idRecepcaoProdutoOp = 0;
    // Parameters.
    int versaoControleEstoque = 1;
    bool reclassificaProdutos = false;      // RECLAS_PRODUTOS_ENTR_DESOSSA
    bool quebraFrioDesossa = false;         // UTILIZA_QUEBRA_FRIO_DESOSSA
    bool bloqueiaVencida = false;           // the line's BLOQUEIA_MATERIA_PRIMA_VENCIDA
    bool usaControleProducao = false;       // UTILIZA_CONTROLE_PRODUCAO
    double pecasMaximaGancheira = 0;        // 0: no limit set
    qint64 almoxarifadoDevolucao = 0;       // the sales parameters'
    // The station.
    int formaEntrada = 0;                   // FormaEntrada
    bool lendoGancheira = false;
    bool lendoPallet = false;
    QString codigoProduto;                  // the product field, trimmed
    QString descricaoProduto;
    QString vFormaMovimentacao;
    // The slaughter date of a read piece must be the order's.
    bool exigeMesmaDataAbate = true;
};

// The checks a box label passes before the station may consume the box, the
// same for a box read alone, on a hook or (later) on a pallet: stock,
// expiry, blocking, returns, establishment, order, reception, leftovers,
// pieces and slaughter date. Reads only.
class ValidacaoCaixa {
public:
    explicit ValidacaoCaixa(Database &db);

    // `LerEtiquetaCaixa` for a read code. `direta` is the label-driven
    // weighing's variant (no hook, traceability, expiry, blocking or
    // reception checks).
    std::variant<CaixaValidada, RecusaLeitura> validar(const QString &codigo, const ContextoLeitura &c,
                                                       bool direta = false);
    // A box whose number came from the database (a hook's): not cut again.
    std::variant<CaixaValidada, RecusaLeitura> validarNumero(const QString &numeroCaixa, const ContextoLeitura &c);

    // A product moved by the unit by hand is not taken by label; a returned
    // box is not taken while its return is open; a box must come from the
    // traced reception the order names, when it names one.
    static std::optional<RecusaLeitura> verificarMovimentacao(const CaixaEstoque &cx);
    // The box is not of the product in hand.
    static RecusaLeitura recusaProduto(const CaixaEstoque &cx);
    static std::optional<RecusaLeitura> verificarDevolucao(const CaixaEstoque &cx);
    static std::optional<RecusaLeitura> verificarRastreio(const CaixaEstoque &cx, const ContextoLeitura &c);
    // What stock says of a box found: expired (where the line refuses it),
    // blocked, waiting in the returns warehouse. `direta`: the label-driven
    // weighing's variant, which checks only the returns warehouse.
    std::optional<RecusaLeitura> verificarEstoque(const CaixaEstoque &cx, const ContextoLeitura &c, bool direta = false);

    // The establishment: a box of another SIF never enters the order (and
    // an order whose row is gone accepts nothing).
    std::optional<RecusaLeitura> verificarSif(const CaixaEstoque &cx, const ContextoLeitura &c);

    bool MateriaPrimaSobra(const ContextoLeitura &c, const QString &codigoProduto);
    bool MateriaPrimaEmOPAtiva(const ContextoLeitura &c, const QString &codigoProduto);

private:
    std::variant<CaixaValidada, RecusaLeitura> validarCaixa(const QString &lido, const NumeroCaixa &numero,
                                                            const ContextoLeitura &c, bool direta);
    Database &m_db;
};

} // namespace entrada
