#include "devices/DivisorPacotes.h"

namespace entrada {

void DivisorPacotes::limpar()
{
    m_buffer.clear();
    m_dentro = false;
}

void DivisorPacotes::descartar(qsizetype n)
{
    if (n <= 0)
        return;
    m_buffer.remove(0, n);
    m_descartados += n;
}

QList<QByteArray> DivisorPacotes::receber(const QByteArray &dados)
{
    QList<QByteArray> pacotes;
    m_buffer.append(dados);
    const qsizetype tamInicio = m_inicio.size();

    for (;;) {
        if (!m_dentro) {
            if (tamInicio > 0) {
                const qsizetype s = m_buffer.indexOf(m_inicio);
                if (s < 0) {
                    // Keep only what could still be the beginning of a start text.
                    descartar(m_buffer.size() - (tamInicio - 1));
                    break;
                }
                descartar(s);
            }
            m_dentro = true;
        }
        if (m_buffer.isEmpty())
            break;

        if (m_fim.isEmpty()) {
            // No stop text: what arrived is the packet.
            if (m_buffer.size() <= tamInicio)
                break;
            if (m_buffer.size() > m_capacidade)
                descartar(m_buffer.size());
            else
                pacotes.append(m_incluir ? m_buffer : m_buffer.mid(tamInicio));
            m_buffer.clear();
            m_dentro = false;
            break;
        }

        const qsizetype f = m_buffer.indexOf(m_fim, tamInicio);
        if (tamInicio > 0 && m_inicio != m_fim) {
            const qsizetype limite = (f < 0 ? m_buffer.size() : f) - tamInicio;
            const qsizetype r = limite > 0 ? m_buffer.lastIndexOf(m_inicio, limite) : -1;
            if (r > 0) {
                descartar(r);
                continue;
            }
        }
        if (f < 0) {
            if (m_buffer.size() > m_capacidade) {
                descartar(m_buffer.size() - (tamInicio > 0 ? tamInicio - 1 : 0));
                m_dentro = false;
            }
            break;
        }
        const qsizetype tamanho = f + m_fim.size();
        if (tamanho > m_capacidade) {
            descartar(tamanho);
        } else {
            pacotes.append(m_incluir ? m_buffer.left(tamanho) : m_buffer.mid(tamInicio, f - tamInicio));
            m_buffer.remove(0, tamanho);
        }
        m_dentro = false;
    }
    return pacotes;
}

} // namespace entrada
