#include "PrinterSim.h"

#include "PreviewQueue.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace printersim {

namespace {

std::string systemError(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Highest sequence among the job files already in the folder, so a second
// run into the same folder goes on numbering.
unsigned long long lastSequence(const std::string &dir)
{
    unsigned long long last = 0;
    DIR *d = opendir(dir.c_str());
    if (!d)
        return 0;
    while (dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        const auto dash = name.rfind('-');
        const auto dot = name.rfind(".prn");
        if (name.rfind("job-", 0) != 0 || dash == std::string::npos || dot == std::string::npos || dot < dash)
            continue;
        last = std::max(last, std::strtoull(name.substr(dash + 1, dot - dash - 1).c_str(), nullptr, 10));
    }
    closedir(d);
    return last;
}

void writeAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK) {
            const ssize_t m = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (m <= 0)
                return;
            done += size_t(m);
            continue;
        }
        if (n <= 0)
            return; // the host went away or does not read: a status is best effort
        done += size_t(n);
    }
}

// A job as the printer keeps it: the status queries were answered, not
// printed.
std::string withoutStatusQueries(std::string data)
{
    for (size_t p; (p = data.find("~HS")) != std::string::npos;)
        data.erase(p, 3);
    return data;
}

bool onlyStatusQueries(const std::string &data)
{
    return withoutStatusQueries(data).find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

PrinterSim::PrinterSim(Options options)
    : m_options(std::move(options))
{
    if (m_options.afterStore)
        m_previews = std::make_unique<PreviewQueue>(m_options.afterStore);
}

PrinterSim::~PrinterSim()
{
    for (Connection &c : m_connections)
        ::close(c.fd);
    for (int fd : {m_listen, m_fifoFd, m_ptyMaster, m_ptySlave})
        if (fd >= 0)
            ::close(fd);
}

std::string PrinterSim::hostStatus(const Options &options)
{
    // String 1: communication settings, paper out, pause, label length,
    // formats in the buffer, buffer full, diagnostics, partial format,
    // unused, corrupt RAM, under and over temperature.
    // String 2: function settings, unused, head up, ribbon out, thermal
    // transfer, print mode, width mode, label waiting, labels remaining,
    // format while printing, graphics stored. String 3: password, RAM.
    // A printer out of paper or with its head open also pauses.
    const char *paper = options.paperOut ? "1" : "0";
    const char *pause = options.paperOut || options.headOpen || options.paused ? "1" : "0";
    const char *head = options.headOpen ? "1" : "0";
    return std::string("\x02") + "030," + paper + "," + pause + ",0600,000,0,0,0,000,0,0,0\x03\r\n"
           + "\x02" "001,0," + head + ",0,1,2,6,0,00000000,1,000\x03\r\n"
           + "\x02" "1234,0\x03\r\n";
}

bool PrinterSim::start(std::string &error)
{
    ::mkdir(m_options.dir.c_str(), 0755);
    struct stat st {};
    if (::stat(m_options.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "the job folder " + m_options.dir + " cannot be used";
        return false;
    }
    m_sequence = lastSequence(m_options.dir);

    if (m_options.tcpPort >= 0) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(m_options.tcpPort));
        if (inet_pton(AF_INET, m_options.address.c_str(), &a.sin_addr) != 1) {
            error = "invalid address " + m_options.address;
            return false;
        }
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            error = systemError("bind " + m_options.address + ":" + std::to_string(m_options.tcpPort));
            return false;
        }
        socklen_t len = sizeof a;
        getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        m_boundPort = ntohs(a.sin_port);
        // Refusing: the port stays ours, but a socket that is bound and not
        // listening answers every connection with a reset.
        if (!m_options.refuse && ::listen(m_listen, 16) != 0) {
            error = systemError("listen");
            return false;
        }
        setNonBlocking(m_listen);
    }
    if (!m_options.fifo.empty()) {
        struct stat f {};
        if (::stat(m_options.fifo.c_str(), &f) != 0 && ::mkfifo(m_options.fifo.c_str(), 0666) != 0) {
            error = systemError("mkfifo " + m_options.fifo);
            return false;
        }
        if (!openFifo(error))
            return false;
    }
    if (m_options.pty) {
        char name[256] = {};
        if (::openpty(&m_ptyMaster, &m_ptySlave, name, nullptr, nullptr) != 0) {
            error = systemError("openpty");
            return false;
        }
        // Raw both ways: the label's bytes arrive exactly as the host wrote
        // them. The slave stays open here so the line survives the host
        // opening and closing the device between labels.
        termios t {};
        tcgetattr(m_ptySlave, &t);
        cfmakeraw(&t);
        tcsetattr(m_ptySlave, TCSANOW, &t);
        ::chmod(name, 0666);
        m_ptyPath = name;
        setNonBlocking(m_ptyMaster);
        fcntl(m_ptyMaster, F_SETFD, FD_CLOEXEC);
        fcntl(m_ptySlave, F_SETFD, FD_CLOEXEC);
    }
    if (m_listen < 0 && m_fifoFd < 0 && m_ptyMaster < 0) {
        error = "nothing to serve: give --tcp, --fifo or --pty";
        return false;
    }
    return true;
}

bool PrinterSim::openFifo(std::string &error)
{
    // Non-blocking, so the loop never waits on a writer; reopened after
    // each job, as a pipe whose writers left keeps reporting the hang-up.
    m_fifoFd = ::open(m_options.fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fifoFd < 0) {
        error = systemError("open " + m_options.fifo);
        return false;
    }
    return true;
}

