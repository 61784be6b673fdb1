// orlinde_soak: the saver drawing for a long time, watched from outside. Its memory after
// the first minute must stay flat, its frame rate steady, and the GL driver must report
// no error (Mesa says so on standard error with MESA_DEBUG=1; the saver itself never asks).
//
// Usage: orlinde_soak --tree DIR --saver PATH [--wine 32|64] [--screen WxH] [--seconds N]
// Runs /s for N seconds (default 600) on a display of its own (default 640 x 480), prints
// the figures and ends with 0 when they hold, 1 when not.
#include "bench/meter_command.h"
#include "bench/saver_meter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

// Growth of the resident set after the first minute that still counts as flat: the GL
// driver's pools settle in steps of a few pages; a leak of even a few bytes a frame
// passes this within minutes.
constexpr long kFlatKiB = 2048;
// The frame rate over 10-second stretches. Other work on a shared machine makes single
// stretches slow; a saver that slows down as it runs shows in the median of the last
// third of the run against that of the first.
constexpr int kWindowSeconds = 10;
constexpr double kLateShare = 0.8;

constexpr const char* kUsage =
    "usage: orlinde_soak --tree DIR --saver PATH [--wine 32|64] [--screen WxH] [--seconds N]\n";

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double mib(long kib) { return static_cast<double>(kib) / 1024.0; }

int soak(const MeterCommand& c) {
    StageOptions options;
    options.tree = c.tree;
    options.server.width = c.width;
    options.server.height = c.height;
    options.wine = c.wine;
    Stage stage(options);
    SaverMeter meter(stage, c.saverOnStage(), {"/s"}, true);
    // The first minute, or a third of a shorter run, lets the driver settle.
    const int settle = std::min(60, c.seconds / 3);
    std::printf("soak: /s at %d x %d for %d s (%s), figures after the first %d s\n", c.width, c.height, c.seconds,
                c.wine ? "under Wine" : "Linux build", settle);
    std::fflush(stdout);

    std::vector<SaverMeter::Reading> readings;
    const auto start = std::chrono::steady_clock::now();
    for (int second = 1; second <= c.seconds; ++second) {
        std::this_thread::sleep_until(start + std::chrono::seconds(second));
        const auto reading = meter.read();
        if (!reading) {
            std::printf("soak: the saver ended after %d s\n%s", second, meter.standardError().c_str());
            return 1;
        }
        if (second >= settle) readings.push_back(*reading);
    }

    long lowest = readings.front().residentKiB, highest = lowest;
    for (const auto& r : readings) {
        lowest = std::min(lowest, r.residentKiB);
        highest = std::max(highest, r.residentKiB);
    }
    const long grew = highest - readings.front().residentKiB;
    std::vector<double> rates;
    for (std::size_t i = kWindowSeconds; i < readings.size(); i += kWindowSeconds) {
        const auto& a = readings[i - kWindowSeconds];
        const auto& b = readings[i];
        rates.push_back(static_cast<double>(b.frames - a.frames) / (b.seconds - a.seconds));
    }
    const double typical = median(rates);
    const double slowest = *std::min_element(rates.begin(), rates.end());
    const double fastest = *std::max_element(rates.begin(), rates.end());
    const std::size_t third = std::max<std::size_t>(1, rates.size() / 3);
    const double early = median({rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(third)});
    const double late = median({rates.end() - static_cast<std::ptrdiff_t>(third), rates.end()});
    const auto& first = readings.front();
    const auto& last = readings.back();
    const double cpu = (last.cpuSeconds - first.cpuSeconds) / (last.seconds - first.seconds);
    const auto errors = meter.glErrorLines();

    std::printf("memory (VmRSS): %.1f MiB at %d s, then %.1f to %.1f MiB, %.1f MiB at the end: grew %.2f MiB "
                "(bound %.0f MiB)\n",
                mib(first.residentKiB), settle, mib(lowest), mib(highest), mib(last.residentKiB), mib(grew),
                mib(kFlatKiB));
    std::printf("frames per second over %d-s stretches: slowest %.1f, median %.1f, fastest %.1f; "
                "median of the first third %.1f, of the last %.1f (bound: the last at least %.0f %% of the first)\n",
                kWindowSeconds, slowest, typical, fastest, early, late, kLateShare * 100);
    std::printf("frame time: %.1f ms on average; CPU: %.3f s per second\n",
                1000.0 * (last.seconds - first.seconds) / static_cast<double>(last.frames - first.frames), cpu);
    std::printf("GL errors Mesa reported: %zu\n", errors.size());
    for (std::size_t i = 0; i < errors.size() && i < 10; ++i) std::printf("  %s\n", errors[i].c_str());

    const bool held = grew <= kFlatKiB && late >= kLateShare * early && errors.empty() && typical > 0;
    std::printf("soak: %s\n", held ? "passed" : "FAILED");
    return held ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const MeterCommand command = parseMeterCommand(argc, argv, {"", "", std::nullopt, 640, 480, 600}, kUsage);
    if (command.seconds < 3 * kWindowSeconds) {
        std::cerr << "orlinde_soak: at least " << 3 * kWindowSeconds << " seconds\n";
        return 2;
    }
    try {
        return soak(command);
    } catch (const std::exception& error) {
        std::cerr << "orlinde_soak: " << error.what() << "\n";
        return 1;
    }
}
