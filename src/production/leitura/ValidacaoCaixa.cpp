/*
 * Decides whether a read box label may be consumed by the station's order, returning either a
 * CaixaValidada with the fields the station fills or a RecusaLeitura that says how to refuse.
 * validar trims and cuts a scanned code and validarNumero takes a number as it stands. Both lead
 * into validarCaixa, which runs its checks in a fixed order and stops at the first refusal. It
 * calls the verificar* helpers and issues SELECT queries through the shared Database. The
 * ContextoLeitura passed in carries the order, parameters and station state. `direta` drops the
 * hook, expiry, blocking, traceability and reception checks.
 */
#include "production/leitura/ValidacaoCaixa.h"

#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/leitura/FormaEntrada.h"
#include "production/leitura/CorteCodigo.h"
#include "production/leitura/RegistroAbate.h"

#include <QLocale>

namespace entrada {

namespace {

// The newest entry lot with this box number that is still on a hook and neither cancelled nor
// shipped. Any row means the box belongs to a hook.
const char *const kSqlGancheiraDaCaixa = R"(SELECT LE.ID_GANCHEIRA FROM KEVRA_PCP.LOTE_ENTRADA LE
 WHERE LE.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS VARCHAR) AND LE.ID_GANCHEIRA IS NOT NULL
   AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0
 ORDER BY LE.ID_LOTE_ENTRADA DESC LIMIT 1)";

// Column 0 holds the box message and column 1 the pallet message; verificarEstoque picks between
// them by index, so their order matters.
const char *const kSqlBloqueio = R"(SELECT MENSAGEM_ERRO, MENSAGEM_ERRO_PALLET FROM KEVRA_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA
 WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS BIGINT) ORDER BY DATA_BLOQUEIO DESC LIMIT 1)";

// Column 1 (DEVOLUCAO) equal to 1 marks a returns warehouse.
const char *const kSqlAlmoxarifado = R"(SELECT NOME, DEVOLUCAO FROM KEVRA_MAT.ALMOXARIFADO
 WHERE CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS BIGINT))";

// Filtering by both ids means a mismatched order/table pair yields no row, and verificarSif
// refuses that case.
const char *const kSqlSifOrdem = R"(SELECT OP.SIF FROM KEVRA_PCP.ORDEM_PRODUCAO OP
 WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
   AND OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT))";

// Weighings that still stand (a reversed weighing gave its box back).
const char *const kSqlPesada = R"(SELECT 1 FROM KEVRA_PEC.PESAGEM_DESOSSA PD
 WHERE PD.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS BIGINT) LIMIT 1)";

// Expiry is measured against the database server's date, not the station's clock.
const char *const kSqlHoje = "SELECT CURRENT_DATE";

// The LEFT JOINs keep the lot's row even without an unreversed quartering or lot parameter. The
// COALESCEs then give 0 carcass weighing and 0 leftover, so an empty result means only that the
// lot itself is missing.
const char *const kSqlCaixaQuarteio = R"(SELECT LE.ID_LOTE_ENTRADA, COALESCE(Q.ID_CARCACA_PESAGEM, 0) AS ID_CARCACA_PESAGEM,
       Q.BANDA, COALESCE(PL.SOBRA_PRODUCAO, 0) AS SOBRA_PRODUCAO
  FROM KEVRA_PCP.LOTE_ENTRADA LE
  LEFT JOIN KEVRA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA AND Q.DATA_ESTORNO IS NULL
  LEFT JOIN KEVRA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = LE.ID_PARAMETRO_LOTE
 WHERE LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS BIGINT)
 ORDER BY Q.ID_QUARTEIO DESC NULLS LAST LIMIT 1)";

// The reception's type; "R" later marks a carcass received with its traceability.
const char *const kSqlTipoRecepcao = R"(SELECT R.TIPO_RECEPCAO
  FROM KEVRA_VEN.ITEM_RECEPCAO_PRODUTO I
  JOIN KEVRA_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO
 WHERE I.ID_ITEM_RECEPCAO_PRODUTO = CAST(:ID_ITEM_RECEPCAO_PRODUTO AS BIGINT))";

