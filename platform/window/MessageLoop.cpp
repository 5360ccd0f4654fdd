/*
 * Runs the single-threaded loop that MessageLoop.h declares. Each Step drains the system's events
 * plus posted ones through Dispatch, which updates InputState before handing each event to its
 * window, then fires due timers, ticks enabled frame clocks and paints visible windows. Timers and
 * clocks add themselves to the loop's vectors when built and remove themselves when destroyed, so
 * handlers may create or drop them mid-pass. When nothing drew, the loop sleeps until the earliest
 * timer.
 */
#include "platform/window/MessageLoop.h"

#include <algorithm>
#include <limits>

namespace zw {

// Default yields -1, kept apart from None's 0; a value outside the enum also falls through to 0.
int AntiAliasingSamples(AntiAliasing aa) {
    switch (aa) {
    case AntiAliasing::X2:
    case AntiAliasing::X2HQ: return 2;
    case AntiAliasing::X4:
    case AntiAliasing::X4HQ: return 4;
    case AntiAliasing::Default: return -1;
    case AntiAliasing::None: return 0;
    }
    return 0;
}

MessageLoop::MessageLoop(WindowSystem& system) : system_(system) {
    timers_.reserve(32);
    clocks_.reserve(4);
    windows_.reserve(8);
    events_.reserve(256);
    posted_.reserve(256);
}

void MessageLoop::AddWindow(Window* w) {
    if (w && std::find(windows_.begin(), windows_.end(), w) == windows_.end()) windows_.push_back(w);
}

void MessageLoop::RemoveWindow(Window* w) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
}

void MessageLoop::Run() {
    running_ = true;
    while (Step()) {
    }
}

void MessageLoop::Dispatch(const InputEvent& e) {
    // onEvent sees every event, Quit included, before anything acts on it; Quit is then neither
    // applied to input nor delivered to a window.
    if (onEvent) onEvent(e);
    if (e.kind == InputEvent::Kind::Quit) {
        running_ = false;
        return;
    }
    input_.Apply(e);
    // An event for window 0 still updates the input state but reaches no window; otherwise only
    // the first window with a matching id gets it.
    if (e.window == 0) return;
    // A handler may close and remove windows: look the window up each time.
    for (size_t i = 0; i < windows_.size(); ++i) {
        Window* w = windows_[i];
        if (w->Id() != e.window) continue;
        if (e.kind == InputEvent::Kind::Close) {
            if (w->onClose) w->onClose();
        } else if (w->onInput) {
            w->onInput(e);
        }
        break;
    }
}

bool MessageLoop::FireTimers(double now) {
    bool fired = false;
    // Index loop: a handler may create or destroy timers.
    for (size_t i = 0; i < timers_.size() && running_; ++i) {
        LoopTimer* t = timers_[i];
        // An interval of 0 stops firing while the timer stays enabled, and it keeps Advance from
        // dividing by zero.
        if (!t->enabled_ || t->interval_ <= 0 || now < t->Due()) continue;
        t->Advance(now);
        fired = true;
        if (t->onTimer) t->onTimer();
    }
    return fired;
}

double MessageLoop::NextTimerDue() const {
    // Stays infinite when no timer can fire; the window system decides how long that sleep may
    // last.
    double due = std::numeric_limits<double>::infinity();
    for (const LoopTimer* t : timers_)
        if (t->enabled_ && t->interval_ > 0) due = std::min(due, t->Due());
    return due;
}

bool MessageLoop::Step() {
    if (!running_) return false;
    events_.clear();
    system_.PollEvents(events_);
    // Posted events follow this pass's system events; anything posted during dispatch lands in the
    // just-cleared list and waits for the next pass.
    events_.insert(events_.end(), posted_.begin(), posted_.end());
    posted_.clear();
    for (size_t i = 0; i < events_.size() && running_; ++i) Dispatch(events_[i]);
    if (!running_) return false;

    double now = system_.Now();
    FireTimers(now);

    bool drew = false;
    for (size_t i = 0; i < clocks_.size() && running_; ++i) {
        FrameClock* c = clocks_[i];
        if (!c->enabled_) continue;
        c->Tick(now);
        drew = true;
    }
    for (size_t i = 0; i < windows_.size() && running_; ++i) {
        Window* w = windows_[i];
        if (w->Visible() && w->onPaint) {
            w->onPaint();
            drew = true;
        }
    }
    if (!running_) return false;
    // FrameDone runs only after something drew (the null system advances its clock there); a false
    // WaitUntil ends the loop.
    if (drew) {
        system_.FrameDone();
        return running_;
    }
    // Nothing to draw: sleep until the next timer or an event.
    if (!system_.WaitUntil(NextTimerDue())) running_ = false;
    return running_;
}

LoopTimer::LoopTimer(MessageLoop& loop, int intervalMs) : loop_(loop), interval_(intervalMs) {
    loop_.timers_.push_back(this);
}

LoopTimer::~LoopTimer() {
    auto& v = loop_.timers_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void LoopTimer::SetEnabled(bool on) {
    // Enabling an already enabled timer keeps its phase; only an off-to-on change restarts the
    // count.
    if (on && !enabled_) Restart();
    enabled_ = on;
}

void LoopTimer::SetInterval(int ms) {
    // Negative intervals are stored as 0; the restart applies at once even while the timer runs.
    interval_ = ms < 0 ? 0 : ms;
    Restart();
}

void LoopTimer::Restart() {
    base_ = loop_.Now();
    ticks_ = 1;
}

double LoopTimer::Due() const { return base_ + double(ticks_) * interval_ / 1000.0; }

void LoopTimer::Advance(double now) {
    // The next tick keeps the phase (counted from the start, so no rounding
    // piles up); ticks already missed are skipped: one firing per pass.
    ++ticks_;
    // Example: base 10.0, interval 250 ms, fired at now 11.1 with ticks 1: ticks 2 is still past
    // (10.5), so ticks = int(1100/250) + 1 = 5, due 11.25; the while loop covers a rounding that
    // lands on now.
    if (Due() <= now) ticks_ = (long long)((now - base_) * 1000.0 / interval_) + 1;
    while (Due() <= now) ++ticks_;
}

FrameClock::FrameClock(MessageLoop& loop) : loop_(loop) { loop_.clocks_.push_back(this); }

FrameClock::~FrameClock() {
    auto& v = loop_.clocks_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void FrameClock::SetEnabled(bool on) {
    // Resetting last_ keeps the time spent disabled out of the first delta and out of the total.
    if (on && !enabled_) last_ = loop_.Now();
    enabled_ = on;
}

void FrameClock::Tick(double now) {
    double delta = now - last_;
    last_ = now;
    time_ += delta;
    if (onProgress) onProgress(delta, time_);
    // onProgress may disable the clock, and then render is skipped for this pass.
    if (enabled_ && render) render();
}

} // namespace zw
