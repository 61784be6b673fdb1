#pragma once

#include "tests/support/saver_stage.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// A stand-in host on a stage (tools/preview_host or tools/settings_dialog, native or under
// Wine): given a control file in a folder of its own and the saver, it shows a preview
// window, reads its requests from the file and reports on its standard output.
class HostTool {
public:
    HostTool(SaverStage& stage, const std::string& tool, std::vector<std::string> options);
    ~HostTool();
    HostTool(const HostTool&) = delete;
    HostTool& operator=(const HostTool&) = delete;

    // Once the host shows its preview: the preview's handle and where it is on the screen.
    bool waitForPreview(std::chrono::seconds timeout);
    std::string output() const;

    std::string handle;
    int x = 0, y = 0;

protected:
    // The first line of the host's report that starts with `start`, or nothing yet.
    std::string lineStartingWith(const std::string& start) const;

    std::string controlFile_;
    std::unique_ptr<ChildProcess> process_;

private:
    std::string folder_;
};
