// The art generator's output in the built assets: every texture the game asks
// for exists once in its atlas, atlas pages are sound, theme pictures are
// opaque and melt into their sky colours, repeating fills have no seam, and
// every pressed button picture visibly differs from its up picture, and
// sprites keep their own colours at the edges of their slots.

#include <gtest/gtest.h>

#include <cairo.h>
#include <pugixml.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// A decoded PNG in straight RGBA, as the game's texture loader sees it (the
// colour of see-through pixels survives, unlike in cairo's premultiplied form).
class StraightPng {
public:
    explicit StraightPng(const std::string& path) : data_(stbi_load(path.c_str(), &w_, &h_, nullptr, 4)) {}
    ~StraightPng() { stbi_image_free(data_); }
    StraightPng(const StraightPng&) = delete;
    StraightPng& operator=(const StraightPng&) = delete;

    bool ok() const { return data_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    const unsigned char* at(int x, int y) const { return data_ + (static_cast<size_t>(y) * w_ + x) * 4; }

private:
    int w_ = 0;
    int h_ = 0;
    unsigned char* data_;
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
        // The top row and the sky part of the right edge (its upper 30 %)
        // melt into the sky colour; the ground runs on to the right edge, so
        // a wide stage shows no wall of fog.
        int worstEdge = 0;
        long groundAtEdge = 0;
        int groundRows = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                ASSERT_EQ(channel(page.at(x, y), 24), 255) << t.name << " has a see-through pixel at " << x << "," << y;
            }
            const int edge = distance(page.at(r.x + r.w - 1, y), sky);
            if (y - r.y < r.h * 30 / 100) worstEdge = std::max(worstEdge, edge);
            if (y - r.y >= r.h * 80 / 100) {
                groundAtEdge += edge;
                ++groundRows;
            }
        }
        for (int x = r.x; x < r.x + r.w; ++x) worstEdge = std::max(worstEdge, distance(page.at(x, r.y), sky));
        EXPECT_LE(worstEdge, 6) << t.name << ": its top edge and the sky at its right edge must be the sky colour";
        EXPECT_GT(double(groundAtEdge) / groundRows, 60) << t.name << ": the ground fades into the sky at the right";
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

// Linear filtering mixes a sprite's border with what lies around it: the ring
// of pixels just outside every slot repeats the slot's own border, and a
// see-through pixel beside a visible one carries its neighbours' colour
// (within their range), never the black of an empty page.
TEST(ArtOutput, SlotsAreExtrudedAndSeeThroughPixelsCarryTheirNeighboursColour) {
    for (const std::string& atlas : atlasNames(readNames())) {
        const StraightPng page(kAssets + "/atlases/" + atlas + ".png");
        ASSERT_TRUE(page.ok()) << atlas;
        int rimFaults = 0;
        int bleedFaults = 0;
        for (const Rect& r : readAtlas(atlas)) {
            auto ring = [&](int x, int y, int fromX, int fromY) {
                if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) return;
                if (std::memcmp(page.at(x, y), page.at(fromX, fromY), 4) != 0 && rimFaults++ < 3)
                    ADD_FAILURE() << r.name << " in " << atlas << ": gap pixel " << x << "," << y
                                  << " does not repeat its edge";
            };
            for (int x = r.x; x < r.x + r.w; ++x) {
                ring(x, r.y - 1, x, r.y);
                ring(x, r.y + r.h, x, r.y + r.h - 1);
            }
            for (int y = r.y; y < r.y + r.h; ++y) {
                ring(r.x - 1, y, r.x, y);
                ring(r.x + r.w, y, r.x + r.w - 1, y);
            }
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    if (page.at(x, y)[3] != 0) continue;
                    int lo[3] = {255, 255, 255};
                    int hi[3] = {0, 0, 0};
                    bool visibleNeighbour = false;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx;
                            const int ny = y + dy;
                            if (nx < r.x || ny < r.y || nx >= r.x + r.w || ny >= r.y + r.h) continue;
                            const unsigned char* n = page.at(nx, ny);
                            if (n[3] == 0) continue;
                            visibleNeighbour = true;
                            for (int c = 0; c < 3; ++c) {
                                lo[c] = std::min<int>(lo[c], n[c]);
                                hi[c] = std::max<int>(hi[c], n[c]);
                            }
                        }
                    }
                    if (!visibleNeighbour) continue;
                    for (int c = 0; c < 3; ++c) {
                        const int v = page.at(x, y)[c];
                        if ((v + 1 < lo[c] || v > hi[c] + 1) && bleedFaults++ < 3)
                            ADD_FAILURE() << r.name << " in " << atlas << ": see-through pixel " << x << "," << y
                                          << " has a colour foreign to its neighbours";
                    }
                }
            }
        }
        EXPECT_EQ(rimFaults, 0) << atlas;
        EXPECT_EQ(bleedFaults, 0) << atlas;
    }
}

