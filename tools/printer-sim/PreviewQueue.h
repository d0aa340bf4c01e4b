#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace printersim {

// Draws stored jobs beside the printer, on a thread of its own and in the
// order they were stored: however long a picture takes, the printer goes
// on taking in and acknowledging the jobs that follow.
class PreviewQueue {
public:
    using Draw = std::function<void(const std::string &path, const std::string &data)>;

    explicit PreviewQueue(Draw draw);
    // Draws every job still queued, then stops.
    ~PreviewQueue();
    PreviewQueue(const PreviewQueue &) = delete;
    PreviewQueue &operator=(const PreviewQueue &) = delete;

    void push(std::string path, std::string data);

private:
    void loop();

    Draw m_draw;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::pair<std::string, std::string>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace printersim
