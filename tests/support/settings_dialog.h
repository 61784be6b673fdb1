#pragma once

#include "tests/support/host_tool.h"

#include <chrono>
#include <optional>
#include <string>

// The settings dialog stand-in (tools/settings_dialog, native or under Wine) on a stage:
// a window with a preview area, and savers it starts, kills and waits for on request,
// one control line at a time.
class SettingsDialog : public HostTool {
public:
    explicit SettingsDialog(SaverStage& stage) : HostTool(stage, "settings_dialog", {}) {}

    // Hands the dialog one line (see the helper's usage) and returns its answer, or
    // nothing when none came in time.
    std::optional<std::string> ask(const std::string& line, std::chrono::seconds timeout);

private:
    int lines_ = 0;
};
