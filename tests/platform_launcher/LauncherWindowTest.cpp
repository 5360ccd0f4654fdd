// The launcher and statistics windows on a real display (Xvfb in tests):
// every page in English and Polish as a screenshot, and keyboard-only use
// through the window's own key events.
#include "../shell_launcher/LauncherTestSupport.h"

#include "platform/ui/imgui/UiWindow.h"
#include "platform/window/sdl/SdlWindow.h"
#include "platform/window/sdl/SdlWindowSystem.h"
#include "shell/TZwStatisticsForm.h"

#include <SDL.h>
#include <dlfcn.h>
#include <stb_image.h>

using namespace zwtest;

namespace {
fs::path ShotDir() {
    // The screenshots are kept under the build directory; the folder is created on each call, so
    // Shot also works in a fresh build.
    fs::path d = fs::path(ZW_BUILD_DIR) / "screenshots";
    fs::create_directories(d);
    return d;
}

// The pixels are stored as packed RGB bytes. stbi_load is asked for 3 channels, so px is w * h * 3
// bytes whatever the file holds, and n only receives the file's own channel count.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool Load(const fs::path& p) {
        int n = 0;
        unsigned char* data = stbi_load(p.c_str(), &w, &h, &n, 3);
        if (!data) return false;
        // The stb buffer is copied and then freed at once, so Image owns its pixels.
        px.assign(data, data + size_t(w) * h * 3);
        stbi_image_free(data);
        return true;
    }
    // Pixels clearly darker than the window's grey: text, frames, controls.
    int DarkPixels() const {
        // Traced: grey (100, 100, 100) sums to exactly 300 and is not counted, while (90, 90, 90)
        // sums to 270 and is.
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 3)
            if (px[i] + px[i + 1] + px[i + 2] < 300) ++n;
        return n;
    }
};

// This counts pixels that differ in any channel, comparing only the overlapping byte range. Images
// of different sizes are therefore matched by byte position, not by coordinates, and an empty
// image gives 0.
int DifferentPixels(const Image& a, const Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.px.size() && i < b.px.size(); i += 3)
        if (a.px[i] != b.px[i] || a.px[i + 1] != b.px[i + 1] || a.px[i + 2] != b.px[i + 2]) ++n;
    return n;
}

class LauncherWindowTest : public LauncherTest {
protected:
    // The SdlWindowSystem constructor throws when there is no display, and the test is then
    // skipped. system stays null, which TearDown's resets tolerate.
    void SetUp() override {
        LauncherTest::SetUp();
        try {
            system = std::make_unique<zw::SdlWindowSystem>();
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
    }
    void TearDown() override {
        // The view was built on the window, and the window by the system, so they are released in
        // that reverse order.
        view.reset();
        window.reset();
        system.reset();
        LauncherTest::TearDown();
    }
    void Open(zw::ui::UiModel& model) {
        // UiWindow needs an SdlWindow. If the cast fails, the ASSERT returns early and leaves view
        // null. Sync runs before the first Render.
        window = system->CreateWindow(zw::ui::FormWindowDesc(model));
        auto* sdl = dynamic_cast<zw::SdlWindow*>(window.get());
        ASSERT_NE(sdl, nullptr);
        view = std::make_unique<zw::ui::UiWindow>(model, *sdl);
        view->Sync();
    }
    // A few frames so that the tab bars settle, then the picture.
    Image Shot(const std::string& name) {
        // Failures here are EXPECTs, so a failed save or load lets the test go on with an empty
        // Image.
        for (int i = 0; i < 3; ++i) Pump();
        fs::path p = ShotDir() / (name + ".png");
        EXPECT_TRUE(view->SaveScreenshot(p.string())) << name;
        Image img;
        EXPECT_TRUE(img.Load(p)) << p;
        return img;
    }
    void Pump() {
        std::vector<zw::InputEvent> events;
        // The returned InputEvents are not used here; Render draws one frame after the poll.
        system->PollEvents(events);
        view->Render();
    }
    // The down and up events share one keysym. The scancode is derived from the keycode so both
    // fields agree, and a single Pump then handles the whole key press.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window->Id();
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        Pump();
    }

    std::unique_ptr<zw::SdlWindowSystem> system;
    std::unique_ptr<zw::Window> window;
    std::unique_ptr<zw::ui::UiWindow> view;
};

