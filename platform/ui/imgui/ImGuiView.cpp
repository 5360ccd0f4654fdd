/*
 * Draws a form model each frame with Dear ImGui in one undecorated window that covers the display.
 * It walks the control tree from index 0, placing each child at its parent's offset plus its own
 * rect, and then draws folder choosers separately. Captions, items and edit text are stored as
 * CP1250 in the model and converted to UTF-8 in a per-control cache, which is redone only when the
 * source changes. User actions go back through the model's User* calls. AfterItem moves the
 * model's focus on click and outlines the focused control, while tab and page controls remember
 * the page last shown and each tab's screen rectangle for TabRect.
 */
#include "platform/ui/imgui/ImGuiView.h"

#include "platform/ui/FolderChooser.h"
#include "util/Cp1250.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

namespace zw::ui {

namespace {
// Splits 0xRRGGBB into an opaque colour: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
ImU32 TextColour(uint32_t rgb) {
    return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

// Draw lists use screen coordinates, so window-local x and y are shifted by the window position
// minus the scroll.
ImVec2 ToScreen(float x, float y) {
    ImVec2 w = ImGui::GetWindowPos();
    return ImVec2(w.x + x - ImGui::GetScrollX(), w.y + y - ImGui::GetScrollY());
}
} // namespace

// The returned pointer stays valid until this control's caption changes and is converted again.
const char* ImGuiView::Caption(int index) {
    Cache& k = cache_[index];
    const std::string& src = model_.At(index).caption;
    if (k.sourceCaption != src || (k.utf8Caption.empty() && !src.empty())) {
        k.sourceCaption = src;
        k.utf8Caption = Cp1250ToUtf8(src);
    }
    return k.utf8Caption.c_str();
}

// The whole list is converted again whenever any entry or the count changes.
const std::vector<std::string>& ImGuiView::Items(int index) {
    Cache& k = cache_[index];
    const auto& src = model_.At(index).items;
    if (k.sourceItems != src || k.utf8Items.size() != src.size()) {
        k.sourceItems = src;
        k.utf8Items.clear();
        for (const auto& s : src) k.utf8Items.push_back(Cp1250ToUtf8(s));
    }
    return k.utf8Items;
}

// NoBringToFrontOnFocus keeps the form behind the folder-chooser windows drawn after it.
void ImGuiView::Draw() {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##form", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav);
    DrawChildren(0, 0, 0);
    ImGui::End();
    for (int i = 0; i < model_.Count(); ++i)
        if (model_.At(i).kind == Kind::FolderChooser && model_.At(i).visible) DrawFolderChooser(i);
    // Recorded after drawing, so that next frame DrawEdit can tell that focus has just arrived.
    lastFocus_ = model_.Focus();
}

void ImGuiView::DrawChildren(int parent, float ox, float oy) {
    const std::vector<int> children = model_.At(parent).children; // handlers may add nothing, but copy anyway
    for (int ch : children) {
        const Control& c = model_.At(ch);
        // Page children are drawn by their page control, and folder choosers are drawn by Draw.
        if (!c.visible || c.kind == Kind::Page || c.kind == Kind::FolderChooser) continue;
        DrawControl(ch, ox + c.rect.left, oy + c.rect.top);
    }
}

void ImGuiView::AfterItem(int index) {
    if (ImGui::IsItemActivated() || ImGui::IsItemClicked()) model_.SetFocusIndex(index);
    if (model_.Focus() == index) {
        ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        // Outlines the focused item 2 pixels outside its rectangle.
        ImGui::GetWindowDrawList()->AddRect(ImVec2(a.x - 2, a.y - 2), ImVec2(b.x + 2, b.y + 2),
                                            IM_COL32(30, 90, 200, 255), 2.0f, 0, 1.5f);
    }
}

void ImGuiView::DrawGroupFrame(const Control& c, float x, float y, const char* caption) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    float fh = ImGui::GetFontSize();
    // The frame starts half a font height down so that its top edge runs through the caption,
    // which sits on a background-coloured patch that hides the line.
    ImVec2 a = ToScreen(x, y + fh / 2), b = ToScreen(x + c.rect.width, y + c.rect.height);
    dl->AddRect(a, b, IM_COL32(160, 160, 160, 255), 3.0f);
    if (caption && *caption) {
        ImVec2 t = ToScreen(x + 8, y);
        ImVec2 sz = ImGui::CalcTextSize(caption);
        dl->AddRectFilled(t, ImVec2(t.x + sz.x, t.y + sz.y), ImGui::GetColorU32(ImGuiCol_WindowBg));
        dl->AddText(t, ImGui::GetColorU32(ImGuiCol_Text), caption);
    }
}

void ImGuiView::DrawControl(int index, float x, float y) {
    const Control& c = model_.At(index);
    // Each id is "##" plus the control name, so controls with equal captions still get separate
    // ImGui ids.
    const std::string id = "##" + c.name;
    bool disabled = !model_.EffectivelyEnabled(index);
    if (disabled) ImGui::BeginDisabled();
    ImGui::SetCursorPos(ImVec2(x, y));
    switch (c.kind) {
    case Kind::Panel:
    case Kind::GroupBox:
        DrawGroupFrame(c, x, y, c.kind == Kind::GroupBox ? Caption(index) : "");
        DrawChildren(index, x, y);
        break;
    case Kind::PageControl: DrawPageControl(index, x, y); break;
    case Kind::TabControl: DrawTabControl(index, x, y); break;
    case Kind::Label: {
        if (c.colour) ImGui::PushStyleColor(ImGuiCol_Text, TextColour(c.colour));
        else if (c.link) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(20, 60, 200, 255));
        // Text wraps only when the rect can hold more than one line: with a 13 px font the height
        // must exceed 20.8.
        if (c.rect.width > 0 && c.rect.height > ImGui::GetFontSize() * 1.6f) {
            ImGui::PushTextWrapPos(x + c.rect.width);
            ImGui::TextWrapped("%s", Caption(index));
            ImGui::PopTextWrapPos();
        } else {
            ImGui::TextUnformatted(Caption(index));
        }
        if (c.colour || c.link) ImGui::PopStyleColor();
        if (c.link) {
            ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
            ImGui::GetWindowDrawList()->AddLine(ImVec2(a.x, b.y), b, IM_COL32(20, 60, 200, 255));
            if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
            if (ImGui::IsItemClicked()) model_.UserClick(c.name);
            AfterItem(index);
        }
        break;
    }
    case Kind::Edit: DrawEdit(index, x, y); break;
    case Kind::Memo: DrawMemo(index, x, y); break;
    case Kind::ComboBox: DrawCombo(index, x, y); break;
    case Kind::CheckBox: {
        bool v = c.checked;
        // The checkbox edits a local copy, and the model changes only through UserCheck.
        if (ImGui::Checkbox((std::string(Caption(index)) + id).c_str(), &v)) model_.UserCheck(c.name, v);
        AfterItem(index);
        break;
    }
    case Kind::RadioButton:
        if (ImGui::RadioButton((std::string(Caption(index)) + id).c_str(), c.checked))
            model_.UserCheck(c.name, true);
        AfterItem(index);
        break;
    case Kind::RadioGroup: DrawRadioGroup(index, x, y); break;
    case Kind::Slider: {
        int v = c.position;
        ImGui::SetNextItemWidth(static_cast<float>(c.rect.width));
        // AlwaysClamp keeps values typed into the slider inside min..max.
        if (ImGui::SliderInt(id.c_str(), &v, c.min, c.max, "%d", ImGuiSliderFlags_AlwaysClamp))
            model_.UserSetPosition(c.name, v);
        AfterItem(index);
        break;
    }
    case Kind::Button: {
        // bold_ may be null; the push and the pop both test it the same way, so they stay paired.
        if (c.bold && bold_) ImGui::PushFont(bold_);
        if (c.isDefault) {
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
            ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(40, 90, 180, 255));
        }
        bool pressed = ImGui::Button((std::string(Caption(index)) + id).c_str(),
                                     ImVec2(static_cast<float>(c.rect.width), static_cast<float>(c.rect.height)));
        if (c.isDefault) {
            ImGui::PopStyleColor();
            ImGui::PopStyleVar();
        }
        if (c.bold && bold_) ImGui::PopFont();
        AfterItem(index);
        // AfterItem runs first, so focus has already moved when the click handler runs.
        if (pressed) model_.UserClick(c.name);
        break;
    }
    default: break;
    }
    if (disabled) ImGui::EndDisabled();
}

