/*
 * Tests the text format of input scripts: one event per line, a time in seconds, then a kind such
 * as key, press, mouse, wheel, joy or quit, followed by its arguments. LoadInputScript reads a
 * file, and ParseInputScript parses text under a name that is used in its errors. FormatScriptLine
 * writes one event as a line that parses back to the same event. Bad text throws EConvertError
 * naming the script, the line and what was expected; a missing file throws EInOutError.
 */
#include "platform/window/InputScript.h"
#include "platform/window/VirtualKeys.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace zw;
using K = InputEvent::Kind;

TEST(InputScript, ReadsEveryKindOfEventInTimeOrder) {
    auto events = LoadInputScript(std::string(ZW_TEST_DIR) + "/window/fixtures/drive.zws");
    struct Want {
        double time;
        K kind;
        int key, x, y, delta;
    } want[] = {
        {0.0, K::KeyDown, vk::Up, 0, 0, 0},   {0.25, K::KeyDown, vk::Space, 0, 0, 0},
        {0.5, K::KeyUp, vk::Up, 0, 0, 0},     {0.5, K::KeyUp, vk::Space, 0, 0, 0},
        {1.0, K::MouseDown, 0, 100, 200, 0},  {1.0, K::MouseMove, 0, 110, 190, 0},
        {1.1, K::MouseUp, 0, 110, 190, 0},    {1.2, K::MouseWheel, 0, 0, 0, 240},
        {1.3, K::MouseWheel, 0, 0, 0, -120},  {1.5, K::JoyAxes, 0, -50, 100, 0},
        {1.5, K::JoyButtonDown, 3, 0, 0, 0},  {2.0, K::Close, 0, 0, 0, 0},
    };
    // Some events share a time (0.5, 1.0, 1.5) yet must come in this fixed order, since the
    // comparison goes element by element.
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(e.time, want[i].time);
        EXPECT_EQ(e.event.kind, want[i].kind);
        EXPECT_EQ(e.event.key, want[i].key);
        EXPECT_EQ(e.event.x, want[i].x);
        EXPECT_EQ(e.event.y, want[i].y);
        EXPECT_EQ(e.event.delta, want[i].delta);
    }
    // The indices refer to want: 4 is the mouse down, 5 the mouse move, 9 the joystick axes and 11
    // the close.
    EXPECT_EQ(events[4].event.button, MouseButton::Right);
    EXPECT_EQ(events[5].event.shift, shiftstate::Right | shiftstate::Shift);
    // The close event goes to the front window, while joystick events go to no window.
    EXPECT_TRUE(events[11].toFrontWindow);
    EXPECT_FALSE(events[9].toFrontWindow) << "the joystick belongs to no window";
}

// Each bad line must throw EConvertError whose message contains the script name and the expected
// item; line numbers count from 1 and include comment lines, so the "# ok" line makes the bad line
// number 2. Range checks show in the cases: a negative time, key code 300, joystick position 101
// and button 32 are all refused.
TEST(InputScript, BadLinesNameTheLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"x key down UP", "line 1: expected a time"},
        {"-1 key down UP", "line 1: expected a time"},
        {"# ok\n1 key sideways UP", "line 2: expected down or up"},
        {"1 key down NOSUCH", "line 1: expected a key code"},
        {"1 key down 300", "line 1: expected a key code"},
        {"1 key down", "line 1: expected a key code"},
        {"1 mouse down 10", "line 1: expected the Y pixel"},
        {"1 mouse down 10 20 thumb", "left, right or middle"},
        {"1 joy 0 101", "joystick positions -100..100"},
        {"1 joy button 32 down", "button 0..31"},
        {"1 wheel many", "expected the wheel notches"},
        {"1 jump", "expected key, press, mouse"},
        {"1 quit now", "expected the end of the line"},
        {"1 press A -2", "seconds the key is held"},
    };
    for (auto c : cases) {
        try {
            ParseInputScript(c.text, "t.zws");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EConvertError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("t.zws"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
}

TEST(InputScript, MissingFileIsAnInputOutputError) {
    EXPECT_THROW(LoadInputScript("/nonexistent/x.zws"), EInOutError);
}

// A press line turns into a down and an up event, so these three lines give five events.
TEST(InputScript, KeyLinesCarryModifiers) {
    auto events = ParseInputScript("0 key down TAB shift\n0.5 press 9 ctrl shift\n1 press TAB 0.3 ctrl\n", "m.zws");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].event.shift, shiftstate::Shift);
    EXPECT_EQ(events[1].event.shift, shiftstate::Shift | shiftstate::Ctrl);
    // events[1] is the press at 0.5 and events[2] its release; both carry ctrl and shift. In the
    // third line the number after TAB is the hold time, so its release comes at 1 + 0.3 = 1.3.
    EXPECT_DOUBLE_EQ(events[2].time, 0.6) << "press without seconds holds 0.1 s";
    EXPECT_EQ(events[2].event.shift, shiftstate::Shift | shiftstate::Ctrl);
    EXPECT_DOUBLE_EQ(events[4].time, 1.3);
    EXPECT_EQ(events[3].event.shift, shiftstate::Ctrl);
    // An unknown modifier word is an error.
    EXPECT_THROW(ParseInputScript("0 key down TAB hyper\n", "m.zws"), EConvertError);
}

