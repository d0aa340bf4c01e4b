#pragma once

#include "production/estacao/AberturaEstacao.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ComandosSimplesEstacao.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/FormaEntradaEstacao.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/LeituraBalanca.h"
#include "production/estacao/LeituraEtiquetaEstacao.h"
#include "production/estacao/LeituraRastreabilidadeEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/ParadaEstacao.h"
#include "production/estacao/PerifericosEstacao.h"
#include "production/estacao/PesagemEstacao.h"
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

// The weighing station, assembled: the shared model, the commands, and one
// unit per concern, each given its view and the units it works with. A new
// concern is a new unit here, plus its view on the screen; its commands go
// into `comandos`, where its buttons and keys find them.
class Estacao {
public:
    Estacao(Database &db, const ContextoOrdem &contexto, const VisoesEstacao &visoes);
    ~Estacao();

    Estacao(const Estacao &) = delete;
    Estacao &operator=(const Estacao &) = delete;

    Database &db;
    const ContextoOrdem &contexto;
    ModeloEstacao modelo;
    ComandosEstacao comandos;
    DadosEstacao dados;
    LeituraBalanca leitura;
    TotaisEstacao totais;
    OrdemEstacao ordem;
    TaraEstacao tara;
    PerifericosEstacao perifericos;
    PesagemEstacao pesagem;
    EntradaEtiqueta etiqueta;
    IdentificacaoProduto identificacao;
    FormaEntradaEstacao formaEntrada;
    PedidoConfirmacao pedidoConfirmacao;
    ImpressoraEstacao impressora;
    ConfirmacaoEstacao confirmacao;
    LeituraEtiquetaEstacao leituraEtiqueta;
    LeituraRastreabilidadeEstacao leituraRastreabilidade;
    GraficosEtiquetaEstacao graficos;
    UltimaEtiquetaEstacao ultimaEtiqueta;
    // Only when the order list controls production stops.
    std::unique_ptr<ParadaEstacao> parada;
    TecladoEstacao teclado;
    AberturaEstacao abertura;
};

} // namespace entrada
