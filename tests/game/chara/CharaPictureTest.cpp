// A picture of the stage objects on a test layer, drawn by the headless host
// and written to tests/chara_sheet.png in the build folder for people to
// look at: the frog in each of its five faces, a landed frog on its lotus
// with its glow, a coin of every colour with its arrow, and a clear point.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>

#include <pugixml.hpp>

#include "CharaFixture.h"
#include "engine/host/Host.h"
#include "engine/display/Quad.h"

namespace {

std::uint32_t pixelAt(SDL_Surface* s, int x, int y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    return row[x] & 0xFFFFFFu;
}

TEST_F(CharaTest, APictureOfEveryFaceCoinAndClearPoint) {
    eng::HostConfig config;
    config.headless = true;
    config.width = 480;
    config.height = 800;
    config.renderEveryFrame = false;
    eng::Host host(config);
    auto root = std::make_shared<eng::Sprite>();
    host.createGpuLayer([root] { return root; }, SDL_Rect{0, 0, 480, 800}, 480, 800).start();
    auto back = std::make_shared<eng::Quad>(480, 800, Manager::BackGroundColor);
    root->addChild(back);
    root->addChild(layer);

    // Five faces in a row.
    const std::function<void(FrogBase&)> faces[] = {[](FrogBase& f) { f.setNormal(); },
                                                    [](FrogBase& f) { f.setHappy(); },
                                                    [](FrogBase& f) { f.setAngry(); },
                                                    [](FrogBase& f) { f.setStone(); },
                                                    [](FrogBase& f) { f.setStone(); }};
    for (int i = 0; i < 5; ++i) {
        FrogBase& frog = addFrog(60 + 90 * i, 120);
        faces[i](frog);
        if (i == 3) frog.setBulletStone(true);  // in flight: the stone face stays
        if (i == 4) {  // the shock face
            frog.userData->set("shock", true);
            frog.process();
        }
        frog.process();
        frog.setPosition(60 + 90 * i, 120);
    }
    // A landed frog on its lotus, the landing played to its end.
    FrogBase& landed = addFrog(380, 330);
    landed.gotClearoint(world, 380, 400, nullptr, 0);
    for (int i = 0; i < 120; ++i) {
        advance(1.0 / 30);
        EffectManager::process(layer.get());
    }

    // Coins: green, red, yellow, blue, gray.
    const char* coins[] = {R"(<coin x="60" y="520" vec="top"/>)", R"(<coin x="150" y="520" type="red" vec="right"/>)",
                           R"(<coin x="240" y="520" type="yellow" vec="left|top"/>)",
                           R"(<coin x="330" y="520" type="blue" vec="bottom"/>)",
                           R"(<coin x="420" y="520" type="gray" vec="left" nextType="red" nextVec="right"/>)"};
    pugi::xml_document docs[5];
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(docs[i].load_string(coins[i]));
        layer->addChild(std::make_shared<Coin>(docs[i].first_child()));
    }
    auto point = std::make_shared<ClearPoint>();
    point->x = 140;
    point->y = 400;
    layer->addChild(point);

    const std::string sheet = std::string(VELMO_TEST_ASSETS) + "/../tests/chara_sheet.png";
    std::filesystem::create_directories(std::filesystem::path(sheet).parent_path());
    ASSERT_TRUE(host.saveScreenshot(sheet));
    SDL_Surface* s = host.surface();
    ASSERT_NE(s, nullptr);
    const std::uint32_t backColour = pixelAt(s, 5, 795);
    // Something is drawn where each frog, coin and the clear point stand.
    for (int i = 0; i < 5; ++i) EXPECT_NE(pixelAt(s, 60 + 90 * i, 120), backColour) << "frog " << i;
    for (int i = 0; i < 5; ++i) EXPECT_NE(pixelAt(s, 60 + 90 * i, 520), backColour) << "coin " << i;
    EXPECT_NE(pixelAt(s, 140, 370), backColour);
    EXPECT_NE(pixelAt(s, 380, 410), backColour);  // the lotus
    // The five faces differ from each other.
    for (int i = 1; i < 5; ++i)
        EXPECT_NE(frogs[static_cast<std::size_t>(i)]->getTexture(), frogs[static_cast<std::size_t>(i - 1)]->getTexture());
}

}  // namespace