// Counts the table's orders for this product (codes compared trimmed) flagged SOBRA = 1. Any such
// order means the raw material must be production leftover.
const char *const kSqlMateriaPrimaSobra = R"(SELECT COUNT(*) FROM KEVRA_PCP.ORDEM_PRODUCAO OP
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)
   AND TRIM(P.CODIGO_PRODUTO) = TRIM(CAST(:CODIGO_PRODUTO AS VARCHAR))
   AND OP.SOBRA = 1)";

// Active orders of the line on the day whose raw material is the product;
// with production control, only those it started.
const char *const kSqlMateriaPrimaEmOPAtiva = R"(SELECT COUNT(*)
  FROM KEVRA_PCP.TABELA_PCP T
  JOIN KEVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT)
   AND T.DATA_PROGRAMACAO::date = CAST(:DATA AS DATE)
   AND T.SITUACAO = 'A'
   AND TRIM(P.CODIGO_PRODUTO) = TRIM(CAST(:CODIGO_PRODUTO AS VARCHAR))
   AND (CAST(:CONTROLE AS INTEGER) <> 1 OR EXISTS (
        SELECT 1 FROM KEVRA_PCP.HISTORICO_HORAS_TABELA_PCP H
         WHERE H.ID_TABELA_PCP = T.ID_TABELA_PCP AND H.SITUACAO IN ('A', 'E') AND H.DATA_FIM IS NULL)))";

// Formats as dd/MM/yyyy. An invalid date gives an empty string, so a box without expiry shows "()"
// in the expiry message.
QString data(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString idTexto(qint64 n)
{
    return QString::number(n);
}

// Only text and size are set; the defaults give a one-line message with sound that reopens the
// code field.
RecusaLeitura umaLinha(const QString &texto, int tamanho = 24)
{
    RecusaLeitura r;
    r.texto = texto;
    r.tamanho = tamanho;
    return r;
}

// Reorders the arguments for RecusaLeitura::mensagem, which takes the sound flag last.
RecusaLeitura mostrar(const QString &texto, int tamanho, bool som, RecusaLeitura::Limpeza limpeza)
{
    return RecusaLeitura::mensagem(texto, tamanho, limpeza, som);
}

} // namespace

ValidacaoCaixa::ValidacaoCaixa(Database &db)
    : m_db(db)
{
}

// True when the count in the first cell is above 0.
bool ValidacaoCaixa::MateriaPrimaSobra(const ContextoLeitura &c, const QString &codigoProduto)
{
    return comoInteiro(m_db.exec(QString::fromUtf8(kSqlMateriaPrimaSobra),
                                 {{QStringLiteral("ID_TABELA_PCP"), c.idTabelaPcp},
                                  {QStringLiteral("CODIGO_PRODUTO"), codigoProduto}})
                           .value(0, 0))
           > 0;
}

// CONTROLE is bound as 1 or 0. Any value other than 1 makes the SQL skip the requirement that the
// order's production was started and not finished.
bool ValidacaoCaixa::MateriaPrimaEmOPAtiva(const ContextoLeitura &c, const QString &codigoProduto)
{
    return comoInteiro(m_db.exec(QString::fromUtf8(kSqlMateriaPrimaEmOPAtiva),
                                 {{QStringLiteral("ID_LINHA_PRODUCAO"), c.idLinhaProducao},
                                  {QStringLiteral("DATA"), c.dataProducao},
                                  {QStringLiteral("CODIGO_PRODUTO"), codigoProduto},
                                  {QStringLiteral("CONTROLE"), c.usaControleProducao ? 1 : 0}})
                           .value(0, 0))
           > 0;
}

// The trimmed text goes both to cortarNumeroCaixa, which uses the company code, and on as `lido`,
// which the quartered-code check inspects.
std::variant<CaixaValidada, RecusaLeitura> ValidacaoCaixa::validar(const QString &codigo, const ContextoLeitura &c,
                                                                   bool direta)
{
    const QString lido = codigo.trimmed();
    return validarCaixa(lido, cortarNumeroCaixa(m_db, lido, c.codigoEmpresa), c, direta);
}

