// The preview: started by a host with "/p <window>", drawing into the host's window
// without a window of its own, and ending when the host stops the preview.
#include "tests/support/galaxy_fit.h"
#include "tests/support/galaxy_ring_fit.h"
#include "tests/support/galaxy_rings.h"
#include "tests/support/host_tool.h"
#include "tests/support/mapped_windows.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr Rgb kUndrawn{255, 0, 255};  // the host's preview before anything is drawn

// The preview host with its saver: it ends once the saver has ended, and reports the
// saver's end and what became of its own windows.
class PreviewHost : public HostTool {
public:
    explicit PreviewHost(SaverStage& stage, std::vector<std::string> options = {})
        : HostTool(stage, "preview_host", std::move(options)) {}

    void request(const std::string& word) { std::ofstream(controlFile_) << word << "\n"; }

    // The saver's exit status and the milliseconds from the request to its end, once
    // the host has seen it end.
    struct SaverEnd {
        int status = -1;
        long milliseconds = -1;
    };
    std::optional<SaverEnd> waitForSaverEnd(std::chrono::seconds timeout) {
        if (!process_->waitFor(timeout)) return std::nullopt;
        std::istringstream line(lineStartingWith("saver "));
        std::string word;
        SaverEnd end;
        if (!(line >> word >> end.status >> end.milliseconds)) return std::nullopt;
        return end;
    }
    bool saverRunning() { return process_->running() && lineStartingWith("saver ").empty(); }
    std::string verdictOnHost() { return lineStartingWith("host "); }
};

Rgb previewPixel(const ScreenImage& image, const PreviewHost& host, int px, int py) {
    return image.at(host.x + px, host.y + py);
}

// Screenshots until one shows the preview as `wanted` (Linux only: under Wine another
// process's drawing does not reach the screen).
std::optional<ScreenImage> waitForPreviewImage(SaverStage& stage, const std::function<bool(const ScreenImage&)>& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        ScreenImage image = stage.screen().capture();
        if (wanted(image)) return image;
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}

// Waits until the saver has drawn anything into the preview.
std::optional<ScreenImage> waitForDrawnPreview(SaverStage& stage, const PreviewHost& host) {
    return waitForPreviewImage(stage, [&](const ScreenImage& image) { return !(previewPixel(image, host, 100, 75) == kUndrawn); });
}

std::unique_ptr<ChildProcess> startBoxReader(SaverStage& stage) {
    return stage.build() == SaverBuild::Windows ? stage.startTool("message_box_reader", {"120"}) : nullptr;
}

std::string boxesSeen(const std::unique_ptr<ChildProcess>& reader) {
    return reader ? reader->standardOutput() : std::string();
}

struct StopCase {
    SaverBuild build;
    const char* request;  // what the host does to its preview window
};

// How each platform's host ends a preview; the cases of the build under test.
std::vector<StopCase> stopCasesUnderTest() {
    const StopCase all[] = {{SaverBuild::Linux, "destroy"},
                            {SaverBuild::Linux, "unmap"},
                            {SaverBuild::Windows, "disable"},
                            {SaverBuild::Windows, "destroy"}};
    const auto builds = buildsUnderTest();
    std::vector<StopCase> cases;
    for (const StopCase& c : all) {
        if (std::find(builds.begin(), builds.end(), c.build) != builds.end()) cases.push_back(c);
    }
    return cases;
}

class PreviewStops : public testing::TestWithParam<StopCase> {};

TEST_P(PreviewStops, RunsInTheHostWindowOnlyAndEndsWhenTheHostStopsIt) {
    SaverStage stage(GetParam().build, 640, 480, previewServerArguments(GetParam().build));
    MappedWindows shown(stage.displayName());
    auto reader = startBoxReader(stage);
    PreviewHost host(stage);
    ASSERT_TRUE(host.waitForPreview(60s)) << host.output();
    if (stage.build() == SaverBuild::Linux) {
        ASSERT_TRUE(waitForDrawnPreview(stage, host)) << "nothing was drawn into the preview; " << host.output();
    } else {
        std::this_thread::sleep_for(8s);  // starting under Wine takes a while
    }

    ASSERT_TRUE(host.saverRunning()) << host.output() << boxesSeen(reader);
    EXPECT_EQ(stage.screen().shownTopLevelWindows().size(), 1u) << "a window besides the host's is shown";
    EXPECT_EQ(boxesSeen(reader), "");

    host.request(GetParam().request);
    const auto end = host.waitForSaverEnd(60s);
    ASSERT_TRUE(end) << "the saver did not end; " << host.output();
    EXPECT_EQ(end->status, 0);
    // A frame takes milliseconds; the bound leaves room for a loaded machine and Wine.
    EXPECT_LT(end->milliseconds, 3000) << "the saver ended long after the host stopped the preview";
    EXPECT_EQ(host.verdictOnHost(), "host intact");
    // Not a window of its own at any time of the run, however late it got going.
    EXPECT_EQ(saverWindows(shown.windows(), stage.screen().width(), stage.screen().height()), 0);
}

