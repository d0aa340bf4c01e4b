#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace entrada {

class Transaction;

// One piece of a hook read label by label: the summary row of that label.
struct PecaResumo {
    qint64 idEtiqueta = 0; // 1..N, the piece it stands for
    QVariant sequencialProduto;
    QVariant idOrdemProducao;
    QVariant idQualidade;
    QVariant idTipificacao;
    QVariant idEspecie;
    QString codbarEtiqueta;
    QVariant idCarcacaPesagem;
    QVariant idEnderecoAlmoxarifado;
    QVariant idRegistroAbate;
    QVariant banda;
};

// The box read at the station (its stock row), when one was read.
struct CaixaLida {
    qint64 idLoteEntrada = 0;
    QString numeroCaixa;
    QVariant dataAbate;
    // A composite product of another supplier: what consuming it posts.
    QVariant especieMovimento;
    QVariant tipoMovimento;
    QVariant peso;
    QVariant idParametroLote;
    QVariant quantidade;
    QVariant idLinhaProducao;
    QVariant codigoAlmoxarifado;
    // The box is an item of a production table (made by an order).
    bool itemTabelaPcp = false;
};

// Everything the station holds for the load on the scale, taken once when
// the confirmation starts: the recording never looks at the screen, and a
// reading arriving meanwhile cannot change what is recorded.
struct EstadoPesagem {
    // The order being weighed and the order list's rows around it.
    QVariant idOrdemProducao;   // the station's order combo
    QVariant idTabelaPcp;
    QVariant idTabelaPcpTendal; // hanging-rail production table; null when none
    QVariant idFamilia;
    QString descFamilia;
    QString operacaoOrdem;      // "R": a reprocessing order
    QString origemOrdem;        // "I", "T", ...
    QVariant idLocalProducao;   // null unless the list uses production places
    QDate dataProducao;         // the order list's date

    // The line and its company.
    QVariant idLinhaProducao;
    QVariant codigoEmpresa;
    QVariant codigoAlmoxarifadoProducao;
    QVariant idEnderecoAlmoxarifadoLinha;

    // The entry mode (FormaEntrada) and its letter for FORMA_ENTRADA.
    int formaEntrada = 0;

    // The product and lot.
    QString codigoProduto;
    QString descricaoProduto;
    QString vFormaMovimentacao; // "S": no quartering, no family check
    qint64 idParametroLote = 0;

    // Classification, when the species panel is shown.
    bool dadosEspecieVisiveis = false;
    QVariant idEspecie;
    QVariant idTipificacao;
    QVariant idQualidade;
    // The address chosen in the address combo; null when none.
    QVariant idEnderecoEscolhido;

    // What the last label read left (all zero / empty without one).
    qint64 idRegistroAbate = 0;
    qint64 idCarcacaPesagem = 0;
    qint64 idLoteEntrada = 0;
    qint64 idEnderecoAlmoxarifado = 0;
    int banda = 0;    // 1 side A, 2 side B
    int tipoPeca = 0; // 1..3 (9 read as 2 by the yield rules)
    QString CodBarra;
    QString codigoLido; // the code field's text
    std::optional<CaixaLida> caixa;
    bool LeuProdutoCompostoBalanca = false;
    // The hook read label by label (its summary rows), or empty.
    std::vector<PecaResumo> resumo;

    // The tares in force, as the station model holds them.
    double taraCarretilha = 0;
    double taraGancheira = 0;
    double taraBalancim = 0;
    double taraCarretilhaProduto = 0;
    double taraGancheiraProduto = 0;
    double taraTotal = 0;       // the whole tare taken off (the display's)
    QVariant idRecipiente;      // null unless a recipient is chosen and shown
    QVariant pesoRecipiente;
    int varas = 0;
    double taraTotalVara = 0;

    // Who and where.
    QString usuario;            // the database user, upper case
    QString nomeTerminal;
    int utilizaRendimento = 0;
    QString horaInicioDia;      // "HH24:MI" or empty
};

// One piece to record: its index (1..N), its weighing id and its weight.
struct PecaPesagem {
    int indice = 1;
    int total = 1;
    qint64 idPesagemDesossa = 0;
    double peso = 0;
};

// Why a piece was not recorded, and how the station says it.
struct RecusaPeca {
    enum class Forma {
        Mensagem,        // one-line TF_Mensagem, error sound
        DialogoLog,      // the refusal dialog with a log line (Cancelar logs)
        MostrarMensagem, // MostrarMensagem, error sound
    };
    Forma forma = Forma::Mensagem;
    QString texto;
    int tamanho = 20;
    QString linhaLog;    // DialogoLog only
    // The whole confirmation is undone (not only the loop ended).
    bool abortaConfirmacao = false;
};

// What the server recorded for a piece.
struct PecaGravada {
    qint64 idPesagemDesossa = 0;
    qint64 numero = 0;          // NUMERO, taken under the order's lock
    QVariant idLoteEntrada;     // the box consumed (or created and consumed)
    QVariant numeroCaixaNova;   // the automatic quartering's new box, if any
    QVariant dataMovimento;
};

// The recording of one weighed piece: the preparation of its statement from
// the station's state, the checks that may refuse it, and the server block
// that writes the weighing and all that goes with it, in one round trip.
// Runs inside the confirmation's transaction; a database error is raised
// (the caller rolls the whole confirmation back).
class GravacaoPeca {
public:
    // The destination-market checks of a piece given by its label code,
    // registry id, side and carcass weighing id: nothing when it may go on,
    // else the refusal. Run right before the server block.
    using ExigenciasDestino = std::function<std::optional<RecusaPeca>(
        const QString &etiqueta, qint64 idRegistroAbate, const QString &banda, qint64 idCarcacaPesagem)>;

    GravacaoPeca(Transaction &transacao, ExigenciasDestino exigencias);

    // Records the piece, or says why not. Nothing is written on a refusal.
    std::variant<PecaGravada, RecusaPeca> gravar(const EstadoPesagem &estado, const PecaPesagem &peca);
};

} // namespace entrada
