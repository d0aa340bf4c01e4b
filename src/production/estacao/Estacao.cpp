// The station's assembly: which units, with which views and collaborators.
#include "production/estacao/Estacao.h"

#include "production/ContextoOrdem.h"

namespace entrada {

Estacao::Estacao(Database &banco, const ContextoOrdem &ctx, const VisoesEstacao &v)
    : db(banco)
    , contexto(ctx)
    , dados(banco)
    , leitura(modelo)
    , totais(banco, modelo, ctx, v.totais)
    , ordem(dados, modelo, ctx, totais, v.ordem)
    , tara(banco, modelo, ctx, etiquetasLidas, v.tara, comandos)
    , perifericos(banco, modelo, leitura, v.perifericos, comandos)
    , pesagem(modelo, dados, ordem, ctx, leitura, tara, v.pesagem, comandos)
    , etiqueta(modelo, perifericos, v.etiqueta, comandos)
    , roteador(modelo, ordem, etiquetasLidas, etiqueta)
    , identificacao(banco, modelo, dados, ordem, ctx, tara, pesagem, etiqueta, v.identificacao, comandos)
    , formaEntrada(modelo, dados, ordem, ctx, perifericos, pesagem, tara, identificacao, etiqueta, v.formaEntrada)
    , pedidoConfirmacao(modelo, comandos)
    , impressora(modelo, v.janela, comandos)
    , exigenciasPeca(banco, modelo, dados, ctx, ordem, etiquetasLidas)
    , confirmacao(banco, modelo, dados, ctx, ordem, pesagem, tara, identificacao, etiqueta, perifericos, impressora,
                  etiquetasLidas, exigenciasPeca, comandos, v.confirmacao)
    , leituraEtiqueta(banco, modelo, dados, ctx, ordem, pesagem, identificacao, tara, etiqueta, confirmacao,
                      v.leituraEtiqueta)
    , leituraRastreabilidade(banco, modelo, tara, pesagem, etiqueta, leituraEtiqueta, exigenciasPeca, confirmacao,
                             etiquetasLidas, v.leituraRastreabilidade)
    , leituraGancheira(banco, modelo, ordem, etiqueta, confirmacao, impressora, leituraEtiqueta)
    , leituraAgrupada(leituraEtiqueta)
    , leituraEtiquetaR(banco, modelo, ctx, ordem, identificacao, etiqueta, leituraEtiqueta, leituraRastreabilidade)
    , leituraCaixa(banco, modelo, ctx, identificacao, leituraEtiqueta)
    , graficos(modelo, ctx, v.janela, comandos)
    , ultimaEtiqueta(banco, modelo, v.janela, comandos)
    , parada(ctx.ativaParadaProducao
                 ? std::make_unique<ParadaEstacao>(modelo, ordem, pesagem, ctx, comandos)
                 : nullptr)
    , teclado(comandos, ordem, v.teclado)
    , abertura(*this, v.abertura)
{
    // Every code goes to the router, and the router to the first reading
    // that claims it: hooks, pallets and grouped lots, "R" codes, and boxes
    // (whatever else).
    etiqueta.instalarLeitor(&roteador);
    roteador.registrar(leituraGancheira);
    roteador.registrar(leituraAgrupada);
    roteador.registrar(leituraEtiquetaR);
    roteador.registrar(leituraCaixa);

    QObject::connect(&ordem, &OrdemEstacao::ordemTrocada, &identificacao, &IdentificacaoProduto::ordemTrocada);
    QObject::connect(&pesagem, &PesagemEstacao::codigoPedido, &etiqueta, &EntradaEtiqueta::pedirCodigo);
    QObject::connect(&modelo, &ModeloEstacao::congeladaMudou, &comandos,
                     [this](bool congelada) { comandos.habilitarTodos(!congelada); });
    // A command acts on what the station holds: the field being typed is
    // taken first, and a product it refuses drops the command. The searches
    // take the typed text as it is. Leaving the typed weight or quantity
    // confirms by itself: F5 then asks nothing more (one press, one
    // confirmation).
    VisaoTeclado &teclas = v.teclado;
    comandos.definirPreparacao([this, &teclas](Comando c) {
        if (c == Comando::PesquisarProduto || c == Comando::PesquisarLote)
            return true;
        const int recusas = identificacao.recusas();
        const quint64 confirmacoes = modelo.confirmacoesPedidas();
        const bool abertaAntes = modelo.pesagemAberta();
        teclas.concluirEdicao();
        if (c == Comando::Confirmar && modelo.confirmacoesPedidas() != confirmacoes)
            return false;
        // Taking the product field opened the weighing: F1 has done what the
        // operator asked of it, and pressing it again would close it.
        if (c == Comando::AbrirPesagem && !abertaAntes && modelo.pesagemAberta())
            return false;
        return identificacao.recusas() == recusas;
    });
    // A frozen window weighs no more.
    QObject::connect(&modelo, &ModeloEstacao::congeladaMudou, &pesagem, [this](bool congelada) {
        if (congelada)
            modelo.desligarPesagem();
    });
}

Estacao::~Estacao() = default;

} // namespace entrada
