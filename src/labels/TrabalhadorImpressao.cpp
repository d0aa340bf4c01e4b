/*
 * Sends labels to printer ports off the window thread, with one worker per port. Each worker has a
 * thread and a shared Estado: enviar appends to a bounded queue under the mutex, the thread sends
 * one label at a time and stores a Resultado, then posts entregar to the owner's thread, which
 * emits enviada or falhou. encerrar stops new work, lets the queue drain until a deadline, joins
 * the thread and returns what was not printed. TrabalhadoresImpressao creates workers per port
 * name and forwards their signals, and EtiquetasNaoEnviadas keeps failed labels so they can be
 * sent again.
 */
#include "labels/TrabalhadorImpressao.h"

#include "labels/ConfiguracaoImpressao.h"
#include "labels/PortasImpressora.h"
#include "module/db/Erros.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace entrada {

namespace {

// Shared by all workers, so ids are unique across ports in the process. The first id handed out is
// 1.
std::atomic<quint64> g_proximoId {0};

} // namespace

// What the worker's thread and its owner share. The thread holds it too, so
// it outlives the owner's object while the thread ends.
struct TrabalhadorImpressao::Estado {
    std::mutex mutex;
    std::condition_variable acordar;
    std::deque<EtiquetaPendente> fila;
    int capacidade = 0;
    // Labels queued plus the one being sent. It is decremented only after that label's result is
    // stored.
    int emCurso = 0;
    bool encerrando = false;
    // Set by the first encerrar. Queued labels are still taken only until it expires.
    QDeadlineTimer prazo;
    // Results waiting for the owner's thread.
    struct Resultado {
        EtiquetaPendente etiqueta;
        QByteArray bytes;
        bool ok = false;
    };
    std::deque<Resultado> resultados;
    std::thread linha;
};

int TrabalhadorImpressao::esperaMaximaEnvio()
{
    const ConfiguracaoImpressao c = configuracaoImpressao();
    // A network printer: connect, write, confirm. The spooler: the listing,
    // the job's creation, its data, its end, each with the longer wait.
    const int maior = qMax(c.esperaEscritaMs, c.esperaFechamentoMs);
    // For example, connect 5000, write 10000 and close 3000 give max(18000, 5000 + 5 × 10000) +
    // 1000 = 56000 ms.
    return qMax(c.esperaConexaoMs + c.esperaEscritaMs + c.esperaFechamentoMs, c.esperaConexaoMs + 5 * maior) + 1000;
}

TrabalhadorImpressao::TrabalhadorImpressao(const QString &porta, int capacidade, QObject *parent)
    : QObject(parent)
    , m_porta(porta)
    , m_estado(std::make_shared<Estado>())
{
    // A capacity of 0 or less becomes 1.
    m_estado->capacidade = qMax(1, capacidade);
    QPointer<TrabalhadorImpressao> dono(this);
    std::shared_ptr<Estado> e = m_estado;
    // The thread never touches the owner's object: results are posted to
    // the owner's thread, where a deleted owner simply receives nothing.
    m_estado->linha = std::thread([e, dono] {
        for (;;) {
            std::unique_lock<std::mutex> l(e->mutex);
            e->acordar.wait(l, [&] { return !e->fila.empty() || e->encerrando; });
            // Woken with an empty queue means ending, so the thread exits. When ending with the
            // deadline past, queued labels stay for encerrar to return.
            if (e->fila.empty() || (e->encerrando && e->prazo.hasExpired()))
                return;
            EtiquetaPendente etiqueta = std::move(e->fila.front());
            e->fila.pop_front();
            // Unlocked while sending, so enviar and pendentes are not held up by a slow printer.
            l.unlock();
            Estado::Resultado r;
            // Every failure becomes a falhou result with a reason, and the thread keeps serving
            // the queue.
            try {
                r.bytes = EnviarImpressora(etiqueta.texto, etiqueta.porta);
                r.ok = true;
            } catch (const ErroModulo &erro) {
                etiqueta.falha = erro.mensagem();
            } catch (const std::exception &erro) {
                etiqueta.falha = QString::fromUtf8(erro.what());
            } catch (...) {
                etiqueta.falha = QStringLiteral("Falha desconhecida ao enviar a etiqueta.");
            }
            r.etiqueta = std::move(etiqueta);
            l.lock();
            e->resultados.push_back(std::move(r));
            --e->emCurso;
            // While ending, nothing is posted; encerrar collects the stored results itself.
            if (!e->encerrando)
                QMetaObject::invokeMethod(dono.data(), [dono] {
                    if (dono)
                        dono->entregar();
                }, Qt::QueuedConnection);
        }
    });
}

TrabalhadorImpressao::~TrabalhadorImpressao()
{
    encerrar(0);
}

