#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <set>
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
    QVariant tipoPeca; // the part of the label; null: the station's tipoPeca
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
        MostrarMensagem, // MostrarMensagem, error sound; also the multi-line
                         // TF_Mensagem with only "Ok" (the same dialog)
    };
    Forma forma = Forma::Mensagem;
    QString texto;
    int tamanho = 20;
    QString linhaLog;    // DialogoLog only
    // The reader flags are set and the code field reset (a refusal of the
    // label read), besides v_erro and the error sound every refusal has.
    bool sinalizaLeitor = false;
    // The whole confirmation is undone (not only the loop ended).
    bool abortaConfirmacao = false;
    // The order takes no more weighings (its table concluded or its lot
    // closed meanwhile): the station stops weighing it.
    bool congelaOrdem = false;
    // The error sound once more when the message is closed.
    bool somAposMensagem = false;
    // The reader flag alone (erroUSB, when the reader flags apply), without
    // the code field's reset.
    bool marcaErroUSB = false;
    // The hook being read label by label fails as a whole (erroEtqGancheira).
    bool marcaErroGancheira = false;
};

// What the server recorded for a piece.
struct PecaGravada {
    qint64 idPesagemDesossa = 0;
    qint64 numero = 0;          // NUMERO, taken under the order's lock
    QDateTime dataMovimento;    // the server's clock at recording (a day back before the day's start hour)
    QVariant idLoteEntrada;     // the box the weighing points at (consumed by it or an earlier piece); null: none
    QVariant idQuarteio;        // the automatic quartering, null without one
    QVariant idLoteEntradaNova; // its new box
    QString numeroCaixaNova;    // that box's number (the label's barcode); empty without one
};

// The number of a new box as labels print it: the sequence value laid out by the
// company's mask (FORMATO_NUMERO_CAIXA: "0" a digit always written, "#" one
// written only when needed, other characters as they stand; empty: "00000000"),
// followed, when the company prints it (IMPRIME_EMPRESA = 1), by the production
// line's id as three digits.
QString numeroCaixaNovo(qint64 sequencia, const QString &formato, bool imprimeEmpresa, qint64 idLinhaProducao);

// The recording of one weighed piece: the preparation of its statement from
// the station's state, the checks that may refuse it, and the server block
// that writes the weighing and all that goes with it
// (kevra_pec.principal_grava). Two exchanges with the server per piece, plus
// whatever the destination checks take: one reading everything the piece
// needs, one recording it.
// Runs inside the confirmation's transaction; a database error is raised
// (the caller rolls the whole confirmation back). One object per
// confirmation: a box consumed by a piece (the box read, a composite box) is
// not consumed again by the next piece of the same load.
class GravacaoPeca {
public:
    // The destination-market checks of a piece given by its label code,
    // registry id, side and carcass weighing id: nothing when it may go on,
    // else the refusal. Run right before the server block.
    using ExigenciasDestino = std::function<std::optional<RecusaPeca>(
        const QString &etiqueta, qint64 idRegistroAbate, const QString &banda, qint64 idCarcacaPesagem)>;

    // An empty `exigencias` checks nothing.
    GravacaoPeca(Transaction &transacao, ExigenciasDestino exigencias);

    // Records the piece, or says why not. Nothing is written on a refusal.
    // With the summary rows of a hook (mode 3, more than one piece), there
    // must be exactly `peca.total` of them, one per piece: otherwise nothing
    // is written and ErroModulo is raised.
    // Takes the labels of a hook's pieces before the first is written, so
    // that two stations recording the same labels queue in one order.
    void travarEtiquetas(const EstadoPesagem &e);
    std::variant<PecaGravada, RecusaPeca> gravar(const EstadoPesagem &estado, const PecaPesagem &peca);

private:
    Transaction &m_transacao;
    ExigenciasDestino m_exigencias;
    std::set<qint64> m_caixasConsumidas;
};

} // namespace entrada
