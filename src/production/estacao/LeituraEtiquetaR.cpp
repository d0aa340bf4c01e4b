/*
 * Reads "R" codes in two steps that share state: `preparar` looks up the stock box numbered by the
 * code, checks its movement, returns and tracking, applies the automatic quartering of the order's
 * raw material, finds the order of the carcass's slaughter lot, checks the carcass's origin and
 * finds the order that consumes the box. `ler` then runs the stock checks, settles the product and
 * sends the code to either the box reading or the traceability reading. `m_caixa`,
 * `m_quarteioAutomatico` and `m_sequencialQuarteio` carry the look-ups from `preparar` to `ler`,
 * so `ler` depends on `preparar` having run for the same code. Refusals go through the station's
 * label reading, and each `ler` exit returns the inverse of the model's error flag.
 */
#include "production/estacao/LeituraEtiquetaR.h"

#include "module/Mensagens.h"
#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/LeituraEtiquetaEstacao.h"
#include "production/estacao/LeituraRastreabilidadeEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/leitura/EtiquetaRastreabilidade.h"
#include "production/leitura/RegistroAbate.h"
#include "production/leitura/ResumoDestino.h"

namespace entrada {

namespace {

// The orders of the slaughter lot of a registry that consume the product,
// on the list's day.
const char *const kSqlOrdensDoLoteAbate = R"(SELECT OP.ID_ORDEM_PRODUCAO
  FROM KEVRA_PEC.REGISTRO_ABATE R
  JOIN KEVRA_PCP.ORDEM_PRODUCAO_LOTE OPL ON OPL.ID_LOTE_ABATE = R.ID_LOTE_ABATE
  JOIN KEVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = OPL.ID_ORDEM_PRODUCAO
 WHERE R.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS BIGINT)
   AND OP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS BIGINT)
   AND OP.DATA = CAST(:DATA AS TIMESTAMP)
 ORDER BY OP.ID_ORDEM_PRODUCAO)";

} // namespace

LeituraEtiquetaR::LeituraEtiquetaR(Database &db, ModeloEstacao &modelo, const ContextoOrdem &contexto,
                                   OrdemEstacao &ordem, IdentificacaoProduto &identificacao,
                                   EntradaEtiqueta &etiqueta, LeituraEtiquetaEstacao &leitura,
                                   LeituraRastreabilidadeEstacao &rastreabilidade)
    : m_db(db)
    , m_modelo(modelo)
    , m_contexto(contexto)
    , m_ordem(ordem)
    , m_identificacao(identificacao)
    , m_etiqueta(etiqueta)
    , m_leitura(leitura)
    , m_rastreabilidade(rastreabilidade)
{
}

bool LeituraEtiquetaR::reivindica(const QString &codigo) const
{
    // "RP" codes are left to another reading: "R123" is claimed, "RP12" is not.
    return codigo.startsWith(u'R') && !codigo.startsWith(u"RP");
}

