/*
 * Owns the viewer's full-screen window and its renderer, both created on first activation and kept
 * while inactive. The setters validate and store the picture settings; width, height and v-sync
 * also go straight to a window that already exists. Render and RenderNode draw only while active,
 * through the renderer on the window's GL context, and Render counts frames for FramesPerSecond.
 * Input and close callbacks on the window forward to the public onInput and onClose members.
 */
#include "platform/window/FullScreenViewer.h"

#include "util/ZwLog.h"
#include "util/Errors.h"

#include <cstdio>

namespace zw {

FullScreenViewer::FullScreenViewer(MessageLoop& loop, RendererFactory factory)
    : loop_(loop), factory_(std::move(factory)) {}

FullScreenViewer::~FullScreenViewer() {
    // The loop loses its pointer before the unique_ptr destroys the window, so it never holds a
    // dangling one.
    if (window_) loop_.RemoveWindow(window_.get());
    renderer_.reset(); // its GL objects go before the context
}

void FullScreenViewer::SetWidth(int w) {
    // Both limits are checked before storing, so a rejected value leaves the old size in place.
    if (w <= 0 || w > 16384) throw ERangeError("viewer width " + std::to_string(w) + " is out of range");
    width_ = w;
    if (window_) window_->SetSize(width_, height_);
}

void FullScreenViewer::SetHeight(int h) {
    if (h <= 0 || h > 16384) throw ERangeError("viewer height " + std::to_string(h) + " is out of range");
    height_ = h;
    if (window_) window_->SetSize(width_, height_);
}

void FullScreenViewer::SetScreenDepth(int bits) {
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw ERangeError("screen depth " + std::to_string(bits) + " bits is not 8, 16, 24 or 32");
    screenDepth_ = bits;
}

void FullScreenViewer::SetVSync(bool on) {
    vsync_ = on;
    if (window_) window_->SetVSync(on);
}

void FullScreenViewer::CreateTheWindow() {
    WindowDesc d;
    d.title = title;
    d.width = width_;
    d.height = height_;
    d.fullScreen = true;
    d.colorDepth = screenDepth_;
    d.depthBits = int(depthPrecision_);
    d.antiAliasing = antiAliasing_;
    d.vsync = vsync_;
    // Created hidden; SetActive switches to full screen and only then shows it.
    d.hidden = true;
    window_ = loop_.System().CreateWindow(d);
    // The handlers read onClose and onInput when they are called, so these can be set or replaced
    // after the window exists.
    window_->onClose = [this] {
        if (onClose) onClose();
    };
    window_->onInput = [this](const InputEvent& e) {
        if (onInput) onInput(e);
    };
    loop_.AddWindow(window_.get());
    // The renderer is built only when the GL context can be made current; when it cannot, or the
    // factory throws, renderer_ stays null and drawing and screenshots are skipped.
    if (factory_ && window_->MakeCurrent()) {
        try {
            renderer_ = factory_(*window_);
        } catch (const std::exception& e) {
            // Without a renderer the game still runs; the picture stays empty.
            std::string line = std::string("Viewer: no renderer: ") + e.what();
            EngineLog().Add(line);
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
}

void FullScreenViewer::SetActive(bool on) {
    if (on == active_) return;
    if (on) {
        if (!window_) CreateTheWindow();
        else window_->SetSize(width_, height_);
        window_->SetFullScreen(true);
        window_->Show();
        // Activation restarts the frame count, as ResetPerformanceMonitor does.
        secondStart_ = loop_.Now();
        framesThisSecond_ = 0;
    } else if (window_) {
        window_->SetFullScreen(false);
        window_->Hide();
    }
    active_ = on;
}

void FullScreenViewer::CountFrame() { ++framesThisSecond_; }

float FullScreenViewer::FramesPerSecond() const {
    // Frames since the last reset over the time since it, at the time of
    // asking: a caller that resets often (every 100 ms) still reads a true figure.
    double elapsed = loop_.Now() - secondStart_;
    // Thirty frames over 0.5 s gives 60; no elapsed time gives 0 instead of a division by zero.
    return elapsed > 0 ? float(framesThisSecond_ / elapsed) : 0.0f;
}

void FullScreenViewer::Render() {
    if (!active_ || !window_) return;
    if (renderer_ && window_->MakeCurrent()) {
        renderer_->RenderScene(*this);
        window_->Present();
    }
    // Counted even when nothing could be drawn, so a headless run still reports a rate.
    CountFrame();
}

void FullScreenViewer::RenderNode(SceneNode& node) {
    if (!active_ || !window_) return;
    if (renderer_ && window_->MakeCurrent()) {
        // RenderNode does not count a frame.
        renderer_->RenderNode(*this, node);
        window_->Present();
    }
}

void FullScreenViewer::SaveScreenshot(const std::string& path) {
    if (!renderer_ || !window_ || !window_->MakeCurrent())
        throw EInOutError("screenshot " + path + ": the viewer draws nothing (no display)");
    renderer_->SaveScreenshot(*this, path);
}

void FullScreenViewer::ResetPerformanceMonitor() {
    framesThisSecond_ = 0;
    secondStart_ = loop_.Now();
}

// Without a renderer the stats are a default FrameStats.
FrameStats FullScreenViewer::LastFrame() const { return renderer_ ? renderer_->LastFrame() : FrameStats{}; }

void FullScreenViewer::AttachClock(FrameClock& clock) {
    // The lambda captures this, so the clock must not render after the viewer is destroyed.
    clock.render = [this] { Render(); };
}

} // namespace zw
