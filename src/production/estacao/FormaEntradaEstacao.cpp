/*
 * Applies the entry mode held in the model to the whole station. escolher records the mode being
 * left and stores the new one, then cxRadioGroup1Click reads the mode back from the model and puts
 * the peripherals, weighing, tare, label and identification units and the view into the state that
 * mode needs. configuracaoEstacaoOk gates most of that work: when the station's peripheral
 * parameters lack the scale port, scale IP or reader port the mode needs, an error is shown and
 * only the tare panels are refreshed.
 */
#include "production/estacao/FormaEntradaEstacao.h"

#include "production/ContextoOrdem.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/PerifericosEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "production/estacao/TaraEstacao.h"

namespace entrada {

FormaEntradaEstacao::FormaEntradaEstacao(ModeloEstacao &modelo, DadosEstacao &dados, OrdemEstacao &ordem,
                                         const ContextoOrdem &contexto, PerifericosEstacao &perifericos,
                                         PesagemEstacao &pesagem, TaraEstacao &tara,
                                         IdentificacaoProduto &identificacao, EntradaEtiqueta &etiqueta,
                                         VisaoFormaEntrada &visao, QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
    , m_dados(dados)
    , m_ordem(ordem)
    , m_contexto(contexto)
    , m_perifericos(perifericos)
    , m_pesagem(pesagem)
    , m_tara(tara)
    , m_identificacao(identificacao)
    , m_etiqueta(etiqueta)
    , m_visao(visao)
{
}

bool FormaEntradaEstacao::configuracaoEstacaoOk(int modo)
{
    const TParametrizacaoPeriferico &p = m_modelo.parametroPeriferico;
    const QString terminal = QStringLiteral("Terminal: ") + m_contexto.NomeTerminal();
    // A serial scale ("S") without a port blocks only modes that weigh on it. feManual, feLeitor,
    // or a terminal with TerminalSemPortaSerial set pass. For example, feBalanca with an empty
    // port and TerminalSemPortaSerial 0 shows the error and returns false.
    if (p.PortaComunicacao.isEmpty() && p.balancaComunicacao == u"S"
        && !(modo == feManual || modo == feLeitor || p.TerminalSemPortaSerial != 0)) {
        mostrarErro(terminal + QStringLiteral(". É necessário configurar a porta da Balança em Parâmetros de Produção!!"));
        return false;
    }
    // An IP scale ("I") has no terminal exemption: every mode other than feManual and feLeitor
    // needs balancaIP.
    if (p.balancaIP.isEmpty() && p.balancaComunicacao == u"I" && !(modo == feManual || modo == feLeitor)) {
        mostrarErro(terminal + QStringLiteral(". É necessário configurar o IP da Balança em Parâmetros de Produção!!"));
        return false;
    }
    // Both reader modes need the reader's port, unless TipoLeitor is "L". That type needs no port
    // and is handled at step 9 of cxRadioGroup1Click.
    if (p.PortaComunicacaoLeitor.isEmpty() && (modo == feLeitor || modo == feLeitorEBalanca) && p.TipoLeitor != u"L") {
        mostrarErro(terminal + QStringLiteral(". É necessário configurar a porta do Leitor em Parâmetros de Produção!!"));
        return false;
    }
    return true;
}

void FormaEntradaEstacao::escolher(int anterior, int modo)
{
    // Written before the model changes, so the field holds the mode that was left while the new
    // one is applied.
    indexFormaEntradaAntigo = anterior;
    // cxRadioGroup1Click takes the mode from the model, not from an argument, so the model must be
    // set first.
    m_modelo.setFormaEntrada(modo);
    cxRadioGroup1Click();
}

void FormaEntradaEstacao::ExibeEnderecamento()
{
    const int modo = m_modelo.formaEntrada();
    // The address panel shows only in the two modes without a reader; feLeitorEBalanca and
    // feLeitor hide it.
    m_visao.mostrarEnderecamento(modo == feBalanca || modo == feManual);
}

void FormaEntradaEstacao::cxRadioGroup1Click()
{
    ModeloEstacao &m = m_modelo;
    const int modo = m.formaEntrada();
    const bool comBalanca = m.modoBalanca();

    // A station weighing from a scale file does not watch its scale device.
    m_perifericos.balancaPorArquivo = !m_pesagem.arquivo_balanca.isEmpty();

    // 1
    m_perifericos.ExibeSelecaoBalanca();
    // The scale choice is applied only in a mode that weighs on the scale.
    if (comBalanca)
        m_perifericos.cmbBalancaClick();

    // 2
    if (m_dados.funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1) {
        const int leitor = m_dados.funcionario(QStringLiteral("PESAGEM_DESOSSA_LEITOR"));
        // The manual-weighing box shows only for feLeitorEBalanca with the reader flag 1 and stock
        // control version 1. It is hidden and unticked for feBalanca, feLeitor, or
        // feLeitorEBalanca with the flag 0. Other cases, such as feManual, leave it as it was.
        if (modo == feLeitorEBalanca && leitor == 1 && m.configuracao.versaoControleEstoque == 1) {
            m_visao.mostrarPesagemManual(true);
        } else if ((modo == feLeitorEBalanca && leitor == 0) || modo == feBalanca || modo == feLeitor) {
            m_visao.mostrarPesagemManual(false);
            m.setPesagemManual(false);
        }
    }

    // 3 to 12
    if (configuracaoEstacaoOk(modo)) {
        // 4
        m_etiqueta.mostrarPainel(false);
        // Leaving a mode drops any manual code entry; step 9 turns it on again for reader type
        // "L".
        m.setCodigoManual(false);
        m.verifica_forma_entrada = modo != feManual;
        // 5
        m_visao.mostrarQuantidadeManual(modo == feManual
                                        && m_dados.funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1);
        // 6
        m_visao.mostrarPainelTaras(comBalanca);
        m_tara.habilitarGancheira(comBalanca);
        // Without a scale the hook is also switched off, not only disabled, so no hook tare stays
        // in force.
        if (!comBalanca)
            m_tara.definirGancheira(false);

        // 7
        if (modo == feBalanca || modo == feManual || modo == feLeitorEBalanca) {
            ExibeEnderecamento();
            if (modo == feBalanca || modo == feManual) {
                // The two modes without a reader block label reading and close the serial reader.
                m_etiqueta.BloqueiaLeitor();
                m_perifericos.FechaLeitorSerial();
            }
            if (comBalanca) {
                // A scale file replaces the device: its switch is shown and the default scale is
                // not connected.
                if (!m_pesagem.arquivo_balanca.isEmpty()) {
                    m_pesagem.mostrarInterruptor(true);
                } else {
                    m_pesagem.mostrarInterruptor(false);
                    m_perifericos.conectarBalancaPadrao();
                }
                m.setPesando(false);
            }
            if (modo == feLeitorEBalanca)
                m_etiqueta.mostrarPainel(true);
            else
                m_etiqueta.mostrarLotesPorEtiqueta(false);

            // When the order's product moves by "L", it is identified from the order and the
            // lots-by-label panel is shown. In feBalanca and feManual this overrides the hiding
            // just above.
            if (m_ordem.ordemCombo(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == u"L") {
                m_identificacao.identificar(m_ordem.ordemCombo(QStringLiteral("CODIGO_PRODUTO")).toString().trimmed());
                m_etiqueta.mostrarLotesPorEtiqueta(true);
            }

            m_pesagem.habilitarAbrir(modo == feBalanca);
            if (modo == feManual) {
                // No scale in this mode: its switch would only take the
                // typed weight's confirmation away.
                m_pesagem.mostrarInterruptor(false);
                m_pesagem.mostrarPesos(false);
                m_pesagem.habilitarAbrir(true);
                m.setPesagemAberta(false);
                m_pesagem.SpeedButton10Click();
                m_tara.definirGancheira(false);
            } else {
                m_pesagem.mostrarPesos(true);
                m.setPesagemAberta(true);
                m_pesagem.SpeedButton10Click();
                m_pesagem.pesoEditavel(false);
                // Step 10 sets this again for every mode that passes the checks, with feManual
                // added.
                m.habilitarConfirmacao(m.pesagemManual() || m.prix());
            }
            // Tares may be edited only with a scale and when the tare is not fixed.
            m_tara.habilitarEdicaoTaras(comBalanca && !m_tara.taraFixa());
        }

        // 8
        if (modo == feLeitor) {
            ExibeEnderecamento();
            m_etiqueta.mostrarPainel(true);
            m_visao.habilitarPesagemAutomatica(false);
            m_pesagem.habilitarAbrir(false);
            m.setPesando(false);
            m_pesagem.pesoEditavel(false);
            m_pesagem.mostrarPesos(false);
            m_pesagem.habilitarInterruptor(false);
            m_pesagem.ligarBalanca(false);
            // Only feLeitor opens the serial reader and frees label reading, after switching the
            // scale off.
            m_perifericos.AbreLeitorSerial();
            m_etiqueta.LiberaLeitor();
        }

        // "Leitor" locks automatic weighing; a mode that weighs on the scale
        // gives the box back to an operator who may use it.
        if (m.modoBalanca() && m_perifericos.permitePesagemAutomatica && !m.prix())
            m_visao.habilitarPesagemAutomatica(true);

        // 9
        if (m.modoLeitor() && m.parametroPeriferico.TipoLeitor == u"L") {
            // Reader type "L" reads codes into the manual code field, so the field is switched on
            // but its panel is hidden.
            m.setCodigoManual(true);
            m_etiqueta.mostrarCodigoManual(false);
            m_etiqueta.mostrarPainel(true);
        }

        // 10, 11
        m.habilitarConfirmacao(modo == feManual || m.pesagemManual() || m.prix());
        // Every mode that passes the checks starts on a new weighing.
        m.setNovaPesagem(true);
    }

    // 13
    m_tara.habilitaPaineisTara(m.codigoProduto().trimmed());
    // These run even when the configuration check failed, so the tare panels always follow the
    // product in hand.
    m_tara.SugereRecipiente();
    m_tara.setTaraRecipiente();
}

} // namespace entrada
