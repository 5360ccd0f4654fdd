#pragma once
// --set Section.Key=Value: a configuration value set after config.ini is read,
// as if the player had chosen it in the launcher; "Launcher.NAME=Value" sets
// the launcher control NAME (edFuel, edLinia, ...) that is not stored.
#include "shell/TSettingsRec.h"

#include <string>

namespace zw::ui {
class UiModel;
}

namespace zw {

struct SettingOverride {
    std::string section, key, value;
    bool Launcher() const { return section == "Launcher"; }
};

// Splits "Section.Key=Value"; error names the text when it is not that shape.
bool ParseSettingOverride(const std::string& text, SettingOverride& out, std::string& error);

// Sets one configuration key (section and key without regard to letter case).
// Booleans take 0/1/true/false; numbers and lists are checked against the
// launcher's ranges. Returns "" or a message naming the section, key or value.
std::string ApplySettingOverride(TSettingsRec& settings, const SettingOverride& o);

// Sets a launcher control as a program change (no event fires): an edit's
// text, a check box, a slider's position, a list's or radio group's item by
// text or index. Returns "" or a message naming the control or value.
std::string ApplyLauncherOverride(ui::UiModel& model, const SettingOverride& o);

} // namespace zw
