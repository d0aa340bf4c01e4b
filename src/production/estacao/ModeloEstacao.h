#pragma once

#include "devices/ParametrizacaoPeriferico.h"
#include "production/gravacao/GravacaoPeca.h"
#include "production/leitura/FormaEntrada.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace entrada {

// What the last label read left for the weighing that follows: the box
// and the carcass it came from. Cleared at the start of every reading.
struct PecaLida {
    QString codigo; // the code the piece was read from
    qint64 idLoteEntrada = 0;
    qint64 idEnderecoAlmoxarifado = 0;
    qint64 idCarcacaPesagem = 0;
    qint64 idRegistroAbate = 0;
    int banda = 0;    // 1 side A, 2 side B, 0 unknown
    int tipoPeca = 0; // the part of the carcass, 1..3
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    bool LeuProdutoCompostoBalanca = false;
    // The box read, while one is in hand.
    std::optional<CaixaLida> caixa;
    QString codigoProduto; // the box's product
    // A carcass traceability label was read for this piece; when it was
    // translated into its quartered piece's box, the label itself.
    bool LeuEtiquetaRastreabilidade = false;
    QString etiquetaRastreabilidade;

    // A label is in hand: a box, or a carcass piece by its traceability label.
    bool lida() const { return caixa.has_value() || LeuEtiquetaRastreabilidade; }
};

// The net weight's colour: neutral for an empty scale or a settled load
// with nothing to confirm, yellow while the load moves, green only for a
// settled load that may be confirmed, red for a load lighter than the tare.
enum class CorPeso { Vermelho, Amarelo, Verde, Neutra };

// Where the weighing stands: closed (the scale's frames are not taken as
// the load), waiting for the scale to go back to zero (the load on it was
// weighed already, or moved), or armed (the next settled load may be
// confirmed).
enum class FasePesagem { Fechada, AguardandoZero, Armada };

// The weighing's state as one value: the model's one setter changes it and
// its one signal tells who shows or follows it.
struct CicloPesagem {
    bool pesando = false;           // frames are taken as the load to weigh
    bool novaPesagem = false;       // the next stable load may be confirmed
    bool validarNovaPesagem = false; // ... only if it differs from the history's current row
    double pesoGravar = 0;          // the net weight a confirmation records
    bool permiteGravar = false;     // this confirmation's checks let it record
    FasePesagem fase() const
    {
        if (novaPesagem)
            return FasePesagem::Armada;
        return pesando ? FasePesagem::AguardandoZero : FasePesagem::Fechada;
    }
    bool operator==(const CicloPesagem &) const = default;
};

// Who asked for the weighing to be confirmed.
enum class OrigemConfirmacao {
    Botao,              // F5, the button
    Automatica,         // automatic weighing: a settled load
    Balanca,            // the Prix scale's answer
    PesoDigitado,       // leaving the typed weight (manual weighing in a reader mode)
    QuantidadeDigitada, // leaving the typed quantity (manual mode)
};
// The control that stands for the origin ("B_Confirma", "Edit2", ...).
QString nomeOrigem(OrigemConfirmacao origem);

// What the station knows of its set-up, read once when it opens.
struct ConfiguracaoEstacao {
    qint32 versaoControleEstoque = 1;
    qint32 utiliza_rendimento = 0;
    qint32 exigeMateriaPrimaOP = 0;
    QVariant utiliza_controle_producao = 0;
    QString Usuario_conectado;
    QString nomeTerminal;
    bool habilitadoUE = false;
    // The company prints quartering labels (IMPRIMIR_ETQ_QUARTEIO).
    bool ProcessoEtiqueta = true;
};

// The weighing station's shared state: what the operator sees and more
// than one unit reads. Each unit keeps what only it needs; everything here
// changes through its setter, which tells the screen and the other units.
// Numbers are numbers: nothing here is ever read back from a control.
class ModeloEstacao : public QObject {
    Q_OBJECT
public:
    explicit ModeloEstacao(QObject *parent = nullptr);

    ConfiguracaoEstacao configuracao;
    // The scale (and reader) the station works with now.
    TParametrizacaoPeriferico parametroPeriferico;
    bool prix() const { return parametroPeriferico.protocoloBalancaPrix == 1; }
    // "F12 - Manual " ticked in a reader mode with a keyboard (USB) reader:
    // the code is typed or scanned into the code field.
    bool leitorUsbManual() const
    {
        return codigoManual() && modoLeitor() && parametroPeriferico.TipoLeitor == u"L";
    }

    // --- The window taken out of use (closed order, order not started):
    // only "&Sair" is left, for good.
    bool congelada() const { return m_congelada; }
    void congelar();

    // --- The order being weighed (the order combo's row): its id and its
    // production table's number, as the header shows it.
    const QVariant &idOrdemProducao() const { return m_idOrdemProducao; }
    const QVariant &idTabelaPcp() const { return m_idTabelaPcp; }
    void setOrdem(const QVariant &idOrdemProducao, const QVariant &idTabelaPcp);

