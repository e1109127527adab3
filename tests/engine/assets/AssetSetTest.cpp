// Atlases and asset sets: the description form, asynchronous loading with a
// progress ratio, lookup, and release while pictures still show a texture.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/display/Image.h"

namespace fs = std::filesystem;

namespace {

// Asset paths in the catalogue are relative to the global Resources root, so the fixture points
// that root at a directory it fills itself and puts the old root back afterwards. Without that,
// later tests in the process would look in a deleted directory.
class AssetSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = eng::Resources::root();
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, which works because TearDown deletes the directory before the next
        // SetUp.
        dir_ = fs::temp_directory_path() / ("velmo-assets-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "atlases");
        fs::create_directories(dir_ / "bitmaps");
        // A 64 x 32 page: left half red, right half blue.
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
        // Colours are ARGB with alpha in the top byte, so 0xFFFF0000 is opaque red. The pixel
        // checks below compare against these same numbers.
        SDL_FillRect(page, &left, 0xFFFF0000);
        SDL_FillRect(page, &right, 0xFF0000FF);
        IMG_SavePNG(page, (dir_ / "atlases/page.png").c_str());
        IMG_SavePNG(page, (dir_ / "bitmaps/loose.png").c_str());
        SDL_FreeSurface(page);
        // The temporary stream is closed at the end of this statement, so the description is fully
        // on disk before a test reads it.
        std::ofstream(dir_ / "atlases/page.xml")
            << "<TextureAtlas imagePath=\"page.png\">\n"
               "  <SubTexture name=\"red\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/>\n"
               "  <SubTexture name=\"blue\" x=\"32\" y=\"0\" width=\"32\" height=\"32\" frameX=\"-4\" frameY=\"-2\""
               " frameWidth=\"40\" frameHeight=\"36\"/>\n"
               "  <SubTexture name=\"outside\" x=\"60\" y=\"0\" width=\"32\" height=\"32\"/>\n"
               "</TextureAtlas>\n";
        eng::Resources::setRoot(dir_.string());
    }
    void TearDown() override {
        eng::Resources::setRoot(oldRoot_);
        fs::remove_all(dir_);
    }
    eng::Catalog catalog() const {
        // The atlas entry names both its picture and its description, while a plain bitmap leaves
        // the last field empty.
        return {"Test",
                {{eng::CatalogItem::Kind::Atlas, "page", "atlases/page.png", "atlases/page.xml"},
                 {eng::CatalogItem::Kind::Bitmap, "loose", "bitmaps/loose.png", ""}}};
    }
    fs::path dir_;
    std::string oldRoot_;
};

TEST_F(AssetSetTest, DescriptionGivesNamedTexturesWithFrames) {
    auto atlas = eng::TextureAtlas::fromFile((dir_ / "atlases/page.xml").string());
    ASSERT_TRUE(atlas);
    auto blue = atlas->getTexture("blue");
    ASSERT_TRUE(blue);
    // The region stays the 32 x 32 cut on the page, while width and height report the 40 x 36
    // frame around it.
    EXPECT_EQ(blue->region(), eng::Rectangle(32, 0, 32, 32));
    EXPECT_FLOAT_EQ(blue->width(), 40);
    EXPECT_FLOAT_EQ(blue->height(), 36);
    // The pixel is addressed in page coordinates: x = 40 lies in the blue half, which spans 32 to
    // 63.
    EXPECT_EQ(blue->data()->pixel(40, 10), 0xFF0000FFu);
    // A rectangle reaching past the page is clipped to it.
    EXPECT_EQ(atlas->getTexture("outside")->region(), eng::Rectangle(60, 0, 4, 32));
    EXPECT_FALSE(atlas->getTexture("green"));
    // Broken descriptions and escaping image paths give nothing.
    EXPECT_FALSE(eng::TextureAtlas::fromXml(blue, "<TextureAtlas"));
    // The picture named here was written by SetUp, so a missing file cannot explain the empty
    // result.
    std::ofstream(dir_ / "atlases/evil.xml") << "<TextureAtlas imagePath=\"../bitmaps/loose.png\"/>";
    EXPECT_FALSE(eng::TextureAtlas::fromFile((dir_ / "atlases/evil.xml").string()));
}

