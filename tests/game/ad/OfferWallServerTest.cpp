// The offer wall against real HTTPS servers on 127.0.0.1 started by the test:
// a good service fills the stage select's box with its icon; hostile ones, one
// case each, leave the game running, never hold a frame up for the network
// and never get anything unsafe opened.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AdFixture.h"
#include "BuildSettings.h"
#include "engine/display/Sprite.h"
#include "engine/host/Browser.h"
#include "engine/host/Host.h"
#include "engine/net/HttpClient.h"
#include "scene/StageSelect.h"
#include "sceneitem/AdBoxSelect.h"
#include "support/LocalHttpsServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Plays a short headless game against a server that reads its files from a folder made for the
// test. A test starts the server first, because the addresses in the offer list contain the
// server's own, then writes the list and calls play(). That function runs frames until the
// transfers have ended, touches the box and returns an Outcome for the test to check. The HTTP
// client and Manager::ad are shared by the whole process, so play() sets them up for its run and
// sets them back before it returns.
std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The addresses are pasted into the XML without escaping, so they must not contain an ampersand or
// a less-than sign. One query parameter is fine; a second would need its ampersand written as an
// entity.
std::string offerList(const std::string& iconURL, const std::string& appURL) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><offers><banner><title>Pond Hopper</title><desc>d</desc>"
           "<urlImg>" + iconURL + "</urlImg><urlApp>" + appURL + "</urlApp></banner></offers>";
}

// Nine levels of ten references each make lol9 stand for 10^9 copies of "lol". The offer's address
// is plain text, so the offer itself can still be read and opened while its title must stay short.
std::string billionLaughs() {
    std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE offers [<!ENTITY lol0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        doc += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) doc += "&lol" + std::to_string(i - 1) + ";";
        doc += "\">";
    }
    return doc + "]><offers><banner><title>&lol9;</title><urlApp>https://apps.example/ok</urlApp></banner></offers>";
}

// What a run of the game against one server came to.
struct Outcome {
    bool notified = false;
    bool loading = false, loaded = false;
    bool box = false, icon = false;
    std::string title;
    std::string opened;  // what a touch on the box opened ("" for nothing)
    // Covers the host.advanceFrame() calls of the waiting loop, without the pauses between them.
    Clock::duration longestFrame{};
    std::uint64_t frames = 0;
    // Stays 0 when there is no icon or no surface to read.
    std::uint32_t iconPixel = 0;
};

// The certificates are made once and shared by the suite through a static pointer. Each test gets
// a folder of its own below theirs, named after the test, which the server uses as its root.
class OfferWallServerTest : public AdTest {
protected:
    static void SetUpTestSuite() {
        certs = new testnet::TestCertificates();
        loadBoxArt();
    }
    static void TearDownTestSuite() {
        delete certs;
        Asset::destroy();
    }
    void SetUp() override {
        AdTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a machine without a
        // working openssl gets this message and not a string of connection errors.
        ASSERT_TRUE(certs->ok()) << "openssl could not make the test certificates";
        root = certs->dir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(root);
        // A single colour stays exact when the 120-pixel picture is scaled down, so the test can
        // compare one screen pixel for equality.
        std::ofstream(root + "/icon.png", std::ios::binary) << pngBytes(120, 120, 0x20A040, 0x20A040);
        // A picture that claims 100000 x 100000 pixels.
        std::string huge = pngBytes(8, 8, 0, 0);
        // The bytes 00 01 86 A0 are 100000 with the highest byte first, as PNG stores numbers:
        // 65536 + 134 * 256 + 160. In a PNG the width starts at byte 16, after the 8-byte
        // signature and the length and type of the first chunk, and the height follows at byte 20.
        const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
        huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
        huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
        std::ofstream(root + "/huge.png", std::ios::binary) << huge;
    }
    // The file has the name of the path that the client requests. Writing again replaces the
    // earlier list, so each case starts from its own.
    void writeList(const std::string& body) { std::ofstream(root + "/offerWallApi.aspx", std::ios::binary) << body; }

