#pragma once

#include "module/db/Query.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

class QAction;

namespace entrada {

class ComandosEstacao;
class Database;
class ModeloEstacao;
class ColecaoEtiquetas;
struct ContextoOrdem;

// The tare panel as the operator sees it.
struct TelaTaras {
    bool layoutRecipiente = false;  // pnlRecipienteIndustrial instead of pnlTaraGancheira
    double carretilha = 0;          // NumEdit1
    double gancheira = 0;           // edtTaraGancheira
    bool gancheiraVisivel = false;  // edtTaraGancheira and lblTaraGancho
    double balancim = 0;            // edtTaraBalancim
    bool balancimVisivel = false;
    bool tarasEditaveis = true;     // Label25, NumEdit1, edtTaraGancheira
    bool quantidadeGancheirasHabilitada = false; // SpinGancheira
    double varas = 0;               // edtVaras: how many rods
    double pesoRecipiente = 0;      // lblTaraCarrinho
    double taraVaras = 0;           // lblTaraVara
    double totalRecipiente = 0;     // lblTaraTotalRecipiente
};

// The tares a weighing records: the parts of the total it took off, and no
// other (a hook tare counts only with the hook box ticked, the balancim's
// only with its box ticked; the recipient layout replaces trolley and hooks).
struct TarasPesagem {
    double carretilha = 0;
    double gancheira = 0;
    double balancim = 0;
    double carretilhaProduto = 0; // the tares in force when the product came
    double gancheiraProduto = 0;
    double total = 0;
    QVariant idRecipiente;        // null unless the recipient layout is in use
    QVariant pesoRecipiente;
    int varas = 0;
    double taraTotalVara = 0;
};

// Where the tare unit sends the operator's cursor.
enum class CampoTara { Carretilha, Gancheira, Recipiente, QuantidadeGancheiras, ProdutoAposTara };

class VisaoTara {
public:
    virtual ~VisaoTara() = default;
    virtual void mostrarTaras(const TelaTaras &taras) = 0;
    // What the operator typed.
    virtual double taraCarretilhaDigitada() const = 0; // NumEdit1
    virtual double taraGancheiraDigitada() const = 0;  // edtTaraGancheira
    virtual double varasDigitadas() const = 0;         // edtVaras
    virtual void focar(CampoTara campo) = 0;
    virtual void definirMaximoGancheiras(int maximo) = 0;
};

// The tare of what carries the meat on the scale: a trolley with hooks and
// a balancim, or an industrial recipient with rods. It keeps the tare on
// screen and on the station model (the one number every reading takes off),
// takes it from the company, the product or the recipient, and refuses
// negative typed tares. F8 and F9 are its commands, with the hook and
// balancim boxes.
class TaraEstacao : public QObject {
    Q_OBJECT
public:
    TaraEstacao(Database &db, ModeloEstacao &modelo, const ContextoOrdem &contexto, const ColecaoEtiquetas &colecao,
                VisaoTara &visao, ComandosEstacao &comandos, QObject *parent = nullptr);

    Query Q_RecipienteIndustrial;

    // Value of a column of the company's production parameters; 0 when the
    // company has no row or the value is empty. A failed read raises (the
    // tare is never guessed). The column name comes from code.
    double ValorParametroPCP(const QString &coluna);
    void CarregaTaraParametros();
    void habilitaPaineisTara(const QString &codigoProduto);
    void setTaraRecipiente();
    void SugereRecipiente();

    // The tare total T of what the layout shows: trolley + hook + balancim,
    // or the recipient with its rods.
    double totalTara() const;
    TarasPesagem tarasDaPesagem() const;
    // Tare display and net: net from the gross shown, or -T.
    void mostrarTaraELiquido(bool liquidoDoBruto);

    // "F8-&Gancheira"; `peloBotao` when the operator asked (button or key),
    // not the show sequence.
    void SpeedButton4Click(bool peloBotao);
    // The hook box ticked or cleared (by the operator or the station).
    void definirGancheira(bool marcada);
    void cbGancheiraClick();
    bool gancheiraMarcada() const { return m_gancheiraMarcada; }
    // A box of several pieces was read: the hook box ticked as the operator
    // would tick it, when it may be ticked now.
    void marcarGancheiraPelaLeitura();
    // "F9-&Tara".
    void SpeedButton2Click(bool peloBotao);
    void NumEdit1Exit();
    void edtTaraGancheiraExit();
    void chkBalancimClick();
    // The recipient or its rods changed.
    void recipienteEscolhido();

    // The show sequence: the trolley's usual tare (without a recipient) and
    // no hook tare.
    void taraInicial();
    void definirMaximoGancheiras(int maximo);
    // Another product is being identified: the last one's balancim tare
    // is forgotten.
    void esquecerBalancimProduto() { vTaraBalancim = 0; }
    // The found product's tares (product identification).
    void aplicaTarasProduto(const Query &produto);
    // The tares in force := the trolley and hook tares.
    void guardaTarasEmVigor();

    bool recipienteEmUso() const { return m_tela.layoutRecipiente; }
    // The hook box may be used (a mode with a scale).
    void habilitarGancheira(bool habilitada);
    void habilitarEdicaoTaras(bool editaveis);
    void habilitarQuantidadeGancheiras(bool habilitada);
    bool taraFixa() const { return tara_fixa; }
    const TelaTaras &tela() const { return m_tela; }

private:
    void exibir();
    double taraGancheiraPadrao();
    void recusarTaraNegativa(const QString &texto);
    void definirBalancim(bool marcado);

    Database &m_db;
    ModeloEstacao &m_modelo;
    const ColecaoEtiquetas &m_colecao;
    const ContextoOrdem &m_contexto;
    VisaoTara &m_visao;
    QAction *m_gancheira;
    QAction *m_balancim;
    TelaTaras m_tela;
    bool m_gancheiraMarcada = false;
    bool m_balancimMarcado = false;

    double vtaraVara = 0;
    double vTaraCarretilha = 0;
    double vTaraBalancim = 0;
    bool tara_fixa = false;
    double tara_carretilha_produto = 0;
    double tara_gancheira_produto = 0;
    bool alterandoGancheira = false;
    // The trolley and hook tares the recipient layout replaced.
    std::optional<std::pair<double, double>> m_tarasAntesDoRecipiente;
};

} // namespace entrada
