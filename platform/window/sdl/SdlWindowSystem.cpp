/*
 * Turns SDL2 events into InputEvents. PollEvents first hands each raw SDL event to its window's
 * rawEvent, then converts it. Scripted events are released by real time after the system's events
 * and mirrored as synthetic SDL events to windows that read SDL directly. A single joystick is
 * tracked, and the clock counts seconds since construction from the performance counter.
 */
#include "platform/window/sdl/SdlWindowSystem.h"

#include "platform/window/VirtualKeys.h"
#include "platform/window/sdl/SdlWindow.h"
#include "util/Errors.h"

#include <algorithm>
#include <cmath>
#include <sys/wait.h>
#include <unistd.h>

namespace zw {

// The virtual-key table stores HID usage ids; they are SDL's scancodes.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_Z == 29 && SDL_SCANCODE_1 == 30 && SDL_SCANCODE_0 == 39);
static_assert(SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_ESCAPE == 41 && SDL_SCANCODE_SPACE == 44);
static_assert(SDL_SCANCODE_F1 == 58 && SDL_SCANCODE_F12 == 69 && SDL_SCANCODE_F13 == 104 && SDL_SCANCODE_F22 == 113);
static_assert(SDL_SCANCODE_PAUSE == 72 && SDL_SCANCODE_RIGHT == 79 && SDL_SCANCODE_UP == 82);
static_assert(SDL_SCANCODE_KP_ENTER == 88 && SDL_SCANCODE_KP_0 == 98 && SDL_SCANCODE_NONUSBACKSLASH == 100);
static_assert(SDL_SCANCODE_LCTRL == 224 && SDL_SCANCODE_RGUI == 231 && SDL_SCANCODE_AUDIONEXT == 258);
static_assert(SDL_SCANCODE_AC_BOOKMARKS == 274 && SDL_SCANCODE_SLEEP == 282 && SDL_SCANCODE_CLEAR == 156);
static_assert(SDL_SCANCODE_SEPARATOR == 159 && SDL_SCANCODE_CRSEL == 163 && SDL_SCANCODE_APPLICATION == 101);

namespace {

// Reads the modifier and mouse state at the moment of conversion, not when SDL queued the event.
uint32_t ShiftState() {
    SDL_Keymod m = SDL_GetModState();
    Uint32 b = SDL_GetMouseState(nullptr, nullptr);
    uint32_t s = 0;
    if (m & KMOD_SHIFT) s |= shiftstate::Shift;
    if (m & KMOD_CTRL) s |= shiftstate::Ctrl;
    if (m & KMOD_ALT) s |= shiftstate::Alt;
    if (b & SDL_BUTTON_LMASK) s |= shiftstate::Left;
    if (b & SDL_BUTTON_RMASK) s |= shiftstate::Right;
    if (b & SDL_BUTTON_MMASK) s |= shiftstate::Middle;
    return s;
}

// Any button other than right or middle, extra buttons included, reports as Left.
MouseButton ButtonOf(Uint8 b) {
    return b == SDL_BUTTON_RIGHT ? MouseButton::Right : b == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                               : MouseButton::Left;
}

} // namespace

SdlWindowSystem::SdlWindowSystem() {
    // With this hint off, closing a window arrives as a window close event rather than a quit for
    // the whole program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw ZwError(std::string("no display: ") + SDL_GetError());
    // The joystick is optional.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    // Taken before the probe, so Now() counts from construction.
    start_ = SDL_GetPerformanceCounter();
    freq_ = double(SDL_GetPerformanceFrequency());
    // Probe for a GL 3.3 core context now, so that a missing one falls back
    // to the null system before any window of the program exists.
    try {
        WindowDesc probe;
        probe.width = probe.height = 16;
        probe.hidden = true;
        probe.vsync = false;
        // The probe window is destroyed at the end of this scope; only its creation matters.
        SdlWindow w(*this, probe);
    } catch (...) {
        // A constructor that throws gets no destructor call, so SDL is shut down here before
        // rethrowing.
        SDL_Quit();
        throw;
    }
}

SdlWindowSystem::~SdlWindowSystem() {
    // The joystick is closed before SDL shuts down.
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_Quit();
}

std::unique_ptr<Window> SdlWindowSystem::CreateWindow(const WindowDesc& desc) {
    return std::make_unique<SdlWindow>(*this, desc);
}

SdlWindow* SdlWindowSystem::Find(uint32_t id) const {
    for (SdlWindow* w : windows_)
        if (w->Id() == id) return w;
    return nullptr;
}

uint32_t SdlWindowSystem::FrontWindow() const {
    // Searches from the end, so the last registered visible window counts as front; 0 when none is
    // visible.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->Visible()) return (*it)->Id();
    return 0;
}

// Example: a counter difference of 3e9 at a frequency of 1e9 gives 3.0 seconds.
double SdlWindowSystem::Now() { return double(SDL_GetPerformanceCounter() - start_) / freq_; }

bool SdlWindowSystem::WaitUntil(double t) {
    double wait = t - Now();
    // The sleep is clamped to 0..100 ms, and an infinite due time (no timer) also sleeps 100 ms;
    // example: a timer due in 0.35 s still wakes after 100 ms.
    int ms = std::isfinite(wait) ? int(std::clamp(wait * 1000.0, 0.0, 100.0)) : 100;
    // While script events remain, a 10 ms cap lets them be released close to their times.
    if (next_ < script_.size()) ms = std::min(ms, 10);
    // Returns early when an event arrives, leaving it queued for the next poll; always returning
    // true means this system never ends the loop.
    SDL_WaitEventTimeout(nullptr, ms);
    return true;
}

ScreenSize SdlWindowSystem::Screen() const {
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return {};
    return {m.w, m.h};
}

bool SdlWindowSystem::OpenUrl(const std::string& url) {
    // Never let an address pass for an option of the handler.
    if (url.empty() || url[0] == '-') return false;
    // Forks twice: the first child starts a new session, forks the grandchild that runs xdg-open,
    // and exits at once.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A grandchild runs the handler, so nobody has to wait for it.
        setsid();
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            // _exit rather than exit, so the forked copy runs no atexit handlers or stdio flushes;
            // 127 marks a failed exec.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only the first child is waited for, so true means it exited with 0, not that the handler
    // succeeded.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SdlWindowSystem::SetScript(std::vector<ScriptEvent> events) {
    script_ = std::move(events);
    // Script times are compared with Now(), which counts from this system's construction.
    next_ = 0;
}

int SdlWindowSystem::JoyAxis(int raw) const {
    // With threshold 0 every value passes. Example: raw 16384 gives lround(50.0015) = 50; raw
    // -32768 gives -100 after rounding, and the clamp keeps the range.
    if (std::abs(raw) < threshold_) return 0;
    return std::clamp(int(std::lround(raw * 100.0 / 32767.0)), -100, 100);
}

void SdlWindowSystem::Joystick(const SDL_Event& ev, std::vector<InputEvent>& out) {
    InputEvent e;
    if (ev.type == SDL_JOYDEVICEADDED) {
        // Only the first device is opened; further ones are ignored while it stays.
        if (!joystick_) joystick_ = SDL_JoystickOpen(ev.jdevice.which);
        return;
    }
    if (ev.type == SDL_JOYDEVICEREMOVED) {
        if (joystick_ && SDL_JoystickInstanceID(joystick_) == ev.jdevice.which) {
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
            // Removing the open device emits a JoyAxes event with the InputEvent's default
            // position.
            e.kind = InputEvent::Kind::JoyAxes;
            out.push_back(e);
        }
        return;
    }
    if (!joystick_) return;
    if (ev.type == SDL_JOYAXISMOTION && ev.jaxis.axis < 2) {
        (ev.jaxis.axis == 0 ? joyRawX_ : joyRawY_) = ev.jaxis.value;
        e.kind = InputEvent::Kind::JoyAxes;
        e.x = JoyAxis(joyRawX_);
        e.y = JoyAxis(joyRawY_);
        out.push_back(e);
    } else if (ev.type == SDL_JOYBUTTONDOWN || ev.type == SDL_JOYBUTTONUP) {
        e.kind = ev.type == SDL_JOYBUTTONDOWN ? InputEvent::Kind::JoyButtonDown : InputEvent::Kind::JoyButtonUp;
        // The button index travels in the event's key field.
        e.key = ev.jbutton.button;
        out.push_back(e);
    }
}

void SdlWindowSystem::Convert(const SDL_Event& ev, std::vector<InputEvent>& out) {
    InputEvent e;
    switch (ev.type) {
    case SDL_QUIT:
        e.kind = InputEvent::Kind::Quit;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so KeyDown comes once per press.
        if (ev.key.repeat) return;
        e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = VirtualKeyOfScancode(ev.key.keysym.scancode);
        e.window = ev.key.windowID;
        // Keys carry only modifier bits; mouse events also carry the button bits.
        e.shift = ShiftState() & (shiftstate::Shift | shiftstate::Ctrl | shiftstate::Alt);
        // Keys with no virtual-key code are dropped.
        if (!e.key) return;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        e.button = ButtonOf(ev.button.button);
        e.x = ev.button.x;
        e.y = ev.button.y;
        e.window = ev.button.windowID;
        e.shift = ShiftState();
        break;
    case SDL_MOUSEMOTION:
        e.kind = InputEvent::Kind::MouseMove;
        e.x = ev.motion.x;
        e.y = ev.motion.y;
        e.window = ev.motion.windowID;
        e.shift = ShiftState();
        break;
    case SDL_MOUSEWHEEL: {
        e.kind = InputEvent::Kind::MouseWheel;
        float y = ev.wheel.preciseY;
        // A flipped direction is negated so forward stays positive.
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        // One notch of preciseY becomes 120; example: 1.5 gives 180, while 0.004 rounds to 0 and
        // is dropped below.
        e.delta = int(std::lround(y * 120.0f));
        e.window = ev.wheel.windowID;
        SDL_GetMouseState(&e.x, &e.y);
        if (!e.delta) return;
        break;
    }
    case SDL_WINDOWEVENT:
        e.window = ev.window.windowID;
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) e.kind = InputEvent::Kind::Close;
        else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            e.kind = InputEvent::Kind::Resize;
            if (SdlWindow* w = Find(e.window)) {
                e.x = w->Width();
                e.y = w->Height();
            }
        } else return;
        break;
    default:
        // Everything else goes to Joystick, which ignores types it does not handle.
        Joystick(ev, out);
        return;
    }
    out.push_back(e);
}

