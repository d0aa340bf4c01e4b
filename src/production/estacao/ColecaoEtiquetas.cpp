/*
 * Keeps the state of one gathering of labels and signals each change: iniciar and encerrar bracket
 * it, acrescentar starts it by itself and numbers the rows, concluir stores how the operator left
 * it, and exibir asks for it to be shown. Most setters emit only on a real change; concluir and
 * acrescentar always emit.
 */
#include "production/estacao/ColecaoEtiquetas.h"

namespace entrada {

ColecaoEtiquetas::ColecaoEtiquetas(QObject *parent)
    : QObject(parent)
{
}

void ColecaoEtiquetas::iniciar()
{
    if (m_ativa)
        return;
    m_ativa = true;
    m_resultado = Resultado::Nenhum;
    Q_EMIT iniciada();
}

void ColecaoEtiquetas::encerrar()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    m_exibida = false;
    m_esperadas = 0;
    m_linhas.clear();
    m_resultado = Resultado::Nenhum;
    Q_EMIT encerrada();
}

void ColecaoEtiquetas::setEsperadas(int quantidade)
{
    if (m_esperadas == quantidade)
        return;
    m_esperadas = quantidade;
    Q_EMIT mudou();
}

bool ColecaoEtiquetas::contem(const QString &codbarEtiqueta) const
{
    for (const PecaResumo &l : m_linhas)
        if (l.codbarEtiqueta == codbarEtiqueta)
            return true;
    return false;
}

void ColecaoEtiquetas::acrescentar(PecaResumo linha)
{
    iniciar();
    // Numbered from the current size: the first row gets 1 and the third gets 3. Numbering starts
    // at 1 again after encerrar clears the rows.
    linha.idEtiqueta = qint64(m_linhas.size()) + 1;
    m_linhas.push_back(std::move(linha));
    Q_EMIT mudou();
}

void ColecaoEtiquetas::concluir(Resultado resultado)
{
    m_resultado = resultado;
    // An OK or a cancel hides it. Concluding with Nenhum leaves the display as it was.
    if (resultado != Resultado::Nenhum)
        m_exibida = false;
    Q_EMIT concluida(resultado);
}

void ColecaoEtiquetas::exibir(bool exibida)
{
    if (exibida)
        iniciar();
    if (m_exibida == exibida)
        return;
    m_exibida = exibida;
    Q_EMIT exibicaoMudou(exibida);
}

} // namespace entrada
