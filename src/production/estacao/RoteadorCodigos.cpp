#include "production/estacao/RoteadorCodigos.h"

#include "forms/RotinasMensagem.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/db/Valores.h"
#include "production/estacao/ColecaoEtiquetas.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"

namespace entrada {

RoteadorCodigos::RoteadorCodigos(ModeloEstacao &modelo, OrdemEstacao &ordem, ColecaoEtiquetas &colecao,
                                 EntradaEtiqueta &etiqueta, QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
    , m_ordem(ordem)
    , m_colecao(colecao)
    , m_etiqueta(etiqueta)
{
}

void RoteadorCodigos::registrar(LeituraCodigo &leitura)
{
    m_leituras.push_back(&leitura);
}

LeituraCodigo *RoteadorCodigos::leituraDe(const QString &codigo) const
{
    for (LeituraCodigo *l : m_leituras)
        if (l->reivindica(codigo))
            return l;
    return nullptr;
}

void RoteadorCodigos::Edit6Exit()
{
    ModeloEstacao &m = m_modelo;
    if (m.leitorUsbManual()) {
        m.leitor_usb = false;
        m.erroUSB = false;
    }
    const QString texto = m_etiqueta.textoCampo().trimmed();
    if (!texto.isEmpty())
        processarCodigoLido(texto);
}

void RoteadorCodigos::processarCodigoLido(const QString &texto)
{
    ModeloEstacao &m = m_modelo;
    // One code at a time: the label row drops a code arriving while another
    // is handled or a load is recorded, and says so afterwards.
    const QString codigo = texto.trimmed();
    m.setCodigoLido(codigo);
    m_etiqueta.mostrarCodigo(codigo);
    // Without a scale a code read is a new piece; with one, the scale's
    // loads say when there is a new one.
    m.setNovaPesagem(!m.modoBalanca());
    if (!codigo.isEmpty()) {
        // Every code is judged on its own: an earlier refusal never spares
        // this one a check, and the box of an earlier reading is not this one.
        m.erroUSB = false;
        m.v_erro = false;
        m.id_tabela_pcp_tendal = 0;
        m.esquecerPeca();
        bool lido = false;
        LeituraCodigo *leitura = leituraDe(codigo);
        if (!executarProtegido([&] {
                lido = leitura && leitura->preparar(codigo) && verificacoesComuns() && leitura->ler(codigo);
            }))
            lido = false;
        m.v_erro = !lido;
        m_ultimoLido = lido;
        m_etiqueta.LiberaLeitor();
    }
    if (m.codigoManual() && m.formaEntrada() == feLeitor)
        m.setCodigoManual(false);
    if (m.formaEntrada() == feBalanca || m.formaEntrada() == feLeitorEBalanca) {
        m.setPesando(!m.v_erro);
        m.setValidarNovaPesagem(true);
    }
}

// What every code goes through once its reading has looked at its box: the
// order must take labels, and a closed lot takes nothing.
bool RoteadorCodigos::verificacoesComuns()
{
    ModeloEstacao &m = m_modelo;
    // A collection the operator cancelled is gone by the next label.
    if (m_colecao.resultado() == ColecaoEtiquetas::Resultado::Cancela)
        m_colecao.encerrar();
    if (comoInteiro(m_ordem.ordemCombo(QStringLiteral("IGNORA_LEITURA_ETIQUETA"))) == 1) {
        mensagemUmaLinha(QStringLiteral("Leitura de Etiqueta desativada na Ordem de Produção (")
                             + textoDoValor(m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP")))
                             + QStringLiteral(") para esta Matéria-Prima!"),
                         14);
        return false;
    }
    if (m.configuracao.utiliza_rendimento != 1 && m_ordem.ordemLista(QStringLiteral("SITUACAO")).toString() == u"A") {
        avisar(QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        m.congelar();
        return false;
    }
    m.esquecerPeca();
    return true;
}

} // namespace entrada
