// Shared texture pages: where bitmaps are placed and copied, how places are
// given back and taken again, what may grow a page, and pictures of several
// placed bitmaps drawn in one call.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "RenderFixture.h"

#include "engine/assets/TextureAtlas.h"
#include "engine/display/BakedPicture.h"
#include "engine/display/Filter.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/TexturePages.h"

namespace {

using namespace display_test;

// A w x h bitmap whose pixel (x, y) is opaque with the colour x + 256 y
// (distinct up to 256 x 256), so that a copy can be checked pixel by pixel.
eng::TextureDataPtr numbered(int w, int h) {
    auto data = eng::TextureData::solid(w, h, 0);
    SDL_Surface* s = data->surface();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] =
                0xFF000000u | static_cast<std::uint32_t>(x + 256 * y);
    return data;
}

TEST(TexturePages, PlacesHoldTheirPixelsWithARingOfTheirEdgesAndNeverOverlap) {
    eng::TexturePages pages(256, 256, 16);
    const int sizes[][2] = {{100, 40}, {30, 30}, {120, 70}, {1, 1}, {60, 128}, {128, 10}, {7, 90}};
    std::vector<eng::TexturePages::Place> held;
    for (const auto& size : sizes) {
        const auto source = numbered(size[0], size[1]);
        auto place = pages.place(source->surface());
        ASSERT_TRUE(place) << size[0] << " x " << size[1];
        const SDL_Rect r = place->rect;
        EXPECT_EQ(r.w, size[0]);
        EXPECT_EQ(r.h, size[1]);
        const eng::TextureData& page = *place->page;
        ASSERT_GE(r.x, eng::TexturePages::BORDER);
        ASSERT_LE(r.y + r.h + eng::TexturePages::BORDER, page.height());
        for (int y = -1; y <= r.h; ++y)
            for (int x = -1; x <= r.w; ++x) {
                // Inside: the bitmap; on the ring: the nearest edge pixel.
                const int sx = std::clamp(x, 0, r.w - 1), sy = std::clamp(y, 0, r.h - 1);
                ASSERT_EQ(page.pixel(r.x + x, r.y + y), source->pixel(sx, sy)) << x << ", " << y;
            }
        for (const auto& other : held) {
            if (other.page != place->page) continue;
            const SDL_Rect a{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
            const SDL_Rect b{other.rect.x - 1, other.rect.y - 1, other.rect.w + 2, other.rect.h + 2};
            EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << "two places with their rings overlap";
        }
        held.push_back(std::move(*place));
    }
    EXPECT_EQ(pages.pages().size(), 1u);
    EXPECT_LE(pages.pages()[0]->height(), 256);
}

TEST(TexturePages, AGivenBackPlaceIsTakenAgainAndAPageGrowsOnlyWhereAllowed) {
    eng::TexturePages pages(400, 600, 16);  // half a page: 200 a side
    const auto big = numbered(200, 100), small = numbered(40, 20);
    auto first = pages.place(big->surface());
    ASSERT_TRUE(first);
    const int height = first->page->height();
    const SDL_Rect where = first->rect;

    // No room below without growing: refused unless growing is allowed.
    EXPECT_FALSE(pages.place(big->surface(), false));
    EXPECT_EQ(first->page->height(), height);
    // Beside it there is room: taken without growing.
    const auto beside = pages.place(small->surface(), false);
    EXPECT_TRUE(beside);

    // Given back, the place goes to the next bitmap of its size.
    first.reset();
    auto again = pages.place(big->surface(), false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rect.x, where.x);
    EXPECT_EQ(again->rect.y, where.y);
    EXPECT_EQ(again->page->height(), height);

    // Too large for a page of its own kind: half a page a side at most.
    EXPECT_FALSE(pages.fits(201, 10));
    EXPECT_TRUE(pages.fits(200, 200));
    EXPECT_FALSE(pages.place(numbered(201, 10)->surface()));
}

TEST(TexturePages, RoomGivenBackInPiecesIsWholeAgain) {
    // A full page; two neighbours given back make room for one as wide as both.
    eng::TexturePages pages(200, 400, 8);
    const auto half = numbered(48, 30), wide = numbered(98, 30), low = numbered(98, 58);
    auto left = pages.place(half->surface()), right = pages.place(half->surface());
    auto top = pages.place(wide->surface()), under1 = pages.place(low->surface()), under2 = pages.place(low->surface());
    ASSERT_TRUE(left && right && top && under1 && under2);
    const int height = left->page->height();
    ASSERT_EQ(height, 92);
    ASSERT_FALSE(pages.place(wide->surface(), false));  // full
    left.reset(), right.reset();
    auto joined = pages.place(wide->surface(), false);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->rect.x, 1);
    EXPECT_EQ(joined->rect.y, 1);
    EXPECT_EQ(joined->page->height(), height);
}