void ImGuiView::DrawPageControl(int index, float x, float y) {
    const Control& c = model_.At(index);
    ImGui::SetCursorPos(ImVec2(x, y));
    ImGui::BeginChild(("##pc" + c.name).c_str(),
                      ImVec2(static_cast<float>(c.rect.width), static_cast<float>(c.rect.height)), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
    Cache& k = cache_[index];
    // programmatic means itemIndex changed since the last frame, so SetSelected forces that tab.
    // Otherwise ImGui keeps its own selection, and an open tab other than itemIndex is a user
    // click.
    bool programmatic = k.shownIndex != c.itemIndex;
    int clicked = -1;
    // Tabs are reset every frame; hidden pages keep zero rectangles, which TabRect rejects.
    k.tabs.assign(c.children.size(), TabArea{});
    if (ImGui::BeginTabBar(("##tb" + c.name).c_str(), ImGuiTabBarFlags_None)) {
        for (size_t p = 0; p < c.children.size(); ++p) {
            int page = c.children[p];
            if (!model_.At(page).visible) continue;
            ImGuiTabItemFlags fl =
                programmatic && static_cast<int>(p) == c.itemIndex ? ImGuiTabItemFlags_SetSelected : 0;
            std::string label = std::string(Caption(page)) + "##" + model_.At(page).name;
            bool open = ImGui::BeginTabItem(label.c_str(), nullptr, fl);
            NoteTab(k, p);
            if (open) {
                if (static_cast<int>(p) != c.itemIndex) clicked = static_cast<int>(p);
                ImGui::EndTabItem();
            }
        }
        ImGui::EndTabBar();
    }
    // The cursor height after the tab bar gives the height of the tab row inside the child.
    float tabH = ImGui::GetCursorPosY();
    ImVec2 barMin = ImGui::GetItemRectMin();
    k.shownIndex = c.itemIndex;
    if (model_.Focus() == index) {
        ImVec2 a = ToScreen(0, 0);
        ImGui::GetWindowDrawList()->AddRect(a, ImVec2(a.x + c.rect.width, barMin.y + tabH - 2),
                                            IM_COL32(30, 90, 200, 255), 2.0f, 0, 1.5f);
    }
    if (!programmatic && clicked >= 0) {
        model_.SetFocusIndex(index);
        model_.UserSelect(c.name, clicked);
        // The tab bar shows the clicked page already: only a handler that
        // chose another page makes the next frame select one, so that frame
        // cannot swallow the person's next click.
        k.shownIndex = clicked;
    }
    // The control is read again after the handler has run, and its current itemIndex is checked
    // against the page count before that page is drawn.
    const Control& cc = model_.At(index);
    ImGui::GetWindowDrawList()->AddRect(ToScreen(0, tabH - 1), ToScreen(c.rect.width, c.rect.height),
                                        IM_COL32(170, 170, 170, 255));
    if (cc.itemIndex >= 0 && cc.itemIndex < static_cast<int>(cc.children.size()))
        DrawChildren(cc.children[cc.itemIndex], 4, tabH + 3);
    ImGui::EndChild();
}

// Must follow BeginTabItem, because it stores the last item's rectangle.
void ImGuiView::NoteTab(Cache& k, size_t item) {
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    float* r = k.tabs[item].rect;
    r[0] = a.x, r[1] = a.y, r[2] = b.x, r[3] = b.y;
}

// Returns false for an unknown control, an out-of-range item, or a tab with no width because it
// was not drawn last frame.
bool ImGuiView::TabRect(const std::string& control, int item, float rect[4]) const {
    auto it = cache_.find(model_.IndexOf(control));
    if (it == cache_.end() || item < 0 || item >= static_cast<int>(it->second.tabs.size())) return false;
    const float* r = it->second.tabs[size_t(item)].rect;
    if (r[2] <= r[0]) return false;
    std::copy(r, r + 4, rect);
    return true;
}

void ImGuiView::DrawTabControl(int index, float x, float y) {
    const Control& c = model_.At(index);
    DrawGroupFrame(c, x, y, "");
    ImGui::SetCursorPos(ImVec2(x + 2, y + 2));
    // Only a 24-pixel strip holds the tabs; the children are drawn over the whole control
    // whichever tab is chosen.
    ImGui::BeginChild(("##tc" + c.name).c_str(), ImVec2(static_cast<float>(c.rect.width - 4), 24), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoNav);
    Cache& k = cache_[index];
    bool programmatic = k.shownIndex != c.itemIndex;
    int clicked = -1;
    const auto& items = Items(index);
    k.tabs.assign(items.size(), TabArea{});
    if (ImGui::BeginTabBar(("##tb" + c.name).c_str())) {
        for (size_t t = 0; t < items.size(); ++t) {
            ImGuiTabItemFlags fl =
                programmatic && static_cast<int>(t) == c.itemIndex ? ImGuiTabItemFlags_SetSelected : 0;
            bool open = ImGui::BeginTabItem((items[t] + "##" + c.name + std::to_string(t)).c_str(), nullptr, fl);
            NoteTab(k, t);
            if (open) {
                if (static_cast<int>(t) != c.itemIndex) clicked = static_cast<int>(t);
                ImGui::EndTabItem();
            }
        }
        ImGui::EndTabBar();
    }
    ImGui::EndChild();
    AfterItem(index);
    k.shownIndex = c.itemIndex;
    if (!programmatic && clicked >= 0) {
        model_.SetFocusIndex(index);
        model_.UserSelect(c.name, clicked);
        k.shownIndex = clicked;
    }
    DrawChildren(index, x, y);
}

void ImGuiView::DrawEdit(int index, float x, float y) {
    const Control& c = model_.At(index);
    Cache& k = cache_[index];
    // After a user edit sourceText already holds the converted text, so the next frame does not
    // convert the buffer being typed into again.
    if (k.sourceText != c.text || (k.utf8Text.empty() && !c.text.empty())) {
        k.sourceText = c.text;
        k.utf8Text = Cp1250ToUtf8(c.text);
    }
    ImGui::SetCursorPos(ImVec2(x, y));
    ImGui::SetNextItemWidth(static_cast<float>(c.rect.width));
    // Keyboard focus is taken only on the frame focus arrives; doing it every frame would keep
    // grabbing the field.
    if (model_.Focus() == index && lastFocus_ != index && !c.readOnly) ImGui::SetKeyboardFocusHere();
    ImGuiInputTextFlags fl = c.readOnly ? ImGuiInputTextFlags_ReadOnly : 0;
    if (ImGui::InputText(("##" + c.name).c_str(), &k.utf8Text, fl) && !c.readOnly) {
        std::string cp = Utf8ToCp1250(k.utf8Text);
        k.sourceText = cp;
        model_.UserSetText(c.name, cp);
    }
    AfterItem(index);
}

void ImGuiView::DrawMemo(int index, float x, float y) {
    const Control& c = model_.At(index);
    ImGui::SetCursorPos(ImVec2(x, y));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(255, 255, 255, 255));
    ImGui::BeginChild(("##" + c.name).c_str(),
                      ImVec2(static_cast<float>(c.rect.width), static_cast<float>(c.rect.height)), true,
                      ImGuiWindowFlags_AlwaysVerticalScrollbar | ImGuiWindowFlags_NoNav);
    // memoScroll_ counts lines: 3 scrolls down three line heights, and it is consumed once.
    if (model_.Focus() == index && memoScroll_ != 0) {
        ImGui::SetScrollY(ImGui::GetScrollY() + memoScroll_ * ImGui::GetTextLineHeightWithSpacing());
        memoScroll_ = 0;
    }
    ImGui::PushTextWrapPos(0.0f);
    // Empty lines are drawn as a space so that they keep their height.
    for (const auto& line : Items(index)) ImGui::TextUnformatted(line.empty() ? " " : line.c_str());
    ImGui::PopTextWrapPos();
    // Hover is tested before EndChild, while the memo's child window is still current.
    bool clicked = ImGui::IsWindowHovered() && ImGui::IsMouseClicked(0);
    ImGui::EndChild();
    ImGui::PopStyleColor();
    if (clicked) model_.SetFocusIndex(index);
    AfterItem(index);
}

