/*
 * Stands in for the station's windows so its units can run with no widget. VisoesFalsas implements
 * every view interface as one object: what the units show is stored in public fields, what the
 * operator would type is read from other fields a test sets, and most focus moves are appended to
 * `focos` as text. EstacaoSemTela builds an Estacao over that object and a ContextoOrdem, and a
 * test reaches both through its public members.
 */
#pragma once

#include "production/ContextoOrdem.h"
#include "production/estacao/Estacao.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

namespace entrada::teste {

// Every view of the station without a widget: what the units show is kept
// in plain fields, what the operator "types" is set in others, and each
// cursor move is recorded.
class VisoesFalsas : public VisaoPerifericos,
                     public VisaoTara,
                     public VisaoTotais,
                     public VisaoOrdem,
                     public VisaoPesagem,
                     public VisaoFormaEntrada,
                     public VisaoEtiqueta,
                     public VisaoIdentificacao,
                     public VisaoTeclado,
                     public VisaoAbertura,
                     public VisaoConfirmacao,
                     public VisaoLeituraEtiqueta,
                     public VisaoLeituraRastreabilidade {
public:
    void focarPeso() override {}
    // Every view slot but the first is filled by this same object, so all units share the fields
    // below; the first slot is left null.
    VisoesEstacao visoes() { return {nullptr, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this}; }
    void travarClassificacao(bool t) override { classificacaoTravada = t; }
    bool classificacaoTravada = false;

    // --- shown
    QList<QPair<QString, QVariant>> balancas;
    // -1 means no scale is selected; listarBalancas sets it and balancaEscolhida reads it.
    int balancaIndice = -1;
    bool selecaoBalancaVisivel = false, selecaoBalancaLivre = false;
    bool aguardandoPesagem = false, pesagemAutomaticaVisivel = true, pesagemAutomaticaHabilitada = true;
    TelaTaras taras;
    TelaTotais totais;
    bool pesosVisiveis = true, pesoEditavelFlag = false;
    bool pesagemManualVisivel = false, quantidadeManualVisivel = false, painelTarasVisivel = true;
    bool enderecamentoVisivel = true, painelEtiquetaVisivel = false, codigoHabilitado = false;
    QString codigo;
    bool produtoSomenteLeituraFlag = false;
    int maximoGancheiras = 12;
    bool pesoConfirmadoVisivel = false, mensagemLeituraVisivel = false;
    QVariant endereco;
    int classificacaoLiberada = 0;
    bool congelada = false;
    // Each entry is a group name and the field's enum value as an integer, e.g. "pesagem:2", so a
    // test compares against the same format built from the enum.
    QStringList focos;

    // --- typed or chosen by the operator
    double carretilhaDigitada = 0, gancheiraDigitada = 0, varas = 0, quantidade = 1;
    QString produtoDigitado, loteDigitadoTexto;
    QVariant especie;
    bool especieHabilitadaFlag = true;
    // Left empty, pedirCodigo answers as if the operator gave no code.
    std::optional<QString> respostaCodigo;
    CampoTeclado foco = CampoTeclado::Outro;

    void listarBalancas(const QList<QPair<QString, QVariant>> &b) override
    {
        balancas = b;
        // A new list preselects its first scale; an empty list clears the choice.
        balancaIndice = b.isEmpty() ? -1 : 0;
    }
    // With no choice, or an index past the list, this returns an invalid QVariant (QList::value
    // gives a default pair).
    QVariant balancaEscolhida() const override { return balancaIndice >= 0 ? balancas.value(balancaIndice).second : QVariant(); }
    void mostrarSelecaoBalanca(bool visivel, bool livre) override
    {
        selecaoBalancaVisivel = visivel;
        // Freedom is only recorded while the selection is shown, so hiding it keeps the last
        // value.
        if (visivel)
            selecaoBalancaLivre = livre;
    }
    void mostrarAguardandoPesagem(bool v) override { aguardandoPesagem = v; }
    void mostrarPesagemAutomatica(bool v) override { pesagemAutomaticaVisivel = v; }
    QWidget *janelaDialogos() override { return nullptr; }

    // The edits show what is set: what the operator "types" starts there.
    void mostrarTaras(const TelaTaras &t) override
    {
        taras = t;
        // Copying the shown tares into the typed ones makes an untouched edit read back what it
        // shows; a test overrides one afterwards, as with carretilhaDigitada = 2.125 before
        // NumEdit1Exit.
        carretilhaDigitada = t.carretilha;
        gancheiraDigitada = t.gancheira;
        varas = t.varas;
    }
    double taraCarretilhaDigitada() const override { return carretilhaDigitada; }
    double taraGancheiraDigitada() const override { return gancheiraDigitada; }
    double varasDigitadas() const override { return varas; }
    void focar(CampoTara c) override { focos << QStringLiteral("tara:%1").arg(int(c)); }
    void definirMaximoGancheiras(int m) override { maximoGancheiras = m; }

    void mostrarTotais(const TelaTotais &t) override { totais = t; }
    // Back to one piece, the value the field starts with.
    void reiniciarQuantidadeManual() override { quantidade = 1; }
    void reiniciarClassificacao() override {}

    void mostrarPesos(bool v) override { pesosVisiveis = v; }
    void pesoEditavel(bool e) override { pesoEditavelFlag = e; }
    double quantidadeDigitada() const override { return quantidade; }
    void focar(CampoPesagem c) override { focos << QStringLiteral("pesagem:%1").arg(int(c)); }

    void mostrarPesagemManual(bool v) override { pesagemManualVisivel = v; }
    void mostrarQuantidadeManual(bool v) override { quantidadeManualVisivel = v; }
    void mostrarPainelTaras(bool v) override { painelTarasVisivel = v; }
    void mostrarEnderecamento(bool v) override { enderecamentoVisivel = v; }
    void habilitarPesagemAutomatica(bool h) override { pesagemAutomaticaHabilitada = h; }

    void mostrarPainel(bool v) override { painelEtiquetaVisivel = v; }
    void habilitarCodigo(bool h) override { codigoHabilitado = h; }
    void definirCodigo(const QString &c) override { codigo = c; }
    QString textoCodigo() const override { return codigo; }
    void focarCodigo() override { focos << QStringLiteral("codigo"); }
    std::optional<QString> pedirCodigo() override { return respostaCodigo; }

    QString codigoDigitado() const override { return produtoDigitado; }
    QString loteDigitado() const override { return loteDigitadoTexto; }
    QVariant especieEscolhida() const override { return especie; }
    bool especieHabilitada() const override { return especieHabilitadaFlag; }
    void focar(CampoIdentificacao c) override { focos << QStringLiteral("identificacao:%1").arg(int(c)); }
    void produtoSomenteLeitura(bool s) override { produtoSomenteLeituraFlag = s; }
    bool produtoEhSomenteLeitura() const override { return produtoSomenteLeituraFlag; }
    void liberarPesagemAutomatica() override { pesagemAutomaticaHabilitada = true; }

    CampoTeclado campoComFoco() const override { return foco; }
    // Keyboard focus is kept as a single current field, not logged in `focos`, because
    // campoComFoco must read it back.
    void focar(CampoTeclado c) override { foco = c; }
    int edicoesConcluidas = 0;
    // Counts calls so a test can check how many edits a step closed.
    void concluirEdicao() override { ++edicoesConcluidas; }

    void maximizar() override {}
    void mostrarTerminal(bool, const QString &) override {}
    void esconderPesoConfirmado() override { pesoConfirmadoVisivel = false; }
    void habilitarModo(int, bool) override {}
    void esconderFormaEntrada() override {}
    void selecionarEndereco(const QVariant &) override {}
    void habilitarClassificacao() override {}
    void habilitarCampoLote(bool) override {}
    void loteSomenteLeitura() override {}
    void focarInicio(bool) override {}
    void tituloEtiquetaHistorico(const QString &) override {}
    void mostrarMensagemLeitura(bool v) override { mensagemLeituraVisivel = v; }
    void mostrarParada(bool) override {}
    void mostrarEspecie(bool) override {}
    void sincronizarOrdem() override {}
    void congelar() override { congelada = true; }

    QVariant enderecoEscolhido() const override { return endereco; }
    void mostrarPesoConfirmado(bool v) override { pesoConfirmadoVisivel = v; }
    void esconderMensagemLeitura() override { mensagemLeituraVisivel = false; }
    // A counter rather than a flag, so repeated releases stay visible.
    void liberarClassificacao() override { ++classificacaoLiberada; }
    void focar(CampoConfirmacao c) override { focos << QStringLiteral("confirmacao:%1").arg(int(c)); }
};

// A whole station on fake views: the units working on a real database (or
// none, for what runs no statement).
struct EstacaoSemTela {
    // With the default argument the order context is empty.
    explicit EstacaoSemTela(Database &db, const ContextoOrdem &c = {})
        : contexto(c)
        , estacao(db, contexto, visoes.visoes())
    {
    }
    // Declaration order matters: contexto and visoes are built before estacao, which is handed
    // references to both.
    ContextoOrdem contexto;
    VisoesFalsas visoes;
    Estacao estacao;
};

} // namespace entrada::teste