// name goes into the screenshot file name, page is the main page, and inner is a settings sub-page
// or nullptr.
struct PageShot {
    const char* name;
    const char* page;
    const char* inner;
};
const PageShot kPages[] = {
    {"about", "tsAbout", nullptr},        {"mapandbus", "tsMapAndBus", nullptr},
    {"game", "tsSettings", "tsGame"},     {"graphics", "tsSettings", "tsGraphics"},
    {"sound", "tsSettings", "tsSound"},   {"manual", "tsManual", nullptr},
    {"boards", "TabSheet5", nullptr},     {"multiplayer", "TabSheet6", nullptr},
};
} // namespace

TEST_F(LauncherWindowTest, EveryPageInBothLanguages) {
    Start();
    Open(M());
    // The window takes its size from the form description, not from the display.
    EXPECT_EQ(window->Width(), 437);
    EXPECT_EQ(window->Height(), 551);
    std::map<std::string, Image> english;
    for (const char* lang : {"English", "Polski"}) {
        // English comes first, so the map of English pictures is full before each Polish page is
        // compared with it.
        M().UserSelect("cbxLanguage", M().FindText("cbxLanguage", lang));
        for (const PageShot& p : kPages) {
            // The two hidden pages are shown for their pictures only.
            M()["TabSheet5"].visible = std::string(p.page) == "TabSheet5";
            M()["TabSheet6"].visible = std::string(p.page) == "TabSheet6";
            M().SetActivePage(p.page);
            // The inner page is chosen after its main page.
            if (p.inner) M().SetActivePage(p.inner);
            Image img = Shot(std::string("launcher-") + lang + "-" + p.name);
            EXPECT_EQ(img.w, 437);
            // More than 1000 dark pixels means the page drew text and controls, not just a blank
            // background.
            EXPECT_GT(img.DarkPixels(), 1000) << lang << " " << p.name;
            if (std::string(lang) == "English") english[p.name] = img;
            else EXPECT_GT(DifferentPixels(english[p.name], img), 500) << p.name << " looks the same in Polish";
        }
    }
}

TEST_F(LauncherWindowTest, KeyboardOnlyTabsThroughAndEnterPressesStart) {
    Start();
    struct Game : zw::TZwGameLink {
        int started = 0;
        void HideNavigationSprite() override {}
        void SetViewerBackground(uint8_t, uint8_t, uint8_t) override {}
        void SetViewerFog(bool) override {}
        void Startuj() override { ++started; }
    } game;
    launcher->SetGameLink(&game);
    Open(M());
    Pump();
    // The first Tab from the start focuses btnStart, and two more reach the main page control.
    Key(SDLK_TAB);
    EXPECT_EQ(M().At(M().Focus()).name, "btnStart");
    Key(SDLK_TAB);
    Key(SDLK_TAB);
    EXPECT_EQ(M().At(M().Focus()).name, "pcMainPages");
    // With the page control focused, Right moves to the next main page.
    Key(SDLK_RIGHT);
    EXPECT_TRUE(M().Showing("tsMapAndBus"));
    Key(SDLK_TAB);
    EXPECT_EQ(M().At(M().Focus()).name, "cbxMapList");
    Key(SDLK_UP); // to Brzozki: the route list follows
    EXPECT_EQ(M().SelectedText("cbxMapList"), "Brzozki.ms1");
    EXPECT_EQ(M()["cbxRoute"].items.size(), 2u);
    // Ctrl+Tab changes the main page even while the focus is inside a combo box.
    Key(SDLK_TAB, KMOD_LCTRL);
    EXPECT_TRUE(M().Showing("tsSettings"));
    Key(SDLK_TAB); // into the settings: its page control, then the first check box
    Key(SDLK_TAB);
    EXPECT_EQ(M().At(M().Focus()).name, "cbxNavigation");
    // Navigation starts checked, so Space turns it off.
    Key(SDLK_SPACE);
    EXPECT_FALSE(M()["cbxNavigation"].checked);
    Shot("launcher-keyboard-focus");
    // Enter presses Start even though a check box has the focus. That both starts the game once
    // and saves the settings, which is why the ini then holds the unchecked option.
    Key(SDLK_RETURN);
    EXPECT_EQ(game.started, 1);
    EXPECT_NE(Ini().find("Navigation=0\r\n"), std::string::npos);
    Pump();
    EXPECT_FALSE(window->Visible()); // Start hides the launcher
}

