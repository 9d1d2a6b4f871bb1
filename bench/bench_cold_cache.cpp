// What a frame's memory costs when the frame follows a sleep, as every paced
// frame in a window does: one read a cache line over a buffer, straight after
// the previous pass and after a 16 ms sleep. On a machine where the sleep
// lets other work take the core (a shared virtual machine), every line comes
// back from far away and a frame's fixed work costs about twice as much as
// in a headless run that draws its frames back to back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kLineWords = 64 / sizeof(uint32_t);

uint64_t readEveryLine(const std::vector<uint32_t>& buffer) {
    uint64_t sum = 0;
    for (std::size_t i = 0; i < buffer.size(); i += kLineWords) sum += buffer[i];
    return sum;
}

// state.range(0): the buffer in KB; state.range(1): 1 to sleep 16 ms before each pass.
void BM_ReadEveryCacheLine(benchmark::State& state) {
    std::vector<uint32_t> buffer(static_cast<std::size_t>(state.range(0)) * 1024 / sizeof(uint32_t), 1);
    const bool sleeps = state.range(1) != 0;
    for (auto _ : state) {
        if (sleeps) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(readEveryLine(buffer));
    }
    const double lines = static_cast<double>(buffer.size() / kLineWords);
    state.counters["per_line"] =
        benchmark::Counter(lines * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ReadEveryCacheLine)
    ->ArgsProduct({{32, 256, 1024}, {0, 1}})
    ->ArgNames({"KB", "after_16ms_sleep"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(120);

BENCHMARK_MAIN();
