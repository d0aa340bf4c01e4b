/*
 * Keeps one connection up by retrying it on a single-shot timer. manter binds the connection and
 * its quiet opener and listens for `falhou` and `conectada`. A failure, a derrubar, or an attempt
 * that returns false schedules the next try; `conectada` cancels the timer and resets the backoff.
 * parar drops all of this.
 */
#include "devices/ReconexaoAutomatica.h"

#include "devices/Conexao.h"

#include <algorithm>

namespace entrada {

ReconexaoAutomatica::ReconexaoAutomatica(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ReconexaoAutomatica::tentar);
}

void ReconexaoAutomatica::manter(Conexao *conexao, std::function<bool()> abrir)
{
    parar();
    if (!conexao)
        return;
    m_conexao = conexao;
    m_abrir = std::move(abrir);
    m_falha = connect(conexao, &Conexao::falhou, this, &ReconexaoAutomatica::aoFalhar);
    m_conexaoFeita = connect(conexao, &Conexao::conectada, this, &ReconexaoAutomatica::aoConectar);
    if (!conexao->conectado() && !conexao->conectando())
        agendar();
}

void ReconexaoAutomatica::parar()
{
    m_timer.stop();
    disconnect(m_falha);
    disconnect(m_conexaoFeita);
    m_conexao.clear();
    m_abrir = nullptr;
    m_espera = EsperaInicialMs;
    m_tentativas = 0;
}

void ReconexaoAutomatica::derrubar()
{
    if (!m_conexao)
        return;
    m_conexao->fechar();
    agendar();
}

void ReconexaoAutomatica::agendar()
{
    // A timer that is already running is not restarted, so repeated failures do not push the next
    // attempt further back.
    if (!m_conexao || m_timer.isActive())
        return;
    m_timer.start(m_espera);
    // The wait doubles after each scheduling up to the cap: 200, 400, 800 and 1600 ms, then 2000
    // ms on every later try.
    m_espera = std::min(m_espera * 2, EsperaMaximaMs);
}

void ReconexaoAutomatica::tentar()
{
    if (!m_conexao || m_conexao->conectado() || m_conexao->conectando())
        return;
    ++m_tentativas;
    // A TCP connection being made reports its outcome later (`conectada`
    // or `falhou`); a device that cannot be opened now is tried again.
    if (!m_abrir || !m_abrir())
        agendar();
}

void ReconexaoAutomatica::aoFalhar(const QString &motivo)
{
    Q_EMIT caiu(motivo);
    agendar();
}

void ReconexaoAutomatica::aoConectar()
{
    m_timer.stop();
    m_espera = EsperaInicialMs;
    m_tentativas = 0;
    Q_EMIT restabelecida();
}

} // namespace entrada
