#pragma once

#include "devices/LeituraBalanca.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace entrada {

// Kind of a reversal at the station.
enum class TEstorno : quint8 { ETIQUETA, ULTIMA_PESAGEM };
struct TTipoEstorno {
    TEstorno Estono = TEstorno::ETIQUETA;
};

// The label being reversed at the station (the label production thread has
// a record of the same name of its own).
struct TEtiqueta {
    TTipoEstorno tipoEstorno;
    QString CodigoBarras;
    qint32 flagProdutoComposto = 0;
    double idLoteEntrada = 0;
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
    double sequencialProduto = 0;
    qint32 flagDesossa = 0;
    double idQuarteio = 0;
    double idPesagemDesossa = 0;
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDate dataProducao;
    double pesoBruto = 0;
    double taraTotal = 0;
    bool ConfimadoEstorno = false;
};

// The weighing station's state: every field the station's units read and
// write. The scale readings' own fields come from EstadoPesagem, so each
// field exists once.
struct EstadoEstacao : EstadoPesagem {
    double numero_carcaca = 0;

    // Weight capture from a scale file (with contador and nPeso1..3).
    double ligou = 0;
    bool xleu_peso1 = false;
    bool xleu_peso2 = false;

    // Tares.
    double tara_carretilha_produto = 0;
    double tara_gancheira_produto = 0;
    double vTaraCarretilha = 0;
    double vTaraBalancim = 0;
    double vtaraVara = 0;
    double vTaraTotalVara = 0;
    bool tara_fixa = false;
    bool alterandoGancheira = false;

    // Product, lot and what is being weighed.
    double codigoProdutoOld = 0;
    double id_parametro_lote = 0;
    double id_lote_entrada = 0;
    double id_item_recepcao_produto = 0;
    double id_carcaca_pesagem = 0;
    double id_registro_abate = 0;
    double id_endereco_almoxarifado = 0;
    double banda = 0;
    quint8 tipo_peca = 0;
    double sobraProducao = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    double id_tabela_pcp_tendal = 0;

    // Reading of hooks and pallets.
    bool lendo_gancheira = false;
    bool erroEtqGancheira = false;
    bool lendo_pallet = false;
    bool vLendoPalletTendal = false;
    bool vLendoPallet = false;
    bool vLendoPalletAgrupadoPorLote = false;
    bool ValidandoPallet = false;

    bool PermiteGravar = false;
    bool v_erro = false;
    bool erroUSB = false;
    bool verifica_forma_entrada = false;
    bool LeuEtiquetaRastreabilidade = false;
    bool LeuProdutoCompostoBalanca = false;

    QString arquivo_balanca;
    QString CodBarra;
    QString Usuario_conectado;
    QString TempSQL;
    QString v_mensagens_motivos;
    QString vTipoClassificacao;
    QString v_tipo_classificacao;
    qint32 v_apuracao_quantidade_expedida = 0;
    QString vEtiquetaLoteInformada;
    QString nomeTerminal;
    QString vTipoEtqAgrupadaPorLote;
    QString v_tipo_recepcao;
    QString Mensagem; // up to 250 characters
    bool AtualizouOrdem = false;
    double PesoMinimo = 0;
    double PesoMedioProduto = 0;
    double campo = 0;
    qint32 utiliza_rendimento = 0;
    qint32 exigeMateriaPrimaOP = 0;
    QVariant utiliza_controle_producao = 0;
    bool ProcessoEtiqueta = false;
    QString vUltimoCodigoBarraConfirmado;
    double FpLayout = 0;
    bool Cancelou = false;
    bool habilitadoUE = false;
    qint32 indexFormaEntradaAntigo = -1;
    QString PastaTemp;
    TEtiqueta Etiqueta;
};

} // namespace entrada
