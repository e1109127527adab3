// The tutorial movie that ships: it loads with the game's pictures, every page
// holds its armed `ok` and an untouchable `touchLayer`, every text has both
// languages, the aim page speaks of the forecast's band, and every page draws. With VELMO_TUTORIAL_SHOTS set to a folder,
// a picture of each page is written there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/Asset.h"
#include "app/SceneManager.h"
#include "catalog/EmbedTutorial.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/host/Host.h"
#include "engine/movie/MovieParser.h"
#include "engine/movie/MoviePlayer.h"
#include "tutorial/Tutorial.h"

namespace {

// A tutorial page, named by its scene, and the number of ticks after which it is examined.
struct PageView {
    const char* scene;
    int frames;  // how long to play it before looking
};
// The test visits just the pages listed here, so a new page needs its own entry to be covered.
const PageView kViews[] = {{"Tutorial1", 45},   {"Tutorial1_1", 30}, {"Tutorial1_2", 70}, {"Tutorial1_3", 4},
                           {"Tutorial2", 22},   {"Tutorial3", 70},   {"Tutorial4", 19},   {"Tutorial5", 70},
                           {"Tutorial6", 70},   {"Tutorial7", 60},   {"TutorialYellow", 75}};

// Drawing on every frame is off because the test asks for a picture itself, once per page.
eng::HostConfig headless() {
    eng::HostConfig c;
    c.headless = true;
    c.renderEveryFrame = false;
    return c;
}

// Share of the movie's pixels that differ from the top-left one.
double variety(SDL_Surface* s) {
    // The mask drops the top byte, so pixels that differ only there count as equal. Pixels are
    // read as 32 bits.
    auto at = [s](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
    };
    const Uint32 first = at(0, 0);
    int differ = 0;
    for (int y = 0; y < s->h; y += 4)
        for (int x = 0; x < s->w; x += 4) differ += at(x, y) != first;
    // Every fourth pixel each way is sampled: a surface of 480 x 800 gives 120 x 200 = 24000
    // samples, so a share above 0.3 needs more than 7200 that differ. A blank picture gives 0.
    return differ / static_cast<double>((s->w / 4) * (s->h / 4));
}

TEST(ShippedMovie, LoadsAndEveryPageDraws) {
    eng::Resources::setRoot(VELMO_TEST_ASSETS);
    eng::Host host(headless());
    // Asset state is global, so whatever an earlier test in the process left is dropped before
    // loading.
    Asset::destroy();
    Asset::loadGlobalAssets(nullptr);
    Asset::loadSkinAssets(nullptr);
    eng::AssetSet::finishAll();

    // Keeps the movie of the second language alive after the loop, for the end sequence below.
    std::shared_ptr<eng::MoviePlayer> last;
    const std::string text = EmbedTutorial::movieText();
    auto parsed = eng::parseMovie(text);
    // Has to stop the test on failure, as the parsed movie is dereferenced from here on.
    ASSERT_TRUE(parsed.movie) << parsed.error;
    for (const eng::MovieLayer& layer : parsed.movie->layers) {
        for (const eng::MovieKeyframe& k : layer.keys) {
            if (k.kind == eng::MovieItemKind::Text) {
                EXPECT_TRUE(k.texts.count("en") && k.texts.count("in")) << layer.name << " frame " << k.frame;
            }
        }
    }

    const char* shots = std::getenv("VELMO_TUTORIAL_SHOTS");
    for (const std::string language : {"en", "in"}) {
        SCOPED_TRACE(language);
        auto movie = std::make_shared<eng::MoviePlayer>();
        // Each player gets its own copy of the parsed data, so the text is parsed once for both
        // languages.
        ASSERT_TRUE(movie->load(std::make_shared<const eng::MovieData>(*parsed.movie), &Tutorial::findPicture,
                                language))
            << movie->error();
        host.nativeStage().addChild(movie);
        int handlerCalls = 0;
        // Both handler names feed one counter, so the press below counts whichever of the two the
        // page's button calls.
        movie->bindHandler("onClick1", [&] { ++handlerCalls; });
        movie->bindHandler("onClick", [&] { ++handlerCalls; });
        for (const PageView& v : kViews) {
            SCOPED_TRACE(v.scene);
            movie->gotoAndPlay(v.scene, v.scene);
            ASSERT_EQ(movie->currentScene(), v.scene);
            // The movie is advanced by hand, so the result does not hang on the clock.
            for (int i = 0; i < v.frames; ++i) movie->tick();
            EXPECT_EQ(movie->currentScene(), v.scene) << "the page loops inside its scene";
            ASSERT_NE(movie->instance("ok"), nullptr);
            ASSERT_NE(movie->instance("touchLayer"), nullptr);
            EXPECT_EQ(movie->instanceTouchable("touchLayer"), false);
            // Bounds are taken in the movie's own coordinates, the ones the press below is given
            // in.
            const eng::Rectangle ok = movie->instance("ok")->getBounds(movie.get());
            EXPECT_GE(ok.x, 0);
            EXPECT_LE(ok.bottom(), 800);
            const int before = handlerCalls;
            EXPECT_TRUE(movie->pointerDown(ok.x + ok.width / 2, ok.y + ok.height / 2));
            // Exactly one more: a button that calls nothing fails, and so does one that sets off
            // both handlers.
            EXPECT_EQ(handlerCalls, before + 1);
            // Nothing else draws here, so without this call the surface would not show the page
            // just reached.
            host.render();
            EXPECT_GT(variety(host.surface()), 0.3);
            // Scene and language both go into the name, as in Tutorial1_1_en.png, so the second
            // language does not overwrite the first.
            if (shots) host.saveScreenshot(std::string(shots) + "/" + v.scene + "_" + language + ".png");
        }
        // The first movie must leave the stage, or it would be drawn together with the second.
        if (language == "en") movie->removeFromParent(true);
        else last = movie;
    }
    auto movie = last;
    // The end sequence stops at frame 123 and sends the end signal once.
    int ends = 0;
    // Bound before the jump so that no signal is missed. The count is read after all 40 ticks, so
    // a signal sent again on a later tick would show as more than 1.
    movie->on(Tutorial::MOVIE_END, [&] { ++ends; });
    movie->gotoAndPlay("fadein", "Tutorial1");
    for (int i = 0; i < 40; ++i) movie->tick();
    EXPECT_EQ(movie->currentFrame(), 123);
    EXPECT_EQ(ends, 1);
    // The movie goes before the assets, since it shows their pictures.
    movie->removeFromParent(true);
    Asset::destroy();
}

TEST(ShippedMovie, TheAimPageSpeaksOfTheBandThePlayerSees) {
    // The forecast is a band that narrows along the flight, not a row of dots.
    auto parsed = eng::parseMovie(EmbedTutorial::movieText());
    ASSERT_TRUE(parsed.movie) << parsed.error;
    // Keyframes are numbered through the whole movie, so a page's captions are found by the frame
    // range of its scene, both ends included.
    const auto scene = std::find_if(parsed.movie->scenes.begin(), parsed.movie->scenes.end(),
                                    [](const eng::MovieScene& sc) { return sc.name == "Tutorial1"; });
    ASSERT_NE(scene, parsed.movie->scenes.end());
    int captions = 0;
    for (const eng::MovieLayer& layer : parsed.movie->layers) {
        if (layer.name != "caption") continue;
        for (const eng::MovieKeyframe& k : layer.keys) {
            if (k.kind != eng::MovieItemKind::Text || k.frame < scene->first || k.frame > scene->last) continue;
            ++captions;
            // A missing language makes at() throw, which gtest reports as a failure.
            const std::string& en = k.texts.at("en");
            const std::string& in = k.texts.at("in");
            EXPECT_NE(en.find("band"), std::string::npos) << en;
            EXPECT_NE(in.find("Pita"), std::string::npos) << in;
            EXPECT_EQ(en.find("dot"), std::string::npos) << en;
            // Searches heed case; leaving off the first letter catches both "Titik" and "titik",
            // the Indonesian for dot.
            EXPECT_EQ(in.find("itik"), std::string::npos) << in;
        }
    }
    // Also guards the loop: had no caption matched, none of the checks on the wording would have
    // run.
    EXPECT_EQ(captions, 2) << "the caption fades in, then stays";
}

}  // namespace