void ImGuiView::DrawCombo(int index, float x, float y) {
    const Control& c = model_.At(index);
    const auto& items = Items(index);
    ImGui::SetCursorPos(ImVec2(x, y));
    ImGui::SetNextItemWidth(static_cast<float>(c.rect.width));
    const char* preview =
        c.itemIndex >= 0 && c.itemIndex < static_cast<int>(items.size()) ? items[c.itemIndex].c_str() : "";
    int chosen = -1;
    if (ImGui::BeginCombo(("##" + c.name).c_str(), preview)) {
        for (size_t i = 0; i < items.size(); ++i) {
            bool sel = static_cast<int>(i) == c.itemIndex;
            // The "##" index suffix keeps equal item texts distinct.
            if (ImGui::Selectable((items[i] + "##" + std::to_string(i)).c_str(), sel)) chosen = static_cast<int>(i);
            if (sel) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    AfterItem(index);
    if (chosen >= 0) {
        model_.SetFocusIndex(index);
        model_.UserSelect(c.name, chosen);
    }
}

void ImGuiView::DrawRadioGroup(int index, float x, float y) {
    const Control& c = model_.At(index);
    DrawGroupFrame(c, x, y, Caption(index));
    const auto& items = Items(index);
    // Item i goes to column i % cols and row i / cols. With width 216 and 2 columns colW is 100,
    // so item 3 is placed at x + 110 on row 1.
    int cols = std::max(1, c.columns);
    float colW = static_cast<float>(c.rect.width - 16) / cols;
    float rowH = ImGui::GetTextLineHeightWithSpacing() + 4;
    int chosen = -1;
    ImGui::BeginGroup();
    for (size_t i = 0; i < items.size(); ++i) {
        ImGui::SetCursorPos(ImVec2(x + 10 + colW * (i % cols), y + ImGui::GetFontSize() + 4 + rowH * (i / cols)));
        if (ImGui::RadioButton((items[i] + "##" + c.name + std::to_string(i)).c_str(),
                               static_cast<int>(i) == c.itemIndex))
            chosen = static_cast<int>(i);
    }
    ImGui::EndGroup();
    AfterItem(index);
    if (chosen >= 0) {
        model_.SetFocusIndex(index);
        model_.UserSelect(c.name, chosen);
    }
}

} // namespace zw::ui
