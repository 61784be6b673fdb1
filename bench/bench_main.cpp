// One bench subject per run: "scene" (the saver's own objects and frame) or "raw" (the same
// shader on one quad with plain GL calls). scripts/bench runs both and compares them.
#include "bench/bench_common.h"
#include "bench/raw_galaxy.h"

#include "render/gl_entry_points.h"
#include "render/shader_inputs.h"
#include "scene/galaxy_clock.h"
#include "scene/scene.h"
#include "scene/window_size.h"

#include <cstdio>
#include <cstring>

namespace {

// Timing starts before glfwInit, so the first-frame figure includes the library's start, the
// window, entry-point loading and scene set-up.
BenchFigures benchScene(const BenchSize& size) {
    BenchFigures figures;
    const auto start = std::chrono::steady_clock::now();
    glfwInit();
    GLFWwindow* window = openBenchWindow(size);
    // Loaded only after openBenchWindow has made the context current.
    loadGlEntryPoints();
    // No size callback is installed here, so the scene's size is set by hand.
    windowSize.set(size.width, size.height);
    setupScene();
    // The first frame uses the saver's own time mapping; the measured frames pass frame/60
    // instead, so frame 30 gets 0.5.
    shaderInputs->setTime(galaxyTime(glfwGetTime()));
    drawFrame();
    glfwSwapBuffers(window);
    figures.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    measureFrames(window, size, figures, [](float t) {
        shaderInputs->setTime(t);
        drawFrame();
    });
    return figures;
}

BenchFigures benchRaw(const BenchSize& size) {
    BenchFigures figures;
    const auto start = std::chrono::steady_clock::now();
    glfwInit();
    GLFWwindow* window = openBenchWindow(size);
    // Built after the window and inside the timed span, so its set-up counts toward the first
    // frame.
    RawGalaxy galaxy;
    galaxy.draw(galaxyTime(glfwGetTime()), size.width, size.height);
    glfwSwapBuffers(window);
    figures.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    measureFrames(window, size, figures, [&](float t) { galaxy.draw(t, size.width, size.height); });
    return figures;
}

// Zero when there is no primary monitor or it reports no mode.
int primaryRefreshRate() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    return mode != nullptr ? mode->refreshRate : 0;
}

}  // namespace

// orlinde_bench scene|raw [WxH [frames]]
int main(int argc, char** argv) {
    BenchSize size;
    // A missing or unknown subject, more than three arguments, or an unreadable size or frame
    // count prints the usage and gives status 2; "raw 800x600" keeps 300 frames.
    const bool known = argc >= 2 && (std::strcmp(argv[1], "scene") == 0 || std::strcmp(argv[1], "raw") == 0);
    if (!known || argc > 4 || (argc >= 3 && std::sscanf(argv[2], "%dx%d", &size.width, &size.height) != 2) ||
        (argc == 4 && std::sscanf(argv[3], "%d", &size.frames) != 1)) {
        std::fprintf(stderr, "usage: orlinde_bench scene|raw [WxH [frames]]\n");
        return 2;
    }
    // Only "scene" and "raw" pass the check above, so anything that is not "scene" is "raw".
    BenchFigures f = std::strcmp(argv[1], "scene") == 0 ? benchScene(size) : benchRaw(size);
    // Read after the run, while the library is still started.
    f.refreshRate = primaryRefreshRate();
    // One line for scripts/bench; the scene's mesh loader writes its progress lines too.
    std::printf("\nfigures %.3f %.3f %.3f %.3f %d\n", f.firstFrameMs, f.cpuUsPerFrame, f.wallUsPerFrame,
                f.allocationsPerFrame, f.refreshRate);
    return 0;
}
