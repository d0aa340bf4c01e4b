#pragma once

#include <QString>
#include <QVariant>

namespace entrada {

// The label handed to the label production thread (raw-material returns):
// what to print, where, and the values its layout's SQL may ask for. The
// station's reversal keeps a label record of the same name of its own, hence
// the namespace. Values left unset are null (an empty text is null to the
// database too). Ids are 64-bit integers: the QVariant ids hold qlonglong
// (or null), and reach the layout's SQL as integers, never through a double.
namespace geracao_etiqueta {

struct TEtiqueta {
    int iteracaoEtiquetas = 0;
    bool imprimeTesteira = true;
    bool seta2ViaImpressa = false;
    QVariant idMotivoSegundaVia;
    int qtdEtiquetas = 1;
    QString numeroCaixa;
    QString nomeTerminal;
    QString portaImpressora;
    qint64 idLayoutImpressao = 0;
    QVariant idIdioma;
    QVariant idLoteEntrada;
    qint64 idLinhaProducao = 0;
    QVariant codigoEmpresa;
    QString codigoFabricaCodBar;
    QString dataBaseName;

    // Values of the layout's parameters.
    QVariant dataImpressa;
    QVariant dataProducao;
    QVariant dataValidade;
    QVariant dataAbate;
    QVariant pesoLiquido;
    QVariant pesoBruto;
    QVariant taraCaixa;
    QVariant taraEmbalagem;
    QVariant numeroLote;
    QVariant qtdPC;
    QVariant codigoProduto;
    QVariant sequencialProduto;
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idCarcacaPesagem;
    QVariant cracha;
    QVariant idPallet;
    QVariant idGancheira;
    QVariant banda;
    QVariant rastreabilidade;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
};

} // namespace geracao_etiqueta

} // namespace entrada