// The number counts as valid only when non-empty, so an empty one is refused as an invalid
// barcode.
std::variant<CaixaValidada, RecusaLeitura> ValidacaoCaixa::validarNumero(const QString &numeroCaixa,
                                                                         const ContextoLeitura &c)
{
    return validarCaixa(numeroCaixa, NumeroCaixa{numeroCaixa, !numeroCaixa.isEmpty()}, c, false);
}

RecusaLeitura RecusaLeitura::mensagem(const QString &texto, int tamanho, Limpeza limpeza, bool som)
{
    RecusaLeitura r;
    r.forma = Forma::MostrarMensagem;
    r.texto = texto;
    r.tamanho = tamanho;
    r.som = som;
    r.limpeza = limpeza;
    return r;
}

// 18-point message with sound; it clears only the code field, so the product in hand stays.
RecusaLeitura ValidacaoCaixa::recusaProduto(const CaixaEstoque &cx)
{
    return mostrar(QStringLiteral("Etiqueta não pertence ao produto selecionado! Etiqueta do produto ")
                       + cx.codigoProduto + QStringLiteral(" - ") + cx.descProduto,
                   18, true, RecusaLeitura::Limpeza::Codigo);
}

// Refuses only the pair formaMovimentacao "S" with movimentacaoProducao "M"; any other combination
// passes.
std::optional<RecusaLeitura> ValidacaoCaixa::verificarMovimentacao(const CaixaEstoque &cx)
{
    if (cx.formaMovimentacao == u"S" && cx.movimentacaoProducao == u"M") {
        return mostrar(QStringLiteral("Operação não permitida! Produto não configurado para utilizar movimentação da "
                                      "produção com Etiqueta!"),
                       20, false, RecusaLeitura::Limpeza::Dados);
    }
    return std::nullopt;
}

// A returned box passes once liberado is non-zero.
std::optional<RecusaLeitura> ValidacaoCaixa::verificarDevolucao(const CaixaEstoque &cx)
{
    if (cx.especieMovimento == u"DEV" && cx.liberado == 0) {
        return mostrar(QStringLiteral("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma "
                                      "encontra-se em aberto! É necessário concluir a Devolução para efetuar a "
                                      "saida desta etiqueta!"),
                       20, false, RecusaLeitura::Limpeza::Dados);
    }
    return std::nullopt;
}

// An order naming no traced reception (0) accepts any box. Otherwise the box's origin must be set
// and equal to it, and a different origin is reported with the box's id.
std::optional<RecusaLeitura> ValidacaoCaixa::verificarRastreio(const CaixaEstoque &cx, const ContextoLeitura &c)
{
    if (c.idRecepcaoItemRastreadoOp == 0)
        return std::nullopt;
    if (cx.idRastreioOrigem == 0)
        return mostrar(QStringLiteral("Operação não permitida! Etiqueta lida não possui o Rastreio informado !"), 20,
                       false, RecusaLeitura::Limpeza::Dados);
    if (cx.idRastreioOrigem != c.idRecepcaoItemRastreadoOp)
        return mostrar(QStringLiteral("Operação não permitida! Rastreio da Ordem de Produção esta divergente do "
                                      "rastreio da etiqueta Lida ( ")
                           + idTexto(cx.idRastreioOrigem) + QStringLiteral(" ) !"),
                       20, false, RecusaLeitura::Limpeza::Dados);
    return std::nullopt;
}

