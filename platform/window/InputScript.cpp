/*
 * Reads a script text into timed input events and writes events back as script lines.
 * ParseInputScript splits each non-blank line that does not start with '#' into
 * whitespace-separated words, reads the time, and hands the rest to ParseLine, which consumes
 * words through a LineWords cursor; every bad word throws EConvertError naming the file, line and
 * what was expected. The events are stably sorted by time. FormatScriptLine goes the other way,
 * choosing forms that read back to the same event, so recorded input can be replayed.
 */
#include "platform/window/InputScript.h"

#include "platform/format/LineReader.h"
#include "platform/window/VirtualKeys.h"
#include "util/Errors.h"
#include "util/Fields.h"
#include "util/NumText.h"
#include "util/Paths.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace zw {
namespace {

// The words of one script line, read in order.
struct LineWords {
    // Held by reference: the name passed to ParseInputScript must outlive the cursor.
    const std::string& file;
    int line;
    std::vector<std::string> words;
    // Index of the next unread word; ParseInputScript sets it to 0 so the time is read first.
    size_t next = 1;

    [[noreturn]] void Fail(const std::string& expected) const {
        throw EConvertError(file + ", line " + std::to_string(line) + ": expected " + expected);
    }
    bool More() const { return next < words.size(); }
    std::string Word(const std::string& expected) {
        if (!More()) Fail(expected);
        // Words are compared lowercased, so commands and names are case-insensitive.
        return LowerAscii(words[next++]);
    }
    int Int(const std::string& expected) {
        if (!More()) Fail(expected);
        // The sentinel marks a failed parse; a word that reads as that same value also fails.
        int v = ParseIntOr(words[next], -999999);
        if (v == -999999) Fail(expected + ", found \"" + words[next] + "\"");
        ++next;
        return v;
    }
    double Seconds(const std::string& expected) {
        if (!More()) Fail(expected);
        try {
            double v = ParseFloat(words[next]);
            // The negated test also rejects NaN, which compares false with everything; Fail is
            // noreturn, so no value follows it.
            if (!(v >= 0) || v > 1e7) Fail(expected + " (0 or more)");
            ++next;
            return v;
        } catch (const EConvertError&) {
            // A conversion error from ParseFloat is rethrown with the file, line and offending
            // word.
            Fail(expected + ", found \"" + words[next] + "\"");
        }
    }
    int Key() {
        if (!More()) Fail("a key code or name");
        const std::string& w = words[next];
        int code = 0;
        // A hexadecimal form: "0x1B" gives 27; a conversion failure becomes -1 so the range check
        // below rejects it.
        if (w.size() > 2 && (w[1] == 'x' || w[1] == 'X') && w[0] == '0') {
            try {
                code = std::stoi(w.substr(2), nullptr, 16);
            } catch (...) {
                code = -1;
            }
        } else if (w.size() > 1 && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            code = ParseIntOr(w, -1);
        } else {
            code = VirtualKeyByName(w);
        }
        // Any result outside 1..255 fails, whichever of the three forms produced it.
        if (code < 1 || code > 255) Fail("a key code 1..255 or a key name, found \"" + w + "\"");
        ++next;
        return code;
    }
    // Takes a word already read, so the caller chooses how it was consumed.
    MouseButton Button(const std::string& w) {
        if (w == "left") return MouseButton::Left;
        if (w == "right") return MouseButton::Right;
        if (w == "middle") return MouseButton::Middle;
        Fail("left, right or middle, found \"" + w + "\"");
    }
    // Modifiers held with a key (shift, ctrl, alt), to the end of the line.
    uint32_t Modifiers() {
        uint32_t m = 0;
        // Consumes every remaining word; a repeated modifier just sets its bit again.
        while (More()) {
            std::string w = Word("shift, ctrl or alt");
            if (w == "shift") m |= shiftstate::Shift;
            else if (w == "ctrl") m |= shiftstate::Ctrl;
            else if (w == "alt") m |= shiftstate::Alt;
            else Fail("shift, ctrl or alt, found \"" + w + "\"");
        }
        return m;
    }
    void End() {
        if (More()) Fail("the end of the line, found \"" + words[next] + "\"");
    }
};

// Lets press tell an optional hold time from a modifier in the same position.
bool IsModifier(const std::string& w) {
    std::string l = LowerAscii(w);
    return l == "shift" || l == "ctrl" || l == "alt";
}

void ParseLine(LineWords& r, double time, std::vector<ScriptEvent>& out) {
    ScriptEvent se;
    se.time = time;
    InputEvent& e = se.event;
    std::string what = r.Word("key, press, mouse, wheel, joy, close or quit");
    if (what == "key") {
        std::string dir = r.Word("down or up");
        if (dir != "down" && dir != "up") r.Fail("down or up, found \"" + dir + "\"");
        e.kind = dir == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = r.Key();
        // Modifiers reads to the end of the line, so the End call below always finds nothing left.
        e.shift = r.Modifiers();
        se.toFrontWindow = true;
    } else if (what == "press") {
        e.kind = InputEvent::Kind::KeyDown;
        e.key = r.Key();
        // "1 press A 0.5 shift" gives down at 1 and up at 1.5, both with shift; "2 press A shift"
        // takes the default hold, up at 2.1. The up event copies key and modifiers from the down.
        double hold = r.More() && !IsModifier(r.words[r.next]) ? r.Seconds("the seconds the key is held") : 0.1;
        e.shift = r.Modifiers();
        se.toFrontWindow = true;
        ScriptEvent up = se;
        up.time = time + hold;
        up.event.kind = InputEvent::Kind::KeyUp;
        r.End();
        out.push_back(se);
        out.push_back(up);
        return;
    } else if (what == "mouse") {
        std::string dir = r.Word("down, up or move");
        if (dir != "down" && dir != "up" && dir != "move") r.Fail("down, up or move, found \"" + dir + "\"");
        e.x = r.Int("the X pixel");
        e.y = r.Int("the Y pixel");
        se.toFrontWindow = true;
        if (dir == "move") {
            e.kind = InputEvent::Kind::MouseMove;
            // Buttons and modifiers may come in any order; all are ORed into e.shift as held-state
            // bits.
            while (r.More()) {
                std::string m = r.Word("a button or modifier");
                if (m == "shift") e.shift |= shiftstate::Shift;
                else if (m == "ctrl") e.shift |= shiftstate::Ctrl;
                else if (m == "alt") e.shift |= shiftstate::Alt;
                else {
                    MouseButton b = r.Button(m);
                    e.shift |= b == MouseButton::Left    ? shiftstate::Left
                               : b == MouseButton::Right ? shiftstate::Right
                                                         : shiftstate::Middle;
                }
            }
        } else {
            e.kind = dir == "down" ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
            // The button is optional; without it e.button keeps the value InputEvent starts with.
            if (r.More()) e.button = r.Button(r.Word("left, right or middle"));
        }
    } else if (what == "wheel") {
        e.kind = InputEvent::Kind::MouseWheel;
        int notches = r.Int("the wheel notches");
        if (notches < -1000 || notches > 1000) r.Fail("the wheel notches -1000..1000");
        // "wheel -2" gives a delta of -240; the notch limit keeps the product small.
        e.delta = notches * 120;
        se.toFrontWindow = true;
    } else if (what == "joy") {
        if (r.More() && LowerAscii(r.words[r.next]) == "button") {
            ++r.next;
            e.key = r.Int("the joystick button");
            if (e.key < 0 || e.key > 31) r.Fail("a joystick button 0..31");
            std::string dir = r.Word("down or up");
            if (dir != "down" && dir != "up") r.Fail("down or up, found \"" + dir + "\"");
            e.kind = dir == "down" ? InputEvent::Kind::JoyButtonDown : InputEvent::Kind::JoyButtonUp;
        } else {
            e.kind = InputEvent::Kind::JoyAxes;
            e.x = r.Int("the joystick X -100..100");
            e.y = r.Int("the joystick Y -100..100");
            // Out-of-range stick positions are rejected here rather than clamped.
            if (e.x < -100 || e.x > 100 || e.y < -100 || e.y > 100) r.Fail("joystick positions -100..100");
        }
    } else if (what == "close") {
        e.kind = InputEvent::Kind::Close;
        se.toFrontWindow = true;
    } else if (what == "quit") {
        // Quit leaves toFrontWindow false: it is meant for the loop, not a window.
        e.kind = InputEvent::Kind::Quit;
    } else {
        r.Fail("key, press, mouse, wheel, joy, close or quit, found \"" + what + "\"");
    }
    r.End();
    out.push_back(se);
}

} // namespace