TEST_F(LauncherWindowTest, TheStatisticsWindowShowsItsLinesAndCloses) {
    Start();
    engine->SetLanguage("Polski");
    zw::TZwStatisticsForm stats;
    // FormCreate gets the language tables before any line is appended.
    stats.FormCreate(*engine->Languages);
    stats.Append("Podsumowanie trasy:");
    // This adds 61 lines in all: the heading plus two per stop. i % 10 runs the times 07:01 to
    // 07:09, and i = 10 gives 07:00.
    for (int i = 1; i <= 30; ++i) {
        stats.Append("Przystanek: " + std::to_string(i) + ". \xA3\xB9kowa \xAF\xF3\xB3ta");
        // The literal is split after \xB3 because a hex escape would otherwise swallow the
        // following 'a' as a further hex digit.
        stats.Append("   Wed\xB3ug rozk\xB3" "adu:  07:0" + std::to_string(i % 10) + ":00");
    }
    stats.Show(*engine->Languages);
    Open(stats.Model);
    EXPECT_EQ(window->Width(), 598);
    EXPECT_EQ(window->Height(), 451);
    Image img = Shot("statistics-Polski");
    EXPECT_GT(img.DarkPixels(), 2000);
    // Return closes the statistics window.
    Key(SDLK_RETURN);
    EXPECT_TRUE(stats.Closed());
}

namespace {
// A person's click on a tab: the pointer moved there, pressed for a few
// frames, released, and the window drawn on for a few frames more.
void ClickTab(zw::SdlWindowSystem& system, zw::Window& window, zw::ui::UiWindow& view, const std::string& control,
              int item) {
    // Each frame polls events and then renders once, just like Pump.
    auto pump = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            std::vector<zw::InputEvent> events;
            system.PollEvents(events);
            view.Render();
        }
    };
    float r[4];
    // TabRect gives two corners, so the midpoint of r[0], r[2] and of r[1], r[3] is the tab's
    // centre. In this void function the ASSERT returns early when the tab is not drawn.
    ASSERT_TRUE(view.View().TabRect(control, item, r)) << control << " tab " << item << " is not drawn";
    int x = int((r[0] + r[2]) / 2), y = int((r[1] + r[3]) / 2);
    SDL_Window* sdl = SDL_GetWindowFromID(window.Id());
    ASSERT_NE(sdl, nullptr);
    // The window is raised, then the real pointer is warped and a matching motion event is pushed,
    // so the view sees the pointer hover before the press.
    SDL_RaiseWindow(sdl);
    SDL_WarpMouseInWindow(sdl, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window.Id();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    pump(2);
    // The press and the release each get four frames of their own.
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        e = SDL_Event{};
        e.type = type;
        e.button.windowID = window.Id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        pump(4);
    }
}
} // namespace

TEST_F(LauncherWindowTest, OneClickOnATabChangesThePage) {
    Start();
    Open(M());
    // Three frames let the tab bars be drawn before TabRect is asked for their places.
    for (int i = 0; i < 3; ++i) Pump();
    // Main pages by their index among the page control's children.
    struct Step {
        const char *control, *page;
        int item;
    } steps[] = {
        {"pcMainPages", "tsMapAndBus", 1}, {"pcMainPages", "tsSettings", 2}, {"pcSettings", "tsGraphics", 1},
        {"pcSettings", "tsSound", 2},      {"pcSettings", "tsGame", 0},      {"pcMainPages", "tsManual", 3},
        {"pcMainPages", "tsSettings", 2},  {"pcSettings", "tsGraphics", 1}, {"pcMainPages", "tsAbout", 0},
    };
    for (const Step& s : steps) {
        ClickTab(*system, *window, *view, s.control, s.item);
        EXPECT_TRUE(M().Showing(s.page)) << "one click on " << s.page;
    }
}

