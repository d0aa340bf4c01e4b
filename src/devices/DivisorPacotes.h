#pragma once

#include <QByteArray>
#include <QList>

namespace entrada {

// Cuts a byte stream into packets by a start text and a stop text, however
// the bytes arrive: a packet split across reads, several in one read, and
// noise between them. Without a start text a packet starts at the first
// byte; without a stop text every read (after its start text) is one packet.
//
// When a start text is met again before the stop text, the packet restarts
// there: the earlier start belonged to a frame that was cut short (a scale
// switched off mid-frame), and gluing the two would put the wrong digits at
// the weight's positions.
//
// The buffer never holds more than `capacidade` bytes: a packet that grows
// past it is dropped and the search starts again with the next bytes. Without
// a start text, the bytes after an over-long packet are dropped up to the
// next stop text: what follows the overflow is the tail of the same run of
// noise (or of codes that lost their end), and a packet begun in the middle
// of it would glue that tail to the next real one.
class DivisorPacotes {
public:
    static constexpr qsizetype CapacidadePadrao = 4096;

    void setInicio(const QByteArray &inicio) { m_inicio = inicio; limpar(); }
    void setFim(const QByteArray &fim) { m_fim = fim; limpar(); }
    void setIncluirDelimitadores(bool incluir) { m_incluir = incluir; }
    void setCapacidade(qsizetype capacidade) { m_capacidade = capacidade < 1 ? 1 : capacidade; }

    const QByteArray &inicio() const { return m_inicio; }
    const QByteArray &fim() const { return m_fim; }
    bool incluirDelimitadores() const { return m_incluir; }
    qsizetype capacidade() const { return m_capacidade; }

    // Appends the bytes and returns the packets completed by them, in order.
    QList<QByteArray> receber(const QByteArray &dados);
    void limpar();

    qsizetype tamanhoBuffer() const { return m_buffer.size(); }
    // Bytes thrown away: noise outside packets and packets that outgrew
    // the buffer.
    qsizetype descartados() const { return m_descartados; }
    // Packets dropped because they outgrew the buffer.
    qsizetype excedidos() const { return m_excedidos; }

private:
    QByteArray m_inicio;
    QByteArray m_fim;
    bool m_incluir = true;
    qsizetype m_capacidade = CapacidadePadrao;

    QByteArray m_buffer;
    bool m_dentro = false; // the start text was found at the head of the buffer
    bool m_ressincronizando = false; // dropping up to the next stop text
    qsizetype m_descartados = 0;
    qsizetype m_excedidos = 0;
};

} // namespace entrada
