/*
 * Reports the progress of a cancellable job, either to a process-wide observer function when one
 * is set or to a window-modal progress box made in the constructor. avancar feeds whichever is in
 * use and latches cancellation.
 */
#include "forms/ProgressoOperacao.h"

#include <QApplication>
#include <QProgressDialog>

namespace entrada {

namespace {
ObservadorProgresso &observador()
{
    static ObservadorProgresso o;
    return o;
}
} // namespace

ObservadorProgresso definirObservadorProgresso(ObservadorProgresso novo)
{
    // Swaps in the new observer and hands back the old one, so the caller can put it back.
    ObservadorProgresso anterior = observador();
    observador() = std::move(novo);
    return anterior;
}

ProgressoOperacao::ProgressoOperacao(const QString &titulo, qint64 total)
    : m_titulo(titulo)
    , m_total(std::max<qint64>(total, 1))
{
    // With an observer set, or without a widget application, no box is made: avancar then reports
    // to the observer or just returns true.
    if (observador() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_caixa = std::make_unique<QProgressDialog>(titulo, QStringLiteral("Cancelar"), 0, 1000,
                                                QApplication::activeWindow());
    m_caixa->setObjectName(QStringLiteral("ProgressoOperacao"));
    m_caixa->setWindowTitle(titulo);
    m_caixa->setWindowModality(Qt::WindowModal);
    m_caixa->setMinimumDuration(500);
    m_caixa->setAutoClose(false);
    m_caixa->setAutoReset(false);
    m_caixa->setValue(0);
}

ProgressoOperacao::~ProgressoOperacao() = default;

bool ProgressoOperacao::avancar(qint64 feito)
{
    // Once cancelled it stays cancelled: later calls return false without asking the observer or
    // the box again.
    if (m_cancelado)
        return false;
    if (observador()) {
        m_cancelado = !observador()(m_titulo, feito, m_total);
        return !m_cancelado;
    }
    if (!m_caixa)
        return true;
    // The box is told only when its bar moves: a step per thousandth.
    const qint64 passo = feito * 1000 / m_total;
    // Reaching the total always updates the bar, and the min caps it at 1000 when feito
    // overshoots.
    if (passo != m_ultimo || feito >= m_total) {
        m_ultimo = passo;
        m_caixa->setValue(int(std::min<qint64>(passo, 1000)));
    }
    m_cancelado = m_caixa->wasCanceled();
    return !m_cancelado;
}

} // namespace entrada
