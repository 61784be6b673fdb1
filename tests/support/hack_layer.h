#pragma once

#include <string>
#include <vector>

// The Linux program where screensaver hosts look for it: in the system's hack folder, its
// desktop entry and settings description beside the system's own. Installed into a layer
// (tests/support/hack-layer) that only commands started through inNamespace() see over
// /usr, so the machine stays as it was.
enum class HackSource {
    Install,  // make install's files, PREFIX=/usr
    Package,  // the Debian package make package builds, as apt-get installs it
};
const char* hackSourceName(HackSource source);

class HackLayer {
public:
    // The build under test's program from `source`; throws when installing fails.
    explicit HackLayer(HackSource source);
    ~HackLayer();
    HackLayer(const HackLayer&) = delete;
    HackLayer& operator=(const HackLayer&) = delete;

    // The command in a private mount namespace whose /usr shows the layer (root only).
    std::vector<std::string> inNamespace(const std::vector<std::string>& command) const;

private:
    std::string folder_;
};

// One layer per source for the whole test program: installing the package takes a while.
const HackLayer& installedHack(HackSource source);

// The parameter values of the host suites: both sources when the Linux build is under test.
std::vector<HackSource> hackSourcesUnderTest();
