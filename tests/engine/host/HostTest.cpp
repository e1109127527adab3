// The headless host: frames, the GPU layer's root, key routing, timers between
// frames, the letter-boxed picture and the browser's address check.

#include <gtest/gtest.h>

#include "engine/anim/Timer.h"
#include "engine/display/Quad.h"
#include "engine/host/Browser.h"
#include "engine/host/Host.h"

namespace {

eng::HostConfig headless(int w = 480, int h = 800) {
    eng::HostConfig c;
    c.headless = true;
    c.width = w;
    c.height = h;
    return c;
}

TEST(Host, FramesAdvanceTheClockAndEnterFrame) {
    eng::Host host(headless());
    int roots = 0, frames = 0;
    auto& gpu = host.createGpuLayer(
        [&] {
            ++roots;
            auto q = std::make_shared<eng::Quad>(10, 10);
            q->addEventListener(eng::EventType::ENTER_FRAME, [&](eng::Event&) { ++frames; });
            return q;
        },
        SDL_Rect{0, 0, 480, 800}, 480, 800);
    // The host's clock moves to 3 / 30 = 0.1 s although the layer has not started, which matters
    // for the times below.
    host.advance(3);
    EXPECT_EQ(frames, 0);  // not started: nothing runs
    gpu.start();
    // A second start has no effect: the root factory runs once, so there are no duplicate
    // listeners counting frames twice.
    gpu.start();
    EXPECT_EQ(roots, 1);
    double seen = 0;
    // The call is added at 0.1 s and falls due at 0.21 s. Frame 6 is at 0.2 s, too early, so it
    // runs in frame 7 at 0.2333 s.
    gpu.stage().juggler().delayCall([&] { seen = host.time(); }, 0.11);
    host.advance(30);
    EXPECT_EQ(frames, 30);
    EXPECT_NEAR(host.time(), 33 / 30.0, 1e-9);
    EXPECT_NEAR(seen, 7 / 30.0, 1e-9);  // the first frame whose clock passed 0.1 s
    // Stopping the layer ends its frame events, while the host can still be advanced.
    gpu.stop();
    host.advance(2);
    EXPECT_EQ(frames, 30);
}

TEST(Host, TimersFireBetweenFrames) {
    eng::Host host(headless());
    eng::Timer timer(0.49, 3);
    int fired = 0;
    timer.setOnTimer([&] { ++fired; });
    timer.start();
    host.advance(14);  // 0.4667 s
    EXPECT_EQ(fired, 0);
    host.advance(1);  // 0.5 s, past the delay
    EXPECT_EQ(fired, 1);
    // These 2 s take the clock to 2.5 s, long enough for five intervals of 0.49 s, so the total of
    // 3 shows that the repeat count ends the timer.
    host.advance(60);
    EXPECT_EQ(fired, 3);
}

TEST(Host, BackKeyLeavesUnlessAListenerPreventsIt) {
    {
        eng::Host host(headless());
        // The result tells whether a listener prevented the default. With no listener it is false
        // and the host asks to exit.
        EXPECT_FALSE(host.pressBack());
        EXPECT_TRUE(host.exitRequested());
    }
    // A fresh host is needed because the exit request of the first one stays set.
    eng::Host host(headless());
    std::vector<int> heard;
    host.addKeyDownListener([&](eng::KeyEvent& e) {
        heard.push_back(1);
        // The two calls do separate jobs: this one keeps the host from exiting, the next keeps
        // listeners added later from hearing the key.
        e.preventDefault();
        e.stopImmediatePropagation();
    });
    const int second = host.addKeyDownListener([&](eng::KeyEvent&) { heard.push_back(2); });
    EXPECT_TRUE(host.pressBack());
    EXPECT_FALSE(host.exitRequested());
    EXPECT_EQ(heard, std::vector<int>{1});
    host.removeKeyDownListener(second);
    host.pressKey(eng::Key::Menu);
    EXPECT_FALSE(host.exitRequested());
}

TEST(Host, LogicalScreenIsScaledIntoTheViewportAndBlackOutside) {
    eng::Host host(headless(1080, 1920));
    auto& gpu = host.createGpuLayer([] { return std::make_shared<eng::Quad>(480, 800, 0xFFFFFF); },
                                    SDL_Rect{0, 60, 1080, 1800}, 480, 800);
    gpu.start();
    host.render();
    SDL_Surface* s = host.surface();
    auto px = [&](int x, int y) {
        // The pitch is in bytes, so the row offset is added to a byte pointer before the cast to
        // 32-bit pixels.
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
    };
    EXPECT_EQ(px(540, 30), 0x000000u);    // bar above
    EXPECT_EQ(px(540, 1890), 0x000000u);  // bar below
    EXPECT_EQ(px(540, 61), 0xFFFFFFu);
    EXPECT_EQ(px(540, 1858), 0xFFFFFFu);
    EXPECT_EQ(px(0, 960), 0xFFFFFFu);
    // A touch at a device pixel reaches the stage as a logical point.
    eng::Point p = gpu.deviceToLogical(540, 960);
    // The bar comes off before scaling: 540 / 2.25 = 240 across and (960 - 60) / 2.25 = 400 down.
    EXPECT_FLOAT_EQ(p.x, 240);
    EXPECT_FLOAT_EQ(p.y, 400);
}

TEST(Host, MouseInWindowPointsLandsWhereItShowsOnAHighDensityScreen) {
    struct Case {
        int windowW, windowH, drawableW, drawableH;
    };
    // A letter-boxed 2x screen, a 1.5x screen, and a plain one.
    for (const Case c : {Case{480, 900, 960, 1800}, Case{480, 800, 720, 1200}, Case{480, 800, 480, 800}}) {
        SCOPED_TRACE(std::to_string(c.drawableW) + "x" + std::to_string(c.drawableH));
        // The viewport: the 480 x 800 screen fitted into the drawable.
        const int vw = std::min(c.drawableW, c.drawableH * 480 / 800);
        const int vh = vw * 800 / 480;
        const SDL_Rect viewport{(c.drawableW - vw) / 2, (c.drawableH - vh) / 2, vw, vh};
        // The layer is never started; only its coordinate mapping is used.
        eng::GpuLayer gpu([] { return std::make_shared<eng::Sprite>(); }, viewport, 480, 800);
        // The window point that shows logical (120, 600).
        const float scale = static_cast<float>(c.windowW) / static_cast<float>(c.drawableW);
        // In the first case logical (120, 600) is drawn at device (240, 1300), which is window
        // point (120, 650). windowToDrawable must double that before the layer takes off the bar
        // and halves it again.
        const eng::Point shown = gpu.logicalToDevice(120, 600);
        const eng::Point d =
            eng::Host::windowToDrawable(shown.x * scale, shown.y * scale, c.windowW, c.windowH, c.drawableW, c.drawableH);
        const eng::Point logical = gpu.deviceToLogical(d.x, d.y);
        EXPECT_NEAR(logical.x, 120, 0.01);
        EXPECT_NEAR(logical.y, 600, 0.01);
    }
}

TEST(Browser, OnlyWebAddressesAreOpened) {
    eng::Browser::setHeadless(true);
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case. Refused are other schemes, an address with
    // nothing after the scheme, and ones containing a space or a line break.
    const Case cases[] = {
        {"https://www.example.com/", true},  {"http://example.com/a?b=c", true}, {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},       {"javascript:alert(1)", false},     {"market://details?id=x", false},
        {"https://", false},                 {"https://a b", false},             {"https://x\n--flag", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(eng::Browser::openURL(c.url), c.allowed);
    }
    // The last allowed case is the third, so the refused ones after it left the record alone, and
    // the address is kept in its original case. Adding an allowed case at the end changes this
    // value.
    EXPECT_EQ(eng::Browser::lastOpened(), "HTTPS://EXAMPLE.COM");
}

}  // namespace
