// Start-up failures: the box the user sees, and a clean exit with status 0.
#include "tests/support/mapped_windows.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <sstream>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) result.push_back(line);
    }
    return result;
}

// Waits for a saver run on the stage that is to fail at start and returns the message
// boxes it showed, as "caption: text" lines: on Linux its stderr, on Windows what the box
// reader saw.
std::vector<std::string> boxesOfFailedStart(SaverStage&, std::unique_ptr<ChildProcess> reader,
                                            std::unique_ptr<ChildProcess> saver) {
    const auto status = saver->waitFor(60s);
    EXPECT_TRUE(status) << "the saver did not end";
    if (status) {
        EXPECT_EQ(*status, 0);
    }
    if (!reader) return lines(saver->standardError());
    reader->kill();
    return lines(reader->standardOutput());
}

class SaverFailure : public testing::TestWithParam<SaverBuild> {};

std::unique_ptr<ChildProcess> boxReader(SaverStage& stage) {
    return stage.build() == SaverBuild::Windows ? stage.startTool("message_box_reader", {"60"}) : nullptr;
}

std::vector<std::string> boxesOfFailedStart(SaverStage& stage, const std::vector<std::string>& arguments,
                                            const std::vector<std::string>& environment = {}) {
    auto reader = boxReader(stage);
    return boxesOfFailedStart(stage, std::move(reader), stage.startSaver(arguments, environment));
}

// The saver's own windows a run has shown: each one, also one shown only for a moment,
// and also once the run has ended and its windows are gone with it.
int saverWindowsShown(SaverStage& stage, MappedWindows& shown) {
    return saverWindows(shown.windows(), stage.screen().width(), stage.screen().height());
}

// 0, and a handle that names no window (beyond the ids an X server hands out, and no
// HWND either): the library says why, then the saver's own box, and nothing is drawn.
TEST_P(SaverFailure, PreviewOfNoWindowShowsFailedToOpenWindow) {
    for (const char* handle : {"0", "2147483000"}) {
        SaverStage stage(GetParam());
        MappedWindows shown(stage.displayName());
        const auto boxes = boxesOfFailedStart(stage, {"/p", handle});
        ASSERT_EQ(boxes.size(), 2u) << handle;
        EXPECT_EQ(boxes.front().rfind("Error: ", 0), 0u) << boxes.front();
        EXPECT_EQ(boxes.back(), "Debug: Failed to open window");
        EXPECT_EQ(saverWindowsShown(stage, shown), 0) << handle;
    }
}

// Drivers that lack what the program needs: one box of our own that names it (after the
// library's reason, where the library refused the context), status 0, nothing drawn.
struct LackingDriver {
    const char* name;
    std::vector<std::string> environment;
    const char* lastBox;
    bool libraryReasonFirst;
};

class SaverOnLackingDriver : public testing::TestWithParam<std::tuple<SaverBuild, LackingDriver>> {};

TEST_P(SaverOnLackingDriver, SaysWhatIsMissingInOneBoxOfItsOwn) {
    const auto& [build, driver] = GetParam();
    SaverStage stage(build);
    MappedWindows shown(stage.displayName());
    // Mesa writes its own complaints to the Linux build's stderr too, where its boxes go.
    std::vector<std::string> boxes;
    for (auto& line : boxesOfFailedStart(stage, {"/s"}, driver.environment)) {
        if (line.rfind("Debug: ", 0) == 0 || line.rfind("Error: ", 0) == 0) boxes.push_back(std::move(line));
    }
    ASSERT_EQ(boxes.size(), driver.libraryReasonFirst ? 2u : 1u) << ::testing::PrintToString(boxes);
    if (driver.libraryReasonFirst) {
        EXPECT_EQ(boxes.front().rfind("Error: ", 0), 0u) << boxes.front();
    }
    EXPECT_EQ(boxes.back(), driver.lastBox);
    // A context the library refused leaves no window; a lack found in the context the
    // window has shows only that one window.
    EXPECT_EQ(saverWindowsShown(stage, shown), driver.libraryReasonFirst ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, SaverOnLackingDriver,
    testing::Combine(
        testing::ValuesIn(buildsUnderTest()),
        testing::Values(
            LackingDriver{"OpenGl14", {"MESA_GL_VERSION_OVERRIDE=1.4"}, "Debug: Failed to open window", true},
            // Buffers, but no shaders: still short of 2.0.
            LackingDriver{"OpenGl15", {"MESA_GL_VERSION_OVERRIDE=1.5"}, "Debug: Failed to open window", true},
            // GL 2.0 claimed, but a shader stage missing: glCreateShader makes nothing.
            LackingDriver{"NoVertexShaders",
                          {"MESA_GL_VERSION_OVERRIDE=2.0", "MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_shader"},
                          "Debug: OpenGL vertex shaders are missing", false},
            LackingDriver{"NoFragmentShaders",
                          {"MESA_GL_VERSION_OVERRIDE=2.0", "MESA_EXTENSION_OVERRIDE=-GL_ARB_fragment_shader"},
                          "Debug: OpenGL fragment shaders are missing", false})),
    [](const auto& info) { return std::string(std::get<1>(info.param).name) + "_" + buildName(std::get<0>(info.param)); });

// A display nobody answers: a TCP port of the test's own, bound but never listening, so
// that a connection is refused at once and no server takes the port meanwhile.
class UnansweredDisplay {
public:
    UnansweredDisplay() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot bind a port on the loopback interface");
        }
        name_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000);  // display N is port 6000 + N
    }
    ~UnansweredDisplay() { close(socket_); }
    UnansweredDisplay(const UnansweredDisplay&) = delete;
    UnansweredDisplay& operator=(const UnansweredDisplay&) = delete;
    const std::string& name() const { return name_; }

