// The art generator's output in the built assets: every texture the game asks
// for exists once in its atlas, atlas pages are sound, theme pictures are
// opaque and melt into their sky colours, repeating fills have no seam, and
// every pressed button picture visibly differs from its up picture.

#include <gtest/gtest.h>

#include <cairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kAssets = VELMO_TEST_ASSETS;
const std::string kNames = std::string(VELMO_TEST_SOURCE) + "/tools/artgen/names.tsv";

struct Rect {
    std::string name;
    int x, y, w, h;
};

// A decoded PNG (cairo's premultiplied ARGB32).
class Png {
public:
    explicit Png(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    std::uint32_t at(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

private:
    cairo_surface_t* surface_;
};

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Sum of the channel differences of two pixels (0 to 1020).
int distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int s = 0; s <= 24; s += 8) d += std::abs(channel(a, s) - channel(b, s));
    return d;
}

std::map<std::string, std::string> readNames() {  // name -> atlas ("" for a loose bitmap)
    std::map<std::string, std::string> names;
    std::ifstream in(kNames);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        const std::string atlas = line.substr(tab + 1);
        names[line.substr(0, tab)] = atlas == "-" ? "" : atlas;
    }
    return names;
}

std::vector<Rect> readAtlas(const std::string& atlas, std::string* imagePath = nullptr) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((kAssets + "/atlases/" + atlas + ".xml").c_str())) << atlas;
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (imagePath) *imagePath = root.attribute("imagePath").as_string();
    std::vector<Rect> rects;
    for (pugi::xml_node sub : root.children("SubTexture"))
        rects.push_back({sub.attribute("name").as_string(), sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                         sub.attribute("width").as_int(), sub.attribute("height").as_int()});
    return rects;
}

std::set<std::string> atlasNames(const std::map<std::string, std::string>& names) {
    std::set<std::string> atlases;
    for (const auto& [name, atlas] : names)
        if (!atlas.empty()) atlases.insert(atlas);
    return atlases;
}

Rect find(const std::string& atlas, const std::string& name) {
    for (const Rect& r : readAtlas(atlas))
        if (r.name == name) return r;
    ADD_FAILURE() << name << " not in " << atlas;
    return {name, 0, 0, 0, 0};
}

TEST(ArtOutput, EveryNameExistsOnceInItsAtlasAndNothingElse) {
    const auto names = readNames();
    ASSERT_EQ(names.size(), 520u + 6u);  // the game's names and the tutorial movie's own six
    for (const std::string& atlas : atlasNames(names)) {
        std::map<std::string, int> seen;
        for (const Rect& r : readAtlas(atlas)) ++seen[r.name];
        for (const auto& [name, count] : seen) {
            EXPECT_EQ(count, 1) << name << " in " << atlas;
            auto it = names.find(name);
            EXPECT_TRUE(it != names.end() && it->second == atlas) << name << " should not be in " << atlas;
        }
        for (const auto& [name, want] : names) {
            if (want == atlas) {
                EXPECT_EQ(seen.count(name), 1u) << name << " missing from " << atlas;
            }
        }
    }
    for (const auto& [name, atlas] : names) {
        if (atlas.empty()) {
            EXPECT_TRUE(fs::exists(kAssets + "/bitmaps/" + name + ".png")) << name;
        }
    }
}

TEST(ArtOutput, PagesHoldTheirPicturesApartAndStayWithin2048) {
    for (const std::string& atlas : atlasNames(readNames())) {
        std::string image;
        const std::vector<Rect> rects = readAtlas(atlas, &image);
        EXPECT_EQ(image, atlas + ".png");
        const Png page(kAssets + "/atlases/" + image);
        ASSERT_TRUE(page.ok()) << atlas;
        EXPECT_LE(page.width(), 2048);
        EXPECT_LE(page.height(), 2048);
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& a = rects[i];
            EXPECT_TRUE(a.w > 0 && a.h > 0 && a.x >= 0 && a.y >= 0 && a.x + a.w <= page.width() &&
                        a.y + a.h <= page.height())
                << a.name << " lies outside " << atlas;
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& b = rects[j];
                // At least the 2 px padding between any two pictures.
                const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y ||
                                   b.y + b.h + 2 <= a.y;
                EXPECT_TRUE(apart) << a.name << " and " << b.name << " touch in " << atlas;
            }
        }
    }
}

TEST(ArtOutput, SizesTheGameLayoutRestsOn) {
    struct Want {
        const char* atlas;
        const char* name;
        int w, h;
    };
    const Want wants[] = {
        {"otherBtn", "ClearPointMoco1", 64, 64}, {"gimmick1", "ball6", 64, 64},      {"gimmick1", "kinoko1", 60, 60},
        {"gimmick1", "Rope", 16, 20},            {"gimmick1", "chain1", 16, 28},     {"gimmick2", "Tsukushi1", 34, 66},
        {"gimmick2", "Tsukusibody", 16, 16},     {"gimmick2", "springbar1", 16, 16}, {"gimmick2", "lotus_stone", 150, 24},
        {"shield", "bomb1", 64, 64},             {"shield", "bomb_seed", 8, 8},      {"shield", "Attacker_sleep", 20, 20},
        {"titleback", "titleBack", 480, 800},    {"pause", "btn_pause_Home", 120, 150},
        {"pause", "btn_pause_Select", 250, 150},
    };
    for (const Want& want : wants) {
        const Rect r = find(want.atlas, want.name);
        EXPECT_EQ(r.w, want.w) << want.name;
        EXPECT_EQ(r.h, want.h) << want.name;
    }
    // Frog plates fit the 68 px pitch of the icons; load2 tiles their 64 px pitch.
    EXPECT_LE(find("otherBtn", "change_btn").w, 68);
    EXPECT_LE(find("loading", "load2_1").w, 64);
    // Stage leaves fit the 134 x 141 grid; clear-screen buttons their 140 px slots; badges 50 px rows.
    EXPECT_LE(find("stageselect", "stage_Leaf").w, 134);
    EXPECT_LE(find("stageselect", "stage_Leaf").h, 141);
    EXPECT_LE(find("stageclear", "btn_clear_Next").w, 140);
    EXPECT_LE(find("stageclear", "New_Skin").h, 50);
}

