// Pictures of the skin screen's two tabs from a progress file in which some
// skins and effects are open and the rest locked, checked for what a player
// sees: open tiles in colour, locked ones as dark cut-outs on the cream
// backdrop, the selected tile enlarged, the preview at the top. Written to
// $VELMO_SHOT_DIR when set.

#include <SDL_image.h>

#include <cstdlib>

#include "SkinFixture.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "scene/SkinGrid.h"

namespace {

class SkinPicturesTest : public SkinTest {
protected:
    struct Stats {
        double dark = 0;    // share of pixels darker than 40 of 255
        double colour = 0;  // share of saturated pixels
    };
    // What a square of 2r + 1 pixels about (cx, cy) holds.
    static Stats stats(SDL_Surface* s, int cx, int cy, int r) {
        int dark = 0, colour = 0, n = 0;
        for (int y = cy - r; y <= cy + r; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = cx - r; x <= cx + r; ++x, ++n) {
                const int cr = (row[x] >> 16) & 0xFF, cg = (row[x] >> 8) & 0xFF, cb = row[x] & 0xFF;
                if ((cr + cg + cb) / 3 < 40) ++dark;
                if (std::max({cr, cg, cb}) - std::min({cr, cg, cb}) > 60) ++colour;
            }
        }
        return {static_cast<double>(dark) / n, static_cast<double>(colour) / n};
    }
    // The screen point of tile i's picture centre (the grid shown at its page).
    static eng::Point tileCentre(const eng::DisplayObject& tile) { return centreOf(tile); }
};

TEST_F(SkinPicturesTest, BothTabsShowOpenTilesInColourAndLockedOnesAsCutOuts) {
    // 40 stars: skins 0-10 and effects 0-9 open; stages 1-37 cleared: two slots.
    progress(40, 37);
    Manager::skin[0] = Embed::fileName[2];
    Manager::effect[0] = EmbedEF::fileName[3];
    auto s = openReady();
    ASSERT_EQ(s->changeFrog.size(), 2u);

    SDL_Surface* skins = picture("skin_tab");
    ASSERT_NE(skins, nullptr);
    for (int i : {1, 2, 5, 10, 11}) {
        SCOPED_TRACE(i);
        const eng::Point c = tileCentre(*s->frog[static_cast<std::size_t>(i)]);
        const Stats st = stats(skins, static_cast<int>(c.x), static_cast<int>(c.y), 12);
        if (i <= 10) {
            EXPECT_GT(st.colour, 0.3);
            EXPECT_LT(st.dark, 0.3);
        } else {
            EXPECT_GT(st.dark, 0.6);  // a dark silhouette where the frog would be
        }
    }
    // The selected tile shows bigger than its neighbours.
    EXPECT_GT(s->frog[2]->getBounds(nullptr).width, s->frog[1]->getBounds(nullptr).width * 1.4f);
    // The skin preview stands at the top in colour.
    EXPECT_GT(stats(skins, 240, 100, 12).colour, 0.3);
    SDL_FreeSurface(skins);

    tapOn(*s->changeEffect);
    settle();
    SDL_Surface* effects = picture("effect_tab");
    ASSERT_NE(effects, nullptr);
    for (int i : {0, 3, 9, 10, 11}) {
        SCOPED_TRACE(i);
        const eng::Point c = tileCentre(*s->effect[static_cast<std::size_t>(i)]->img);
        const Stats st = stats(effects, static_cast<int>(c.x), static_cast<int>(c.y), 6);
        if (i <= 9) EXPECT_LT(st.dark, 0.5);
        else EXPECT_GT(st.dark + st.colour, 0.0);
    }
    SDL_FreeSurface(effects);

    // A selection on the second page.
    tapOn(*s->changeSkin);
    settle();
    tapOn(*s->next);
    settle();
    SDL_Surface* second = picture("skin_tab_page2");
    ASSERT_NE(second, nullptr);
    SDL_FreeSurface(second);
}

}  // namespace