TEST_F(AssetSetTest, LoadsOverFramesWithRisingProgressEndingAtOne) {
    eng::AssetSet set;
    set.enqueue(catalog());
    std::vector<double> ratios;
    set.loadQueue([&](double r) { ratios.push_back(r); });
    EXPECT_TRUE(set.isLoading());
    EXPECT_FALSE(set.getTexture("red"));  // nothing loads before the frames run
    // The limit of ten frames keeps a load that never ends from hanging the test; the assertion
    // after the loop then reports it.
    for (int frame = 0; frame < 10 && set.isLoading(); ++frame) eng::AssetSet::pumpAll(0);  // one item a frame
    ASSERT_FALSE(set.isLoading());
    ASSERT_GE(ratios.size(), 3u);
    EXPECT_EQ(ratios.front(), 0.0);
    EXPECT_EQ(ratios.back(), 1.0);
    // A single 1.0 lets a caller take that value as the signal for completion. With at least three
    // reports, one must also fall before it and after the first.
    EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(ratios.begin(), ratios.end()));
    EXPECT_TRUE(set.getTexture("red"));
    EXPECT_TRUE(set.getTexture("blue"));
    EXPECT_TRUE(set.getTexture("loose"));
    EXPECT_TRUE(set.hasCatalog("Test"));
    // Among red, blue, outside and loose, just blue has a b in its name.
    EXPECT_EQ(set.getTextures("b").size(), 1u);
}

TEST_F(AssetSetTest, EmptyQueueReportsOneAtOnce) {
    eng::AssetSet set;
    std::vector<double> ratios;
    set.loadQueue([&](double r) { ratios.push_back(r); });
    // The report comes from inside loadQueue, with no pumpAll and no leading 0.
    EXPECT_EQ(ratios, std::vector<double>{1.0});
    EXPECT_FALSE(set.isLoading());
}

TEST_F(AssetSetTest, ReleaseIsWholeHarmlessTwiceAndLeavesPicturesIntact) {
    auto set = std::make_shared<eng::AssetSet>();
    set->enqueue(catalog());
    set->loadQueue(nullptr);
    // Completes the load without running frames, so the textures can be looked up on the next
    // line.
    eng::AssetSet::finishAll();
    auto picture = std::make_shared<eng::Image>(set->getTexture("red"));
    set->purge();
    set->purge();
    EXPECT_FALSE(set->getTexture("red"));
    EXPECT_FALSE(set->getTexture("loose"));
    ASSERT_TRUE(picture->texture());
    // The set no longer finds the texture, yet the picture still reaches the page's pixels; (5, 5)
    // lies in the red half.
    EXPECT_EQ(picture->texture()->data()->pixel(5, 5), 0xFFFF0000u);
}

TEST_F(AssetSetTest, ReleasingOrDestroyingWhileLoadingStopsTheLoad) {
    // Declared outside the block because the callback refers to it and a late call, after the set
    // is gone, must still have somewhere to write.
    bool completed = false;
    {
        eng::AssetSet set;
        set.enqueue(catalog());
        set.loadQueue([&](double r) { completed = completed || r == 1.0; });
    }  // destroyed mid-load
    auto other = std::make_shared<eng::AssetSet>();
    other->enqueue(catalog());
    other->loadQueue([&](double r) { completed = completed || r == 1.0; });
    other->purge();
    // Drives whatever is still loading to its end. If either set's load had survived, its callback
    // would receive 1.0 here and set the flag.
    eng::AssetSet::finishAll();
    EXPECT_FALSE(completed);
}

}  // namespace