void PrinterSim::run(volatile int *stopFlag)
{
    while (!*stopFlag) {
        std::vector<pollfd> fds;
        // Stalling: connections wait in the listen queue, never taken in.
        const bool accepting = m_listen >= 0 && !m_options.refuse && !m_options.stall;
        if (accepting)
            fds.push_back({m_listen, POLLIN, 0});
        const size_t firstConnection = fds.size();
        for (const Connection &c : m_connections)
            fds.push_back({c.fd, POLLIN, 0});
        const int fifoIndex = m_fifoFd >= 0 ? int(fds.size()) : -1;
        if (m_fifoFd >= 0)
            fds.push_back({m_fifoFd, POLLIN, 0});
        const int ptyIndex = m_ptyMaster >= 0 ? int(fds.size()) : -1;
        if (m_ptyMaster >= 0)
            fds.push_back({m_ptyMaster, POLLIN, 0});

        // A pipe whose last writer left while a new one was opening may not
        // wake us: with a job in hand, look again soon.
        int timeout = m_fifoData.empty() ? 500 : 20;
        if (!m_ptyData.empty()) {
            const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - m_ptyLast).count();
            timeout = int(std::max<long long>(0, m_options.gapMs - idle));
        }
        const int n = ::poll(fds.data(), fds.size(), timeout);
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0) {
            if (accepting && (fds[0].revents & POLLIN))
                acceptConnections();
            // Back to front, so ending a connection keeps the indexes right.
            for (size_t i = m_connections.size(); i-- > 0;) {
                if (fds[firstConnection + i].revents && !readConnection(m_connections[i])) {
                    ::close(m_connections[i].fd);
                    m_connections.erase(m_connections.begin() + long(i));
                }
            }
            if (fifoIndex >= 0 && fds[size_t(fifoIndex)].revents)
                readFifo();
            else if (fifoIndex >= 0 && !m_fifoData.empty())
                readFifo();
            if (ptyIndex >= 0 && (fds[size_t(ptyIndex)].revents & POLLIN))
                readPty();
        }
        if (!m_ptyData.empty()
            && std::chrono::steady_clock::now() - m_ptyLast >= std::chrono::milliseconds(m_options.gapMs)) {
            if (!onlyStatusQueries(m_ptyData))
            store(withoutStatusQueries(m_ptyData), "pty");
            m_ptyData.clear();
            m_ptyScanned = 0;
        }
    }
    // Stopping: every job stored is drawn too.
    m_previews.reset();
}

void PrinterSim::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        m_connections.push_back({fd, {}, 0});
    }
}

bool PrinterSim::readConnection(Connection &c)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.data.append(buffer, size_t(n));
            if (m_options.dropAfter >= 0 && (long long)c.data.size() >= m_options.dropAfter) {
                // A printer switched off or reset mid-job: the connection is
                // aborted (a reset, not an orderly close) and nothing kept.
                const linger abort {1, 0};
                setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                std::printf("dropped after %zu bytes\n", c.data.size());
                std::fflush(stdout);
                return false;
            }
            answerQueries(c.fd, c.data, c.scanned);
            continue;
        }
        if (n == 0) {
            // The host closed its side: the job is complete. It is stored
            // before this side closes, so a host that waits for the close
            // knows the label was taken.
            if (!onlyStatusQueries(c.data))
                store(withoutStatusQueries(c.data), "tcp");
            return false;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        if (errno == EINTR)
            continue;
        return false;
    }
}

void PrinterSim::readFifo()
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(m_fifoFd, buffer, sizeof buffer);
        if (n > 0) {
            m_fifoData.append(buffer, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return; // nothing more for now
        // Every writer closed: one job.
        if (!m_fifoData.empty() && !onlyStatusQueries(m_fifoData))
            store(withoutStatusQueries(m_fifoData), "fifo");
        m_fifoData.clear();
        m_fifoScanned = 0;
        // The next reader opens before this one closes: a station opening
        // the pipe in between always finds a reader.
        const int previous = m_fifoFd;
        std::string error;
        if (!openFifo(error)) {
            std::fprintf(stderr, "printer-sim: %s\n", error.c_str());
            m_fifoFd = -1;
        }
        ::close(previous);
        return;
    }
}

void PrinterSim::readPty()
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(m_ptyMaster, buffer, sizeof buffer);
        if (n <= 0)
            break;
        m_ptyData.append(buffer, size_t(n));
        m_ptyLast = std::chrono::steady_clock::now();
    }
    answerQueries(m_ptyMaster, m_ptyData, m_ptyScanned);
}

void PrinterSim::answerQueries(int fd, std::string &data, size_t &scanned)
{
    // A query may arrive split over two reads: look again from two bytes back.
    size_t from = scanned >= 2 ? scanned - 2 : 0;
    for (size_t p; (p = data.find("~HS", from)) != std::string::npos; from = p + 3)
        writeAll(fd, hostStatus(m_options));
    scanned = data.size();
}

void PrinterSim::store(const std::string &data, const char *origin)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local {};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[96];
    std::snprintf(name, sizeof name, "job-%s-%03lld-%06llu.prn", stamp, (long long)ms, ++m_sequence);
    const std::string path = m_options.dir + "/" + name;
    const std::string hidden = m_options.dir + "/." + name + ".part";

    FILE *f = std::fopen(hidden.c_str(), "wb");
    bool ok = f && std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (f)
        ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(hidden.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "printer-sim: %s\n", systemError("storing " + path).c_str());
        std::remove(hidden.c_str());
        return;
    }
    std::printf("job %llu %s %zu bytes %s\n", m_sequence, origin, data.size(), path.c_str());
    std::fflush(stdout);
    if (m_previews)
        m_previews->push(path, data);
}

} // namespace printersim