// The game stretches a bar picture to its bar (a gear spoke, a plank). Seen
// at 22 x 202, the outline must be about as thick at the ends as along the
// sides: a square tile with an outline gets thick caps and hairline sides.
TEST(ArtOutput, BarPicturesStretchedToBarsKeepAnEvenOutline) {
    constexpr int kW = 22;
    constexpr int kH = 202;
    const StraightPng page(kAssets + "/atlases/gimmick1.png");
    ASSERT_TRUE(page.ok());
    for (int k = 1; k <= 22; ++k) {
        const std::string name = "box" + std::to_string(k);
        const Rect r = find("gimmick1", name);
        // Bilinear stretch within the slot, composed over a light sky, as luminance.
        std::vector<double> lum(static_cast<size_t>(kW) * kH);
        auto texel = [&](int x, int y, int c) {
            x = std::clamp(x, r.x, r.x + r.w - 1);
            y = std::clamp(y, r.y, r.y + r.h - 1);
            return double(page.at(x, y)[c]);
        };
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const double u = r.x + (x + 0.5) * r.w / kW - 0.5;
                const double v = r.y + (y + 0.5) * r.h / kH - 0.5;
                const int iu = int(std::floor(u));
                const int iv = int(std::floor(v));
                const double tu = u - iu;
                const double tv = v - iv;
                double c[4];
                for (int i = 0; i < 4; ++i)
                    c[i] = texel(iu, iv, i) * (1 - tu) * (1 - tv) + texel(iu + 1, iv, i) * tu * (1 - tv) +
                           texel(iu, iv + 1, i) * (1 - tu) * tv + texel(iu + 1, iv + 1, i) * tu * tv;
                const double a = c[3] / 255;
                const double sky[3] = {0xEA, 0xF1, 0xF1};
                double mixed[3];
                for (int i = 0; i < 3; ++i) mixed[i] = c[i] * a + sky[i] * (1 - a);
                lum[static_cast<size_t>(y) * kW + x] = 0.3 * mixed[0] + 0.59 * mixed[1] + 0.11 * mixed[2];
            }
        }
        auto L = [&](int x, int y) { return lum[static_cast<size_t>(y) * kW + x]; };
        const double outlineLum = 0.3 * 0x3B + 0.59 * 0x2A + 0.11 * 0x1E;
        // Dark pixels within 12 px of an edge, along a scan line from that edge.
        auto thickness = [&](int x, int y, int dx, int dy, double bodyLum) {
            const double threshold = (outlineLum + bodyLum) / 2;
            int dark = 0;
            for (int i = 0; i < 12; ++i) dark += L(x + dx * i, y + dy * i) < threshold;
            return dark;
        };
        const int mx = kW / 2;
        const int my = kH / 2;
        const int sides[4] = {thickness(0, my, 1, 0, L(mx, my)), thickness(kW - 1, my, -1, 0, L(mx, my)),
                              thickness(mx, 0, 0, 1, L(mx, 12)), thickness(mx, kH - 1, 0, -1, L(mx, kH - 13))};
        const auto [thinnest, thickest] = std::minmax_element(std::begin(sides), std::end(sides));
        EXPECT_GE(*thinnest, 2) << name << ": left " << sides[0] << ", right " << sides[1] << ", top " << sides[2]
                                << ", bottom " << sides[3] << " px";
        EXPECT_LE(*thickest, 5) << name << ": left " << sides[0] << ", right " << sides[1] << ", top " << sides[2]
                                << ", bottom " << sides[3] << " px";
        EXPECT_LE(*thickest - *thinnest, 1) << name << ": left " << sides[0] << ", right " << sides[1] << ", top "
                                            << sides[2] << ", bottom " << sides[3] << " px";
    }
}

