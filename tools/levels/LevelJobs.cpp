/*
 * Spreads level checks over forked processes and gathers one row for each level. Workers draw
 * indexes from a counter in shared memory and send each finished row as a line of text through
 * their own pipe. The parent collects the lines until every pipe has closed, reaps the workers and
 * puts the rows back in the order asked for, filling in a fault where no row arrived. With one
 * job, or when sharing memory or starting workers fails, the checks run in the calling process
 * instead.
 */
#include "tools/levels/LevelJobs.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <sstream>

#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The shared index lives in memory mapped into every worker: it must not need a lock.
static_assert(std::atomic<size_t>::is_always_lock_free, "the work index needs a lock-free atomic");

// Writes the byte count, a colon and the bytes, so "a b" becomes "3:a b" and spaces inside need no
// escaping.
void putText(std::ostringstream& out, const std::string& text) { out << text.size() << ':' << text; }

bool getText(std::istringstream& in, std::string& text) {
    size_t size = 0;
    char colon = 0;
    // Lengths above 1048576 bytes are refused before anything is allocated, so a garbled number
    // cannot ask for a huge string.
    if (!(in >> size) || !in.get(colon) || colon != ':' || size > (1u << 20)) return false;
    text.assign(size, '\0');
    // An empty text has no bytes to read and succeeds at once; otherwise the read fails if fewer
    // bytes are left than the length promised.
    return size == 0 || static_cast<bool>(in.read(&text[0], static_cast<std::streamsize>(size)));
}

// Writes the count and then each text after a space: a list of "ab" and "" gives " 2 2:ab 0:".
void putList(std::ostringstream& out, const std::vector<std::string>& list) {
    out << ' ' << list.size();
    for (const std::string& text : list) {
        out << ' ';
        putText(out, text);
    }
}

bool getList(std::istringstream& in, std::vector<std::string>& list) {
    size_t count = 0;
    if (!(in >> count) || count > 100000) return false;
    list.assign(count, std::string());
    for (std::string& text : list) {
        in.get();  // the separating space
        if (!getText(in, text)) return false;
    }
    return true;
}

// A pipe may take only part of the bytes in one call, so writing goes on from where it stopped. An
// interrupted call is repeated; any other failure gives false.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

/// A worker: takes the next untaken level until none is left, writes a row
/// line for each to `fd`, then ends without running any destructor (the
/// parent's world is not the worker's to tear down).
[[noreturn]] void work(const std::vector<int>& levels, std::atomic<size_t>& next, int fd,
                       const std::function<LevelRow(int)>& check) {
    // fetch_add hands out the old value, so no index goes to two workers. With 3 levels and 2
    // workers the values 0, 1 and 2 are work, and 3 and 4 tell the two workers to stop.
    for (size_t i = next.fetch_add(1); i < levels.size(); i = next.fetch_add(1)) {
        LevelRow row;
        // Nothing may unwind out of a worker into the parent's code it was forked from.
        try {
            row = check(levels[i]);
        } catch (const std::exception& e) {
            row = LevelRow();
            // The level number has to be filled in even for a failed check, because the parent
            // files rows by it.
            row.level = levels[i];
            row.faults.push_back(std::string("the check failed: ") + e.what());
        } catch (...) {
            row = LevelRow();
            row.level = levels[i];
            row.faults.push_back("the check failed");
        }
        // The newline is where the parent cuts its input into rows. A worker that can no longer
        // write stops taking levels.
        if (!writeAll(fd, formatLevelRow(row) + "\n")) break;
    }
    // _exit does not flush stdio, so output still buffered in this worker is written out first.
    std::fflush(nullptr);
    ::_exit(0);
}

}  // namespace

// The order of the eleven numbers and two lists is shared with parseLevelRow; a field added here
// must be read there at the same place.
std::string formatLevelRow(const LevelRow& row) {
    std::ostringstream out;
    out << row.level << ' ' << row.goals << ' ' << row.stepLimit << ' ' << row.threeStar << ' ' << row.wins << ' ' << row.plays << ' ' << row.shots << ' '
        << row.score << ' ' << row.stars << ' ' << row.minScore << ' ' << row.maxScore;
    putList(out, row.faults);
    putList(out, row.playLines);
    return out.str();
}

bool parseLevelRow(const std::string& text, LevelRow& row) {
    std::istringstream in(text);
    // Filled on the side and moved to the caller only after everything was read, so a failed parse
    // leaves the caller's row as it was.
    LevelRow r;
    if (!(in >> r.level >> r.goals >> r.stepLimit >> r.threeStar >> r.wins >> r.plays >> r.shots >> r.score >> r.stars >> r.minScore >>
          r.maxScore))
        return false;
    if (!getList(in, r.faults) || !getList(in, r.playLines)) return false;
    in >> std::ws;
    // Anything but white space after the second list makes the row invalid.
    if (!in.eof()) return false;
    row = std::move(r);
    return true;
}

