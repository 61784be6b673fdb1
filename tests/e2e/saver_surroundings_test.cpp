// Unfriendly surroundings: standard output that leads nowhere or blocks, a display that
// goes away, home and runtime folders missing or locked. The run ends with status 0
// every time, and where nothing is wrong with the display it runs as usual.
#include "tests/support/saver_stage.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* kTitle = "Orlinde Screensaver";

// Runs /s until its window shows, then ends it with a key; returns its exit status.
std::optional<int> statusAfterKey(SaverStage& stage, ChildProcess& saver) {
    if (!stage.screen().waitForWindow(kTitle, 30s)) return std::nullopt;
    std::this_thread::sleep_for(500ms);
    stage.screen().moveMouse(stage.screen().width() / 2, stage.screen().height() / 2);
    stage.screen().pressAndReleaseKey("a");
    return saver.waitFor(10s);
}

// A pipe, both ends closed when it goes.
struct Pipe {
    Pipe() {
        if (pipe2(fds, O_CLOEXEC) != 0) fds[0] = fds[1] = -1;
    }
    ~Pipe() {
        for (const int fd : fds) {
            if (fd >= 0) close(fd);
        }
    }
    void closeReadEnd() {
        close(fds[0]);
        fds[0] = -1;
    }
    // Writes until the pipe takes no more; nobody reads it.
    void fill() {
        const int flags = fcntl(fds[1], F_GETFL);
        fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (write(fds[1], block.data(), block.size()) > 0) {
        }
        fcntl(fds[1], F_SETFL, flags);  // the saver gets a blocking pipe, as a shell gives it
    }
    int fds[2];
};

enum class Output { Closed, FullPipe, PipeWithoutReader };

std::string outputName(Output output) {
    switch (output) {
        case Output::Closed: return "Closed";
        case Output::FullPipe: return "FullPipe";
        case Output::PipeWithoutReader: return "PipeWithoutReader";
    }
    return "?";
}

class SaverOutput : public testing::TestWithParam<std::tuple<SaverBuild, Output>> {};

// The loader writes its progress lines while the saver starts; none of these may stop
// it, hang it at exit or end it by a signal.
TEST_P(SaverOutput, RunsAndEndsWithStatusZero) {
    const auto [build, output] = GetParam();
    SaverStage stage(build);
    Pipe pipe;
    SpawnOptions options;
    if (output == Output::Closed) {
        options.standardOutput = -1;
    } else {
        if (output == Output::FullPipe) pipe.fill();
        if (output == Output::PipeWithoutReader) pipe.closeReadEnd();
        options.standardOutput = pipe.fds[1];
    }
    auto saver = stage.startSaver({"/s"}, options);
    const auto status = statusAfterKey(stage, *saver);
    ASSERT_TRUE(status) << "the saver did not run and end; stderr: " << saver->standardError();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(saver->standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Outputs, SaverOutput,
                         testing::Combine(testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                                          testing::Values(Output::Closed, Output::FullPipe, Output::PipeWithoutReader)),
                         [](const auto& info) {
                             return outputName(std::get<1>(info.param)) + "_" + buildName(std::get<0>(info.param));
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverOutput);

class SaverDisplayGone : public testing::TestWithParam<SaverBuild> {};

TEST_P(SaverDisplayGone, ServerKilledMidRunEndsItWithStatusZero) {
    SaverStage stage(GetParam());
    auto saver = stage.startSaver({"/s"});
    ASSERT_TRUE(stage.screen().waitForWindow(kTitle, 30s)) << saver->standardError();
    std::this_thread::sleep_for(1s);
    stage.stage().killDisplay();
    const auto status = saver->waitFor(10s);
    ASSERT_TRUE(status) << "the saver outlived its display";
    EXPECT_EQ(*status, 0) << saver->standardError();
}

INSTANTIATE_TEST_SUITE_P(Builds, SaverDisplayGone, testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverDisplayGone);

struct Folders {
    const char* name;
    std::vector<std::string> environment;
};

class SaverFolders : public testing::TestWithParam<std::tuple<SaverBuild, Folders>> {};

// The saver keeps no files, so it needs neither folder; the GL driver's shader cache
// lives under HOME and must do without. Even root cannot write under /proc.
TEST_P(SaverFolders, MissingOrLockedHomeChangesNothing) {
    const auto [build, folders] = GetParam();
    SaverStage stage(build);
    auto saver = stage.startSaver({"/s"}, folders.environment);
    const auto status = statusAfterKey(stage, *saver);
    ASSERT_TRUE(status) << "the saver did not run and end; stderr: " << saver->standardError();
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SaverFolders,
    testing::Combine(testing::ValuesIn(buildsUnderTest()),
                     testing::Values(Folders{"Unset", {"HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}},
                                     Folders{"Unwritable",
                                             {"HOME=/proc/orlinde", "XDG_RUNTIME_DIR=/proc/orlinde",
                                              "XDG_CACHE_HOME"}})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).name) + "_" + buildName(std::get<0>(info.param));
    });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverFolders);

}  // namespace
