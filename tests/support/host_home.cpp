/*
 * Makes a temporary home owned by one user, writes files into it as that user's, and wraps
 * commands to run as that user inside it.
 */
#include "tests/support/host_home.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string newHome() {
    char pattern[] = "/tmp/orlinde-home-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

HostHome::HostHome(int uid) : uid_(uid), path_(newHome()) {
    // The group is given the same number as the user.
    if (chown(path_.c_str(), uid_, uid_) != 0) throw std::runtime_error("chown failed");
}

HostHome::~HostHome() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void HostHome::write(const std::string& name, const std::string& text) const {
    const std::string file = path_ + "/" + name;
    // The temporary stream is closed at the end of this statement, before the chown. An existing
    // file is replaced.
    std::ofstream(file) << text;
    if (chown(file.c_str(), uid_, uid_) != 0) throw std::runtime_error("chown failed");
}

std::vector<std::string> HostHome::asUser(const std::vector<std::string>& command) const {
    // setpriv drops to the user first, so env then enters the home and sets HOME as that user.
    std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid_),
                                     "--regid=" + std::to_string(uid_), "--clear-groups",
                                     "/usr/bin/env", "--chdir=" + path_, "HOME=" + path_};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}