// Before the dispatch, for an "R" code: the stock box whose number is the
// code, the automatic quartering of the order's raw material, the order of
// the carcass's slaughter lot, the carcass's origin and the order that
// consumes the box.
bool LeituraEtiquetaR::preparar(const QString &codigo)
{
    ModeloEstacao &m = m_modelo;
    const ContextoLeitura c = m_leitura.contextoLeitura();
    // Stored for `ler`; a code with no stock box leaves it empty, which later steps treat as "no
    // box" rather than as a refusal.
    m_caixa = lerCaixaEstoque(m_db, codigo, c.codigoEmpresa);
    // Reset before anything can return, so an early refusal never leaves the previous code's
    // quartering flag behind for `ler`.
    m_quarteioAutomatico = false;
    const std::optional<CaixaEstoque> caixa = m_caixa;
    if (caixa) {
        // Movement is checked first and the box's product is identified before the refusal, so the
        // screen shows what the refused box holds.
        if (std::optional<RecusaLeitura> r = ValidacaoCaixa::verificarMovimentacao(*caixa)) {
            m_identificacao.identificar(caixa->codigoProduto);
            m_leitura.recusar(*r);
            return false;
        }
        // Tracking is checked only when returns found nothing, so only the first refusal is said.
        std::optional<RecusaLeitura> r = ValidacaoCaixa::verificarDevolucao(*caixa);
        if (!r)
            r = ValidacaoCaixa::verificarRastreio(*caixa, c);
        if (r) {
            m_leitura.recusar(*r);
            return false;
        }
    }
    // Runs with or without a box: a code absent from stock may still pass when the order's raw
    // material is quartered automatically.
    if (!aplicarQuarteioAutomatico())
        return false;
    // A missing box is accepted only in "Leitor" mode with automatic quartering; every other
    // missing box is refused and the data cleared.
    if (!caixa && !(m.modoLeitor() && m_quarteioAutomatico)) {
        m_leitura.recusarTexto(QStringLiteral("Etiqueta não localizada no estoque!"), 20, RecusaLeitura::Limpeza::Dados);
        return false;
    }
    // Only a code that names a slaughter registry looks for its lot's order; otherwise the
    // registry id passed on is 0.
    const std::optional<qint64> registro = registroDaEtiqueta(codigo);
    const bool numero = registro.has_value();
    const qint64 idRegistroAbate = registro.value_or(0);
    // Without a box, the product sequence comes from the automatic quartering found above.
    const qint64 sequencial = caixa ? caixa->sequencialProduto : m_sequencialQuarteio;
    if (numero && !LocalizaOrdemPorLoteAbate(sequencial, idRegistroAbate))
        return false;
    // The origin of this carcass side: its box's, else its registry's.
    const QString normal = normalizarBanda(codigo);
    // The side is the digit at index 14 of the normalized code: a 16-character code with '2' there
    // gives side 2, and a shorter code or a non-digit there gives 0.
    const int banda = normal.size() >= 15 && normal.at(14).isDigit() ? normal.at(14).digitValue() : 0;
    if (m_leitura.ProcedenciaBloqueada(caixa ? caixa->idLoteEntrada : 0, caixa ? caixa->procedencia : QVariant(), banda,
                             numero ? idRegistroAbate : 0)) {
        // `ProcedenciaBloqueada` has already said the refusal; what remains is to fail the
        // reading, forget the piece and empty the code field.
        m.v_erro = true;
        m.esquecerPeca();
        m_etiqueta.limparCodigo();
        return false;
    }
    // Only a found box has a consuming order to look for.
    if (caixa && !m_leitura.LocalizaMateriaPrima(*caixa))
        return false;
    return true;
}

