/*
 * Reads the newest live stock box for a label number and company, then narrows it to what a
 * recording keeps. lerCaixaEstoque runs one statement with both values bound, joining the entry
 * lot to its warehouse, product, pallet and reception item. It returns nothing when no row comes
 * back; otherwise it copies each column of that single row into a CaixaEstoque by alias. caixaLida
 * then turns the record's "absent" forms (an invalid date, empty text, a zero warehouse) into null
 * variants for the recording.
 */
#include "production/leitura/CaixaEstoque.h"

#include "module/db/Database.h"
#include "module/db/Valores.h"

namespace entrada {

namespace {

// ORDER BY the lot id DESC with LIMIT 1 keeps the newest entry lot when several share the number.
// ID_QUARTEIO is the highest quartering id not yet reversed, or null when there is none. The LEFT
// JOIN to the pallet makes DESMONTAR_AUTOMATICO fall to 0 for a box without a pallet.
// PRODUTO_COMPOSTO is 1 exactly when the reception item names an origin product.
const char *const kSqlCaixaEstoque = R"(SELECT LE.ID_LOTE_ENTRADA, LE.NUMERO_CAIXA, LE.SEQUENCIAL_PRODUTO,
       TRIM(P.CODIGO_PRODUTO) AS CODIGO_PRODUTO, P.DESCRICAO AS DESC_PRODUTO,
       P.FORMA_MOVIMENTACAO, P.MOVIMENTACAO_PRODUCAO, P.APURACAO_QUANTIDADE_EXPEDIDA, P.TIPO_CLASSIFICACAO,
       LE.ESPECIE_MOVIMENTO, LE.TIPO_MOVIMENTO, LE.LIBERADO, LE.ID_RASTREIO_ORIGEM,
       LE.DATA_VALIDADE, LE.DATA_ABATE, LE.BLOQUEADO, LE.CODIGO_ALMOXARIFADO, LE.ID_ENDERECO_ALMOXARIFADO,
       LE.ID_PALLET, COALESCE(PA.DESMONTAR_AUTOMATICO, 0) AS DESMONTAR_AUTOMATICO,
       LE.PESO, LE.QUANTIDADE, LE.ID_GANCHEIRA, LE.CODIGO_SIF, IRP.ID_RECEPCAO_PRODUTO,
       LE.ID_ITEM_TABELA_PCP, LE.ID_ITEM_RECEPCAO_PRODUTO, LE.PROCEDENCIA, LE.ID_PARAMETRO_LOTE,
       LE.ID_LINHA_PRODUCAO,
       (SELECT MAX(Q.ID_QUARTEIO) FROM KEVRA_PCP.QUARTEIO Q
         WHERE Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA AND Q.DATA_ESTORNO IS NULL) AS ID_QUARTEIO,
       CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL THEN 1 ELSE 0 END AS PRODUTO_COMPOSTO
  FROM KEVRA_PCP.LOTE_ENTRADA LE
  JOIN KEVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  LEFT JOIN KEVRA_PCP.PALLET PA ON PA.ID_PALLET = LE.ID_PALLET
  LEFT JOIN KEVRA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
 WHERE LE.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS VARCHAR)
   AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
   AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0 AND LE.ID_ITEM_PEDIDO_LOTE IS NULL
 ORDER BY LE.ID_LOTE_ENTRADA DESC
 LIMIT 1)";

// Reads the first row's column by its SQL alias, as text. It is used only after the caller has
// checked that the result is not empty.
QString texto(const Resultado &r, const char *coluna)
{
    return r.value(0, QString::fromLatin1(coluna)).toString();
}

// Same look-up by alias on row 0, with the value passed through comoInteiro.
qint64 inteiro(const Resultado &r, const char *coluna)
{
    return comoInteiro(r.value(0, QString::fromLatin1(coluna)));
}

} // namespace

// Converts by value: the stock record is left unchanged.
CaixaLida CaixaEstoque::caixaLida() const
{
    CaixaLida c;
    c.idLoteEntrada = idLoteEntrada;
    c.numeroCaixa = numeroCaixa;
    // A null slaughter date from the row arrives as an invalid QDateTime; it is handed on as a
    // null variant rather than an invalid date.
    c.dataAbate = dataAbate.isValid() ? QVariant(dataAbate) : QVariant();
    // An empty, already-trimmed species becomes null, so a blank column and a missing one look the
    // same to the recording.
    c.especieMovimento = especieMovimento.isEmpty() ? QVariant() : QVariant(especieMovimento);
    c.tipoMovimento = tipoMovimento;
    c.peso = peso;
    c.idParametroLote = idParametroLote;
    c.quantidade = quantidade;
    c.idLinhaProducao = idLinhaProducao;
    // Warehouse code 0 means the row had none and is passed as null. For example, 12 becomes
    // QVariant(12LL) while 0 becomes QVariant().
    c.codigoAlmoxarifado = codigoAlmoxarifado ? QVariant(qlonglong(codigoAlmoxarifado)) : QVariant();
    // Only whether an order made the box is kept, not the order item's id.
    c.itemTabelaPcp = idItemTabelaPcp != 0;
    return c;
}