    // --- Entry mode (FormaEntrada).
    int formaEntrada() const { return m_formaEntrada; }
    void setFormaEntrada(int modo);
    bool modoLeitor() const { return m_formaEntrada == feLeitor || m_formaEntrada == feLeitorEBalanca; }
    bool modoBalanca() const { return m_formaEntrada == feBalanca || m_formaEntrada == feLeitorEBalanca; }

    // --- The weighing opened with F1 (its button then reads "F1-E&ncerrar"),
    // and the scale switch.
    bool pesagemAberta() const { return m_pesagemAberta; }
    void setPesagemAberta(bool aberta);
    bool balancaLigada() const { return m_balancaLigada; }
    void setBalancaLigada(bool ligada);
    // The weighing off: the switch off, F1 back to "F1-&Abrir", no frames taken.
    void desligarPesagem();

    // --- The operator's options: automatic weighing, manual weighing in a
    // reader mode, label code typed by hand.
    bool pesagemAutomatica() const { return m_pesagemAutomatica; }
    void setPesagemAutomatica(bool ligada);
    bool pesagemManual() const { return m_pesagemManual; }
    void setPesagemManual(bool ligada);
    bool codigoManual() const { return m_codigoManual; }
    void setCodigoManual(bool ligado);

    // --- The weight display: gross, the tare in force and net, as numbers.
    double pesoBruto() const { return m_bruto; }
    double pesoLiquido() const { return m_liquido; }
    CorPeso corLiquido() const { return m_cor; }
    void exibirLeitura(double bruto, double liquido, CorPeso cor);
    // The whole tare taken off the gross weight (positive).
    double tara() const { return m_tara; }
    void setTara(double tara);

    // --- The weight field and the piece number.
    double peso() const { return m_peso; }
    void setPeso(double peso);
    qint64 numeroCarcaca() const { return m_numeroCarcaca; }
    void setNumeroCarcaca(qint64 numero);
    // The pieces the load holds (the hook's count, or the pieces of the box
    // read): what a confirmation splits the load into, as the screen shows it.
    int pecasGancheira() const { return m_pecasGancheira; }
    void setPecasGancheira(int pecas);

    // --- The product and lot in hand.
    const QString &codigoProduto() const { return m_codigoProduto; }
    const QString &descricaoProduto() const { return m_descricaoProduto; }
    void setProduto(const QString &codigo, const QString &descricao);
    void setDescricaoProduto(const QString &descricao);
    const QString &numeroLote() const { return m_numeroLote; }
    const QString &descricaoLote() const { return m_descricaoLote; }
    qint64 idParametroLote() const { return m_idParametroLote; }
    void setLote(const QString &numero, const QString &descricao, qint64 idParametroLote);
    void setIdParametroLote(qint64 id);

    // --- The scale's communication: when its last whole frame arrived, and
    // whether it went silent or was lost. While it is, the weight shown is
    // not current and nothing may be armed or confirmed from it.
    bool balancaSemComunicacao() const { return m_balancaSemComunicacao; }
    void setBalancaSemComunicacao(bool sem);
    // A whole frame arrived: the scale is alive.
    void registrarQuadroBalanca();
    // Milliseconds since the last whole frame; -1 before the first.
    qint64 msDesdeUltimoQuadro() const { return m_ultimoQuadro.isValid() ? m_ultimoQuadro.elapsed() : -1; }

    // --- The carcass's classification: species, typification and quality
    // (the ids chosen in their lists; null when none).
    const QVariant &especie() const { return m_especie; }
    const QVariant &tipificacao() const { return m_tipificacao; }
    const QVariant &qualidade() const { return m_qualidade; }
    void setEspecie(const QVariant &id);
    void setTipificacao(const QVariant &id);
    void setQualidade(const QVariant &id);

    // --- What remains to produce of the product in hand, as the totals
    // show it and the exhaustion check compares it.
    double qtdeRestanteProduto() const { return m_qtdeRestanteProduto; }
    double pesoRestanteProduto() const { return m_pesoRestanteProduto; }
    void setRestantes(double quantidade, double peso);

    // --- Confirmation: whether it may be asked for now, and asking.
    bool confirmacaoHabilitada() const { return m_confirmacaoHabilitada; }
    void habilitarConfirmacao(bool habilitada);
    void pedirConfirmacao(OrigemConfirmacao origem);
    // Confirmations asked for so far (a command can tell whether taking the
    // field being typed already asked for one).
    quint64 confirmacoesPedidas() const { return m_confirmacoesPedidas; }

    // --- The code in hand: the last code read (as the readings normalise
    // it), until the code field is cleared.
    const QString &codigoLido() const { return m_codigoLido; }
    void setCodigoLido(const QString &codigo);
    // The piece the last label stood for forgotten (a new code, another
    // mode, order or product, a recording); says whether the "waiting for
    // the scale" strip was up.
    void esquecerPeca();

    // --- The last labels the station sent to its printer, the bytes as
    // they went (empty until a weighing printed).
    const QByteArray &ultimaEtiqueta() const { return m_ultimaEtiqueta; }
    void setUltimaEtiqueta(const QByteArray &bytes);

