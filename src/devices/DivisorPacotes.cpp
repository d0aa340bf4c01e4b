#include "devices/DivisorPacotes.h"

namespace entrada {

void DivisorPacotes::limpar()
{
    m_buffer.clear();
    m_dentro = false;
    m_ressincronizando = false;
}

QList<QByteArray> DivisorPacotes::receber(const QByteArray &dados)
{
    QList<QByteArray> pacotes;
    m_buffer.append(dados);
    const qsizetype tamInicio = m_inicio.size();
    // The head of what is still unread; the buffer is compacted once at the
    // end, so a read holding thousands of frames is not moved once per frame.
    qsizetype p = 0;
    const auto descartarAte = [&](qsizetype ate) {
        if (ate > p) {
            m_descartados += ate - p;
            p = ate;
        }
    };

    for (;;) {
        if (m_ressincronizando) {
            const qsizetype f = m_buffer.indexOf(m_fim, p);
            if (f < 0) {
                // Keep only what could still be the beginning of a stop text.
                descartarAte(m_buffer.size() - (m_fim.size() - 1));
                break;
            }
            descartarAte(f + m_fim.size());
            m_ressincronizando = false;
            continue;
        }
        if (!m_dentro) {
            if (tamInicio > 0) {
                const qsizetype s = m_buffer.indexOf(m_inicio, p);
                if (s < 0) {
                    // Keep only what could still be the beginning of a start text.
                    descartarAte(m_buffer.size() - (tamInicio - 1));
                    break;
                }
                descartarAte(s);
            }
            m_dentro = true;
        }
        const qsizetype resto = m_buffer.size() - p;
        if (resto == 0)
            break;

        if (m_fim.isEmpty()) {
            // No stop text: what arrived is the packet.
            if (resto <= tamInicio)
                break;
            if (resto > m_capacidade) {
                descartarAte(m_buffer.size());
                ++m_excedidos;
            } else {
                pacotes.append(m_buffer.mid(m_incluir ? p : p + tamInicio));
                p = m_buffer.size();
            }
            m_dentro = false;
            break;
        }

        const qsizetype f = m_buffer.indexOf(m_fim, p + tamInicio);
        if (tamInicio > 0 && m_inicio != m_fim) {
            const qsizetype limite = (f < 0 ? m_buffer.size() : f) - tamInicio;
            const qsizetype r = limite > p ? m_buffer.lastIndexOf(m_inicio, limite) : -1;
            if (r > p) {
                descartarAte(r);
                continue;
            }
        }
        if (f < 0) {
            if (resto > m_capacidade) {
                descartarAte(m_buffer.size() - (tamInicio > 0 ? tamInicio - 1 : m_fim.size() - 1));
                m_dentro = false;
                m_ressincronizando = tamInicio == 0;
                ++m_excedidos;
            }
            break;
        }
        const qsizetype tamanho = f + m_fim.size() - p;
        if (tamanho > m_capacidade) {
            descartarAte(p + tamanho);
            ++m_excedidos;
        } else {
            pacotes.append(m_incluir ? m_buffer.mid(p, tamanho) : m_buffer.mid(p + tamInicio, f - p - tamInicio));
            p += tamanho;
        }
        m_dentro = false;
    }
    m_buffer.remove(0, p);
    return pacotes;
}

} // namespace entrada
