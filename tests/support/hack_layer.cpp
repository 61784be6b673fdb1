/*
 * Installs the build under test into a throwaway layer folder, either from make install's files or
 * from a built Debian package, using the hack-layer script. It wraps commands so they run with
 * that layer over /usr. installedHack keeps one layer per source, and each layer goes with its
 * folder.
 */
#include "tests/support/hack_layer.h"

#include "stage/child_process.h"
#include "tests/support/saver_stage.h"
#include "tests/support/test_paths.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A new folder that every user may enter: the hosts' users read the layer.
std::string newLayerFolder() {
    // mkdtemp replaces the X's in place and creates the folder with mode 0700, hence the chmod.
    char pattern[] = "/tmp/orlinde-layer-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    chmod(pattern, 0755);
    return pattern;
}

void run(const std::vector<std::string>& command, const char* what) {
    ChildProcess child(command, std::vector<std::string>{});
    // An empty status counts as a failure just as a non-zero exit does; the message carries what
    // the command wrote.
    const auto status = child.waitFor(300s);
    if (!status || *status != 0) {
        throw std::runtime_error(std::string(what) + " failed: " + child.standardError() + child.standardOutput());
    }
}

std::string hackLayerScript() { return sourceDir() + "/tests/support/hack-layer"; }

std::string treeUnderTest() {
    const char* tree = std::getenv("ORLINDE_TREE");
    if (tree == nullptr) throw std::runtime_error("ORLINDE_TREE is unset (ctest sets it)");
    return tree;
}

}  // namespace

const char* hackSourceName(HackSource source) { return source == HackSource::Install ? "Install" : "Package"; }

HackLayer::HackLayer(HackSource source) : folder_(newLayerFolder()) {
    const std::string layer = folder_ + "/layer";
    if (source == HackSource::Install) {
        run({hackLayerScript(), "tree", treeUnderTest(), layer}, "make install's files");
    } else {
        // The package is built inside the layer's folder, so the destructor removes it together
        // with the layer.
        const std::string deb = folder_ + "/orlinde-saver.deb";
        run({sourceDir() + "/scripts/package-debian", treeUnderTest(), deb}, "package-debian");
        run({hackLayerScript(), "package", deb, layer}, "apt-get install of the package");
    }
}

HackLayer::~HackLayer() {
    std::error_code ignored;
    // Errors are ignored, as a destructor must not throw.
    fs::remove_all(folder_, ignored);
}

std::vector<std::string> HackLayer::inNamespace(const std::vector<std::string>& command) const {
    std::vector<std::string> argv = {hackLayerScript(), "run", folder_ + "/layer"};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

const HackLayer& installedHack(HackSource source) {
    // Each layer is created on its first request and kept until the program ends, so each source
    // is installed at most once.
    static std::map<HackSource, std::unique_ptr<HackLayer>> layers;
    auto& layer = layers[source];
    if (!layer) layer = std::make_unique<HackLayer>(source);
    return *layer;
}

std::vector<HackSource> hackSourcesUnderTest() {
    // With no Linux build under test, the host suites get no parameters and so run no cases.
    if (buildsUnderTest({SaverBuild::Linux}).empty()) return {};
    return {HackSource::Install, HackSource::Package};
}
