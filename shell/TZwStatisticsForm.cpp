/*
 * Builds the hidden statistics window's control model in the constructor: a group box holding a
 * read-only memo, and a default Close button whose click calls UserClose. FormCreate and Show take
 * their captions from the language texts, and Append adds memo lines. StatisticsForTerminal prints
 * the same lines without a window.
 */
#include "shell/TZwStatisticsForm.h"

#include "shell/TZwLanguages.h"
#include "util/Cp1250.h"
#include "util/ZwLog.h"

namespace zw {

using ui::Kind;

TZwStatisticsForm::TZwStatisticsForm() : Model("TZwStatisticsForm") {
    ui::Control& form = Model.Form();
    form.caption = "Statistics";
    form.rect = {0, 0, 598, 451};
    form.visible = false;
    Model.Add(Kind::GroupBox, "gbxStatistics", "", {8, 6, 582, 400}, " Statistics ");
    Model.Add(Kind::Memo, "memStatistics", "gbxStatistics", {8, 20, 566, 372}).readOnly = true;
    auto& close = Model.Add(Kind::Button, "btnClose", "", {490, 416, 100, 26}, "Close");
    close.isDefault = true;
    close.onClick = [this] { btnCloseClick(); };
    // Exceptions raised in this window's handlers go to the engine log.
    Model.onException = [](const std::exception& e) { EngineLog().AddException(e); };
}

void TZwStatisticsForm::FormCreate(const TZwLanguages& texts) {
    Model.Form().caption = texts.GetText("Summary", "Summary");
}

void TZwStatisticsForm::Show(const TZwLanguages& texts) {
    Model["btnClose"].caption = texts.GetText("Summary", "Close");
    Model.Form().visible = true;
    Model.SetFocus("btnClose");
}

void TZwStatisticsForm::Append(const std::string& line) { Model["memStatistics"].items.push_back(line); }

void TZwStatisticsForm::btnCloseClick() { Model.UserClose(); }

std::string StatisticsForTerminal(const std::vector<std::string>& lines) {
    std::string out;
    // Each line is converted from Windows-1250 and ends with "\n"; an empty list gives an empty
    // string.
    for (const std::string& line : lines) out += Cp1250ToUtf8(line) + "\n";
    return out;
}

} // namespace zw
