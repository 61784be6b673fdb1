#pragma once

#include "stage/child_process.h"

#include <memory>
#include <string>
#include <vector>

// Wine as a stage runs Windows programs: the 32-bit product under 32-bit Wine, or the
// x86_64 build under wine64 where the kernel runs no 32-bit code. The two differ only in
// the loader and the prefix's architecture.
constexpr const char* kWineServer = "/usr/lib/wine/wineserver";

struct WineKind {
    int bits = 32;  // 32 or 64

    std::string loader() const { return bits == 64 ? "/usr/lib/wine/wine64" : "/usr/lib/wine/wine"; }
    std::string architecture() const { return bits == 64 ? "win64" : "win32"; }
};

// The environment of every Wine process of a prefix: which prefix and architecture, no
// debug chatter, no Mono or Gecko installers, no menu entries written into the machine.
std::vector<std::string> wineEnvironment(const WineKind& kind, const std::string& prefix);

// Wine's socket folder for a prefix (it is named by the prefix folder's device and inode).
std::string wineServerDirectory(const std::string& prefix);

// The build tree's template prefix (<tree>/wine/template-<bits>), made once: wineboot
// and our settings, taking 15 to 30 s. Stages copy it; it is never run itself. Safe to
// call from several processes at once.
std::string wineTemplate(const std::string& tree, const WineKind& kind);

// A stage's own prefix: a copy of the template in which the large read-only files are
// hard links and the registry files real copies, so that nothing a stage does (display
// mode, registry writes, system parameters) reaches the next one. Removed by the stage.
std::string copyWineTemplate(const std::string& templatePrefix, const std::string& copy);

// A wineserver of the stage's own, in the foreground, so that it is ended by its PID.
class WineServer {
public:
    // `environment` names the prefix (wineEnvironment) and carries the stage's mark.
    explicit WineServer(std::vector<std::string> environment);
    // "wineserver -k" (every Wine process of the prefix, which includes the services
    // that left our process tree), then the server itself.
    ~WineServer();
    WineServer(const WineServer&) = delete;
    WineServer& operator=(const WineServer&) = delete;

private:
    std::vector<std::string> environment_;
    std::unique_ptr<ChildProcess> process_;
};