// Ten events are written with FormatScriptLine and read back: kind, key, delta, shift and time
// must match exactly; coordinates are compared only for non-key events, and the button only for
// mouse down and up.
TEST(InputScript, RecordedLinesReadBackAsTheSameEvents) {
    std::vector<std::pair<double, InputEvent>> in;
    auto add = [&](double t, K kind, int key, int x, int y, int delta, uint32_t shift, MouseButton b) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        e.x = x;
        e.y = y;
        e.delta = delta;
        e.shift = shift;
        e.button = b;
        in.emplace_back(t, e);
    };
    add(0.1, K::KeyDown, 9, 0, 0, 0, shiftstate::Shift | shiftstate::Ctrl, MouseButton::Left);
    add(1.0 / 3, K::KeyUp, 16, 0, 0, 0, 0, MouseButton::Left);
    add(0.7, K::MouseDown, 0, 10, -20, 0, 0, MouseButton::Middle);
    add(0.7, K::MouseMove, 0, 11, 21, 0, shiftstate::Left | shiftstate::Alt, MouseButton::Left);
    add(0.8, K::MouseUp, 0, 11, 21, 0, 0, MouseButton::Right);
    add(0.9, K::MouseWheel, 0, 0, 0, -360, 0, MouseButton::Left);
    add(1.0, K::JoyAxes, 0, -100, 55, 0, 0, MouseButton::Left);
    add(1.1, K::JoyButtonDown, 31, 0, 0, 0, 0, MouseButton::Left);
    add(1.2, K::Close, 0, 0, 0, 0, 0, MouseButton::Left);
    // A large time with many significant digits checks that times are written with enough digits
    // to read back exactly.
    add(12345.678901234567, K::Quit, 0, 0, 0, 0, 0, MouseButton::Left);
    std::string text;
    char line[160];
    for (const auto& [t, e] : in) {
        // FormatScriptLine returns the number of characters it wrote into line, or 0 for an event
        // a script cannot hold; the text is appended by that count.
        int n = FormatScriptLine(line, sizeof line, t, e);
        ASSERT_GT(n, 0);
        text.append(line, size_t(n));
    }
    InputEvent resize;
    resize.kind = K::Resize;
    // A resize event has no script form, so nothing is written for it.
    EXPECT_EQ(FormatScriptLine(line, sizeof line, 1, resize), 0) << "a script holds no resize";
    auto out = ParseInputScript(text, "rec.zws");
    ASSERT_EQ(out.size(), in.size()) << text;
    for (size_t i = 0; i < in.size(); ++i) {
        SCOPED_TRACE(text);
        const InputEvent &a = in[i].second, &b = out[i].event;
        EXPECT_EQ(out[i].time, in[i].first) << "times read back exactly";
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.key, a.key);
        // x and y are not compared for key events.
        if (a.kind != K::KeyDown && a.kind != K::KeyUp) {
            EXPECT_EQ(b.x, a.x);
            EXPECT_EQ(b.y, a.y);
        }
        EXPECT_EQ(b.delta, a.delta);
        EXPECT_EQ(b.shift, a.shift);
        if (a.kind == K::MouseDown || a.kind == K::MouseUp) {
            EXPECT_EQ(b.button, a.button);
        }
    }
}