// Checks run in this order: expiry, then blocking, then the returns warehouse. The first two are
// skipped for `direta`.
std::optional<RecusaLeitura> ValidacaoCaixa::verificarEstoque(const CaixaEstoque &cx, const ContextoLeitura &c,
                                                              bool direta)
{
    using Limpeza = RecusaLeitura::Limpeza;
    if (!direta) {
        // Expired raw material, where the line refuses it. A box without an
        // expiry date cannot show it is still good.
        if (c.bloqueiaVencida) {
            const QDate hoje = m_db.exec(QString::fromUtf8(kSqlHoje)).value(0, 0).toDate();
            // A box whose validity day is today still passes; for example, validity on the 10th is
            // refused only from the 11th. A missing date always refuses.
            if (!cx.dataValidade.isValid() || hoje > cx.dataValidade.date()) {
                const QString validade = data(cx.dataValidade);
                return mostrar(c.lendoPallet ? QStringLiteral("Operação não permitida! Produto com data validade vencida (")
                                                   + validade + QStringLiteral(") dentro deste Pallet! Verifique!")
                                             : QStringLiteral("Operação não permitida! Produto com data validade vencida (")
                                                   + validade + QStringLiteral(")! Verifique!"),
                               20, true, Limpeza::Codigo);
            }
        }
        if (cx.bloqueado == 1) {
            const Resultado b = m_db.exec(QString::fromUtf8(kSqlBloqueio), {{QStringLiteral("ID_LOTE_ENTRADA"), cx.idLoteEntrada}});
            // With no block history, a fixed text is used; otherwise the newest history row
            // supplies the pallet or box message.
            const QString texto = b.isEmpty()
                                      ? QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo processo de "
                                                       "Bloqueio Produção dentro deste Pallet! Verifique!")
                                      : b.value(0, c.lendoPallet ? 1 : 0).toString();
            return mostrar(texto, 20, true, Limpeza::Codigo);
        }
    }
    // A box in the returns warehouse waits for quality control.
    if (c.almoxarifadoDevolucao != 0 && cx.codigoAlmoxarifado == c.almoxarifadoDevolucao) {
        const Resultado a = m_db.exec(QString::fromUtf8(kSqlAlmoxarifado),
                                      {{QStringLiteral("CODIGO_ALMOXARIFADO"), cx.codigoAlmoxarifado}});
        // Refuses only when the warehouse row exists and is flagged as returns.
        if (!a.isEmpty() && comoInteiro(a.value(0, 1)) == 1) {
            return mostrar(QStringLiteral("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"")
                               + a.value(0, 0).toString().trimmed()
                               + QStringLiteral("\".\r É Necessário Finalizar o Controle de Qualidade para Transferir "
                                                "esta Etiqueta para o Almoxarifado de Produção!"),
                           18, true, Limpeza::Codigo);
        }
    }
    return std::nullopt;
}

// Compares the order's SIF with the box's. The order's row must exist, or the read is refused.
std::optional<RecusaLeitura> ValidacaoCaixa::verificarSif(const CaixaEstoque &cx, const ContextoLeitura &c)
{
    using Limpeza = RecusaLeitura::Limpeza;
    // The order's row must be there to say which SIF it is.
    const Resultado s = m_db.exec(QString::fromUtf8(kSqlSifOrdem),
                                  {{QStringLiteral("ID_ORDEM_PRODUCAO"), c.idOrdemProducao},
                                   {QStringLiteral("ID_TABELA_PCP"), c.idTabelaPcp}});
    if (s.isEmpty()) {
        return mostrar(QStringLiteral("Operação não permitida! A matéria-prima da Ordem de Produção ")
                           + c.idTabelaPcp.toString()
                           + QStringLiteral(" não foi encontrada. Escolha a O.P. novamente antes de ler a etiqueta!"),
                       20, true, Limpeza::Codigo);
    }
    const QString sifOrdem = s.value(0, 0).toString().trimmed();
    // Either SIF empty lets the box pass; only two non-empty, different codes refuse it.
    if (!sifOrdem.isEmpty() && !cx.codigoSif.isEmpty() && sifOrdem != cx.codigoSif) {
        return mostrar(QStringLiteral("Não é permitido gravar o SIF ") + cx.codigoSif + QStringLiteral("!\r")
                           + QStringLiteral("O lote de Matéria-Prima ") + c.idOrdemProducao.toString()
                           + QStringLiteral(", da Ordem de Produção ") + c.idTabelaPcp.toString()
                           + QStringLiteral(" pertence ao SIF ") + sifOrdem + QStringLiteral("!"),
                       25, true, Limpeza::Codigo);
    }
    return std::nullopt;
}