// The box path of an "R" code: a quartered box's code is its number as it
// stands; a carcass traceability label goes to the traceability reading.
bool LeituraEtiquetaR::ler(const QString &codigo)
{
    ModeloEstacao &m = m_modelo;
    const ContextoLeitura c = m_leitura.contextoLeitura();
    const std::optional<CaixaEstoque> caixa = m_caixa;
    // With no box, "Leitor" mode without automatic quartering cannot take the code; only the code
    // field is cleared.
    if (!caixa && m.modoLeitor() && !m_quarteioAutomatico) {
        m_leitura.recusarTexto(QStringLiteral("Etiqueta não localizada no estoque!"), 27, RecusaLeitura::Limpeza::Codigo);
        return !m.v_erro;
    }
    // Expiry, blocking and the returns warehouse say something only of a
    // box that was found: a label let through by automatic quartering has
    // no box to be expired.
    if (caixa) {
        if (std::optional<RecusaLeitura> r = ValidacaoCaixa(m_db).verificarEstoque(*caixa, c)) {
            m_leitura.recusar(*r);
            return !m.v_erro;
        }
    }
    // Decided once and used by both stock-control branches below.
    const bool rastreabilidade = pareceEtiquetaRastreabilidade(codigo);
    // Called only where `caixa` is known to be set; it also stops the pending weighing.
    const auto recusarProduto = [&] {
        m_leitura.recusar(ValidacaoCaixa::recusaProduto(*caixa));
        m.setPesando(false);
    };
    // Mutable and captured by reference, so a quartered piece's lot found below replaces the box's
    // lot for the traceability reading.
    qint64 idLoteEntrada = caixa ? caixa->idLoteEntrada : 0;
    const auto lerRastreabilidade = [&] {
        m_rastreabilidade.LerEtiquetaRastreabilidade(codigo, caixa, idLoteEntrada);
    };

    if (c.versaoControleEstoque == 2) {
        if (caixa) {
            // The box's product is taken unless the station reclassifies and already has a
            // product, and only when it differs.
            if (!(c.reclassificaProdutos && !c.codigoProduto.isEmpty()) && caixa->codigoProduto != c.codigoProduto)
                m_identificacao.identificar(caixa->codigoProduto);
            // A failed identification sets the error flag, which ends the reading here.
            if (m.v_erro)
                return !m.v_erro;
        }
        // The 16-character rule also guarantees that `codigo.at(14)` below is in range.
        if (codigo.size() != 16) {
            m_leitura.recusarTexto(QStringLiteral("Etiqueta Inválida!"), 16, RecusaLeitura::Limpeza::Codigo);
            return !m.v_erro;
        }
        // A quartered piece found under the code takes the same product rule, compared with the
        // model's current product.
        if (std::optional<PecaQuarteio> q = Q_BuscaProdutoQuarteio(m_db, codigo, c.codigoEmpresa)) {
            if (!(c.reclassificaProdutos && !m.codigoProduto().trimmed().isEmpty())
                && q->codigoProduto != m.codigoProduto().trimmed())
                m_identificacao.identificar(q->codigoProduto);
            m_etiqueta.mostrarCodigo(codigo);
            idLoteEntrada = q->idLoteEntrada;
            if (m.v_erro)
                return !m.v_erro;
        }
        // A box of another product is refused before anything reads it (a
        // box read in "Leitor" is recorded as soon as it is read).
        if (caixa && caixa->codigoProduto != m.codigoProduto().trimmed() && !c.reclassificaProdutos
            && !m_quarteioAutomatico) {
            recusarProduto();
            return !m.v_erro;
        }
        // Example: in "Leitor e Balança", a traceability-looking code with '0' at index 14 is read
        // as a box, and one with '1' goes to the traceability reading; "Leitor" or an order
        // operation "R" always reads a box.
        const int modo = m.formaEntrada();
        const bool ladoZero = codigo.at(14) == u'0';
        if (modo == feLeitor || c.operacaoOrdem == u"R" || (modo == feLeitorEBalanca && (!rastreabilidade || ladoZero)))
            m_leitura.LerEtiquetaCaixa(codigo, false);
        else
            lerRastreabilidade();
        return !m.v_erro;
    }
    // Outside version 2 the box is compared with the context's product as it stands, and a
    // mismatch is refused unless the station reclassifies.
    if (caixa && !c.reclassificaProdutos && caixa->codigoProduto != c.codigoProduto) {
        recusarProduto();
        return !m.v_erro;
    }
    // A side written as a letter is the same side: read as a traceability
    // label too.
    if (rastreabilidade)
        lerRastreabilidade();
    else
        m_leitura.LerEtiquetaCaixa(codigo, false);
    return !m.v_erro;
}

bool LeituraEtiquetaR::aplicarQuarteioAutomatico()
{
    // The product of the order chosen in the combo decides whether quartering is automatic; the
    // sequence found is kept for `preparar`.
    const QString produtoOrdem = m_ordem.ordemCombo(QStringLiteral("CODIGO_PRODUTO")).toString().trimmed();
    const QuarteioAutomatico qa = Q_VerificaQuarteioAutomatico(m_db, produtoOrdem);
    m_quarteioAutomatico = qa.ativo;
    m_sequencialQuarteio = qa.sequencialProduto;
    // Without automatic quartering no tendal order applies, so its id is cleared and the reading
    // goes on.
    if (!qa.ativo) {
        m_modelo.id_tabela_pcp_tendal = 0;
        return true;
    }
    // The quartered product is put in hand before the tendal check; a failed identification ends
    // the reading.
    if (m_modelo.codigoProduto().trimmed() != qa.codigoProduto) {
        m_identificacao.identificar(qa.codigoProduto);
        if (m_modelo.v_erro)
            return false;
    }
    return VerificaOrdemTendal();
}

