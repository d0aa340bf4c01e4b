#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QProgressDialog;

namespace entrada {

// Progress of a long job the operator may cancel (an export, a print): a
// progress box with "Cancelar" that shows only when the job takes a while.
// While it is up the window's events still run, so the buttons that started
// the job must be guarded against a second press.
class ProgressoOperacao {
public:
    ProgressoOperacao(const QString &titulo, qint64 total);
    ~ProgressoOperacao();

    ProgressoOperacao(const ProgressoOperacao &) = delete;
    ProgressoOperacao &operator=(const ProgressoOperacao &) = delete;

    // `feito` of the total is done; false once the operator cancelled.
    bool avancar(qint64 feito);
    bool cancelado() const { return m_cancelado; }

private:
    QString m_titulo;
    qint64 m_total;
    qint64 m_ultimo = -1;
    bool m_cancelado = false;
    std::unique_ptr<QProgressDialog> m_caixa;
};

// Tests and benchmarks hear the progress instead of the box: the function
// gets the title, the amount done and the total, and returns false to
// cancel. Returns the previous one; an empty one restores the box.
using ObservadorProgresso = std::function<bool(const QString &titulo, qint64 feito, qint64 total)>;
ObservadorProgresso definirObservadorProgresso(ObservadorProgresso observador);

} // namespace entrada