TEST(TexturePages, APageGrowsThenANewOneIsBegunAndAPageWithNothingOnItGoes) {
    eng::TexturePages pages(128, 128, 8);
    std::vector<eng::TexturePages::Place> held;
    const auto piece = numbered(62, 62);  // 64 with the ring: four to a page
    for (int i = 0; i < 5; ++i) {
        auto place = pages.place(piece->surface());
        ASSERT_TRUE(place);
        held.push_back(std::move(*place));
    }
    ASSERT_EQ(pages.pages().size(), 2u);
    EXPECT_EQ(pages.pages()[0]->height(), 128);
    EXPECT_EQ(held[0].page, held[3].page);
    EXPECT_NE(held[0].page, held[4].page);
    // The pixels of earlier places survive the page's growth.
    EXPECT_EQ(held[0].page->pixel(held[0].rect.x + 5, held[0].rect.y + 7), piece->pixel(5, 7));
    held.pop_back();
    EXPECT_EQ(pages.pages().size(), 1u);
}

TEST(TexturePages, PicturesOfTwoAtlasesOnOnePageShareACall) {
    // Two atlases taking turns on screen: two bitmaps of their own would take
    // four calls, one page takes one.
    const std::string xml = R"(<TextureAtlas imagePath="a.png"><SubTexture name="t" x="0" y="0" width="8" height="8"/></TextureAtlas>)";
    auto pages = std::make_shared<eng::TexturePages>();
    auto atlasOn = [&](std::uint32_t argb, eng::TexturePages* into) {
        eng::TexturePtr bitmap = eng::Texture::fromData(eng::TextureData::solid(8, 8, argb));
        if (into) {
            auto place = into->place(bitmap->data()->surface());
            const SDL_Rect& r = place->rect;
            bitmap = std::make_shared<eng::Texture>(place->page, eng::Rectangle(r.x, r.y, r.w, r.h), std::nullopt,
                                                    place->lease);
        }
        return eng::TextureAtlas::fromXml(bitmap, xml);
    };
    for (eng::TexturePages* into : {static_cast<eng::TexturePages*>(nullptr), pages.get()}) {
        auto red = atlasOn(0xFFFF0000, into), blue = atlasOn(0xFF0000FF, into);
        RenderScene scene;
        for (int i = 0; i < 4; ++i) {
            auto image = std::make_shared<eng::Image>((i % 2 ? blue : red)->getTexture("t"));
            image->setPosition(4.0f * i, 10);  // each overlaps the one before
            scene.root->addChild(image);
        }
        scene.render();
        EXPECT_EQ(scene.host.drawCalls(), into ? 1 : 4);
        EXPECT_EQ(scene.pixel(10, 12), 0xFF0000u);  // the second red over the first blue
        EXPECT_EQ(scene.pixel(14, 12), 0x0000FFu);  // the last blue on top
    }
}

