// orlinde_pacing: how fast the saver draws and what it costs, as a user sees it, for a
// preview in a 200 x 150 host window and full screen, each on a display of its own.
//
// Usage: orlinde_pacing --tree DIR --saver PATH [--wine 32|64] [--screen WxH] [--seconds N]
// PATH is the saver as a Linux path (DIR's tools serve as the preview's host). Prints,
// per subject, "figures <preview|fullscreen> <width> <height> <frames per second> <CPU
// seconds per second>", measured over N seconds (default 5) after 3 s of settling.
#include "bench/meter_command.h"
#include "bench/saver_meter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr const char* kUsage =
    "usage: orlinde_pacing --tree DIR --saver PATH [--wine 32|64] [--screen WxH] [--seconds N]\n";

bool measure(const MeterCommand& c, bool preview) {
    StageOptions options;
    options.tree = c.tree;
    options.server.width = c.width;
    options.server.height = c.height;
    options.wine = c.wine;
    // Under Wine a preview in another process's window needs a server without XComposite.
    if (preview && c.wine) options.server.arguments = {"-extension", "Composite"};
    Stage stage(options);
    std::optional<PreviewArea> area;
    std::vector<std::string> arguments = {"/s"};
    if (preview) {
        area.emplace(stage, c.tree);
        const auto handle = area->handle();
        if (!handle) return false;
        arguments = {"/p", *handle};
    }
    SaverMeter meter(stage, c.saverOnStage(), arguments, false);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const auto first = meter.read();
    std::this_thread::sleep_for(std::chrono::seconds(c.seconds));
    const auto last = meter.read();
    if (!first || !last) {
        std::cerr << "orlinde_pacing: the saver ended: " << meter.standardError() << "\n";
        return false;
    }
    const double seconds = last->seconds - first->seconds;
    std::printf("figures %s %d %d %.1f %.3f\n", preview ? "preview" : "fullscreen", preview ? 200 : c.width,
                preview ? 150 : c.height, static_cast<double>(last->frames - first->frames) / seconds,
                (last->cpuSeconds - first->cpuSeconds) / seconds);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const MeterCommand command = parseMeterCommand(argc, argv, {"", "", std::nullopt, 1280, 1024, 5}, kUsage);
    try {
        const bool ok = measure(command, true) && measure(command, false);
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "orlinde_pacing: " << error.what() << "\n";
        return 1;
    }
}
