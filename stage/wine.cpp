/*
 * Prepares Wine for stages: the environment for a prefix, the path of wineserver's socket folder,
 * a template prefix per tree and architecture, copies of it, and a persistent wineserver per
 * stage. The template is built once, under a file lock, on a stage of its own with an empty
 * prefix, and is marked with a stamp file. A later call reuses it only while the stamp still
 * matches the Wine version output, the architecture and the registry settings.
 */
#include "stage/wine.h"

#include "stage/stage.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Held while the template is made, so that parallel stages make it once.
class FileLock {
public:
    // flock blocks until every other holder has released the lock; closing the descriptor releases
    // it, including when the process dies.
    explicit FileLock(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + path);
    }
    ~FileLock() { close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

constexpr const char* kReadyFile = ".orlinde-template";

struct RegistrySetting {
    const char* key;
    const char* value;
    const char* type;
    const char* data;
};

// Our settings in every prefix.
const RegistrySetting kSettings[] = {
    // A crashing program must end, not wait in Wine's crash dialog.
    {"HKCU\\Software\\Wine\\WineDbg", "ShowCrashDialog", "REG_DWORD", "0"},
    // No window manager runs on a stage: Wine would wait two seconds for one each time a
    // window of its own goes away. Unmanaged windows are what Wine shows without one.
    {"HKCU\\Software\\Wine\\X11 Driver", "Managed", "REG_SZ", "N"},
};

// What makes a template reusable: the Wine it was made with, its architecture and our
// settings.
std::string templateStamp(const WineKind& kind) {
    // The version output is part of the stamp, so a different Wine build forces the template to be
    // made again.
    ChildProcess version({kind.loader(), "--version"});
    const auto status = version.waitFor(30s);
    if (!status || *status != 0) {
        throw std::runtime_error(kind.loader() + " does not run here: " + version.standardError());
    }
    std::string stamp = kind.architecture() + " " + version.standardOutput();
    for (const RegistrySetting& s : kSettings) {
        stamp += std::string(s.key) + " " + s.value + " " + s.type + " " + s.data + "\n";
    }
    return stamp;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void runInPrefix(Stage& stage, const std::vector<std::string>& argv, std::chrono::seconds limit) {
    auto program = stage.startWindows(argv);
    const auto status = program->waitFor(limit);
    if (!status || *status != 0) {
        throw std::runtime_error("making the Wine template: \"" + argv[0] + "\" " +
                                 (status ? "ended with " + std::to_string(*status) : std::string("did not end")) +
                                 ": " + program->standardError());
    }
}

}  // namespace

std::vector<std::string> wineEnvironment(const WineKind& kind, const std::string& prefix) {
    // WINEDEBUG=-all silences Wine's debug channels; the empty override value disables mscoree and
    // mshtml, and "d" disables winemenubuilder.exe.
    return {"WINEPREFIX=" + prefix, "WINEARCH=" + kind.architecture(), "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"};
}

std::string wineServerDirectory(const std::string& prefix) {
    struct stat info {};
    // Returns empty when the prefix does not exist, since there is then no device and inode to
    // name the folder by.
    if (stat(prefix.c_str(), &info) != 0) return {};
    char name[128];
    // For uid 1000, device 0x803 and inode 0x1a2b this gives "/tmp/.wine-1000/server-803-1a2b".
    std::snprintf(name, sizeof name, "/tmp/.wine-%u/server-%llx-%llx", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino));
    return name;
}

std::string wineTemplate(const std::string& tree, const WineKind& kind) {
    const fs::path folder = fs::path(tree) / "wine";
    const fs::path prefix = folder / ("template-" + std::to_string(kind.bits));
    fs::create_directories(folder);
    // The lock is held across both the stamp check and the building, so a second process waits and
    // then finds a matching stamp.
    FileLock lock((folder / ("template-" + std::to_string(kind.bits) + ".lock")).string());
    const std::string stamp = templateStamp(kind);
    // The template is reused only with a byte-identical stamp; a stamp file that is missing or
    // unreadable never matches.
    if (readFile(prefix / kReadyFile) == stamp) return prefix.string();

    // Removes any half-made template left by an attempt that failed before writing its stamp.
    fs::remove_all(prefix);
    {
        StageOptions options;
        options.tree = tree;
        options.wine = kind;
        options.wineFromTemplate = false;
        Stage stage(options);
        runInPrefix(stage, {"wineboot", "-i"}, 180s);
        for (const RegistrySetting& s : kSettings) {
            runInPrefix(stage, {"reg", "add", s.key, "/v", s.value, "/t", s.type, "/d", s.data, "/f"}, 60s);
        }
        stage.endWine();  // writes the registry out
        fs::rename(stage.winePrefix(), prefix);  // the stage then has nothing left to remove
    }
    // The stamp is written last, after the rename, so a template without a stamp is never reused.
    std::ofstream(prefix / kReadyFile) << stamp;
    return prefix.string();
}

std::string copyWineTemplate(const std::string& templatePrefix, const std::string& copy) {
    // Hard links make the copy cheap but share file data with the template. The three registry
    // files are then replaced by real copies, so the stage's writes to them go into files of its
    // own.
    fs::copy(templatePrefix, copy,
             fs::copy_options::recursive | fs::copy_options::create_hard_links | fs::copy_options::copy_symlinks);
    for (const char* registry : {"system.reg", "user.reg", "userdef.reg"}) {
        const fs::path file = fs::path(copy) / registry;
        fs::remove(file);
        fs::copy_file(fs::path(templatePrefix) / registry, file);
    }
    return copy;
}

WineServer::WineServer(std::vector<std::string> environment) : environment_(std::move(environment)) {
    SpawnOptions options;
    options.environment = environment_;
    options.output = SpawnOptions::Output::Discard;
    options.tiedToParent = false;
    // -f keeps wineserver in the foreground and -p keeps it running without clients, so one server
    // lasts for the whole stage.
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{kWineServer, "-f", "-p"}, options);
}

WineServer::~WineServer() {
    // "wineserver -k" asks this prefix's server to end its Wine processes, with 20 s allowed; the
    // foreground server process is then ended with a 5 s limit.
    ChildProcess stop({kWineServer, "-k"}, environment_);
    stop.waitFor(20s);
    process_->terminate(5s);
}
