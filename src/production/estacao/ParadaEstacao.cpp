/*
 * Wires the manual stop command into the station. The action is shown only when
 * UTILIZA_CONTROLE_PARADAS is 1. Triggering it closes an open weighing and then hands the combo's
 * PCP table to the list's stop handlers.
 */
#include "production/estacao/ParadaEstacao.h"

#include "module/Excecoes.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "stops/VigiaOciosidade.h"

#include <QAction>

namespace entrada {

ParadaEstacao::ParadaEstacao(ModeloEstacao &modelo, OrdemEstacao &ordem, PesagemEstacao &pesagem,
                             const ContextoOrdem &contexto, ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
    , m_ordem(ordem)
    , m_pesagem(pesagem)
    , m_contexto(contexto)
{
    m_parar = comandos.criar(Comando::Parar, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Alt+F12-Parar"));
    // The action's visibility doubles as the feature switch: both the click handler and the
    // activity hook check it.
    m_parar->setVisible(comoInteiro(contexto.parametro(QStringLiteral("UTILIZA_CONTROLE_PARADAS"))) == 1);
    connect(m_parar, &QAction::triggered, this, [this] { executarProtegido([this] { b_pararClick(); }); });
    connect(&modelo, &ModeloEstacao::confirmacaoPedida, this, [this] {
        // Every confirmation request counts as operator activity, but only while stops are
        // controlled.
        if (m_parar->isVisible())
            VigiaOciosidade::registrarAtividade(this);
    });
}

void ParadaEstacao::b_pararClick()
{
    if (!m_parar->isVisible())
        return;
    if (m_modelo.pesagemAberta())
        m_pesagem.fecharPesagem();
    // Both handlers are optional callbacks and each is called only when set; the table is passed
    // before the stop is activated.
    if (m_contexto.setIdTabelaPCP)
        m_contexto.setIdTabelaPCP(m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP")));
    if (m_contexto.ativaParadaProducao)
        m_contexto.ativaParadaProducao();
}

} // namespace entrada