TEST_F(LauncherWindowTest, QuickClicksOnTabsAreNotLost) {
    // Each press comes in the frame right after the previous tab's page
    // change, the pointer already on the next tab at the release: a view that
    // re-selects its own last page in that frame swallows the press.
    Start();
    Open(M());
    for (int i = 0; i < 3; ++i) Pump();
    auto press = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window->Id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    auto centre = [&](int item, int& x, int& y) {
        float r[4];
        bool drawn = view->View().TabRect("pcMainPages", item, r);
        EXPECT_TRUE(drawn) << item;
        x = int((r[0] + r[2]) / 2), y = int((r[1] + r[3]) / 2);
    };
    SDL_Window* sdl = SDL_GetWindowFromID(window->Id());
    ASSERT_NE(sdl, nullptr);
    const char* pages[] = {"tsAbout", "tsMapAndBus", "tsSettings", "tsManual"};
    // Traced, the clicks go Manual, MapAndBus, About, Settings, MapAndBus, About; no tab is
    // clicked twice in a row.
    int order[] = {3, 1, 0, 2, 1, 0};
    int x = 0, y = 0;
    centre(order[0], x, y);
    SDL_WarpMouseInWindow(sdl, x, y);
    Pump();
    Pump();
    for (size_t k = 0; k < std::size(order); ++k) {
        // The press comes at the current tab's centre. Before the release, the pointer already
        // moves to the next tab, except on the last click, where it stays.
        press(SDL_MOUSEBUTTONDOWN, x, y);
        Pump();
        if (k + 1 < std::size(order)) centre(order[k + 1], x, y);
        SDL_WarpMouseInWindow(sdl, x, y);
        press(SDL_MOUSEBUTTONUP, x, y);
        Pump();
        // The page expected is the one under the press, not the one under the release.
        EXPECT_TRUE(M().Showing(pages[order[k]])) << "click " << k << " on " << pages[order[k]];
    }
}

namespace {
// Clicks made by the X server itself (the XTest extension), as a person's
// mouse would: SDL and the view see nothing but real X events.
class XTestMouse {
public:
    XTestMouse() {
        // The X libraries are opened at run time. If either library or any symbol is missing,
        // display_ stays null and Ready reports false.
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(
            dlsym(xtst_, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
            dlsym(xtst_, "XTestFakeButtonEvent"));
        if (open_ && close_ && flush_ && motion_ && button_) display_ = open_(nullptr);
    }
    ~XTestMouse() {
        if (display_) close_(display_);
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    bool Ready() const { return display_ != nullptr; }
    void Move(int x, int y) {
        // In XTest, screen -1 means the current screen; the delay is 0, and the flush sends the
        // event at once.
        motion_(display_, -1, x, y, 0);
        flush_(display_);
    }
    void Button(bool down) {
        // Button 1 is the left mouse button.
        button_(display_, 1, down ? 1 : 0, 0);
        flush_(display_);
    }

private:
    void *x11_ = nullptr, *xtst_ = nullptr, *display_ = nullptr;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    int (*flush_)(void*) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
    int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
};
} // namespace

TEST_F(LauncherWindowTest, RealMouseClicksChangeTabsOnOneClick) {
    XTestMouse mouse;
    if (!mouse.Ready()) GTEST_SKIP() << "no XTest on this display";
    Start();
    Open(M());
    SDL_Window* sdl = SDL_GetWindowFromID(window->Id());
    ASSERT_NE(sdl, nullptr);
    // In a corner, away from the centred windows of other programs.
    SDL_SetWindowPosition(sdl, 0, 0);
    SDL_RaiseWindow(sdl);
    // The 10 ms pause in each frame gives the X server time to deliver its events before Pump.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Delay(10);
            Pump();
        }
    };
    frames(5);
    struct Step {
        const char *control, *page;
        int item;
    } steps[] = {
        {"pcMainPages", "tsMapAndBus", 1}, {"pcMainPages", "tsSettings", 2}, {"pcSettings", "tsGraphics", 1},
        {"pcSettings", "tsSound", 2},      {"pcMainPages", "tsManual", 3},   {"pcMainPages", "tsSettings", 2},
        {"pcSettings", "tsGame", 0},       {"pcMainPages", "tsAbout", 0},
    };
    for (const Step& s : steps) {
        float r[4];
        ASSERT_TRUE(view->View().TabRect(s.control, s.item, r)) << s.page;
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(sdl, &wx, &wy);
        // XTest moves the pointer in screen coordinates, so the window's position is added to the
        // tab's centre. Traced: a window at (0, 0) and a rect of (10, 20, 90, 40) give the point
        // (50, 30).
        mouse.Move(wx + int((r[0] + r[2]) / 2), wy + int((r[1] + r[3]) / 2));
        frames(3);
        mouse.Button(true);
        frames(3);
        mouse.Button(false);
        frames(3);
        EXPECT_TRUE(M().Showing(s.page)) << "one click on " << s.page;
    }
}