    // Runs the headless game with the offer wall on `server` until every
    // transfer has ended (or `limit`), building the stage-select box when the
    // offers arrive, then touches the box.
    Outcome play(const testnet::LocalHttpsServer& server, std::chrono::milliseconds limit = std::chrono::seconds(15),
                 const std::string& screenshot = "") {
        Outcome out;
        eng::HostConfig config;
        config.headless = true;
        // Frames advance without being drawn, which is why the icon's pixel is read only after an
        // explicit render().
        config.renderEveryFrame = false;
        eng::Host host(config);
        auto stage = std::make_shared<eng::Sprite>();
        host.createGpuLayer([stage] { return stage; }, SDL_Rect{0, 0, 480, 800}, 480, 800).start();
        eng::HttpClient& http = eng::HttpClient::shared();
        // The reach and the test authority have to be in place before select->make(), which leads
        // to the first request.
        http.setReach(eng::HttpClient::Reach::Loopback);
        http.setCertificateAuthorities(certs->authority());

        Ad client;
        client.host = server.host();
        // A stalled list and a stalled icon together take at most about 5 seconds, so a hanging
        // server ends by these timeouts, well before the 15-second limit of the loop and the 10
        // seconds a hostile case is allowed.
        client.listOptions.totalTimeoutMs = 2500;
        client.iconOptions.totalTimeoutMs = 2500;
        // Must come before the stage select is made, so that the select uses this client and not
        // the fixture's fake one.
        Manager::ad = &client;
        client.addEventListener(Ad::AD_EVENT_COMPLETE, [&] { out.notified = true; });
        // The stage select asks for the offers and makes its box when they come.
        auto select = std::make_shared<StageSelect>();
        stage->addChild(select);
        select->make();
        // Gives null until the stage select has made its box, so the loop can ask again after each
        // frame.
        auto boxNow = [&] { return std::dynamic_pointer_cast<AdBoxSelect>(select->adBox()); };
        std::shared_ptr<AdBoxSelect> box;

        const auto end = Clock::now() + limit;
        do {
            const auto t0 = Clock::now();
            host.advanceFrame();
            // The clock is read before the sleep, so a long value means that the frame itself was
            // held up.
            out.longestFrame = std::max(out.longestFrame, Clock::now() - t0);
            // Transfers and their timeouts run in real time, so the loop must let some pass
            // between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            // Looked up again after the frame, because the end of the list transfer can create the
            // box and start its icon download at once. The condition below then sees that download
            // and keeps the loop going.
            box = boxNow();
        } while ((http.pending() > 0 || (box && box->pendingDownloads() > 0)) && Clock::now() < end);
        host.advance(3);
        out.frames = host.frameCount();

        out.loading = client.isLoading;
        out.loaded = client.isLoaded;
        out.box = box != nullptr;
        out.icon = box && box->image;
        if (box) out.title = box->title->text();
        if (!screenshot.empty()) host.saveScreenshot(screenshot);
        if (out.icon && host.surface()) {
            host.render();
            SDL_Surface* s = host.surface();
            // The box sits at y 689 with its icon at 85, 14 and 80 pixels wide, so the icon covers
            // x 85 to 165 and y 703 to 783 on screen. Column 125 of row 740 is near its middle.
            // The pitch is in bytes and a pixel takes 4, hence the division.
            out.iconPixel = static_cast<const Uint32*>(s->pixels)[740 * s->pitch / 4 + 125] & 0xFFFFFF;
        }
        const std::string marker = "https://marker.example/" + root;
        // Replaces whatever an earlier run opened, so that a touch that opens nothing can be told
        // apart and reported as an empty string.
        eng::Browser::openURL(marker);
        // Row 745 lies inside the box, and x 20 is left of the icon, so the touch lands on the
        // bare band.
        host.touchDown(20, 745);
        host.touchUp(20, 745);
        out.opened = eng::Browser::lastOpened() == marker ? "" : eng::Browser::lastOpened();

        // The local reference goes first, so that it does not keep the box alive while the stage
        // select is taken down.
        box.reset();
        select->destroy();
        stage->removeChildren(true);
        // The client is a local of this function, so the shared pointer must go back to the
        // fixture's client before the function returns.
        Manager::ad = ad.get();
        http.setReach(eng::HttpClient::Reach::None);
        return out;
    }

    static testnet::TestCertificates* certs;
    std::string root;
};

testnet::TestCertificates* OfferWallServerTest::certs = nullptr;