INSTANTIATE_TEST_SUITE_P(Requests, PreviewStops,
                         testing::ValuesIn(stopCasesUnderTest()),
                         [](const auto& info) {
                             return std::string(info.param.request) + "_" + buildName(info.param.build);
                         });

class Preview : public testing::TestWithParam<SaverBuild> {};

TEST_P(Preview, SecondPreviewExitsThroughTheGuard) {
    SaverStage stage(GetParam(), 640, 480, previewServerArguments(GetParam()));
    PreviewHost host(stage);
    ASSERT_TRUE(host.waitForPreview(60s)) << host.output();
    std::this_thread::sleep_for(stage.build() == SaverBuild::Linux ? 1s : 8s);
    ASSERT_TRUE(host.saverRunning()) << host.output();

    auto second = stage.startSaver({"/p", host.handle});
    const auto status = second->waitFor(30s);
    ASSERT_TRUE(status) << "the second preview did not end";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(second->standardError(), "") << "the second preview got further than the guard";
    EXPECT_TRUE(host.saverRunning()) << "the first preview ended";
}

TEST_P(Preview, HostWindowDestroyedWhileTheSaverStartsEndsQuietly) {
    SaverStage stage(GetParam(), 640, 480, previewServerArguments(GetParam()));
    MappedWindows shown(stage.displayName());
    auto reader = startBoxReader(stage);
    PreviewHost host(stage, {"--destroy-at-start"});
    ASSERT_TRUE(host.waitForPreview(60s)) << host.output();
    const auto end = host.waitForSaverEnd(90s);
    ASSERT_TRUE(end) << "the saver did not end; " << host.output() << boxesSeen(reader);
    EXPECT_EQ(end->status, 0) << host.output();
    // Not even for a moment a window of its own.
    EXPECT_EQ(saverWindows(shown.windows(), stage.screen().width(), stage.screen().height()), 0);
    // It never got the window, lost it before its context was current, or lost it
    // running: one box of its own at most, after at most two of the library's, never
    // one for every GL entry point.
    const std::string boxes = stage.build() == SaverBuild::Linux ? host.output() : boxesSeen(reader);
    std::vector<std::string> ours;
    int library = 0;
    std::istringstream text(boxes);
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Debug: ", 0) == 0) ours.push_back(line);
        if (line.rfind("Error: ", 0) == 0) ++library;
    }
    EXPECT_LE(library, 2) << boxes;
    ASSERT_LE(ours.size(), 1u) << boxes;
    if (!ours.empty()) {
        EXPECT_TRUE(ours.front() == "Debug: Failed to open window" ||
                    ours.front() == "Debug: Failed to make the OpenGL context current")
            << boxes;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, Preview, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(buildName(info.param)); });

// The picture, across processes: only X11 lets one client's drawing reach another's
// window (under Wine the in-process GL test checks it). Judged as the full-screen picture
// is, against the CPU evaluation at the moment that fits it best, at the preview's size.
class PreviewPicture : public testing::TestWithParam<SaverBuild> {};

TEST_P(PreviewPicture, HostWindowShowsTheGalaxy) {
    SaverStage stage(GetParam(), 640, 480, previewServerArguments(GetParam()));
    PreviewHost host(stage);
    ASSERT_TRUE(host.waitForPreview(60s)) << host.output();
    const auto preview = [&host](const ScreenImage& image) {
        return [&host, &image](int x, int y) {
            const Rgb p = previewPixel(image, host, x, y);
            return PixelRgb{p.r, p.g, p.b};
        };
    };
    // The galaxy drawn for the preview's own size (a loaded machine takes a while to the
    // first frame), held against the CPU evaluation; then a later frame of it.
    std::string problem;
    const auto first = waitForPreviewImage(stage, [&](const ScreenImage& image) {
        problem = judgeGalaxyRings(200, 150, preview(image)).problem;
        return problem.empty();
    });
    ASSERT_TRUE(first) << problem << "; " << host.output();
    const GalaxyFit fit = fitGalaxyPicture(200, 150, preview(*first), committedNoise());
    std::printf("figures at %.5f s: %.3f %% of %ld disc pixels within 1 level, worst %d\n", fit.time,
                100.0 * fit.shareWithin(1), fit.pixels(), fit.worst());
    EXPECT_GE(fit.shareWithin(1), 0.999) << "at " << fit.time << " s, the best fit";
    const auto later = waitForPreviewImage(stage, [&](const ScreenImage& image) {
        problem = judgeGalaxyRings(200, 150, preview(image)).problem;
        return problem.empty() && changedPixels(200, 150, preview(*first), preview(image)) > 200 * 150 / 10;
    });
    EXPECT_TRUE(later) << "the preview did not move on from its first frame; " << problem;
}

INSTANTIATE_TEST_SUITE_P(Builds, PreviewPicture, testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PreviewPicture);

}  // namespace