void SdlWindowSystem::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        uint32_t id = 0;
        switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: id = ev.key.windowID; break;
        case SDL_TEXTINPUT: id = ev.text.windowID; break;
        case SDL_MOUSEMOTION: id = ev.motion.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: id = ev.button.windowID; break;
        case SDL_MOUSEWHEEL: id = ev.wheel.windowID; break;
        case SDL_WINDOWEVENT: id = ev.window.windowID; break;
        default: break;
        }
        // Only event types with a window id reach rawEvent; text input goes there alone, since
        // Convert drops it.
        if (id) {
            if (SdlWindow* w = Find(id); w && w->rawEvent) w->rawEvent(ev);
        }
        Convert(ev, out);
    }
    double now = Now();
    while (next_ < script_.size() && script_[next_].time <= now) {
        InputEvent e = script_[next_].event;
        // A front-window event is aimed at the frontmost visible window as of its release.
        if (script_[next_].toFrontWindow) e.window = FrontWindow();
        ScriptedToWindow(e);
        // Mirrored events also reach the loop, so the game's input state sees them too.
        out.push_back(e);
        ++next_;
    }
}

void SdlWindowSystem::ScriptedToWindow(const InputEvent& e) {
    // A window drawn by a view (the launcher's) reads SDL's own events: it
    // gets the event a person's key or click would have made, the pointer
    // moved there first (the view reads the pointer's place from SDL).
    SdlWindow* w = e.window ? Find(e.window) : nullptr;
    if (!w || !w->rawEvent) return;
    SDL_Event ev{};
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp: {
        int sc = ScancodeOfVirtualKey(e.key);
        // Keys without a scancode are not mirrored.
        if (!sc) return;
        ev.type = e.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.windowID = e.window;
        ev.key.state = e.kind == K::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.scancode = SDL_Scancode(sc);
        ev.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(sc));
        // Modifiers are reported as their left-side variants.
        ev.key.keysym.mod = Uint16((e.shift & shiftstate::Shift ? KMOD_LSHIFT : 0) |
                                   (e.shift & shiftstate::Ctrl ? KMOD_LCTRL : 0) |
                                   (e.shift & shiftstate::Alt ? KMOD_LALT : 0));
        break;
    }
    case K::MouseDown:
    case K::MouseUp:
        // The pointer is moved there first because the view reads its place from SDL.
        SDL_WarpMouseInWindow(w->Handle(), e.x, e.y);
        ev.type = e.kind == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.windowID = e.window;
        ev.button.button = e.button == MouseButton::Left    ? SDL_BUTTON_LEFT
                           : e.button == MouseButton::Right ? SDL_BUTTON_RIGHT
                                                            : SDL_BUTTON_MIDDLE;
        ev.button.state = e.kind == K::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.x = e.x;
        ev.button.y = e.y;
        break;
    case K::MouseMove:
        SDL_WarpMouseInWindow(w->Handle(), e.x, e.y);
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = e.window;
        ev.motion.x = e.x;
        ev.motion.y = e.y;
        break;
    case K::MouseWheel:
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.windowID = e.window;
        // Integer division: a delta of 240 gives 2 notches, while 60 gives 0.
        ev.wheel.y = e.delta / 120;
        break;
    default: return;
    }
    w->rawEvent(ev);
}

} // namespace zw
