/*
 * Turns --set arguments into changes. ParseSettingOverride splits Section.Key=Value and folds any
 * spelling of the Launcher section to "Launcher". ApplySettingOverride then finds the key among
 * ConfigKeys, parses the value by the key's type and writes it into the settings record.
 * ApplyLauncherOverride sets a launcher control through the model's User calls. Both return an
 * empty string on success and a message otherwise, and on a bad value they leave the target as it
 * was.
 */
#include "shell/SettingOverrides.h"

#include "platform/ui/UiModel.h"
#include "shell/ConfigKeys.h"
#include "util/Fields.h"
#include "util/NumText.h"

#include <algorithm>

namespace zw {

namespace {

struct Range {
    const char* key;
    int min, max;
};
// The launcher's own limits (sliders, radio groups, lists by index).
constexpr Range kRanges[] = {
    {"Season", 0, 3},       {"InertialForcePower", 0, 10}, {"SteeringWheelSens", 0, 20}, {"AccPedalSens", 0, 20},
    {"AntiAliasing", 0, 5}, {"GrassQuality", 0, 2},        {"DistanceOfView", 0, 20},
};

// Accepts "1" and "0" exactly, and true and false in any letter case. Anything else, such as
// "yes", fails and leaves out as it was.
bool ParseBool(const std::string& v, bool& out) {
    if (v == "1" || EqualsNoCase(v, "true")) return out = true, true;
    if (v == "0" || EqualsNoCase(v, "false")) return out = false, true;
    return false;
}

// Any exception ParseInt throws becomes false, and out is assigned only on success.
bool ParseWhole(const std::string& v, int& out) {
    try {
        out = ParseInt(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// For example, Game.Season=7 gives: --set Game.Season: "7" is not in 0 .. 3.
std::string BadValue(const SettingOverride& o, const std::string& expected) {
    return "--set " + o.section + "." + o.key + ": \"" + o.value + "\" is not " + expected;
}

const std::vector<std::string>* ChoiceList(const std::string& key) {
    if (key == "Resolution") return &ResolutionNames();
    if (key == "ScreenDepth") return &ScreenDepthNames();
    if (key == "BufferDepthPrecision") return &BufferDepthNames();
    return nullptr;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

} // namespace

// Uses the first dot and the first equals sign: "Game.Night=1" gives Game, Night and 1, while
// "A.B.C=x=y" gives A, B.C and x=y. It fails when there is no dot, when the dot comes first, or
// when the equals sign is not at least two places after the dot, which covers an empty key. The
// value may be empty.
bool ParseSettingOverride(const std::string& text, SettingOverride& out, std::string& error) {
    size_t dot = text.find('.'), eq = text.find('=');
    if (dot == std::string::npos || eq == std::string::npos || dot == 0 || eq < dot + 2) {
        error = "--set: \"" + text + "\" is not Section.Key=Value";
        return false;
    }
    out.section = text.substr(0, dot);
    out.key = text.substr(dot + 1, eq - dot - 1);
    out.value = text.substr(eq + 1);
    if (EqualsNoCase(out.section, "Launcher")) out.section = "Launcher";
    return true;
}

std::string ApplySettingOverride(TSettingsRec& settings, const SettingOverride& o) {
    bool sectionKnown = false;
    for (const ConfigKey& k : ConfigKeys(settings)) {
        if (!EqualsNoCase(k.section, o.section)) continue;
        sectionKnown = true;
        // A key matches by its read name or by its write name, and the first match decides.
        if (!EqualsNoCase(k.key, o.key) && !EqualsNoCase(k.writeKey, o.key)) continue;
        switch (k.type) {
        case ConfigKey::Type::Bool:
            if (!ParseBool(o.value, *k.flag)) return BadValue(o, "0, 1, true or false");
            return "";
        case ConfigKey::Type::Int: {
            int v = 0;
            if (!ParseWhole(o.value, v)) return BadValue(o, "a whole number");
            // Only keys listed in kRanges are range-checked; any other whole number is taken as it
            // is.
            for (const Range& r : kRanges)
                if (k.key == std::string_view(r.key) && (v < r.min || v > r.max))
                    return BadValue(o, "in " + std::to_string(r.min) + " .. " + std::to_string(r.max));
            *k.number = v;
            return "";
        }
        case ConfigKey::Type::Text:
            // Resolution, screen depth and buffer depth must equal a list entry exactly, letter
            // case included. Other text keys take any value.
            if (const auto* list = ChoiceList(k.key); list && std::find(list->begin(), list->end(), o.value) == list->end())
                return BadValue(o, "one of " + Joined(*list));
            *k.text = o.value;
            return "";
        }
    }
    // Tells an unknown section apart from a known section that lacks the key.
    if (!sectionKnown) return "--set: no section \"" + o.section + "\" in config.ini (nor Launcher)";
    return "--set: no key \"" + o.key + "\" in section " + o.section;
}

std::string ApplyLauncherOverride(ui::UiModel& model, const SettingOverride& o) {
    using ui::Kind;
    if (!model.Has(o.key)) return "--set: the launcher has no control \"" + o.key + "\"";
    ui::Control& c = model[o.key];
    int n = 0;
    bool flag = false;
    // As if the player did it: the control's own handler follows (a route
    // chosen reads its file).
    switch (c.kind) {
    case Kind::Edit:
    case Kind::FolderChooser: model.UserSetText(o.key, o.value); return "";
    case Kind::CheckBox:
    case Kind::RadioButton:
        if (!ParseBool(o.value, flag)) return BadValue(o, "0, 1, true or false");
        model.UserCheck(o.key, flag);
        return "";
    case Kind::Slider:
        if (!ParseWhole(o.value, n) || n < c.min || n > c.max)
            return BadValue(o, "a whole number in " + std::to_string(c.min) + " .. " + std::to_string(c.max));
        model.UserSetPosition(o.key, n);
        return "";
    case Kind::ComboBox:
    case Kind::RadioGroup:
    case Kind::TabControl:
        // Text is tried before index, so an item whose text is "2" wins over the item at index 2.
        if (int i = model.FindText(o.key, o.value); i >= 0) return model.UserSelect(o.key, i), "";
        if (ParseWhole(o.value, n) && n >= 0 && n < int(c.items.size())) return model.UserSelect(o.key, n), "";
        return BadValue(o, "one of its items (" + Joined(c.items) + ") or an index");
    default: return "--set: the launcher control \"" + o.key + "\" takes no value";
    }
}

} // namespace zw
