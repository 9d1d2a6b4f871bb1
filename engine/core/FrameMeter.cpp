/*
 * Measures the CPU time spent in each frame and turns it into a line of statistics. enable sets
 * the baselines, then frameStarted and frameEnded bracket each frame. The result goes into two
 * spans: one running since enable, the other restarted after each periodic log line. describe
 * subtracts a span's baselines from the current clocks and the last render counts to get rates and
 * averages.
 */
#include "engine/core/FrameMeter.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Seconds on the given clock, useful only as a difference between two readings of the same clock.
double clockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident and peak resident memory in kB from /proc, or the peak alone
// from getrusage where /proc is missing.
void memoryKb(long& rss, long& peak) {
    // -1 marks a value not found. Only the peak has a second source below.
    rss = -1;
    peak = -1;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            // The 6 skips the label; atol then passes over blanks and stops at the unit, so
            // "VmRSS:   51200 kB" gives 51200.
            if (std::strncmp(line, "VmRSS:", 6) == 0) rss = std::atol(line + 6);
            if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atol(line + 6);
        }
        std::fclose(f);
    }
    if (peak < 0) {
        rusage usage{};
        if (getrusage(RUSAGE_SELF, &usage) == 0) peak = usage.ru_maxrss;
    }
}

RenderCounts currentRenderCounts() {
    Renderer* renderer = Director::getInstance().getRenderer();
    return renderer ? renderer->counts() : RenderCounts{};
}

// Width of one histogram bin, 10 microseconds: a frame of 3.217 ms falls in bin 321.
constexpr double kBinSeconds = 10e-6;

}  // namespace

FrameMeter& FrameMeter::getInstance() {
    static FrameMeter meter;
    return meter;
}

// Zeroes the sums and stores the current readings, from which describe later takes differences.
void FrameMeter::Span::start(double cpu, double wall, const RenderCounts& render) {
    frames = 0;
    workSeconds = 0;
    cpuAtStart = cpu;
    wallAtStart = wall;
    renderAtStart = render;
    histogram.fill(0);
}

void FrameMeter::Span::add(double work) {
    ++frames;
    workSeconds += work;
    const double bin = work / kBinSeconds;
    // Work beyond the range goes to the extra bin at index kBins, so the histogram needs kBins + 1
    // entries. The comparison is made on the double, before a huge value could overflow the int.
    ++histogram[bin >= kBins ? kBins : static_cast<int>(bin)];
}

// Walks up the bins until the running count reaches the share and returns that bin's upper edge.
// With 200 frames and 0.99 it looks for the 198th; in bin 321 that gives 3.22 ms. For the last bin
// the true value may be far larger.
double FrameMeter::Span::percentile(double share) const {
    if (frames == 0) return 0;
    const double wanted = share * static_cast<double>(frames);
    double seen = 0;
    for (int i = 0; i <= kBins; ++i) {
        seen += histogram[i];
        if (seen >= wanted) return (i + 1) * kBinSeconds;
    }
    return (kBins + 1) * kBinSeconds;
}

// Calling it again restarts both spans. With everySeconds at 0 or below no periodic lines are
// logged and the interval span keeps growing.
void FrameMeter::enable(double everySeconds) {
    enabled_ = true;
    every_ = everySeconds;
    lastRender_ = currentRenderCounts();
    const double cpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID), wall = clockSeconds(CLOCK_MONOTONIC);
    total_.start(cpu, wall, lastRender_);
    interval_.start(cpu, wall, lastRender_);
}

// The thread's CPU clock leaves out time spent sleeping or waiting. frameEnded must run on the
// same thread, or the difference means nothing.
void FrameMeter::frameStarted() { frameStart_ = clockSeconds(CLOCK_THREAD_CPUTIME_ID); }

void FrameMeter::frameEnded() {
    const double work = clockSeconds(CLOCK_THREAD_CPUTIME_ID) - frameStart_;
    // The renderer may be gone at exit: the counts are kept frame by frame.
    lastRender_ = currentRenderCounts();
    total_.add(work);
    interval_.add(work);
    if (every_ > 0) {
        const double wall = clockSeconds(CLOCK_MONOTONIC);
        // Checked only when a frame ends, so an interval runs slightly over the period, and the
        // next one starts from now.
        if (wall - interval_.wallAtStart >= every_) {
            logInfo("%s", describe("interval", interval_).c_str());
            interval_.start(clockSeconds(CLOCK_PROCESS_CPUTIME_ID), wall, lastRender_);
        }
    }
}

std::string FrameMeter::describe(const char* label, const Span& span) const {
    // Process CPU covers all threads, so its figure per frame can exceed the main-thread mean.
    const double cpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - span.cpuAtStart;
    const double wall = clockSeconds(CLOCK_MONOTONIC) - span.wallAtStart;
    // A span without frames divides by 1 and reports zero work instead of dividing by zero.
    const double frames = span.frames > 0 ? static_cast<double>(span.frames) : 1.0;
    // A renderer replaced during the span starts its counts again.
    auto delta = [](uint64_t now, uint64_t before) { return now >= before ? now - before : now; };
    // With 900 calls at the start and 40 now, delta gives 40, where a plain unsigned subtraction
    // would wrap to a huge number.
    const double drawCalls = static_cast<double>(delta(lastRender_.drawCalls, span.renderAtStart.drawCalls));
    // The renderer's own frame count, not span.frames, is the divisor for the draw figures.
    const double drawn = static_cast<double>(delta(lastRender_.frames, span.renderAtStart.frames));
    const double skipped = static_cast<double>(delta(lastRender_.skippedFrames, span.renderAtStart.skippedFrames));
    const double damaged = static_cast<double>(delta(lastRender_.damagedFrames, span.renderAtStart.damagedFrames));
    const double cached = static_cast<double>(delta(lastRender_.cachedFrames, span.renderAtStart.cachedFrames));
    long rss = 0, peak = 0;
    memoryKb(rss, peak);
    char line[512];
    // The arguments must follow the order and types of the format; a line too long for the buffer
    // is cut, still terminated.
    std::snprintf(line, sizeof line,
                  "stats %s: frames %llu, %.1f fps, main-thread work %.3f ms mean %.3f ms p99, "
                  "process CPU %.3f ms/frame, draw calls %.1f/frame, frames unchanged %.0f%% partly drawn %.0f%%, "
                  "over kept layers %.0f%%, "
                  "textures %.1f MB, RSS %.1f MB, peak RSS %.1f MB, renderer %s",
                  label, static_cast<unsigned long long>(span.frames), wall > 0 ? span.frames / wall : 0.0,
                  span.workSeconds / frames * 1e3, span.percentile(0.99) * 1e3, cpu / frames * 1e3,
                  drawn > 0 ? drawCalls / drawn : 0.0, drawn > 0 ? 100.0 * skipped / drawn : 0.0,
                  drawn > 0 ? 100.0 * damaged / drawn : 0.0, drawn > 0 ? 100.0 * cached / drawn : 0.0,
                  static_cast<double>(lastRender_.textureBytes) / (1024.0 * 1024.0), rss / 1024.0, peak / 1024.0,
                  lastRender_.driver && *lastRender_.driver ? lastRender_.driver : "none");
    return line;
}

// With false it covers the time since the last periodic line, and reading it does not restart the
// span.
std::string FrameMeter::report(bool sinceEnabled) const {
    return describe(sinceEnabled ? "total" : "interval", sinceEnabled ? total_ : interval_);
}

void FrameMeter::printTotal() const {
    if (enabled_) logInfo("%s", report(true).c_str());
}

}  // namespace engine