// The number is bound as VARCHAR and the company as BIGINT through the statement's CAST
// placeholders.
std::optional<CaixaEstoque> lerCaixaEstoque(Database &db, const QString &numeroCaixa, const QVariant &codigoEmpresa)
{
    const Resultado r = db.exec(QString::fromUtf8(kSqlCaixaEstoque),
                                {{QStringLiteral("NUMERO_CAIXA"), numeroCaixa},
                                 {QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
    // No live box with that number for this company gives nullopt, not an empty record.
    if (r.isEmpty())
        return std::nullopt;
    CaixaEstoque c;
    c.idLoteEntrada = inteiro(r, "ID_LOTE_ENTRADA");
    c.numeroCaixa = texto(r, "NUMERO_CAIXA");
    c.sequencialProduto = inteiro(r, "SEQUENCIAL_PRODUTO");
    c.codigoProduto = texto(r, "CODIGO_PRODUTO");
    c.descProduto = texto(r, "DESC_PRODUTO");
    // These product and movement codes are trimmed so that comparisons such as "S" or "M" match
    // regardless of column padding.
    c.formaMovimentacao = texto(r, "FORMA_MOVIMENTACAO").trimmed();
    c.movimentacaoProducao = texto(r, "MOVIMENTACAO_PRODUCAO").trimmed();
    c.especieMovimento = texto(r, "ESPECIE_MOVIMENTO").trimmed();
    // Kept as a raw variant, so a null movement type stays null instead of becoming 0.
    c.tipoMovimento = r.value(0, QStringLiteral("TIPO_MOVIMENTO"));
    c.liberado = int(inteiro(r, "LIBERADO"));
    c.idRastreioOrigem = inteiro(r, "ID_RASTREIO_ORIGEM");
    c.dataValidade = r.value(0, QStringLiteral("DATA_VALIDADE")).toDateTime();
    c.dataAbate = r.value(0, QStringLiteral("DATA_ABATE")).toDateTime();
    c.bloqueado = int(inteiro(r, "BLOQUEADO"));
    c.codigoAlmoxarifado = inteiro(r, "CODIGO_ALMOXARIFADO");
    c.idEnderecoAlmoxarifado = inteiro(r, "ID_ENDERECO_ALMOXARIFADO");
    c.idPallet = inteiro(r, "ID_PALLET");
    c.desmontarAutomatico = int(inteiro(r, "DESMONTAR_AUTOMATICO"));
    c.peso = comoReal(r.value(0, QStringLiteral("PESO")));
    c.quantidade = comoReal(r.value(0, QStringLiteral("QUANTIDADE")));
    c.idGancheira = inteiro(r, "ID_GANCHEIRA");
    c.codigoSif = texto(r, "CODIGO_SIF").trimmed();
    c.idRecepcaoProduto = inteiro(r, "ID_RECEPCAO_PRODUTO");
    c.idItemTabelaPcp = inteiro(r, "ID_ITEM_TABELA_PCP");
    c.idItemRecepcaoProduto = inteiro(r, "ID_ITEM_RECEPCAO_PRODUTO");
    // Comes from the correlated sub-select and is null when no unreversed quartering exists for
    // this lot.
    c.idQuarteio = inteiro(r, "ID_QUARTEIO");
    // These three columns are kept as variants so that their nulls reach the recording unchanged.
    c.procedencia = r.value(0, QStringLiteral("PROCEDENCIA"));
    c.idParametroLote = r.value(0, QStringLiteral("ID_PARAMETRO_LOTE"));
    c.idLinhaProducao = r.value(0, QStringLiteral("ID_LINHA_PRODUCAO"));
    // The product's flag is a one-character text ("1"/"0") in some plants.
    c.apuracaoQuantidadeExpedida = texto(r, "APURACAO_QUANTIDADE_EXPEDIDA").trimmed().toInt();
    // QString::toInt yields 0 for text that is not a number, so a blank flag on the line above
    // reads as 0.
    c.tipoClassificacao = texto(r, "TIPO_CLASSIFICACAO").trimmed();
    // Only an exact 1 from the CASE marks a composite product.
    c.produtoComposto = inteiro(r, "PRODUTO_COMPOSTO") == 1;
    return c;
}

} // namespace entrada
