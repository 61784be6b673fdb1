#pragma once

#include "tests/support/saver_stage.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// The settings dialog stand-in (tools/settings_dialog, native or under Wine) on a stage:
// a window with a preview area, and savers it starts, kills and waits for on request,
// one control line at a time.
class SettingsDialog {
public:
    explicit SettingsDialog(SaverStage& stage);
    ~SettingsDialog();
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    // Once the dialog shows its preview: its handle and where it is on the screen.
    bool waitForPreview(std::chrono::seconds timeout);
    // Hands the dialog one line (see the helper's usage) and returns its answer, or
    // nothing when none came in time.
    std::optional<std::string> ask(const std::string& line, std::chrono::seconds timeout);
    std::string output() const;

    std::string handle;
    int x = 0, y = 0;

private:
    std::string lineStartingWith(const std::string& start) const;

    std::string folder_;
    std::string controlFile_;
    int lines_ = 0;
    std::unique_ptr<ChildProcess> process_;
};