bool LeituraEtiquetaR::VerificaOrdemTendal()
{
    // The tendal order is looked up for the line's company; its id is stored on the model when
    // active and cleared otherwise.
    const QVariant empresa = m_contexto.linha(QStringLiteral("CODIGO_EMPRESA"));
    if (const std::optional<qint64> id = ordemTendalAtiva(m_db, empresa)) {
        m_modelo.id_tabela_pcp_tendal = *id;
        return true;
    }
    m_modelo.id_tabela_pcp_tendal = 0;
    // The message names the company so the operator knows which tendal order is missing; only the
    // code field is cleared.
    m_leitura.recusarTexto(QStringLiteral("Não é possível iniciar/estornar a pesagem! \rNão existe Ordem de Produção Tendal ativa  "
                                "para a empresa ")
                     + textoDoValor(empresa) + QStringLiteral(" !"),
                 27, RecusaLeitura::Limpeza::Codigo);
    return false;
}

// The order of the carcass's slaughter lot, where the order list asks for
// it. A slaughter day other than the order's ends the reading.
bool LeituraEtiquetaR::LocalizaOrdemPorLoteAbate(qint64 sequencialProduto, qint64 idRegistroAbate)
{
    ModeloEstacao &m = m_modelo;
    // An order list that does not ask for the slaughter lot skips this search entirely, as does a
    // station that does not demand the same slaughter date.
    if (comoInteiro(m_ordem.ordemLista(QStringLiteral("LOTE_ABATE_ETIQUETA"))) == 0)
        return true;
    const ContextoLeitura c = m_leitura.contextoLeitura();
    if (!c.exigeMesmaDataAbate)
        return true;
    const std::optional<RegistroAbate> registro = lerRegistroAbate(m_db, 0, 0, QString(), idRegistroAbate);
    // A missing registry gives an invalid date, which matches only an order whose date is invalid
    // too; only the dates are compared, never the times.
    const QDateTime dataRegistro = registro ? registro->data_abate : QDateTime();
    const QDateTime dataOrdem = c.dataAbateOrdem.toDateTime();
    if (dataRegistro.date() != dataOrdem.date()) {
        RecusaLeitura r;
        r.texto = QStringLiteral("Data de Abate lido(") + dataRegistro.toString(QStringLiteral("dd/MM/yyyy"))
                  + QStringLiteral(") diferente da Matéria-Prima Informada na OP!");
        r.tamanho = 15;
        m_leitura.recusar(r);
        return false;
    }
    // Candidate orders are filtered by the registry's lot, the product sequence and the context's
    // day, in ascending id order.
    const Resultado ordens = m_db.exec(QString::fromUtf8(kSqlOrdensDoLoteAbate),
                                       {{QStringLiteral("ID_REGISTRO_ABATE"), qlonglong(idRegistroAbate)},
                                        {QStringLiteral("SEQUENCIAL_PRODUTO"), qlonglong(sequencialProduto)},
                                        {QStringLiteral("DATA"), m_contexto.data}});
    // The first of them this station lists (the list keeps to the
    // terminal's orders).
    for (int i = 0; i < ordens.rowCount(); ++i) {
        // The first candidate the station's list accepts is selected, and its product is put in
        // hand under the same reclassification rule used elsewhere.
        if (m_ordem.selecionarOrdem(ordens.value(i, 0))) {
            const QString produto = m_ordem.ordemCombo(QStringLiteral("CODIGO_PRODUTO")).toString().trimmed();
            if (!(c.reclassificaProdutos && !m.codigoProduto().trimmed().isEmpty()) && produto != m.codigoProduto().trimmed())
                m_identificacao.identificar(produto);
            return !m.v_erro;
        }
    }
    // When no candidate is listed, only version 2 without a USB error refuses, naming the lot and
    // sequence; otherwise the reading goes on with no order selected.
    if (m.configuracao.versaoControleEstoque == 2 && !m.erroUSB) {
        m_leitura.recusarTexto(QStringLiteral("O Lote (") + (registro ? registro->numero_lote.trimmed() : QString())
                         + QStringLiteral(") Sequência ( ") + (registro ? QString::number(registro->sequencia) : QString())
                         + QStringLiteral(" ) deste Produto não está cadastrado na Matéria-Prima da OP ")
                         + textoDoValor(m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP"))) + QStringLiteral("! Verifique!"),
                     20, RecusaLeitura::Limpeza::Dados);
        return false;
    }
    return true;
}

} // namespace entrada