std::vector<ScriptEvent> ParseInputScript(std::string_view text, const std::string& name) {
    std::vector<ScriptEvent> out;
    LineReader in(text, name);
    while (!in.Eof()) {
        std::string line = Trim(in.NextQuiet());
        if (line.empty() || line[0] == '#') continue;
        LineWords r{name, in.LineNumber(), {}, 0};
        std::istringstream words(line);
        for (std::string w; words >> w;) r.words.push_back(w);
        r.next = 0;
        double time = r.Seconds("a time in seconds");
        ParseLine(r, time, out);
    }
    // Stable, so equal times keep file order; a press's up can move past later lines, as "1 press
    // A 2" puts A's up at 3, after "2 key down B".
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return out;
}

namespace {
// Each set flag adds a word with a leading space, so no flags give an empty string that appends
// cleanly.
int Modifiers(char* out, size_t n, uint32_t shift) {
    return std::snprintf(out, n, "%s%s%s", shift & shiftstate::Shift ? " shift" : "",
                         shift & shiftstate::Ctrl ? " ctrl" : "", shift & shiftstate::Alt ? " alt" : "");
}

const char* ButtonName(MouseButton b) {
    return b == MouseButton::Left ? "left" : b == MouseButton::Right ? "right" : "middle";
}
} // namespace

