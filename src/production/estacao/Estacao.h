#pragma once

#include "production/estacao/AberturaEstacao.h"
#include "production/estacao/ColecaoEtiquetas.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ComandosSimplesEstacao.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/ExigenciasPecaEstacao.h"
#include "production/estacao/FormaEntradaEstacao.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/LeituraAgrupada.h"
#include "production/estacao/LeituraBalanca.h"
#include "production/estacao/LeituraCaixa.h"
#include "production/estacao/LeituraEtiquetaEstacao.h"
#include "production/estacao/LeituraEtiquetaR.h"
#include "production/estacao/LeituraGancheira.h"
#include "production/estacao/LeituraRastreabilidadeEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/ParadaEstacao.h"
#include "production/estacao/PerifericosEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "production/estacao/RoteadorCodigos.h"
#include "production/estacao/TaraEstacao.h"
#include "production/estacao/TecladoEstacao.h"
#include "production/estacao/TotaisEstacao.h"
#include "production/estacao/UltimaEtiquetaEstacao.h"

#include <memory>

class QWidget;

namespace entrada {

class Database;
struct ContextoOrdem;

// The screen the station's units talk to: one view per unit.
struct VisoesEstacao {
    QWidget *janela;
    VisaoPerifericos &perifericos;
    VisaoTara &tara;
    VisaoTotais &totais;
    VisaoOrdem &ordem;
    VisaoPesagem &pesagem;
    VisaoFormaEntrada &formaEntrada;
    VisaoEtiqueta &etiqueta;
    VisaoIdentificacao &identificacao;
    VisaoTeclado &teclado;
    VisaoAbertura &abertura;
    VisaoConfirmacao &confirmacao;
    VisaoLeituraEtiqueta &leituraEtiqueta;
    VisaoLeituraRastreabilidade &leituraRastreabilidade;
};

// The weighing station, assembled: the shared model, the labels gathered for
// a load, the commands, and one unit per concern, each given its view and
// the units it works with. A new concern is a new unit here, plus its view
// on the screen; its commands go into `comandos`, where its buttons and keys
// find them. A new kind of code is a reading registered with the router.
class Estacao {
public:
    Estacao(Database &db, const ContextoOrdem &contexto, const VisoesEstacao &visoes);
    ~Estacao();

    Estacao(const Estacao &) = delete;
    Estacao &operator=(const Estacao &) = delete;

    Database &db;
    const ContextoOrdem &contexto;
    ModeloEstacao modelo;
    // The labels read for the load on the scale (a hook read label by label).
    ColecaoEtiquetas etiquetasLidas;
    ComandosEstacao comandos;
    DadosEstacao dados;
    LeituraBalanca leitura;
    TotaisEstacao totais;
    OrdemEstacao ordem;
    TaraEstacao tara;
    PerifericosEstacao perifericos;
    PesagemEstacao pesagem;
    EntradaEtiqueta etiqueta;
    RoteadorCodigos roteador;
    IdentificacaoProduto identificacao;
    FormaEntradaEstacao formaEntrada;
    PedidoConfirmacao pedidoConfirmacao;
    ImpressoraEstacao impressora;
    ExigenciasPecaEstacao exigenciasPeca;
    ConfirmacaoEstacao confirmacao;
    LeituraEtiquetaEstacao leituraEtiqueta;
    LeituraRastreabilidadeEstacao leituraRastreabilidade;
    // The readings, one per kind of code, in the order the router asks them.
    LeituraGancheira leituraGancheira;
    LeituraAgrupada leituraAgrupada;
    LeituraEtiquetaR leituraEtiquetaR;
    LeituraCaixa leituraCaixa;
    GraficosEtiquetaEstacao graficos;
    UltimaEtiquetaEstacao ultimaEtiqueta;
    // Only when the order list controls production stops.
    std::unique_ptr<ParadaEstacao> parada;
    TecladoEstacao teclado;
    AberturaEstacao abertura;
};

} // namespace entrada