// A sprite whose tail or wing runs off its canvas shows a straight cut. Only
// pictures meant to fill their frame may reach its edges: the backdrops, the
// bar pictures the game stretches, and the rope link that joins the next.
TEST(ArtOutput, NoSpriteIsCutAtItsCanvasEdge) {
    auto fillsFrame = [](const std::string& name, const std::string& atlas) {
        if (name == atlas || name == "titleBack" || name == "RingHoleBar" || name == "Rope") return true;
        return name.rfind("box", 0) == 0 && name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[3]));
    };
    int checked = 0;
    for (const std::string& atlas : atlasNames(readNames())) {
        const StraightPng page(kAssets + "/atlases/" + atlas + ".png");
        ASSERT_TRUE(page.ok()) << atlas;
        for (const Rect& r : readAtlas(atlas)) {
            if (fillsFrame(r.name, atlas)) continue;
            ++checked;
            int left = 0, right = 0, top = 0, bottom = 0;
            auto opaque = [&](int x, int y) { return page.at(r.x + x, r.y + y)[3] >= 128; };
            for (int y = 0; y < r.h; ++y) {
                left += opaque(0, y);
                right += opaque(r.w - 1, y);
            }
            for (int x = 0; x < r.w; ++x) {
                top += opaque(x, 0);
                bottom += opaque(x, r.h - 1);
            }
            EXPECT_EQ(left + right + top + bottom, 0)
                << r.name << " in " << atlas << " is cut at its edges: left " << left << ", right " << right
                << ", top " << top << ", bottom " << bottom << " px";
        }
    }
    EXPECT_GT(checked, 400);
}

// Where on the page a picture lies, by name, searching every atlas.
struct Placed {
    std::string atlas;
    Rect rect;
};
Placed place(const std::string& name) {
    const auto names = readNames();
    const std::string atlas = names.at(name);
    return {atlas, find(atlas, name)};
}

// A skin is worn at its picture size: each must differ from the plain frog
// by more than a face does (the plain frog's own faces set the scale).
TEST(ArtOutput, EverySkinStandsApartFromThePlainFrog) {
    auto meanDistance = [](const std::string& a, const std::string& b) {
        const Placed pa = place(a);
        const Placed pb = place(b);
        const StraightPng ia(kAssets + "/atlases/" + pa.atlas + ".png");
        const StraightPng ib(kAssets + "/atlases/" + pb.atlas + ".png");
        double sum = 0;
        for (int y = 0; y < pa.rect.h; ++y) {
            for (int x = 0; x < pa.rect.w; ++x) {
                const unsigned char* p = ia.at(pa.rect.x + x, pa.rect.y + y);
                const unsigned char* q = ib.at(pb.rect.x + x, pb.rect.y + y);
                // Composed over white, so see-through pixels count as background.
                for (int c = 0; c < 3; ++c)
                    sum += std::abs((p[c] * p[3] + 255 * (255 - p[3])) - (q[c] * q[3] + 255 * (255 - q[3]))) / 255.0;
            }
        }
        return sum / (pa.rect.w * pa.rect.h);
    };
    const double faces = meanDistance("Normal1", "Normal3");
    const char* skins[] = {"Flower", "Heart", "Cupcake", "Penguin", "Cat", "Beetle", "Stag_beetle", "Pumpkin",
                           "Kangaroo", "Hat", "Guitar", "Cactus", "Watermelon", "Western", "Businessman",
                           "Superman", "Ladybug", "Bee", "Hamburger", "Mask", "Fluffy", "Line", "Ribbon",
                           "Astronaut", "Glasses", "Polka_dot", "Detective", "Angel", "Devil", "Ninja"};
    for (const char* skin : skins) {
        EXPECT_GT(meanDistance(std::string(skin) + "1", "Normal1"), 2.25 * faces) << skin;
    }
}