TEST_F(OfferWallServerTest, AGoodServiceFillsTheStageSelectBox) {
    testnet::LocalHttpsServer server(*certs, "good", root);
    ASSERT_GT(server.port(), 0);
    writeList(offerList(server.url("/icon.png"), "https://apps.example/pond?ref=velmo"));
    // The picture is written beside the assets folder and is replaced on each run.
    const std::string shot = std::string(VELMO_TEST_ASSETS) + "/../offerwall-select.png";
    const Outcome o = play(server, std::chrono::seconds(15), shot);
    EXPECT_TRUE(o.notified);
    EXPECT_TRUE(o.loaded);
    EXPECT_FALSE(o.loading);
    EXPECT_TRUE(o.box);
    EXPECT_EQ(o.title, "Pond Hopper");
    EXPECT_TRUE(o.icon);
    EXPECT_EQ(o.iconPixel, 0x20A040u);
    EXPECT_EQ(o.opened, "https://apps.example/pond?ref=velmo");
    EXPECT_LT(o.longestFrame, testnet::FRAME_BUDGET);

    // The service saw the request as sent, its categories decoded back.
    const std::string log = server.requests();
    // The offer list is requested before any icon can be, so the first line of the log is its
    // request.
    const auto line = log.substr(0, log.find('\n'));
    // Looking backwards from position 0 can match only at the start, so this tests for a prefix.
    // play() sets no placement id, so the one expected is the client's default from the build
    // settings.
    EXPECT_EQ(line.rfind("/offerWallApi.aspx?pimg=1&id=" + std::string(settings::OFFER_PLACEMENT_ID) + "&cnt=6&cat=", 0), 0u)
        << line;
    const auto cat = line.find("&cat=") + 5;
    EXPECT_EQ(percentDecoded(line.substr(cat, line.find("&type=xml") - cat)), Ad::DEFAULT_CATEGORY);
    EXPECT_NE(log.find("/icon.png"), std::string::npos);
}

TEST_F(OfferWallServerTest, HostileServersLeaveTheGameRunning) {
    struct Case {
        const char* what;
        const char* cert;
        std::string alias;
        std::string list;  // {icon} and {app} stand for the addresses
        bool loaded;       // the client got offers (else it keeps waiting or went idle)
        bool icon;
    };
    const std::string good = offerList("{icon}", "https://apps.example/ok");
    // The first four rows carry a perfectly good list, so only the behaviour of the server can
    // keep it from loading. In the last two the offer and its icon do load, and it is the touch
    // that must open nothing.
    const Case cases[] = {
        {"a wrong certificate", "self", "", good, false, false},
        {"a redirect to http", "good", "/to-http", good, false, false},
        {"a reply of 10 MB", "good", "/big/10485760", good, false, false},
        {"a slow drip past the timeout", "good", "/drip", good, false, false},
        {"a body that is not XML", "good", "", "<html><body>502 Bad Gateway", false, false},
        {"a billion laughs", "good", "", billionLaughs(), true, false},
        {"an icon claiming 100000 x 100000 pixels", "good", "", offerList("{huge}", "https://apps.example/ok"), true,
         false},
        {"a javascript: address", "good", "", offerList("{icon}", "javascript:alert(1)"), true, true},
        {"a file: address", "good", "", offerList("{icon}", "file:///etc/passwd"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testnet::LocalHttpsServer server(*certs, c.cert, root, c.alias);
        ASSERT_GT(server.port(), 0);
        std::string list = c.list;
        // Fills in the addresses now that this case's server is running. Only the first occurrence
        // of each placeholder is replaced, and a list without one is left as it is.
        for (auto [key, path] : {std::pair{"{icon}", "/icon.png"}, std::pair{"{huge}", "/huge.png"}})
            if (auto at = list.find(key); at != std::string::npos) list.replace(at, std::strlen(key), server.url(path));
        writeList(list);

        const auto t0 = Clock::now();
        const Outcome o = play(server);
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(10));
        EXPECT_LT(o.longestFrame, testnet::FRAME_BUDGET);
        EXPECT_GT(o.frames, 3u);
        EXPECT_EQ(o.loaded, c.loaded);
        EXPECT_EQ(o.icon, c.icon);
        if (!c.loaded) {
            // Stuck waiting: no notification, no box, no second request.
            EXPECT_TRUE(o.loading);
            EXPECT_FALSE(o.notified);
            EXPECT_FALSE(o.box);
        }
        // "Pond Hopper" has 11 characters and a missing box leaves the title empty, while an
        // expanded entity would go far past 32.
        EXPECT_LT(o.title.size(), 32u);
        // Nothing but the good offer's own https address is ever opened, and
        // that one only when its box is there.
        EXPECT_EQ(o.opened, o.box && c.list.find("apps.example/ok") != std::string::npos ? "https://apps.example/ok" : "");
    }
}

}  // namespace
