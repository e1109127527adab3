// The game binary driven by a script of taps, drags and keys, headless, as a
// developer runs it: title, stage select and its pages, a stage, the pause
// panel, back to the stage select and home to the title. Each picture is
// checked for the screen it should show.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Mean colour of a rectangle of a picture file; all -1 when it cannot be read.
Rgb meanColour(const fs::path& file, int x0, int y0, int w, int h) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {-1, -1, -1};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    Rgb m;
    for (int y = y0; y < y0 + h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = x0; x < x0 + w; ++x) {
            m.r += (row[x] >> 16) & 0xFF;
            m.g += (row[x] >> 8) & 0xFF;
            m.b += row[x] & 0xFF;
        }
    }
    SDL_FreeSurface(s);
    const double n = static_cast<double>(w) * h;
    return {m.r / n, m.g / n, m.b / n};
}

bool near(const Rgb& c, unsigned rgb, double tolerance = 14) {
    return std::abs(c.r - ((rgb >> 16) & 0xFF)) < tolerance && std::abs(c.g - ((rgb >> 8) & 0xFF)) < tolerance &&
           std::abs(c.b - (rgb & 0xFF)) < tolerance;
}

TEST(GameScript, MenusAStageAndTheWayBack) {
    const fs::path dir = fs::temp_directory_path() / ("velmo-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* env = std::getenv("VELMO_SHOT_DIR");
    const fs::path shots = env && *env ? fs::path(env) : dir;
    fs::create_directories(shots);
    auto shot = [&](const char* name) { return (shots / (std::string("script_") + name + ".png")).string(); };

    std::ofstream script(dir / "menus.script");
    script << "# boot and the title's fade-in\nframes 120\n"
           << "shot " << shot("title") << "\n"
           << "tap 240 485\nframes 75\n"  // Start
           << "shot " << shot("select") << "\n"
           << "drag 400 450 100 450\nframes 20\n"  // to the second page
           << "shot " << shot("select_page2") << "\n"
           << "drag 100 450 400 450\nframes 20\n"  // back to the first
           << "tap 105 200\nframes 90\n"           // stage 1's leaf: its tutorial
           << "shot " << shot("tutorial") << "\n"
           << "tap 240 730\nframes 10\ntap 240 730\nframes 10\n"  // its four pages, OK on each
           << "tap 240 730\nframes 10\ntap 240 730\nframes 300\n"  // the start tour and Start sign
           << "shot " << shot("stage") << "\n"
           << "back\nframes 20\n"  // pause
           << "shot " << shot("pause") << "\n"
           << "tap 240 390\nframes 75\n"  // Stage Select on the pause panel
           << "shot " << shot("select_again") << "\n"
           << "back\nframes 90\n"  // home
           << "shot " << shot("title_again") << "\n";
    script.close();

    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + VELMO_BINARY +
                                "\" --headless --documents \"" + (dir / "docs").string() + "\" --script \"" +
                                (dir / "menus.script").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const unsigned headerGreen = 0x7CBD27;
    // The title has sky above; the stage select its green header band.
    EXPECT_FALSE(near(meanColour(shot("title"), 150, 0, 180, 10), headerGreen));
    EXPECT_GT(meanColour(shot("title"), 0, 0, 480, 40).b, 150) << "no sky on the title";
    for (const char* name : {"select", "select_page2", "select_again"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(near(meanColour(shot(name), 150, 0, 180, 10), headerGreen));
    }
    // The second page shows other leaves than the first: locked 13 in place of cleared-or-open 1.
    const Rgb first = meanColour(shot("select"), 50, 150, 110, 110);
    const Rgb second = meanColour(shot("select_page2"), 50, 150, 110, 110);
    EXPECT_GT(std::abs(first.r - second.r) + std::abs(first.g - second.g) + std::abs(first.b - second.b), 6);
    // The tutorial covers the stage with its sky and its page.
    EXPECT_TRUE(near(meanColour(shot("tutorial"), 0, 0, 480, 40), 0xBFE6F5)) << "no tutorial";
    EXPECT_FALSE(near(meanColour(shot("stage"), 0, 0, 480, 40), 0xBFE6F5)) << "the tutorial stayed";
    // The stage and its pause panel are neither menu.
    EXPECT_FALSE(near(meanColour(shot("stage"), 150, 0, 180, 10), headerGreen));
    const Rgb panel = meanColour(shot("pause"), 400, 600, 60, 100);  // green, under a light veil
    EXPECT_TRUE(panel.g > panel.r + 20 && panel.g > panel.b + 60) << "no pause panel";
    EXPECT_GT(meanColour(shot("title_again"), 0, 0, 480, 40).b, 150) << "not home again";
    fs::remove_all(dir);
}

}  // namespace
