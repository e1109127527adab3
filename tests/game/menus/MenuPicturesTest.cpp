// Pictures of the quit dialog over a screen and of the two loading
// animations, checked for what a player sees: the veil darkens what lies
// beneath, the dialog stands bright in the middle, the animations sit in the
// centre. Written to $VELMO_SHOT_DIR when set.

#include <SDL_image.h>

#include <cstdlib>

#include "MenuFixture.h"
#include "scene/Loading.h"
#include "scene/QuitDialog.h"
#include "scene/StageSelect.h"

namespace {

class MenuPicturesTest : public MenuTest {
protected:
    // Mean brightness (0..255) of a rectangle.
    static double brightness(SDL_Surface* s, int x0, int y0, int w, int h) {
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = x0; x < x0 + w; ++x)
                sum += (((row[x] >> 16) & 0xFF) + ((row[x] >> 8) & 0xFF) + (row[x] & 0xFF)) / 3.0;
        }
        return sum / (static_cast<double>(w) * h);
    }
    // Bounding box of the pixels brighter than `level`.
    static SDL_Rect litArea(SDL_Surface* s, unsigned level = 40) {
        int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const Uint32 p = row[x];
                if ((((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3 > level) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            }
        }
        return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
};

TEST_F(MenuPicturesTest, QuitDialogVeilsTheScreenBeneath) {
    loadScene(SceneManager::STAGE_SELECT);
    auto select = std::make_shared<StageSelect>();
    root().addChild(select);
    select->make();
    SDL_Surface* before = picture("select_plain");
    auto dialog = std::make_shared<QuitDialog>();
    root().addChild(dialog);
    dialog->make(nullptr);
    SDL_Surface* after = picture("quit_dialog");
    ASSERT_TRUE(before && after);
    // Above the dialog the white backdrop shows through the 0.8 veil only dimly.
    EXPECT_GT(brightness(before, 0, 110, 480, 100), 200);
    EXPECT_LT(brightness(after, 0, 110, 480, 100), brightness(before, 0, 110, 480, 100) * 0.3);
    // The dialog itself is drawn in full.
    EXPECT_GT(brightness(after, 140, 330, 200, 100), 100);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

TEST_F(MenuPicturesTest, LoadingAnimationsSitInTheMiddle) {
    for (unsigned type : {Loading::TYPE1, Loading::TYPE2}) {
        SCOPED_TRACE(type);
        auto l = std::make_shared<Loading>(type);
        root().addChild(l);
        host().advance(40);
        SDL_Surface* s = picture(type == Loading::TYPE1 ? "loading_wave" : "loading_bounce");
        ASSERT_NE(s, nullptr);
        const SDL_Rect lit = litArea(s);
        ASSERT_GT(lit.w, 0);
        EXPECT_NEAR(lit.x + lit.w / 2.0, 240, 12);
        EXPECT_NEAR(lit.y + lit.h / 2.0, 400, 20);
        SDL_FreeSurface(s);
        l->destroy();
    }
}

}  // namespace