TEST(ArtOutput, ThemePicturesAreOpaqueAndMeltIntoTheirSky) {
    struct Theme {
        const char* name;
        std::uint32_t sky;
    };
    const Theme themes[] = {{"field1", 0xEAF1F1},  {"field2", 0xEAF1F1},  {"field3", 0xEAF1F1},  {"forest1", 0x9CD2E7},
                            {"forest2", 0x9CD2E7}, {"forest3", 0x9CD2E7}, {"forest4", 0x9CD2E7}, {"forest5", 0x9CD2E7},
                            {"snow1", 0x0093A8},   {"snow2", 0x0093A8},   {"snow3", 0xBDE3E7},   {"sweets1", 0xDFF2FC},
                            {"sweets2", 0xDFF2FC}};
    for (const Theme& t : themes) {
        const Rect r = find(t.name, t.name);
        EXPECT_GE(r.w, 1050) << t.name << " must cover the widest stage";
        const Png page(kAssets + "/atlases/" + std::string(t.name) + ".png");
        ASSERT_TRUE(page.ok());
        const std::uint32_t sky = 0xFF000000u | t.sky;
        int worstEdge = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                ASSERT_EQ(channel(page.at(x, y), 24), 255) << t.name << " has a see-through pixel at " << x << "," << y;
            }
            worstEdge = std::max(worstEdge, distance(page.at(r.x + r.w - 1, y), sky));
        }
        for (int x = r.x; x < r.x + r.w; ++x) worstEdge = std::max(worstEdge, distance(page.at(x, r.y), sky));
        EXPECT_LE(worstEdge, 6) << t.name << ": its top and right edges must be the sky colour";
    }
    const Rect title = find("titleback", "titleBack");
    const Png page(kAssets + "/atlases/titleback.png");
    for (int y = title.y; y < title.y + title.h; y += 3)
        for (int x = title.x; x < title.x + title.w; x += 3) ASSERT_EQ(channel(page.at(x, y), 24), 255);
}

// A repeating fill has no seam when the step across its wrapped edge is no
// larger than the steps inside it: compare the wrap step (last column to the
// first, last row to the first) with the 90th percentile of inner steps.
TEST(ArtOutput, RepeatingFillsTileWithoutSeams) {
    std::vector<std::string> tiles = {"MoveBar"};
    for (int i = 1; i <= 10; ++i) tiles.push_back("tbox" + std::to_string(i));
    for (int i = 1; i <= 15; ++i) tiles.push_back("block" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) tiles.push_back("wall" + std::to_string(i));
    for (const std::string& name : tiles) {
        const Png png(kAssets + "/bitmaps/" + name + ".png");
        ASSERT_TRUE(png.ok()) << name;
        const int w = png.width();
        const int h = png.height();
        EXPECT_EQ(128 % w, 0) << name << ": tiles must divide the 128 px grid";
        auto columnStep = [&](int a, int b) {
            long sum = 0;
            for (int y = 0; y < h; ++y) sum += distance(png.at(a, y), png.at(b, y));
            return double(sum) / h;
        };
        auto rowStep = [&](int a, int b) {
            long sum = 0;
            for (int x = 0; x < w; ++x) sum += distance(png.at(x, a), png.at(x, b));
            return double(sum) / w;
        };
        std::vector<double> inner;
        for (int x = 0; x + 1 < w; ++x) inner.push_back(columnStep(x, x + 1));
        for (int y = 0; y + 1 < h; ++y) inner.push_back(rowStep(y, y + 1));
        std::sort(inner.begin(), inner.end());
        const double typical = inner[inner.size() * 9 / 10];
        EXPECT_LE(columnStep(w - 1, 0), typical * 1.25 + 4) << name << " shows a seam left to right";
        EXPECT_LE(rowStep(h - 1, 0), typical * 1.25 + 4) << name << " shows a seam top to bottom";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(channel(png.at(x, y), 24), 255) << name << " must be opaque";
    }
}

TEST(ArtOutput, PressedButtonsVisiblyDiffer) {
    const auto names = readNames();
    int pairs = 0;
    for (const auto& [name, atlas] : names) {
        std::string up;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "_on") == 0) up = name.substr(0, name.size() - 3);
        if (name == "btn_quit_on") up = "btn_Quit";
        if (name == "Arrow_on") up = "Arrow_off";
        if (up.empty() || !names.count(up)) continue;
        const Rect a = find(atlas, up);
        const Rect b = find(names.at(up), name);
        ASSERT_EQ(a.w, b.w) << name;
        ASSERT_EQ(a.h, b.h) << name;
        const Png pageA(kAssets + "/atlases/" + names.at(up) + ".png");
        const Png pageB(kAssets + "/atlases/" + atlas + ".png");
        long sum = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) sum += distance(pageA.at(a.x + x, a.y + y), pageB.at(b.x + x, b.y + y));
        EXPECT_GT(double(sum) / (a.w * a.h), 20.0) << name << " looks too much like " << up;
        ++pairs;
    }
    EXPECT_EQ(pairs, 24);  // 23 buttons with a pressed twin, and the croak bubble's two looks
}

}  // namespace