// Coins must not differ by colour alone: the white emblems of the five
// colours differ in shape.
TEST(ArtOutput, EachCoinColourHasItsOwnSymbol) {
    const char* colours[] = {"green", "red", "yellow", "blue", "gray"};
    std::vector<std::vector<bool>> emblems;
    for (const char* colour : colours) {
        const Placed p = place(std::string("coin_") + colour);
        const StraightPng page(kAssets + "/atlases/" + p.atlas + ".png");
        std::vector<bool> mask;
        for (int y = 0; y < p.rect.h; ++y) {
            for (int x = 0; x < p.rect.w; ++x) {
                const unsigned char* px = page.at(p.rect.x + x, p.rect.y + y);
                // The gloss sits in the upper left quarter; the emblem is the white inside.
                const bool gloss = x < p.rect.w / 2 && y < p.rect.h / 3;
                mask.push_back(!gloss && px[3] > 200 && px[0] > 225 && px[1] > 225 && px[2] > 225);
            }
        }
        emblems.push_back(mask);
    }
    for (size_t i = 0; i < emblems.size(); ++i) {
        for (size_t j = i + 1; j < emblems.size(); ++j) {
            int differ = 0;
            int inked = 0;
            for (size_t k = 0; k < emblems[i].size(); ++k) {
                differ += emblems[i][k] != emblems[j][k];
                inked += emblems[i][k] || emblems[j][k];
            }
            EXPECT_GT(differ, inked / 3) << colours[i] << " and " << colours[j] << " coins share a symbol";
        }
    }
}

// The wind streak shows at the game's streak alpha (0.8) on every theme sky,
// the light ones above all.
TEST(ArtOutput, TheWindStreakShowsOnEverySky) {
    const Placed p = place("wind_effect");
    const StraightPng page(kAssets + "/atlases/" + p.atlas + ".png");
    const std::uint32_t skies[] = {0xEAF1F1, 0x9CD2E7, 0x0093A8, 0xBDE3E7, 0xDFF2FC};
    for (std::uint32_t sky : skies) {
        double best = 0;
        const int y = p.rect.y + p.rect.h / 2;
        for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
            const unsigned char* px = page.at(x, y);
            const double a = 0.8 * px[3] / 255.0;
            double d = 0;
            for (int c = 0; c < 3; ++c) {
                const double s = (sky >> (16 - 8 * c)) & 0xFF;
                d += std::abs(px[c] * a + s * (1 - a) - s);
            }
            best = std::max(best, d);
        }
        EXPECT_GT(best, 120) << "on the sky " << std::hex << sky;
    }
}

// The theme pictures of one family each have a look of their own, and the
// upper half of each (where the sky is) holds distant scenery, not an empty
// gradient: a sampled row there changes colour across the picture.
TEST(ArtOutput, ThemePicturesHaveTheirOwnSceneryUpToTheirSky) {
    const std::vector<std::vector<std::string>> families = {{"field1", "field2", "field3"},
                                                            {"forest1", "forest2", "forest3", "forest4", "forest5"},
                                                            {"snow1", "snow2", "snow3"},
                                                            {"sweets1", "sweets2"}};
    for (const auto& family : families) {
        for (const std::string& name : family) {
            const Rect r = find(name, name);
            const Png page(kAssets + "/atlases/" + name + ".png");
            // Rows from 30 % to 50 % of the height: how many change colour across.
            int busyRows = 0;
            int rows = 0;
            for (int y = r.y + r.h * 30 / 100; y < r.y + r.h / 2; y += 4) {
                int lo = 1020, hi = 0;
                for (int x = r.x; x < r.x + r.w * 85 / 100; x += 3) {
                    const int d = distance(page.at(x, y), page.at(r.x, r.y));
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                busyRows += hi - lo > 60;
                ++rows;
            }
            EXPECT_GE(busyRows, rows / 2) << name << ": the sky half is empty";
        }
        for (size_t i = 0; i < family.size(); ++i) {
            for (size_t j = i + 1; j < family.size(); ++j) {
                const Rect a = find(family[i], family[i]);
                const Rect b = find(family[j], family[j]);
                const Png pa(kAssets + "/atlases/" + family[i] + ".png");
                const Png pb(kAssets + "/atlases/" + family[j] + ".png");
                long sum = 0;
                int n = 0;
                // The band of distant scenery and landmarks, below the melted top.
                for (int y = a.h * 15 / 100; y < a.h * 60 / 100; y += 4) {
                    for (int x = 0; x < a.w; x += 4) {
                        sum += distance(pa.at(a.x + x, a.y + y), pb.at(b.x + x, b.y + y));
                        ++n;
                    }
                }
                EXPECT_GT(double(sum) / n, 63) << family[i] << " and " << family[j] << " look alike";
            }
        }
    }
}

}  // namespace
