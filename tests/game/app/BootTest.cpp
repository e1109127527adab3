// The boot: the letter-box viewport, "Initializing..." centred on black, and
// the loading chain's "Loading" in the first frame. Every boot has a save
// folder of its own.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "app/Game.h"
#include "app/Manager.h"
#include "app/Velmo.h"
#include "app/Velmo_mobile.h"
#include "engine/display/TextField.h"
#include "engine/host/Host.h"
#include "support/HeadlessGame.h"

namespace {

// Each window is fitted with the 480 x 800 stage at one scale, the smaller of w / 480 and h / 800,
// and the space left over is split between the two sides.
TEST(Boot, LetterBox) {
    struct Case {
        int w, h;
        SDL_Rect viewport;
    };
    // For 1080 x 1920 the scales are 2.25 and 2.4; 2.25 wins and gives 1080 x 1800 with (1920 -
    // 1800) / 2 = 60 above. For 1536 x 2048 the scale is 2.56 and the width 1228.8 is cut to 1228,
    // not rounded up.
    const Case cases[] = {
        {1080, 1920, {0, 60, 1080, 1800}},
        {1536, 2048, {154, 0, 1228, 2048}},
        {800, 1280, {16, 0, 768, 1280}},
        {480, 800, {0, 0, 480, 800}},
        {720, 1280, {0, 40, 720, 1200}},
        {2048, 1536, {563, 0, 921, 1536}},  // landscape: tall bars left and right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const SDL_Rect v = Velmo::letterBox(c.w, c.h);
        EXPECT_EQ(v.x, c.viewport.x);
        EXPECT_EQ(v.y, c.viewport.y);
        EXPECT_EQ(v.w, c.viewport.w);
        EXPECT_EQ(v.h, c.viewport.h);
    }
    EXPECT_FLOAT_EQ(Velmo::startupTextSize(1080), 54);
}

// Bounding box of the pixels brighter than black.
SDL_Rect litArea(SDL_Surface* s) {
    // The box starts inside out, so a picture with no lit pixel ends with a negative width
    // (-s->w). Callers check that the width is above 0 before using the rest.
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels. The
        // surface must have four bytes per pixel.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const int lum = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
            // The three channels must sum to more than 384, an average above 128, so the dim edges
            // of smoothed glyphs don't widen the box.
            if (lum > 3 * 128) {
                minX = std::min(minX, x); maxX = std::max(maxX, x);
                minY = std::min(minY, y); maxY = std::max(maxY, y);
            }
        }
    }
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// A save folder of a test's own, removed when it goes.
struct TempDocuments {
    // mkdtemp replaces the X's in the pattern itself, so the pattern is the folder's name
    // afterwards. On failure the path is empty, which the tests assert against.
    std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmo-boot-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    ~TempDocuments() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

TEST(Boot, InitializingTextSitsCentredOnBlack) {
    for (auto [w, h] : {std::pair{480, 800}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w));
        // Declared before the host, so the host is destroyed first and its folder outlives it.
        const TempDocuments docs;
        ASSERT_FALSE(docs.path.empty());
        eng::HostConfig config;
        config.headless = true;
        config.width = w;
        config.height = h;
        config.documentsDir = docs.path;
        eng::Host host(config);
        Velmo_mobile shell(host);
        shell.onApplicationComplete();
        host.advance(5);
        host.render();
        ASSERT_NE(host.surface(), nullptr);
        const SDL_Rect lit = litArea(host.surface());
        ASSERT_GT(lit.w, 0) << "no text drawn";
        // White text, wider than tall, centred within a few pixels.
        EXPECT_GT(lit.w, lit.h * 4);
        // The slack is 2 % of the side: 9.6 pixels at a width of 480, 21.6 at 1080.
        EXPECT_NEAR(lit.x + lit.w / 2.0, w / 2.0, w * 0.02);
        EXPECT_NEAR(lit.y + lit.h / 2.0, h / 2.0, h * 0.02);
        // Its height follows the font size of 5 % of the width.
        EXPECT_GT(lit.h, Velmo::startupTextSize(w) * 0.5);
        // At a width of 480 the size is 24, so the lit height must lie between 12 and 36.
        EXPECT_LT(lit.h, Velmo::startupTextSize(w) * 1.5);
        // Corners stay black.
        const auto* px = static_cast<const Uint32*>(host.surface()->pixels);
        EXPECT_EQ(px[0] & 0xFFFFFF, 0u);
        EXPECT_TRUE(host.gpuLayer() && host.gpuLayer()->isStarted());
        EXPECT_TRUE(host.isKeptAwake());
        // The back key is trapped: the host does not leave.
        EXPECT_TRUE(host.pressBack());
        EXPECT_FALSE(host.exitRequested());
        // This pointer is static and would otherwise carry over into the next pass, which builds a
        // new host and shell.
        Manager::_renderer = nullptr;
    }
}