    // --- The port the station's labels go to ("Impressora"): chosen in the
    // printer dialog, read by every print.
    const QString &portaImpressora() const { return m_portaImpressora; }
    void setPortaImpressora(const QString &porta);

    // --- The weighing's state (CicloPesagem): read whole or by its parts,
    // changed only through `setCiclo` and the transitions below, which use it.
    const CicloPesagem &ciclo() const { return m_ciclo; }
    FasePesagem fasePesagem() const { return m_ciclo.fase(); }
    void setCiclo(const CicloPesagem &ciclo);
    bool pesando() const { return m_ciclo.pesando; }
    bool novaPesagem() const { return m_ciclo.novaPesagem; }
    bool validarNovaPesagem() const { return m_ciclo.validarNovaPesagem; }
    double pesoGravar() const { return m_ciclo.pesoGravar; }
    bool permiteGravar() const { return m_ciclo.permiteGravar; }
    // The frames taken as the load, or not.
    void setPesando(bool pesando);
    // The next settled load armed for confirmation, or not (until the scale
    // goes back to zero).
    void setNovaPesagem(bool nova);
    // The next settled load is new only when it differs from the history's
    // current row.
    void setValidarNovaPesagem(bool validar);
    void setPesoGravar(double peso);
    void setPermiteGravar(bool permite);

    // --- The other flags the readings, the modes and the confirmation share.
    bool v_erro = false;          // the last identification or check failed
    bool erroUSB = false;
    bool leitor_usb = false;
    bool verifica_forma_entrada = false;
    // Of the product: the least gross weight the scale shows as a load.
    double PesoMinimoBalanca = 0;
    double PesoMedioProduto = 0;
    double PesoMinimo = 0;
    // How the product moves in stock ("L" by lot, "S" ...).
    QString vFormaMovimentacao;
    QString vTipoClassificacao;
    // The weight of the history's current row (a new load must differ).
    double pesoRegistroAtual = 0;
    // The label reading's message strip is up.
    bool mensagemLeituraVisivel = false;
    // The piece the last label read stands for.
    PecaLida pecaLida;
    // A hook is being read box by box (its transaction is open).
    bool lendo_gancheira = false;
    // The running tendal order automatic quartering records against (0: none found).
    qint64 id_tabela_pcp_tendal = 0;
    // The species, typification and quality are shown (and recorded).
    bool dadosEspecieVisiveis = false;

Q_SIGNALS:
    void congeladaMudou(bool congelada);
    void ordemMudou();
    void formaEntradaMudou(int modo);
    void pesagemAbertaMudou(bool aberta);
    void balancaLigadaMudou(bool ligada);
    void pesagemAutomaticaMudou(bool ligada);
    void pesagemManualMudou(bool ligada);
    void codigoManualMudou(bool ligado);
    void leituraMudou();
    void taraMudou(double tara);
    void pesoMudou(double peso);
    void numeroCarcacaMudou(qint64 numero);
    void pecasGancheiraMudou(int pecas);
    void produtoMudou();
    void loteMudou();
    void classificacaoMudou();
    void restantesMudou();
    void confirmacaoHabilitadaMudou(bool habilitada);
    void confirmacaoPedida(OrigemConfirmacao origem);
    void comunicacaoBalancaMudou(bool semComunicacao);
    void ultimaEtiquetaMudou();
    void pecaEsquecida(bool mensagemLeituraVisivel);
    void cicloMudou(const CicloPesagem &ciclo);
    void portaImpressoraMudou(const QString &porta);

private:
    // One part of the weighing's state changed, through its one setter.
    template <typename T>
    void alterarCiclo(T CicloPesagem::*parte, T valor);

    bool m_congelada = false;
    QVariant m_idOrdemProducao;
    QVariant m_idTabelaPcp;
    int m_formaEntrada = feBalanca;
    bool m_pesagemAberta = false;
    bool m_balancaLigada = false;
    bool m_pesagemAutomatica = true;
    bool m_pesagemManual = false;
    bool m_codigoManual = false;
    double m_bruto = 0;
    double m_liquido = 0;
    CorPeso m_cor = CorPeso::Neutra;
    double m_tara = 0;
    double m_peso = 0;
    qint64 m_numeroCarcaca = 0;
    int m_pecasGancheira = 1;
    QString m_codigoProduto;
    QString m_descricaoProduto;
    QString m_numeroLote;
    QString m_descricaoLote;
    qint64 m_idParametroLote = 0;
    QVariant m_especie;
    QVariant m_tipificacao;
    QVariant m_qualidade;
    double m_qtdeRestanteProduto = 0;
    double m_pesoRestanteProduto = 0;
    bool m_confirmacaoHabilitada = false;
    quint64 m_confirmacoesPedidas = 0;
    bool m_balancaSemComunicacao = false;
    QElapsedTimer m_ultimoQuadro;
    QByteArray m_ultimaEtiqueta;
    QString m_codigoLido;
    CicloPesagem m_ciclo;
    QString m_portaImpressora;
};

// Weight as the station displays it ("###0.000").
QString formataPeso(double peso);

} // namespace entrada
