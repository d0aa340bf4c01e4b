/*
 * One worker thread draws pushed jobs in push order; on destruction it finishes the queue before
 * the join returns.
 */
#include "PreviewQueue.h"

namespace printersim {

// m_thread is declared last, so the worker starts only after the mutex, queue and flag are built.
PreviewQueue::PreviewQueue(Draw draw)
    : m_draw(std::move(draw))
    , m_thread([this] { loop(); })
{
}

PreviewQueue::~PreviewQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_ready.notify_one();
    m_thread.join();
}

void PreviewQueue::push(std::string path, std::string data)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.emplace_back(std::move(path), std::move(data));
    }
    m_ready.notify_one();
}

void PreviewQueue::loop()
{
    for (;;) {
        std::pair<std::string, std::string> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_ready.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return; // stopping, and every job drawn
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Drawn with the lock released, so push never waits on a picture.
        m_draw(job.first, job.second);
    }
}

} // namespace printersim