bool TrabalhadorImpressao::enviar(EtiquetaPendente etiqueta)
{
    {
        const std::lock_guard<std::mutex> l(m_estado->mutex);
        // Only waiting labels count toward the limit: with capacity 64, 64 can wait while one more
        // is being sent.
        if (m_estado->encerrando || int(m_estado->fila.size()) >= m_estado->capacidade)
            return false;
        etiqueta.id = ++g_proximoId;
        etiqueta.porta = m_porta;
        // A time set by the caller is kept, for example on a label sent again.
        if (!etiqueta.quando.isValid())
            etiqueta.quando = QDateTime::currentDateTime();
        m_estado->fila.push_back(std::move(etiqueta));
        ++m_estado->emCurso;
    }
    m_estado->acordar.notify_one();
    return true;
}

int TrabalhadorImpressao::pendentes() const
{
    const std::lock_guard<std::mutex> l(m_estado->mutex);
    // Counts results that are stored but not yet delivered. With 2 queued and 1 sending, it stays
    // 3 after that send ends, until entregar runs.
    return m_estado->emCurso + int(m_estado->resultados.size());
}

void TrabalhadorImpressao::entregar()
{
    // One posted call drains every stored result, so later posts find none and return.
    for (;;) {
        Estado::Resultado r;
        {
            const std::lock_guard<std::mutex> l(m_estado->mutex);
            if (m_estado->resultados.empty() || m_estado->encerrando)
                return;
            r = std::move(m_estado->resultados.front());
            m_estado->resultados.pop_front();
        }
        // Emitted after the mutex is released, so slots may call enviar or pendentes on this
        // worker.
        if (r.ok)
            Q_EMIT enviada(r.etiqueta, r.bytes);
        else
            Q_EMIT falhou(r.etiqueta);
    }
}

QList<EtiquetaPendente> TrabalhadorImpressao::encerrar(int esperaMs)
{
    QList<EtiquetaPendente> naoImpressas;
    {
        const std::lock_guard<std::mutex> l(m_estado->mutex);
        // A second call keeps the first deadline.
        if (!m_estado->encerrando) {
            m_estado->encerrando = true;
            m_estado->prazo = QDeadlineTimer(qMax(0, esperaMs));
        }
    }
    m_estado->acordar.notify_all();
    // The label in flight ends within its own bounded waits.
    if (m_estado->linha.joinable())
        m_estado->linha.join();
    const std::lock_guard<std::mutex> l(m_estado->mutex);
    // Successful results not yet delivered are dropped, since those labels were printed. Only
    // failures are returned.
    for (Estado::Resultado &r : m_estado->resultados)
        if (!r.ok)
            naoImpressas << r.etiqueta;
    m_estado->resultados.clear();
    for (EtiquetaPendente &p : m_estado->fila) {
        p.falha = QStringLiteral("O envio à impressora %1 foi encerrado antes desta etiqueta.").arg(m_porta);
        naoImpressas << p;
    }
    m_estado->fila.clear();
    // A later call finds the thread joined and the queue empty, and returns an empty list.
    m_estado->emCurso = 0;
    return naoImpressas;
}

TrabalhadoresImpressao::TrabalhadoresImpressao(QObject *parent)
    : QObject(parent)
{
}

TrabalhadoresImpressao::~TrabalhadoresImpressao()
{
    encerrar(0);
}

TrabalhadorImpressao &TrabalhadoresImpressao::para(const QString &porta)
{
    // The port name is the key as written, so differently written names get separate workers.
    std::unique_ptr<TrabalhadorImpressao> &t = m_trabalhadores[porta];
    if (!t) {
        t = std::make_unique<TrabalhadorImpressao>(porta);
        connect(t.get(), &TrabalhadorImpressao::enviada, this, &TrabalhadoresImpressao::enviada);
        connect(t.get(), &TrabalhadorImpressao::falhou, this, &TrabalhadoresImpressao::falhou);
    }
    return *t;
}

int TrabalhadoresImpressao::pendentes() const
{
    int n = 0;
    for (const auto &[porta, t] : m_trabalhadores)
        n += t->pendentes();
    return n;
}

QList<EtiquetaPendente> TrabalhadoresImpressao::encerrar(int esperaMs)
{
    // Every port stops taking labels at once; each then ends within the
    // same wait.
    const QDeadlineTimer prazo(qMax(0, esperaMs));
    QList<EtiquetaPendente> naoImpressas;
    for (auto &[porta, t] : m_trabalhadores)
        naoImpressas += t->encerrar(int(prazo.remainingTime()));
    return naoImpressas;
}

void EtiquetasNaoEnviadas::acrescentar(const EtiquetaPendente &etiqueta)
{
    // No duplicate check: the same id added twice appears twice.
    m_itens << etiqueta;
    Q_EMIT mudou();
}

bool EtiquetasNaoEnviadas::retirar(quint64 id, EtiquetaPendente &etiqueta)
{
    // Linear search; only the first entry with that id is taken, and mudou fires only when one was
    // removed.
    for (qsizetype i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].id == id) {
            etiqueta = m_itens.takeAt(i);
            Q_EMIT mudou();
            return true;
        }
    return false;
}

} // namespace entrada