// How many pixels of the rectangle differ between two pictures of one size.
int differingPixels(SDL_Surface* a, SDL_Surface* b, SDL_Rect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        // Each comparison adds 0 or 1, and the mask leaves the top byte out. Nothing is clipped,
        // so the rectangle must lie within both pictures.
        for (int x = r.x; x < r.x + r.w; ++x) n += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
    }
    return n;
}

TEST(Boot, TheFirstFrameShowsLoadingBeneathInitializing) {
    const TempDocuments docs;
    ASSERT_FALSE(docs.path.empty());
    eng::HostConfig config;
    config.headless = true;
    config.width = 480;
    config.height = 800;
    config.documentsDir = docs.path;
    HeadlessGame boot(config);
    eng::Host& host = boot.host();
    host.advance(1);

    Game* game = boot.game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->chainStep(), 1);
    ASSERT_EQ(game->numChildren(), 1);
    auto* loading = dynamic_cast<eng::TextField*>(game->getChildAt(0));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->text(), "Loading");
    EXPECT_TRUE(loading->visible);
    EXPECT_FLOAT_EQ(loading->x, 140);
    EXPECT_FLOAT_EQ(loading->y, 350);
    EXPECT_NE(host.nativeStage().getChildByName(Game::STARTUP_TEXT), nullptr) << "\"Initializing...\" above it";

    // The frame as drawn, and drawn again without "Loading": the text is in the picture.
    host.render();
    // A copy is needed because the second render draws into the host's surface again.
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(host.surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(shown, nullptr);
    loading->visible = false;
    host.render();
    // The rectangle starts at the text's own position; over 50 of its 20000 pixels must change
    // when the text is hidden.
    EXPECT_GT(differingPixels(shown, host.surface(), SDL_Rect{140, 350, 200, 100}), 50);
    loading->visible = true;
    SDL_FreeSurface(shown);

    // Both texts go as the chain goes on; the title opens.
    for (int i = 0; i < 60 && game->chainStep() < 5; ++i) host.advance(1);
    // The loop gives up after 60 frames, so a chain that stalls fails here instead of hanging the
    // test.
    EXPECT_EQ(game->chainStep(), 5);
    EXPECT_EQ(host.nativeStage().getChildByName(Game::STARTUP_TEXT), nullptr);
    for (int i = 0; i < game->numChildren(); ++i)
        if (auto* text = dynamic_cast<eng::TextField*>(game->getChildAt(i))) {
            EXPECT_NE(text->text(), "Loading");
        }
}

TEST(Boot, GameBinaryWritesTheBootPicture) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("velmo-boot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "boot.png";
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + VELMO_BINARY +
                                "\" --headless --frames 5 --documents \"" + (dir / "docs").string() +
                                "\" --screenshot \"" + shot.string() + "\" --size 720x1280";
    // system() returns once the game has exited, so the screenshot is read only after the run is
    // over.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    // A loaded PNG may have another pixel layout, while litArea reads 32-bit ARGB.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 720);
    // The picture covers the whole window, bars included, not just the 720 x 1200 viewport.
    EXPECT_EQ(picture->h, 1280);
    const SDL_Rect lit = litArea(picture);
    ASSERT_GT(lit.w, 0);
    EXPECT_NEAR(lit.x + lit.w / 2.0, 360, 720 * 0.02);
    EXPECT_NEAR(lit.y + lit.h / 2.0, 640, 1280 * 0.02);
    SDL_FreeSurface(picture);
    fs::remove_all(dir);
}

}  // namespace