private:
    int socket_;
    std::string name_;
};

// The windowing library that does not start: one message with its reason, status 0, and
// nothing more (each later call would fail with a message of its own). Linux: a display
// that does not answer, or none at all. Windows: the library's window class taken before
// it starts (tests/variants).
class SaverLibraryStart : public testing::TestWithParam<SaverBuild> {};

TEST_P(SaverLibraryStart, FailsInOneMessageWithTheLibrarysReason) {
    const UnansweredDisplay unanswered;
    struct Start {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;  // Linux
        std::string reason;                    // the start of it
    };
    std::vector<Start> starts;
    if (GetParam() == SaverBuild::Linux) {
        const std::string refused = "X11: Failed to open display " + unanswered.name();
        starts.push_back({{"/s"}, {"DISPLAY=" + unanswered.name()}, refused});
        starts.push_back({{"/p", "12345"}, {"DISPLAY=" + unanswered.name()}, refused});
        starts.push_back({{"/s"}, {"DISPLAY"}, "X11: The DISPLAY environment variable is missing"});
    } else {
        starts.push_back({{"/s"}, {}, "Win32: Failed to register window class"});
        starts.push_back({{"/p", "12345"}, {}, "Win32: Failed to register window class"});
    }
    for (const Start& start : starts) {
        SCOPED_TRACE(::testing::PrintToString(start.arguments) + " " + ::testing::PrintToString(start.environment));
        SaverStage stage(GetParam());
        auto reader = boxReader(stage);
        auto saver = GetParam() == SaverBuild::Linux ? stage.startSaver(start.arguments, start.environment)
                                                     : stage.startVariant("saver_window_class_taken", start.arguments);
        const auto boxes = boxesOfFailedStart(stage, std::move(reader), std::move(saver));
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0].rfind("Debug: Failed to initialize GLFW (" + start.reason, 0), 0u) << boxes[0];
        EXPECT_EQ(boxes[0].back(), ')') << boxes[0];
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(boxes[0].end()[-2]))) << boxes[0];
    }
}

// Builds of the saver whose resources are broken (tests/variants).
struct BrokenResources {
    const char* variant;
    const char* lastBox;
    bool compileLogFirst;
    const char* neverShown;
};

class SaverWithBrokenResources : public testing::TestWithParam<std::tuple<SaverBuild, BrokenResources>> {};

TEST_P(SaverWithBrokenResources, ShowsWhyAndExitsWithZero) {
    const auto [build, broken] = GetParam();
    SaverStage stage(build);
    MappedWindows shown(stage.displayName());
    auto reader = boxReader(stage);
    const auto boxes = boxesOfFailedStart(stage, std::move(reader), stage.startVariant(broken.variant, {"/s"}));
    EXPECT_EQ(saverWindowsShown(stage, shown), 1) << "the scene is set up in the one window";
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), broken.lastBox);
    if (broken.compileLogFirst) {
        // The driver's log comes first, in a box of its own with the same caption.
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes.front().rfind("Debug: ", 0), 0u) << boxes.front();
        EXPECT_NE(boxes.front(), broken.lastBox);
        EXPECT_NE(boxes.front().find("undeclared"), std::string::npos) << boxes.front();
    }
    for (const auto& box : boxes) EXPECT_EQ(box.find(broken.neverShown), std::string::npos) << box;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SaverWithBrokenResources,
    testing::Combine(
        testing::ValuesIn(buildsUnderTest()),
        testing::Values(
            // The fragment text is broken too: compiling it would show its own error.
            BrokenResources{"saver_bad_vertex", "Debug: Vertex shader compilation error", true, "Fragment shader"},
            BrokenResources{"saver_bad_fragment", "Debug: Fragment shader compilation error", true, "Vertex shader"},
            // Both stages compile; the link log names the varying the vertex stage lacks.
            BrokenResources{"saver_unlinked", "Debug: Shader program link error", true, "compilation error"},
            BrokenResources{"saver_empty_mesh", "Debug: Failed to load mesh", false, "shader"},
            BrokenResources{"saver_bad_number", "Debug: Failed to load mesh", false, "shader"},
            BrokenResources{"saver_bad_index", "Debug: Failed to load mesh", false, "shader"})),
    [](const auto& info) {
        // saver_bad_vertex -> BadVertex
        const std::string variant = std::get<1>(info.param).variant;
        std::string name;
        bool upper = true;
        for (const char c : variant.substr(variant.find('_') + 1)) {
            if (c == '_') {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
        return name + "_" + buildName(std::get<0>(info.param));
    });

INSTANTIATE_TEST_SUITE_P(Builds, SaverLibraryStart, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(buildName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Builds, SaverFailure, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(buildName(info.param)); });

}  // namespace
