/*
 * Tests InputState, which applies InputEvents to a polled picture of the input. It keeps key and
 * mouse-button states by virtual key code, derives the generic Shift, Control and Menu codes from
 * either side, reports wheel turns as one-shot key codes, and holds the mouse position and a
 * clamped joystick that can be switched off.
 */
#include "platform/window/InputState.h"
#include "platform/window/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace zw;

namespace {
// Builds a key event; every other field keeps InputEvent's default.
InputEvent Key(int code, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = code;
    return e;
}
InputEvent Wheel(int delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseWheel;
    e.delta = delta;
    return e;
}
} // namespace

TEST(InputState, KeysFollowTheirEvents) {
    InputState s;
    EXPECT_FALSE(s.IsKeyDown(vk::Up));
    s.Apply(Key(vk::Up, true));
    EXPECT_TRUE(s.IsKeyDown(vk::Up));
    EXPECT_TRUE(s.IsKeyDown(vk::Up)) << "polling does not consume a key";
    s.Apply(Key(vk::Up, false));
    EXPECT_FALSE(s.IsKeyDown(vk::Up));
    // Codes 0, negative and 300 are outside the table and report up rather than failing.
    EXPECT_FALSE(s.IsKeyDown(0)) << "code 0 is never down";
    EXPECT_FALSE(s.IsKeyDown(-5));
    EXPECT_FALSE(s.IsKeyDown(300));
}

TEST(InputState, GenericModifiersFollowEitherSide) {
    InputState s;
    // Pressing the right shift sets the generic Shift but not the left one; Menu stays up because
    // no key on its side was pressed.
    s.Apply(Key(vk::RShift, true));
    EXPECT_TRUE(s.IsKeyDown(vk::Shift));
    EXPECT_FALSE(s.IsKeyDown(vk::LShift));
    s.Apply(Key(vk::LControl, true));
    EXPECT_TRUE(s.IsKeyDown(vk::Control));
    EXPECT_FALSE(s.IsKeyDown(vk::Menu));
    // ReleaseAll clears the side keys, and the generic code follows them.
    s.ReleaseAll();
    EXPECT_FALSE(s.IsKeyDown(vk::Shift));
}

TEST(InputState, GenericModifierCodesPressedThemselvesAreDown) {
    // A script's "key down 16" and the key table's own codes (joyst.bu binds
    // 16 and 17) press the generic code itself.
    struct Case {
        int generic, left, right;
    } cases[] = {{vk::Shift, vk::LShift, vk::RShift}, {vk::Control, vk::LControl, vk::RControl},
                 {vk::Menu, vk::LMenu, vk::RMenu}};
    for (const Case& c : cases) {
        InputState s;
        // The generic code counts as a source of its own: it stays down while it or either side is
        // down, so releasing it with the right side still held keeps it down.
        s.Apply(Key(c.generic, true));
        EXPECT_TRUE(s.IsKeyDown(c.generic)) << c.generic;
        EXPECT_FALSE(s.IsKeyDown(c.left)) << "pressing the generic code presses no side";
        EXPECT_FALSE(s.IsKeyDown(c.right));
        s.Apply(Key(c.right, true));
        s.Apply(Key(c.generic, false));
        EXPECT_TRUE(s.IsKeyDown(c.generic)) << "the right side still holds it";
        s.Apply(Key(c.right, false));
        EXPECT_FALSE(s.IsKeyDown(c.generic)) << c.generic;
    }
}

// The count is cleared entirely when reported: 240, two notches of 120, still gives one true
// reading and then false.
TEST(InputState, WheelCodesReportTurnsAndClearTheCount) {
    InputState s;
    s.Apply(Wheel(240));
    EXPECT_FALSE(s.IsKeyDown(vk::WheelBackward)) << "a forward turn is not a backward one";
    EXPECT_TRUE(s.IsKeyDown(vk::WheelForward));
    EXPECT_FALSE(s.IsKeyDown(vk::WheelForward)) << "reporting down clears the count";
    s.Apply(Wheel(-120));
    // PeekKeyDown reports without clearing, so the IsKeyDown after it still sees the turn.
    EXPECT_TRUE(s.PeekKeyDown(vk::WheelBackward));
    EXPECT_TRUE(s.IsKeyDown(vk::WheelBackward));
    EXPECT_FALSE(s.IsKeyDown(vk::WheelBackward));
    // Fine-grained wheels add up to a notch.
    s.Apply(Wheel(60));
    EXPECT_FALSE(s.IsKeyDown(vk::WheelForward));
    s.Apply(Wheel(60));
    EXPECT_TRUE(s.IsKeyDown(vk::WheelForward));
    // Key events never set the wheel codes.
    s.Apply(Key(vk::WheelForward, true));
    EXPECT_FALSE(s.IsKeyDown(vk::WheelForward));
}

// A mouse down sets that button's key code and takes the mouse position from the event.
TEST(InputState, MouseButtonsAreKeysToo) {
    InputState s;
    InputEvent e;
    e.kind = InputEvent::Kind::MouseDown;
    e.button = MouseButton::Right;
    e.x = 10;
    e.y = 20;
    s.Apply(e);
    EXPECT_TRUE(s.IsKeyDown(vk::RButton));
    EXPECT_FALSE(s.IsKeyDown(vk::LButton));
    EXPECT_EQ(s.MouseX(), 10);
    EXPECT_EQ(s.MouseY(), 20);
    e.kind = InputEvent::Kind::MouseUp;
    s.Apply(e);
    EXPECT_FALSE(s.IsKeyDown(vk::RButton));
}

// Axes are clamped to -100..100, so -250 becomes -100; button 2 sets bit 2, which is 4u, and
// button 40 is dropped.
TEST(InputState, JoystickIsClampedAndCaptured) {
    InputState s;
    InputEvent e;
    e.kind = InputEvent::Kind::JoyAxes;
    e.x = -250;
    e.y = 40;
    s.Apply(e);
    e.kind = InputEvent::Kind::JoyButtonDown;
    e.key = 2;
    s.Apply(e);
    e.key = 40; // no such button: ignored, not a shift past 31
    s.Apply(e);
    EXPECT_EQ(s.Joystick().x, -100);
    EXPECT_EQ(s.Joystick().y, 40);
    EXPECT_EQ(s.Joystick().buttons, 4u);
    // While capture is off the joystick reads as zero axes and no buttons; after capture is turned
    // back on, an up for button 2 leaves no buttons set.
    s.SetJoystickCapture(false);
    EXPECT_EQ(s.Joystick().x, 0);
    EXPECT_EQ(s.Joystick().buttons, 0u);
    s.SetJoystickCapture(true);
    e.kind = InputEvent::Kind::JoyButtonUp;
    e.key = 2;
    s.Apply(e);
    EXPECT_EQ(s.Joystick().buttons, 0u);
}
