#pragma once
#include "engine/scene/Renderer.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

/// Run statistics for `--stats`: frames, the main thread's work per frame
/// (its CPU time, mean and 99th percentile), the whole process's CPU per
/// frame, the renderer's draw calls and texture bytes, RSS and peak RSS.
/// Off until enabled; then Director::mainLoop measures every frame with a
/// Scope. Measuring allocates nothing.
class FrameMeter {
public:
    static FrameMeter& getInstance();

    /// Starts measuring; a report every `everySeconds` of wall time when
    /// positive, else only the one asked for at the end.
    void enable(double everySeconds);
    void disable() { enabled_ = false; }
    bool isEnabled() const { return enabled_; }

    /// One line, "stats total: ..." with the figures since enable, or
    /// "stats interval: ..." with those since the last periodic report.
    std::string report(bool sinceEnabled) const;
    /// Prints the report of everything since enable to stdout.
    void printTotal() const;

    /// Measures one frame's work while it lives.
    class Scope {
    public:
        Scope() : on_(FrameMeter::getInstance().isEnabled()) {
            if (on_) FrameMeter::getInstance().frameStarted();
        }
        ~Scope() {
            if (on_) FrameMeter::getInstance().frameEnded();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool on_;
    };

private:
    static constexpr int kBins = 10000;  // 10 µs each: up to 100 ms
    struct Span {
        uint64_t frames = 0;
        double workSeconds = 0;
        double cpuAtStart = 0, wallAtStart = 0;
        RenderCounts renderAtStart;
        std::array<uint32_t, kBins + 1> histogram{};  // the last bin holds longer frames
        void start(double cpu, double wall, const RenderCounts& render);
        void add(double work);
        double percentile(double share) const;
    };
    void frameStarted();
    void frameEnded();
    std::string describe(const char* label, const Span& span) const;

    bool enabled_ = false;
    double every_ = 0;
    double frameStart_ = 0;
    RenderCounts lastRender_;
    Span total_, interval_;
};

}  // namespace engine