TEST(TexturePages, ASmallShapeJoinsThePagesAndAGreyTwinSurvivesALaterBakeInTheSameFrame) {
    // A grey image of a page drawn first, then a shape that bakes into the
    // same page within the frame: the twin the renderer holds must live on.
    auto pages = std::make_shared<eng::TexturePages>(256, 256, 64);  // room beside the first place
    eng::BakedPicture::setPages(pages);
    auto place = pages->place(eng::TextureData::solid(16, 16, 0xFFFF0000)->surface());
    ASSERT_TRUE(place);
    const SDL_Rect& r = place->rect;
    auto texture = std::make_shared<eng::Texture>(place->page, eng::Rectangle(r.x, r.y, r.w, r.h), std::nullopt,
                                                  place->lease);
    RenderScene scene;
    auto image = std::make_shared<eng::Image>(texture);
    image->filter = std::make_shared<eng::ColorMatrixFilter>(0.0f);
    image->setPosition(10, 10);
    scene.root->addChild(image);
    auto shape = std::make_shared<eng::Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, 20, 20);
    shape->graphics().endFill();
    shape->setPosition(100, 10);
    scene.root->addChild(shape);
    scene.render();
    ASSERT_EQ(shape->tiles().size(), 1u);
    EXPECT_EQ(shape->tiles()[0].data, place->page);  // baked into the page
    const std::uint32_t grey = scene.pixel(15, 15);
    EXPECT_EQ(red(grey), green(grey));
    EXPECT_EQ(green(grey), blue(grey));
    EXPECT_EQ(scene.pixel(110, 20), 0x00FF00u);
    eng::BakedPicture::setPages(nullptr);
}

TEST(TexturePages, WhatWasMadeOfAPlaceIsMadeAgainWhenANewBitmapTakesIt) {
    // A picture drawn scaled (from a scaled twin on this renderer) and one
    // with a glow; both give their place back, and bitmaps of the same size
    // take it: what shows is made of the new pixels.
    auto pages = std::make_shared<eng::TexturePages>(512, 512, 16);
    auto keep = pages->place(eng::TextureData::solid(8, 8, 0xFFFFFFFF)->surface());  // the page stays
    auto onPage = [&](std::uint32_t argb) {
        auto place = pages->place(eng::TextureData::solid(128, 128, argb)->surface());
        const SDL_Rect& r = place->rect;
        return std::make_shared<eng::Texture>(place->page, eng::Rectangle(r.x, r.y, r.w, r.h), std::nullopt,
                                              place->lease);
    };
    RenderScene scene;
    auto show = [&](const eng::TexturePtr& big, const eng::TexturePtr& glowing) {
        scene.root->removeChildren();
        auto scaled = std::make_shared<eng::Image>(big);
        scaled->setPosition(0, 0);
        scaled->setScale(2.5f);
        auto glow = std::make_shared<eng::Image>(glowing);
        glow->setPosition(100, 500);
        glow->filter = std::make_shared<eng::GlowFilter>(0x00FF00, 1.0f, 8.0f, 8.0f, 4.0f);
        scene.root->addChild(scaled);
        scene.root->addChild(glow);
        scene.render();
    };
    eng::TexturePtr red = onPage(0xFFFF0000), opaque = onPage(0xFFFFFFFF);
    const SDL_Rect redAt{static_cast<int>(red->region().x), static_cast<int>(red->region().y), 128, 128};
    show(red, opaque);
    ASSERT_EQ(scene.pixel(160, 160), 0xFF0000u);
    ASSERT_GT(green(scene.pixel(97, 560)), 100);  // the glow beside the picture
    scene.root->removeChildren();
    red.reset(), opaque.reset();
    eng::TexturePtr blue = onPage(0xFF0000FF), clear = onPage(0x00000000);
    ASSERT_EQ(blue->region().x, redAt.x);  // the same place
    ASSERT_EQ(blue->region().y, redAt.y);
    show(blue, clear);
    EXPECT_EQ(scene.pixel(160, 160), 0x0000FFu);
    EXPECT_LT(green(scene.pixel(97, 560)), 20) << "a glow of the bitmap that stood there before";
}

}  // namespace
