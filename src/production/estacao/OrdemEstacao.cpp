/*
 * Keeps the order combo's row (the query Q_OrdemProducao) in step with the order list's context,
 * and pushes the chosen order into the station model, totals and piece number. ordemCombo reads
 * the combo's current row and ordemLista reads the list's order. Any move of the combo row is
 * followed by atualizarModelo, so the model holds that row's order and PCP table. Combo changes,
 * product lookups and selection by id all end in that refresh. LimpaDados resets the display and
 * the weighing state after each weighing.
 */
#include "production/estacao/OrdemEstacao.h"

#include "module/Mensagens.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/TotaisEstacao.h"

namespace entrada {

OrdemEstacao::OrdemEstacao(DadosEstacao &dados, ModeloEstacao &modelo, const ContextoOrdem &contexto,
                           TotaisEstacao &totais, VisaoOrdem &visao, QObject *parent)
    : QObject(parent)
    , m_dados(dados)
    , m_modelo(modelo)
    , m_contexto(contexto)
    , m_totais(totais)
    , m_visao(visao)
{
}

QVariant OrdemEstacao::ordemCombo(const QString &campo) const
{
    const Query &q = m_dados.Q_OrdemProducao;
    // A closed query, or one with no current row (recNo below zero), yields an empty QVariant, so
    // callers get null values instead of a stale row's.
    if (!q.isOpen() || q.recNo() < 0)
        return {};
    return q.value(campo);
}

QVariant OrdemEstacao::ordemLista(const QString &campo) const
{
    return m_contexto.ordem(campo);
}

bool OrdemEstacao::ordemEncerrada() const
{
    // Only the exact text "A" counts as closed; any other situation, null included, is treated as
    // open.
    return ordemLista(QStringLiteral("SITUACAO")).toString() == u"A";
}

void OrdemEstacao::atualizarModelo()
{
    m_modelo.setOrdem(ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")), ordemCombo(QStringLiteral("ID_TABELA_PCP")));
}

void OrdemEstacao::AtualizaGrids()
{
    atualizarModelo();
    m_totais.AtualizaGrids(ordemCombo(QStringLiteral("CODIGO_PRODUTO")).toString());
}

void OrdemEstacao::cmbOrdemProducaoChange()
{
    // The list's context (family, lot, history) must follow the combo: an
    // order the list does not hold would be weighed with another order's
    // data. The combo goes back to the list's order, and the operator is told.
    if (!m_contexto.posicionarOrdem(ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")))) {
        // The table is read before locate moves the combo back, so the warning names the order the
        // operator tried to pick.
        const QVariant tabela = ordemCombo(QStringLiteral("ID_TABELA_PCP"));
        m_dados.Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemLista(QStringLiteral("ID_ORDEM_PRODUCAO")));
        atualizarModelo();
        avisar(QStringLiteral("A Ordem de Produção ") + textoDoValor(tabela)
               + QStringLiteral(" não está na lista de ordens aberta. Escolha-a na lista de Ordens de Produção. "));
        return;
    }
    atualizarModelo();
    AtualizaGrids();
    AtualizaNumeroCarcaca();
    Q_EMIT ordemTrocada();
    // An empty movement form leaves the model's previous vFormaMovimentacao in place.
    const QString forma = ordemCombo(QStringLiteral("FORMA_MOVIMENTACAO")).toString();
    if (!forma.isEmpty())
        m_modelo.vFormaMovimentacao = forma;
}

bool OrdemEstacao::localizarOrdemDoProduto(const QString &codigo)
{
    Query &q = m_dados.Q_OrdemProducao;
    if (!q.isOpen())
        return false;
    // Only rows of the combo's current PCP table are searched, and the first row whose trimmed
    // product code equals codigo wins; codigo itself is compared as given.
    const QString tabela = textoDoValor(ordemCombo(QStringLiteral("ID_TABELA_PCP")));
    for (int i = 0; i < q.rowCount(); ++i) {
        if (textoDoValor(q.valueAt(i, QStringLiteral("ID_TABELA_PCP"))) == tabela
            && q.valueAt(i, QStringLiteral("CODIGO_PRODUTO")).toString().trimmed() == codigo) {
            escolherLinha(i);
            return true;
        }
    }
    return false;
}

bool OrdemEstacao::selecionarOrdem(const QVariant &idOrdemProducao)
{
    Query &q = m_dados.Q_OrdemProducao;
    if (!q.isOpen() || idOrdemProducao.isNull())
        return false;
    for (int i = 0; i < q.rowCount(); ++i) {
        // Both sides go through textoDoValor, so the ids are compared as text; the first matching
        // row is chosen.
        if (textoDoValor(q.valueAt(i, QStringLiteral("ID_ORDEM_PRODUCAO"))) == textoDoValor(idOrdemProducao)) {
            escolherLinha(i);
            return true;
        }
    }
    return false;
}

// The station's order and the list's row move together.
void OrdemEstacao::escolherLinha(int i)
{
    Query &q = m_dados.Q_OrdemProducao;
    // This must be read before moveTo: afterwards recNo already equals i, and the change of order
    // would never be seen.
    const bool outra = i != q.recNo();
    q.moveTo(i);
    atualizarModelo();
    // The result is ignored here: the combo has already moved even if the list does not hold this
    // order.
    m_contexto.posicionarOrdem(q.value(QStringLiteral("ID_ORDEM_PRODUCAO")));
    // Another order of the table: its own next piece number (and,
    // through ordemTrocada's listeners, its lot).
    if (outra) {
        // Choosing the row that is already current refreshes the model and the list, but neither
        // recounts the piece number nor emits the signal.
        AtualizaNumeroCarcaca();
        Q_EMIT ordemDoProdutoEscolhida();
    }
}

void OrdemEstacao::AtualizaNumeroCarcaca()
{
    m_modelo.setNumeroCarcaca((m_dados.proximoNumero(ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")))));
}

void OrdemEstacao::LimpaDados()
{
    ModeloEstacao &m = m_modelo;
    m.exibirLeitura(0, 0, m.corLiquido());
    // The weighing flags are cleared only in reader mode, and only for operations other than "R"
    // and movement forms other than "S".
    if (m.modoLeitor() && ordemLista(QStringLiteral("OPERACAO")).toString() != u"R" && m.vFormaMovimentacao != u"S") {
        m.setNovaPesagem(false);
        m.setPermiteGravar(false);
        m.setPesando(false);
    }
    m_totais.abrirHistorico(ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")), m_contexto.LocalProducao());
    // With stock control version 1, the weight and the typed quantity survive the reset.
    if (m.configuracao.versaoControleEstoque != 1) {
        m.setPeso(0);
        m_visao.reiniciarQuantidadeManual();
    }
    m_visao.reiniciarClassificacao();
}

} // namespace entrada
