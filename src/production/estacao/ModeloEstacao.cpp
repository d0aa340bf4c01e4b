/*
 * Holds the station's shared state and announces each change through a signal. Most setters
 * compare first and return without emitting when nothing changed; setCodigoManual,
 * setUltimaEtiqueta, pedirConfirmacao and esquecerPeca emit on every call, and setCodigoLido emits
 * nothing. The weighing cycle's five fields all change through alterarCiclo and setCiclo, so
 * cicloMudou always carries the whole CicloPesagem. Partial setters such as setDescricaoProduto
 * and setIdParametroLote reuse the grouped setter, keeping one signal per group.
 */
#include "production/estacao/ModeloEstacao.h"

#include <algorithm>
#include <utility>

namespace entrada {

QString nomeOrigem(OrigemConfirmacao origem)
{
    // Botao and Automatica both name "B_Confirma"; the empty return after the switch is reached
    // only for a value outside the enum.
    switch (origem) {
    case OrigemConfirmacao::Botao:
    case OrigemConfirmacao::Automatica: return QStringLiteral("B_Confirma");
    case OrigemConfirmacao::Balanca: return QStringLiteral("ComDataPacketBalanca");
    case OrigemConfirmacao::PesoDigitado: return QStringLiteral("Edit2");
    case OrigemConfirmacao::QuantidadeDigitada: return QStringLiteral("nEdtQtdManual");
    }
    return {};
}

QString formataPeso(double peso)
{
    QString t = QString::number(peso, 'f', 3);
    // A small negative such as -0.0004 rounds to "-0.000"; only that exact text is replaced, so
    // -0.001 still shows "-0.001".
    if (t == u"-0.000")
        t = QStringLiteral("0.000");
    return t;
}

ModeloEstacao::ModeloEstacao(QObject *parent)
    : QObject(parent)
{
}

void ModeloEstacao::congelar()
{
    // No member here clears m_congelada, so congeladaMudou(true) is emitted at most once.
    if (m_congelada)
        return;
    m_congelada = true;
    Q_EMIT congeladaMudou(true);
}

void ModeloEstacao::setOrdem(const QVariant &idOrdemProducao, const QVariant &idTabelaPcp)
{
    // A change to either id, or both, emits ordemMudou once.
    if (m_idOrdemProducao == idOrdemProducao && m_idTabelaPcp == idTabelaPcp)
        return;
    m_idOrdemProducao = idOrdemProducao;
    m_idTabelaPcp = idTabelaPcp;
    Q_EMIT ordemMudou();
}

void ModeloEstacao::setFormaEntrada(int modo)
{
    if (m_formaEntrada == modo)
        return;
    m_formaEntrada = modo;
    Q_EMIT formaEntradaMudou(modo);
}

void ModeloEstacao::setPesagemAberta(bool aberta)
{
    if (m_pesagemAberta == aberta)
        return;
    m_pesagemAberta = aberta;
    Q_EMIT pesagemAbertaMudou(aberta);
}

void ModeloEstacao::setBalancaLigada(bool ligada)
{
    if (m_balancaLigada == ligada)
        return;
    m_balancaLigada = ligada;
    Q_EMIT balancaLigadaMudou(ligada);
}

void ModeloEstacao::desligarPesagem()
{
    // Each step emits only if its value changes; setPesando goes through the cycle and may emit
    // cicloMudou.
    setBalancaLigada(false);
    setPesagemAberta(false);
    setPesando(false);
}

void ModeloEstacao::setPesagemAutomatica(bool ligada)
{
    if (m_pesagemAutomatica == ligada)
        return;
    m_pesagemAutomatica = ligada;
    Q_EMIT pesagemAutomaticaMudou(ligada);
}

void ModeloEstacao::setPesagemManual(bool ligada)
{
    if (m_pesagemManual == ligada)
        return;
    m_pesagemManual = ligada;
    Q_EMIT pesagemManualMudou(ligada);
}

// Told every time, changed or not: the label field is set up again from
// the box each time the station sets it (as ticking it by hand would).
void ModeloEstacao::setCodigoManual(bool ligado)
{
    m_codigoManual = ligado;
    Q_EMIT codigoManualMudou(ligado);
}

void ModeloEstacao::exibirLeitura(double bruto, double liquido, CorPeso cor)
{
    // Doubles compare exactly: any difference in gross or net, however small, emits leituraMudou.
    if (m_bruto == bruto && m_liquido == liquido && m_cor == cor)
        return;
    m_bruto = bruto;
    m_liquido = liquido;
    m_cor = cor;
    Q_EMIT leituraMudou();
}

void ModeloEstacao::setTara(double tara)
{
    if (m_tara == tara)
        return;
    m_tara = tara;
    Q_EMIT taraMudou(tara);
}

void ModeloEstacao::setPeso(double peso)
{
    if (m_peso == peso)
        return;
    m_peso = peso;
    Q_EMIT pesoMudou(peso);
}

void ModeloEstacao::setCiclo(const CicloPesagem &ciclo)
{
    if (m_ciclo == ciclo)
        return;
    m_ciclo = ciclo;
    Q_EMIT cicloMudou(m_ciclo);
}

template <typename T>
void ModeloEstacao::alterarCiclo(T CicloPesagem::*parte, T valor)
{
    // Copy, change one member, then setCiclo: with the defaulted ==, setNovaPesagem(true) while it
    // is already true emits nothing.
    CicloPesagem c = m_ciclo;
    c.*parte = valor;
    setCiclo(c);
}

void ModeloEstacao::setPesando(bool pesando)
{
    alterarCiclo(&CicloPesagem::pesando, pesando);
}

void ModeloEstacao::setNovaPesagem(bool nova)
{
    alterarCiclo(&CicloPesagem::novaPesagem, nova);
}

void ModeloEstacao::setValidarNovaPesagem(bool validar)
{
    alterarCiclo(&CicloPesagem::validarNovaPesagem, validar);
}

void ModeloEstacao::setPesoGravar(double peso)
{
    alterarCiclo(&CicloPesagem::pesoGravar, peso);
}

void ModeloEstacao::setPermiteGravar(bool permite)
{
    alterarCiclo(&CicloPesagem::permiteGravar, permite);
}

void ModeloEstacao::setCodigoLido(const QString &codigo)
{
    // No signal: listeners read codigoLido when they need it.
    m_codigoLido = codigo;
}

void ModeloEstacao::esquecerPeca()
{
    // The flag is read and cleared in one step, and the signal carries its old value.
    pecaLida = PecaLida{};
    const bool mensagem = std::exchange(mensagemLeituraVisivel, false);
    Q_EMIT pecaEsquecida(mensagem);
}

void ModeloEstacao::setPecasGancheira(int pecas)
{
    // Zero or negative counts are stored as 1: setPecasGancheira(0) while the count is 1 emits
    // nothing.
    pecas = std::max(1, pecas);
    if (m_pecasGancheira == pecas)
        return;
    m_pecasGancheira = pecas;
    Q_EMIT pecasGancheiraMudou(pecas);
}

void ModeloEstacao::setNumeroCarcaca(qint64 numero)
{
    if (m_numeroCarcaca == numero)
        return;
    m_numeroCarcaca = numero;
    Q_EMIT numeroCarcacaMudou(numero);
}

void ModeloEstacao::setProduto(const QString &codigo, const QString &descricao)
{
    if (m_codigoProduto == codigo && m_descricaoProduto == descricao)
        return;
    m_codigoProduto = codigo;
    m_descricaoProduto = descricao;
    Q_EMIT produtoMudou();
}

void ModeloEstacao::setDescricaoProduto(const QString &descricao)
{
    // Keeps the current code, so the change goes through setProduto and emits produtoMudou only if
    // the description differs.
    setProduto(m_codigoProduto, descricao);
}

void ModeloEstacao::setLote(const QString &numero, const QString &descricao, qint64 idParametroLote)
{
    if (m_numeroLote == numero && m_descricaoLote == descricao && m_idParametroLote == idParametroLote)
        return;
    m_numeroLote = numero;
    m_descricaoLote = descricao;
    m_idParametroLote = idParametroLote;
    Q_EMIT loteMudou();
}

void ModeloEstacao::setIdParametroLote(qint64 id)
{
    setLote(m_numeroLote, m_descricaoLote, id);
}

void ModeloEstacao::setEspecie(const QVariant &id)
{
    if (m_especie == id)
        return;
    m_especie = id;
    // The three classification setters share classificacaoMudou, so setting all three can emit it
    // up to three times.
    Q_EMIT classificacaoMudou();
}

void ModeloEstacao::setTipificacao(const QVariant &id)
{
    if (m_tipificacao == id)
        return;
    m_tipificacao = id;
    Q_EMIT classificacaoMudou();
}

void ModeloEstacao::setQualidade(const QVariant &id)
{
    if (m_qualidade == id)
        return;
    m_qualidade = id;
    Q_EMIT classificacaoMudou();
}

void ModeloEstacao::setRestantes(double quantidade, double peso)
{
    if (m_qtdeRestanteProduto == quantidade && m_pesoRestanteProduto == peso)
        return;
    m_qtdeRestanteProduto = quantidade;
    m_pesoRestanteProduto = peso;
    Q_EMIT restantesMudou();
}

void ModeloEstacao::habilitarConfirmacao(bool habilitada)
{
    if (m_confirmacaoHabilitada == habilitada)
        return;
    m_confirmacaoHabilitada = habilitada;
    Q_EMIT confirmacaoHabilitadaMudou(habilitada);
}

void ModeloEstacao::setBalancaSemComunicacao(bool sem)
{
    if (m_balancaSemComunicacao == sem)
        return;
    m_balancaSemComunicacao = sem;
    Q_EMIT comunicacaoBalancaMudou(sem);
}

void ModeloEstacao::registrarQuadroBalanca()
{
    // Restarting the timer makes msDesdeUltimoQuadro count from this frame; the silence flag is
    // cleared, emitting only if it was set.
    m_ultimoQuadro.start();
    setBalancaSemComunicacao(false);
}

void ModeloEstacao::pedirConfirmacao(OrigemConfirmacao origem)
{
    // The count rises before the signal, so a handler already sees the new value in
    // confirmacoesPedidas.
    ++m_confirmacoesPedidas;
    Q_EMIT confirmacaoPedida(origem);
}

void ModeloEstacao::setUltimaEtiqueta(const QByteArray &bytes)
{
    // Not compared: sending the same bytes again still emits ultimaEtiquetaMudou.
    m_ultimaEtiqueta = bytes;
    Q_EMIT ultimaEtiquetaMudou();
}

void ModeloEstacao::setPortaImpressora(const QString &porta)
{
    if (porta == m_portaImpressora)
        return;
    m_portaImpressora = porta;
    Q_EMIT portaImpressoraMudou(porta);
}

} // namespace entrada
