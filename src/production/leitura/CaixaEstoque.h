#pragma once

#include "production/gravacao/GravacaoPeca.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace entrada {

class Database;

// A raw-material box in stock, as a label read at the station finds it:
// not cancelled, not shipped, not tied to a sales-order lot, of the line's
// company (through its warehouse). Ids are 0 and texts empty where the row
// has none; dates stay null.
struct CaixaEstoque {
    qint64 idLoteEntrada = 0;
    QString numeroCaixa;
    qint64 sequencialProduto = 0;
    QString codigoProduto;        // trimmed
    QString descProduto;
    QString formaMovimentacao;    // the product's: "S" moves by the unit
    QString movimentacaoProducao; // the product's: "M" manual
    QString especieMovimento;     // "DEV": a return
    QVariant tipoMovimento;
    int liberado = 1;
    qint64 idRastreioOrigem = 0;
    QDateTime dataValidade;
    QDateTime dataAbate;
    int bloqueado = 0;
    qint64 codigoAlmoxarifado = 0;
    qint64 idEnderecoAlmoxarifado = 0;
    qint64 idPallet = 0;
    int desmontarAutomatico = 0;  // its pallet is dismantled when the box is read
    double peso = 0;
    double quantidade = 0;
    qint64 idGancheira = 0;       // the hook it hangs on
    QString codigoSif;
    qint64 idRecepcaoProduto = 0; // of its reception item
    qint64 idItemTabelaPcp = 0;   // made by an order
    qint64 idItemRecepcaoProduto = 0;
    qint64 idQuarteio = 0;        // made by quartering (its newest live quartering row)
    QVariant procedencia;         // the box's own origin
    QVariant idParametroLote;
    QVariant idLinhaProducao;
    int apuracaoQuantidadeExpedida = 0; // the product's
    QString tipoClassificacao;          // the product's
    bool produtoComposto = false;       // received as part of a composite product

    // What the recording keeps of it.
    CaixaLida caixaLida() const;
};

// The newest stock box with that number for the company; none when there
// is none. The number is bound, never spliced: any text is a number that
// matches nothing.
std::optional<CaixaEstoque> lerCaixaEstoque(Database &db, const QString &numeroCaixa, const QVariant &codigoEmpresa);

} // namespace entrada