// Asks for the affinity mask first, as it can be smaller than the machine: a process bound to 2 of
// 16 cores gets 2. The number of online cores is the fallback, and 1 if that is unknown too.
int availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

std::vector<LevelRow> runLevels(const std::vector<int>& levels, int jobs,
                                const std::function<LevelRow(int)>& check) {
    std::vector<LevelRow> rows;
    // More workers than levels would find nothing to do: 8 jobs for 3 levels become 3. An empty
    // list gives 0 jobs and returns no rows.
    if (jobs > static_cast<int>(levels.size())) jobs = static_cast<int>(levels.size());
    if (jobs <= 1) {
        for (int level : levels) rows.push_back(check(level));
        return rows;
    }

    // The index of the next level to take, shared by all workers.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                          -1, 0);
    if (shared == MAP_FAILED) {
        engine::logError("cannot share work between processes (%s); checking in this one", std::strerror(errno));
        for (int level : levels) rows.push_back(check(level));
        return rows;
    }
    // Built before the first fork in a MAP_SHARED mapping, so all workers advance the same
    // counter. In ordinary memory each would have its own copy and check every level.
    auto* next = new (shared) std::atomic<size_t>(0);

    // The parent's view of one child: the read end of its pipe, set to -1 once closed, and
    // received bytes that do not yet make a whole line.
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> workers;
    std::fflush(nullptr);  // nothing buffered is written twice
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        // Failing to get a pipe or a process only limits the number of workers; those already
        // started take all the levels between them.
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The fork also copied the read ends of the workers started earlier, which this child
            // has no use for.
            for (const Worker& w : workers) ::close(w.fd);
            // Does not return, so a child never runs on into the parent's collecting code.
            work(levels, *next, fds[1], check);
        }
        ::close(fds[1]);
        // The parent has just closed its copy of the write end. Without that the pipe would stay
        // open after the worker's exit and reading it would not come to an end.
        workers.push_back({pid, fds[0], {}});
    }
    if (workers.empty()) {
        engine::logError("cannot start worker processes (%s); checking in this one", std::strerror(errno));
        for (size_t i = next->fetch_add(1); i < levels.size(); i = next->fetch_add(1)) rows.push_back(check(levels[i]));
        ::munmap(shared, sizeof(std::atomic<size_t>));
        return rows;
    }

    std::map<int, LevelRow> byLevel;
    size_t open = workers.size();
    while (open > 0) {
        // Rebuilt each round, so pipes that have closed drop out.
        std::vector<pollfd> polled;
        for (const Worker& w : workers)
            if (w.fd >= 0) polled.push_back({w.fd, POLLIN, 0});
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n > 0) {
                w.pending.append(buffer, static_cast<size_t>(n));
                // One read may bring several rows or only part of one. Whole lines are parsed and
                // removed, and an unfinished tail waits for the next read.
                for (size_t end = w.pending.find('\n'); end != std::string::npos; end = w.pending.find('\n')) {
                    LevelRow row;
                    if (parseLevelRow(w.pending.substr(0, end), row)) byLevel[row.level] = std::move(row);
                    else engine::logError("worker %d sent a row that does not read", static_cast<int>(w.pid));
                    w.pending.erase(0, end + 1);
                }
                continue;
            }
            ::close(w.fd);
            // Reached at the end of the pipe or on a read error; either way this worker is done
            // sending.
            w.fd = -1;
            --open;
        }
    }

    // Every worker is waited for, so none stays behind as a zombie. These texts are used only for
    // levels without a row; a worker that died after its rows arrived adds no fault.
    std::vector<std::string> deaths;
    for (const Worker& w : workers) {
        if (w.fd >= 0) ::close(w.fd);
        int status = 0;
        if (::waitpid(w.pid, &status, 0) == w.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
        deaths.push_back(WIFSIGNALED(status) ? "a worker died of signal " + std::to_string(WTERMSIG(status))
                                             : "a worker failed");
    }
    ::munmap(shared, sizeof(std::atomic<size_t>));

    for (int level : levels) {
        auto found = byLevel.find(level);
        if (found != byLevel.end()) {
            rows.push_back(std::move(found->second));
            continue;
        }
        LevelRow row;
        row.level = level;
        // The parent does not know which worker had taken a missing level, so the first recorded
        // death stands for all of them.
        row.faults.push_back("never checked: " + (deaths.empty() ? std::string("its worker stopped") : deaths.front()));
        rows.push_back(std::move(row));
    }
    return rows;
}