// Checks follow this order: quartered-code digit, hook, number validity, stock presence, stock
// state, movement, product, return, traceability, quartering mode, SIF, previous weighing,
// reception. After that come the fast path or the quartering, weight, leftover, product and
// slaughter-date checks.
std::variant<CaixaValidada, RecusaLeitura> ValidacaoCaixa::validarCaixa(const QString &lido, const NumeroCaixa &numero,
                                                                        const ContextoLeitura &c, bool direta)
{
    using Limpeza = RecusaLeitura::Limpeza;
    // Only reader modes use the quartered-code digit and the "not in stock" message.
    const bool modoLeitor = c.formaEntrada == feLeitor || c.formaEntrada == feLeitorEBalanca;

    CaixaValidada v;
    v.numeroCaixa = numero.numero;
    // The part of a carcass a quartered box's code names (its 16th character).
    if (modoLeitor && lido.startsWith(u'R') && !lido.startsWith(u"RP") && lido.size() >= 16) {
        const QChar parte = lido.at(15);
        if (!parte.isDigit())
            return umaLinha(QStringLiteral("Código de Barras Inválido!"));
        v.tipoPeca = parte.digitValue();
    }

    // A box hung on a hook is consumed with its hook, never alone.
    if (!direta && !c.lendoGancheira && numero.valido) {
        const Resultado g = m_db.exec(QString::fromUtf8(kSqlGancheiraDaCaixa), {{QStringLiteral("NUMERO_CAIXA"), numero.numero}});
        if (!g.isEmpty()) {
            return umaLinha(QStringLiteral("Operação não permitida.\r A Etiqueta lida pertence à Gancheira ")
                            + idTexto(comoInteiro(g.value(0, 0))) + QStringLiteral(" !"));
        }
    }
    if (!numero.valido)
        return umaLinha(QStringLiteral("Código de Barras Inválido!"));

    const std::optional<CaixaEstoque> encontrada = lerCaixaEstoque(m_db, numero.numero, c.codigoEmpresa);
    // Reader modes outside `direta` get a 27-point message; any other mode gets the one-line
    // "nonexistent" text.
    if (!encontrada) {
        if (modoLeitor && !direta)
            return mostrar(QStringLiteral("Etiqueta não localizada no estoque!"), 27, true, Limpeza::Codigo);
        return umaLinha(QStringLiteral("Etiqueta Inexistente!"));
    }
    const CaixaEstoque &cx = *encontrada;
    // The box found is copied into the result, so a later refusal discards it with everything
    // else.
    v.caixa = cx;

    if (std::optional<RecusaLeitura> r = verificarEstoque(cx, c, direta))
        return *r;
    // With a product in hand the box must be of it (a box alone brought its
    // product before it got here; a hook's first box gives the hook's).
    if (std::optional<RecusaLeitura> r = verificarMovimentacao(cx))
        return *r;
    // The product match applies only to stock version 1, with reclassification off, outside a hook
    // and with a product chosen.
    if (c.versaoControleEstoque == 1 && !c.reclassificaProdutos && !c.lendoGancheira && !c.codigoProduto.isEmpty()
        && cx.codigoProduto != c.codigoProduto) {
        return recusaProduto(cx);
    }
    if (std::optional<RecusaLeitura> r = verificarDevolucao(cx))
        return *r;
    if (!direta) {
        if (std::optional<RecusaLeitura> r = verificarRastreio(cx, c))
            return *r;
    }
    // In plain reader mode with the cold-loss parameter on, a quartered box (idQuarteio non-zero)
    // under stock version 1 must be read with the scale.
    if (c.quebraFrioDesossa && c.formaEntrada == feLeitor && cx.idQuarteio != 0 && c.versaoControleEstoque == 1)
        return umaLinha(QStringLiteral("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"), 18);

    // The establishment: a box of another SIF never enters this order.
    if (std::optional<RecusaLeitura> r = verificarSif(cx, c))
        return *r;
    // Any standing boning weighing for the lot means the box was already consumed.
    if (!m_db.exec(QString::fromUtf8(kSqlPesada), {{QStringLiteral("ID_LOTE_ENTRADA"), cx.idLoteEntrada}}).isEmpty())
        return umaLinha(QStringLiteral("Etiqueta já lida na Desossa!"));

    // Applies only when the order names a reception; the message differs depending on whether the
    // box has a reception of its own.
    if (!direta && c.idRecepcaoProdutoOp != 0 && c.idRecepcaoProdutoOp != cx.idRecepcaoProduto) {
        return umaLinha(cx.idRecepcaoProduto != 0
                            ? QStringLiteral("Esta etiqueta possui entrada de Recepção Física (") + idTexto(cx.idRecepcaoProduto)
                                  + QStringLiteral(") e a matéria-prima Informada está com à ( ")
                                  + idTexto(c.idRecepcaoProdutoOp) + QStringLiteral(") ")
                            : QStringLiteral("Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está "
                                             "com a Recepção ( ")
                                  + idTexto(c.idRecepcaoProdutoOp) + QStringLiteral(") "),
                        12);
    }

    // The station's product replaces the box's only when reclassification is on and a product is
    // chosen. The leftover and active-order checks below use whichever product wins.
    const bool produtoLivre = !(c.reclassificaProdutos && !c.codigoProduto.isEmpty());
    const QString produto = produtoLivre ? cx.codigoProduto : c.codigoProduto;
    // With reader plus scale the scale supplies the weight, so the box's weight is not copied.
    const bool pesoDaCaixa = c.formaEntrada != feLeitorEBalanca;
    // Shared by both successful exits. A limit of 0 disables it; for example, a limit of 4 refuses
    // a box of 5 pieces.
    const auto pecasNaGancheira = [&]() -> std::optional<RecusaLeitura> {
        if (c.pecasMaximaGancheira > 0 && cx.quantidade > c.pecasMaximaGancheira) {
            return mostrar(QStringLiteral("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a "
                                          "Quantidade Máxima Configurada nos Parâmetros da Produção."),
                           20, true, Limpeza::Codigo);
        }
        return std::nullopt;
    };

    // A reprocessing order, a product moved by the unit, or a box an order
    // made and a reception brought: taken as it is.
    if (c.operacaoOrdem == u"R" || c.vFormaMovimentacao == u"S"
        || (cx.idItemTabelaPcp != 0 && cx.idItemRecepcaoProduto != 0)) {
        v.definirProduto = produtoLivre;
        v.definirPeso = pesoDaCaixa;
        if (auto r = pecasNaGancheira())
            return *r;
        return v;
    }

    const Resultado q = m_db.exec(QString::fromUtf8(kSqlCaixaQuarteio), {{QStringLiteral("ID_LOTE_ENTRADA"), cx.idLoteEntrada}});
    if (q.isEmpty())
        return umaLinha(QStringLiteral("A Etiqueta lida não foi localizada no sistema!"));
    // 0 here (no unreversed quartering) later skips the slaughter registry lookup.
    v.idCarcacaPesagem = comoInteiro(q.value(0, QStringLiteral("ID_CARCACA_PESAGEM")));
    v.banda = int(comoInteiro(q.value(0, QStringLiteral("BANDA"))));
    v.sobraProducao = int(comoInteiro(q.value(0, QStringLiteral("SOBRA_PRODUCAO"))));
    v.definirProduto = produtoLivre;

    // Refuses without clearing anything, so the read stays on screen.
    if (cx.peso <= 0) {
        return mostrar(QStringLiteral("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"), 20, false,
                       Limpeza::Nenhuma);
    }
    v.definirPeso = pesoDaCaixa;

    // The product must be raw material of an active order on the line. Its leftover status must
    // also match: the order asks for leftover and the box is not, or the box is leftover and the
    // order asks for normal production.
    if (c.versaoControleEstoque == 2) {
        if (!MateriaPrimaEmOPAtiva(c, produto)) {
            return mostrar(QStringLiteral("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! "
                                          "Verifique!"),
                           20, true, Limpeza::Codigo);
        }
        const bool sobra = MateriaPrimaSobra(c, produto);
        const QString descricao = produtoLivre ? cx.descProduto : c.descricaoProduto;
        if (sobra && v.sobraProducao != 1) {
            return mostrar(QStringLiteral("Operação não permitida! Na OP ") + c.idTabelaPcp.toString()
                               + QStringLiteral(" foi indicado que a Materia-Prima ") + produto + descricao
                               + QStringLiteral(" precisa ser do tipo sobra de produção!"),
                           20, true, Limpeza::Codigo);
        }
        if (!sobra && v.sobraProducao == 1) {
            return mostrar(QStringLiteral("Operação não permitida! A etiqueta lida é de sobra de produção e na OP ")
                               + c.idTabelaPcp.toString() + QStringLiteral(" foi indicado que a Materia-Prima ") + produto
                               + descricao + QStringLiteral(" deve ser de produção normal!"),
                           20, true, Limpeza::Codigo);
        }
        // Set only after both v2 checks pass.
        v.ajustarFormaEntrada = true;
    }
    if (auto r = pecasNaGancheira())
        return *r;
    // Reachable only when the box itself has no product code, because the station's product
    // replaces the box's only when it is non-empty.
    if (produto.isEmpty()) {
        RecusaLeitura r;
        r.forma = RecusaLeitura::Forma::Informacao;
        r.texto = QStringLiteral("É necessário informar o produto!");
        r.limpeza = Limpeza::Nenhuma;
        r.focarProduto = true;
        return r;
    }

    // The reception type stays empty when the box has no reception item or the item's row is
    // missing.
    if (cx.idItemRecepcaoProduto != 0) {
        const Resultado t = m_db.exec(QString::fromUtf8(kSqlTipoRecepcao),
                                      {{QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"), cx.idItemRecepcaoProduto}});
        if (!t.isEmpty())
            v.vTipoRecepcao = t.value(0, 0).toString().trimmed();
    }
    // A carcass received with its traceability is found through the box's
    // quartering; the weighing then records no carcass weighing of ours.
    const bool recebidaRastreada = v.vTipoRecepcao == u"R";
    // The value 1 only forces the registry lookup below, which then locates the carcass through
    // the lot id. It is reset to 0 afterwards, so the weighing records no carcass weighing.
    if (recebidaRastreada)
        v.idCarcacaPesagem = 1;
    if (v.idCarcacaPesagem != 0) {
        const std::optional<RegistroAbate> r =
            lerRegistroAbate(m_db, v.idCarcacaPesagem, recebidaRastreada ? cx.idLoteEntrada : 0, QStringLiteral("A"));
        if (r) {
            // Zero ids become null QVariants, so the station sees no classification rather than id
            // 0.
            const auto id = [](qint64 i) { return i ? QVariant(qlonglong(i)) : QVariant(); };
            v.classificacaoDoRegistro = true;
            v.idEspecie = id(r->id_especie);
            v.idTipificacao = id(r->id_tipificacao);
            v.idQualidade = id(r->id_qualidade);
            v.idRegistroAbate = r->id_registro_abate;
            v.minimoMesesCronologia = r->idade_minima;
            v.maximoMesesCronologia = r->idade_maxima;
            const QDateTime abateOrdem = c.dataAbateOrdem.toDateTime();
            // Compares calendar days only, and only when both dates are valid and the order
            // requires the same slaughter date.
            if (r->data_abate.isValid() && abateOrdem.isValid() && c.exigeMesmaDataAbate
                && r->data_abate.date() != abateOrdem.date()) {
                return umaLinha(QStringLiteral("Data de Abate lido(") + data(r->data_abate)
                                    + QStringLiteral(") diferente da Matéria-Prima Informada na OP!"),
                                15);
            }
        }
        // The reset happens whether or not the registry was found.
        if (recebidaRastreada)
            v.idCarcacaPesagem = 0;
    }
    return v;
}

} // namespace entrada
