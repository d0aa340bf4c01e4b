#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace printersim {

class PreviewQueue;

struct Options {
    std::string dir = "jobs";     // where each job is stored as a file of its own
    int tcpPort = -1;             // -1: no TCP; 0: any free port
    std::string address = "127.0.0.1";
    std::string fifo;             // named pipe to read jobs from (created when missing)
    bool pty = false;             // serve on a new pseudo-terminal
    int gapMs = 300;              // pseudo-terminal: silence that ends a job
    bool refuse = false;          // TCP: the port is taken but refuses every connection
    bool stall = false;           // TCP: connections are taken in but never read
    long long dropAfter = -1;     // TCP: abort the connection after this many bytes of a job
    bool paperOut = false;        // ~HS answers paper out (and paused, as a printer out of paper is)
    bool headOpen = false;        // ~HS answers head open (and paused)
    bool paused = false;          // ~HS answers paused
    // Called with each stored job (its file and bytes), on a thread of its
    // own, in the order stored: what the job looks like printed is drawn
    // after the job is safely stored and acknowledged, and never holds up
    // the jobs that follow.
    std::function<void(const std::string &path, const std::string &data)> afterStore;
};

// A Zebra-type label printer on the wire. It keeps no state between jobs:
// every job (what one TCP connection or one opening of the named pipe sent,
// or a burst on the terminal) becomes a file in the folder, written under a
// hidden name and renamed when complete, so a file that is there is whole.
class PrinterSim {
public:
    explicit PrinterSim(Options options);
    ~PrinterSim();
    PrinterSim(const PrinterSim &) = delete;
    PrinterSim &operator=(const PrinterSim &) = delete;

    // Opens the endpoints; on failure returns false with the reason.
    bool start(std::string &error);
    int tcpPort() const { return m_boundPort; }
    const std::string &ptyPath() const { return m_ptyPath; }

    // Serves until stop() (or a signal that sets the flag given).
    void run(volatile int *stopFlag);

    // The host-status answer (three framed lines), as the printer sends it.
    static std::string hostStatus(const Options &options);

private:
    struct Connection {
        int fd = -1;
        std::string data;
        size_t scanned = 0;
    };

    void acceptConnections();
    bool readConnection(Connection &c); // false when the connection ended
    void readFifo();
    void readPty();
    void answerQueries(int fd, std::string &data, size_t &scanned);
    void store(const std::string &data, const char *origin);
    bool openFifo(std::string &error);

    Options m_options;
    int m_listen = -1;
    int m_boundPort = 0;
    std::vector<Connection> m_connections;
    int m_fifoFd = -1;
    std::string m_fifoData;
    size_t m_fifoScanned = 0;
    int m_ptyMaster = -1;
    int m_ptySlave = -1;
    std::string m_ptyPath;
    std::string m_ptyData;
    size_t m_ptyScanned = 0;
    std::chrono::steady_clock::time_point m_ptyLast;
    unsigned long long m_sequence = 0;
    std::unique_ptr<PreviewQueue> m_previews; // afterStore's thread
};

} // namespace printersim
