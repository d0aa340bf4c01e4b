#pragma once

#include <QStringList>
#include <functional>

#include "production/estacao/DestinoOrdem.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/gravacao/GravacaoPeca.h"

#include <QObject>
#include <QString>
#include <QVariant>

class QTimer;
class QWidget;

namespace entrada {

class ColecaoEtiquetas;
class ComandosEstacao;
class DadosEstacao;
class Database;
class EntradaEtiqueta;
class ExigenciasPecaEstacao;
class IdentificacaoProduto;
class ImpressoraEstacao;
class OrdemEstacao;
class PerifericosEstacao;
class PesagemEstacao;
class TaraEstacao;
struct ContextoOrdem;

// Fields the confirmation sends the cursor to.
enum class CampoConfirmacao { Peso, Lote };

// What the confirmation shows and reads on screen.
class VisaoConfirmacao {
public:
    virtual ~VisaoConfirmacao() = default;
    virtual double quantidadeDigitada() const = 0;   // nEdtQtdManual
    virtual QVariant enderecoEscolhido() const = 0;  // DBLookupComboBox4's key; null when none
    virtual void mostrarPesoConfirmado(bool visivel) = 0; // Label28 "Peso Confirmado!"
    virtual void esconderMensagemLeitura() = 0;      // pnlMensagem
    virtual void mostrarAguardandoPesagem(bool visivel) = 0; // lblAguardandoPesagem
    // Species, typification and quality open for a new choice.
    virtual void liberarClassificacao() = 0;
    virtual void focar(CampoConfirmacao campo) = 0;
    // The window the refusal dialog belongs to (null: none).
    virtual QWidget *janelaDialogos() = 0;
};

// How a confirmation ended, for whoever watches the station (tests, the
// window's status).
enum class ResultadoConfirmacao {
    Ignorada,   // another confirmation was running, or an unasked scale packet
    Solicitada, // the Prix scale was asked for its weight
    Recusada,   // a check refused it; nothing was written
    Descartada, // nothing to record (not a new load, a refused weight, no weight)
    Gravada,    // the load was recorded (and its labels sent, or the failure said)
    Falhou,     // a database error: nothing was recorded
};

// The confirmation of the load on the scale (F5, automatic weighing, the
// Prix scale's answer, leaving the typed weight or quantity): the checks of
// the order, the product and the weight, the pieces and their weights, the
// recording of every piece in one transaction, the labels, and the station
// made ready for the next load.
//
// What it guarantees:
// - One confirmation at a time. A request arriving while one runs (a second
//   tap, the scale settling while a refusal is on screen, a packet sent
//   twice) is dropped; the station takes the weight, the count and the
//   product once, at the start.
// - A load is recorded whole or not at all: every piece in one transaction,
//   and any refusal or error on any piece undoes them all. Nothing on screen
//   waits for the operator while the transaction is open.
// - A label goes out only for a weighing the server committed; success is
//   shown (and the confirmation sound played) only then. A label that cannot
//   be sent after the commit is said plainly: the weighing stands.
// - A refusal the operator acknowledges is written to the weighing log in a
//   transaction of its own.
class ConfirmacaoEstacao : public QObject {
    Q_OBJECT
public:
    ConfirmacaoEstacao(Database &db, ModeloEstacao &modelo, DadosEstacao &dados, const ContextoOrdem &contexto,
                       OrdemEstacao &ordem, PesagemEstacao &pesagem, TaraEstacao &tara,
                       IdentificacaoProduto &identificacao, EntradaEtiqueta &etiqueta,
                       PerifericosEstacao &perifericos, ImpressoraEstacao &impressora, ColecaoEtiquetas &colecao,
                       ExigenciasPecaEstacao &exigenciasPeca, ComandosEstacao &comandos, VisaoConfirmacao &visao,
                       QObject *parent = nullptr);

    // The confirmation, asked by `origem`.
    void B_ConfirmaClick(OrigemConfirmacao origem);

    // Whether the product may be produced from the receipts the order is
    // tied to (any product when it is tied to none). Says why when not.
    bool ValidaProdutoRecepcao(const QString &codigoProduto, const QVariant &idOrdemProducao,
                               const QVariant &idTabelaPcp);
    // The history and totals again, the classification open for the next piece.
    void TestaNumeracaoPecas();

    bool ocupada() const { return m_ocupada; }
    // The refusal log line of this confirmation (Mensagem).
    const QString &Mensagem() const { return m_mensagem; }
    bool Cancelou() const { return m_cancelou; }
    // The last code that reached the end of a confirmation.
    const QString &vUltimoCodigoBarraConfirmado() const { return m_ultimoCodigo; }

    // While set, a recording inside a larger unit of work keeps its labels
    // here instead of printing them and shows no success: the owner of the
    // unit prints them and shows it once the unit is stored.
    void adiarEtiquetas(QStringList *destino);
    void mostrarConfirmado();
    ResultadoConfirmacao ultimoResultado() const { return m_ultimoResultado; }

Q_SIGNALS:
    void confirmacaoConcluida(ResultadoConfirmacao resultado);

private:
    struct Carga;
    ResultadoConfirmacao confirmar(OrigemConfirmacao origem);
    ResultadoConfirmacao gravar(const Carga &carga);
    EstadoPesagem estadoPesagem() const;
    bool pedirPesoPrix();
    bool verificarLimites(const Carga &carga);
    bool verificarLote(const Carga &carga);
    int quantidadePecas() const;
    bool produtoEsgotado(int pecas) const;
    qint64 proximoIdPesagem();
    // Refusals: a message (MostrarMensagem at 27 points unless said), or the
    // refusal dialog with its log line.
    void recusar(const QString &texto, int tamanho = 27);
    void recusarComLog(const QString &texto, int tamanho, const QString &linhaLog);
    void mostrarRecusaPeca(const RecusaPeca &recusa);
    void marcarFalha();
    void mostrarErroGravacao(const QString &texto, bool gravacaoIncerta);
    // After a recording, or a load discarded, and on every way out.
    void depoisDeGravar(bool gravou);
    void reiniciar(bool gravou);
    void finalizar();
    void lembrarCodigo();

    Database &m_db;
    ModeloEstacao &m_modelo;
    DadosEstacao &m_dados;
    const ContextoOrdem &m_contexto;
    OrdemEstacao &m_ordem;
    PesagemEstacao &m_pesagem;
    TaraEstacao &m_tara;
    IdentificacaoProduto &m_identificacao;
    EntradaEtiqueta &m_etiqueta;
    PerifericosEstacao &m_perifericos;
    ImpressoraEstacao &m_impressora;
    ColecaoEtiquetas &m_colecao;
    ExigenciasPecaEstacao &m_exigenciasPeca;
    ComandosEstacao &m_comandos;
    VisaoConfirmacao &m_visao;
    GravacaoPeca::ExigenciasDestino m_exigencias;
    QStringList *m_etiquetasAdiadas = nullptr;
    ResultadoConfirmacao m_ultimoResultado = ResultadoConfirmacao::Ignorada;
    QTimer *m_timerConfirmado;

    bool m_ocupada = false;
    // The Prix scale was asked for its weight and has not answered yet.
    bool m_pedidoPrix = false;
    bool m_cancelou = false;
    // The order's destinations, read once per recording.
    std::optional<ResumoDestino> m_resumoDestino;
    QString m_mensagem;
    QString m_ultimoCodigo;
};

} // namespace entrada
