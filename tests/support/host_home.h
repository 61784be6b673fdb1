#pragma once

#include <string>
#include <vector>

// A home of its own for a host's user, removed with everything in it.
class HostHome {
public:
    // Owned by `uid` (and its group of the same number).
    explicit HostHome(int uid);
    ~HostHome();
    HostHome(const HostHome&) = delete;
    HostHome& operator=(const HostHome&) = delete;

    // Writes `text` to the file `name` in the home, owned by its user.
    void write(const std::string& name, const std::string& text) const;
    // The command as the home's user, with HOME set to it.
    std::vector<std::string> asUser(const std::vector<std::string>& command) const;

    const std::string& path() const { return path_; }

private:
    int uid_;
    std::string path_;
};