int ShortestNumber(char* out, size_t n, double v) {
    // std::to_chars writes the shortest text that reads back exactly; one byte is kept for the
    // terminator, so n must be at least 1.
    auto r = std::to_chars(out, out + n - 1, v);
    *r.ptr = 0;
    return int(r.ptr - out);
}

int FormatScriptLine(char* out, size_t n, double time, const InputEvent& e) {
    using K = InputEvent::Kind;
    char mods[32], t[40];
    Modifiers(mods, sizeof mods, e.shift);
    // Times in round-trip precision: the replay lands on the same pass.
    ShortestNumber(t, sizeof t, time);
    switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp: {
        // By name where the name reads back as the code, else in hexadecimal
        // (a lone digit is the name of a digit key).
        char key[24];
        const char* name = VirtualKeyName(e.key);
        // A name is written only when looking it up gives the same code back; otherwise the
        // hexadecimal form, which Key always reads.
        if (name && *name && VirtualKeyByName(name) == e.key) std::snprintf(key, sizeof key, "%s", name);
        else std::snprintf(key, sizeof key, "0x%02X", unsigned(e.key) & 0xFFu);
        return std::snprintf(out, n, "%s key %s %s%s\n", t, e.kind == K::KeyDown ? "down" : "up", key, mods);
    }
    case K::MouseDown:
    case K::MouseUp:
        // The button is always written, so a replay restores it even where the script form leaves
        // it optional.
        return std::snprintf(out, n, "%s mouse %s %d %d %s\n", t, e.kind == K::MouseDown ? "down" : "up", e.x,
                             e.y, ButtonName(e.button));
    case K::MouseMove: {
        uint32_t b = e.shift;
        return std::snprintf(out, n, "%s mouse move %d %d%s%s%s%s\n", t, e.x, e.y,
                             b & shiftstate::Left ? " left" : "", b & shiftstate::Right ? " right" : "",
                             b & shiftstate::Middle ? " middle" : "", mods);
    }
    case K::MouseWheel:
        // Integer division truncates toward zero: a delta of 200 writes "wheel 1" and the other 80
        // units are lost; 80 alone writes nothing.
        if (e.delta / 120 == 0) return 0; // less than a notch: the script counts notches
        return std::snprintf(out, n, "%s wheel %d\n", t, e.delta / 120);
    case K::JoyAxes: return std::snprintf(out, n, "%s joy %d %d\n", t, e.x, e.y);
    case K::JoyButtonDown:
    case K::JoyButtonUp:
        return std::snprintf(out, n, "%s joy button %d %s\n", t, e.key,
                             e.kind == K::JoyButtonDown ? "down" : "up");
    case K::Close: return std::snprintf(out, n, "%s close\n", t);
    case K::Quit: return std::snprintf(out, n, "%s quit\n", t);
    // A resize has no script form.
    case K::Resize: return 0;
    }
    return 0;
}

std::vector<ScriptEvent> LoadInputScript(const std::string& path) {
    return ParseInputScript(ReadFileText(path), path);
}

} // namespace zw
