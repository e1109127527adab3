// The skin screen on the headless host with the real atlases: the opening
// timeline, the tiles the star total opens, the frog slots, choosing skins
// and effects, the tabs, the pages by arrow and by drag, the frog slots, and
// Close with the settings file.

#include <random>

#include "SkinFixture.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"
#include "scene/SceneBase.h"
#include "scene/SceneScreens.h"
#include "scene/ScreenKey.h"
#include "scene/SkinGrid.h"

namespace {

// Drives a real skin screen by touches and reads back its public state, the played sounds and the
// slot settings in Manager. Progress and slot keys are written before the screen opens, because
// its tiles, slot buttons and first page are taken from them as it is built. Two clocks are in
// use: clockSeconds() steps the global juggler alone, to stop inside a fade or slide, while
// host().advance() and settle() run whole host frames. Tests that open several screens in turn
// destroy and remove each one before the next.
std::string face(const std::string& key, int digit) { return key + std::to_string(digit); }

// Advances the global clock by `seconds` in frames of 1/30 s (a fake clock:
// no host frame, no touch, no drawing).
void clockSeconds(double seconds) {
    // A part of a frame rounds up: 0.95 s is 28.5 frames and runs 29, so the clock then stands at
    // 0.967 s. The 1e-9 keeps rounding in the running sum from adding a frame to a whole count, so
    // 0.3 s stays at 9 frames.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) Manager::globalJuggler().advanceTime(1.0 / 30);
}

// Walks one opening through its three phases: one second of loading, a 0.5 s fade of the loading
// picture, then the grid's 1 s fade. The waits add up, so changing one of them moves the later
// checkpoints too.
TEST_F(SkinTest, OpeningShowsTheBounceForASecondThenFadesTheSkinsGridIn) {
    auto s = open();
    // Loading: backdrop, slot buttons, Close and the star total; the effects grid is built, hidden.
    ASSERT_TRUE(s->loading);
    EXPECT_TRUE(s->frog.empty());
    EXPECT_FALSE(s->next);
    EXPECT_EQ(s->effect.size(), EmbedEF::EFFECT_COUNT);
    EXPECT_FALSE(s->effectLayer->visible);
    EXPECT_FALSE(s->sampleEffectLayer->visible);
    EXPECT_EQ(previewFrogs(*s), 1);
    EXPECT_FALSE(s->changeEffect->enabled());
    EXPECT_FALSE(s->changeSkin->visible);
    EXPECT_EQ(s->changeFrog.size(), 1u);
    // This test writes no progress, so the total reads 0 and just the first skin and the first
    // effect are open.
    EXPECT_EQ(s->coinText->text(), "0");

    clockSeconds(0.95);
    EXPECT_FLOAT_EQ(s->loading->alpha, 1);
    EXPECT_TRUE(s->frog.empty());
    clockSeconds(0.3);  // 1.25 s: half-way through the 0.5 s ease-out fade
    ASSERT_TRUE(s->loading);
    // 0.125 is 0.5 cubed, what a cubic ease-out leaves half-way. The 38 whole frames so far put
    // the clock at 1.267 s, where the curve gives about 0.10, and the tolerance covers that
    // difference.
    EXPECT_NEAR(s->loading->alpha, 0.125, 0.06);
    EXPECT_TRUE(playedSounds().empty());

    clockSeconds(0.3);  // 1.55 s: the fade has ended
    EXPECT_FALSE(s->loading);
    ASSERT_TRUE(s->next && s->prev);
    EXPECT_EQ(s->frog.size(), Embed::SKIN_COUNT);
    EXPECT_TRUE(s->changeEffect->enabled());
    // At most about two frames of the 1 s fade have run. A linear fade could already stand near
    // 0.067, so the bound of 0.05 also tells an ease-in from a straight line.
    EXPECT_LT(s->skinLayer->alpha, 0.05f);
    EXPECT_EQ(croaks(playedSounds()), 1);
    EXPECT_EQ(selectedCount(s->frog), 1);
    EXPECT_EQ(s->changeFrog[0]->getTexture(), Asset::getTextureSkin("Normal2")) << "the slot shows the happy face";
    EXPECT_TRUE(s->next->visible);
    EXPECT_FALSE(s->prev->visible);

    clockSeconds(1.05);  // the grid's 1 s ease-in fade
    EXPECT_FLOAT_EQ(s->skinLayer->alpha, 1);
    EXPECT_FLOAT_EQ(s->currentFrog->alpha, 1);
    EXPECT_FLOAT_EQ(s->currentText->alpha, 1);
    EXPECT_EQ(s->currentText->text(), Embed::nameE[0]);
}

// Opens one screen for each star total and compares both grids with the expected number of open
// tiles, counted from the first. With 24 stars, skins 0 to 6 and effects 0 to 5 are open.
TEST_F(SkinTest, TheStarTotalOpensTilesAndLockedOnesAreCutOutsThatIgnoreTaps) {
    struct Case {
        unsigned stars, skins, effects;
    };
    for (const Case c : {Case{0, 1, 1}, Case{24, 7, 6}, Case{65, 17, 19}, Case{132, 31, 19}}) {
        SCOPED_TRACE(c.stars);
        progress(c.stars);
        auto s = openReady();
        EXPECT_EQ(s->starCount, c.stars);
        EXPECT_EQ(s->coinText->text(), std::to_string(c.stars));
        for (unsigned i = 0; i < Embed::SKIN_COUNT; ++i) {
            EXPECT_EQ(s->frog[i]->unLock, i < c.skins) << "skin " << i;
            // Lock state and look are checked together: an open tile is drawn normally, a locked
            // one with Erase, which cuts its shape out of what lies below instead of painting it.
            EXPECT_EQ(s->frog[i]->blendMode, i < c.skins ? eng::BlendMode::Normal : eng::BlendMode::Erase);
        }
        for (unsigned i = 0; i < EmbedEF::EFFECT_COUNT; ++i) {
            EXPECT_EQ(s->effect[i]->unLock, i < c.effects) << "effect " << i;
            EXPECT_EQ(s->effect[i]->img->blendMode, i < c.effects ? eng::BlendMode::Normal : eng::BlendMode::Erase);
        }
        // A tap on the first locked tile of page 0 changes nothing.
        if (c.skins < 12) {
            eng::Audio::clearPlayed();
            // The number of open skins is also the index of the first locked one: with 7 open,
            // tile 7 is tapped. The guard above leaves out 17, which lies on page 1 and out of
            // reach, and 31, which is past the last tile.
            tapTile(*s->frog[c.skins]);
            settle();
            EXPECT_TRUE(playedSounds().empty());
            EXPECT_TRUE(s->frog[0]->isSelected);
            EXPECT_EQ(Manager::skin[0], "Normal");
        }
        // The root holds the screen as well as the local pointer, so it has to be removed here, or
        // the next round would open its screen with this one still on the stage.
        s->destroy();
        s->removeFromParent(true);
    }
}

// Checks both sides of the step from one slot to two. 36 cleared stages give mark 35 and one
// button; 37 give mark 36 and a second button, 68 units to the right of the first.
TEST_F(SkinTest, TheProgressMarkOffersSlotButtonsAlongTheBottom) {
    struct Case {
        unsigned cleared;  // stages cleared from stage 1: the mark is one less
        std::vector<float> xs;
    };
    for (const Case& c : {Case{36, {48}}, Case{37, {48, 116}}}) {
        SCOPED_TRACE(c.cleared);
        // Stars and cleared stages are the same number, so each cleared stage holds exactly one
        // star, the fewest that progress() accepts.
        progress(c.cleared, c.cleared);
        ASSERT_EQ(DataManager::getCurrentClearStage(), c.cleared - 1);
        // The slot buttons are built at once, not after the loading fade, so the test need not
        // wait for the grid.
        auto s = open();
        ASSERT_EQ(s->changeFrog.size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_FLOAT_EQ(s->changeFrog[i]->x, c.xs[i]);
            EXPECT_FLOAT_EQ(s->changeFrog[i]->y, 768);
        }
        s->destroy();
        s->removeFromParent(true);
    }
}

// Picks a tile, picks it again, then picks another, and after each tap compares the whole grid,
// the preview, the name, the slot button and the stored key. All picks are below 12, so they lie
// on page 0 and need no page turn.
TEST_F(SkinTest, ASkinTapSelectsExactlyThatTileAndShowsItOnThePreviewAndTheSlot) {
    // 132 stars are 3 on each of the 44 stages, the most progress() can hand out, and open both
    // grids completely.
    progress(132);
    auto s = openReady();
    for (unsigned pick : {5u, 5u, 2u}) {
        SCOPED_TRACE(pick);
        eng::Audio::clearPlayed();
        tapTile(*s->frog[pick]);
        settle();
        EXPECT_EQ(croaks(playedSounds()), 1) << "a tap on the selected tile croaks again";
        const std::string& key = Embed::fileName[pick];
        EXPECT_EQ(Manager::skin[0], key);
        for (unsigned i = 0; i < Embed::SKIN_COUNT; ++i) {
            const SkinFrog& t = *s->frog[i];
            EXPECT_EQ(t.isSelected, i == pick) << i;
            // The digit after the key selects the face: 2 for the selected tile, 1 for the others.
            // The preview and the slot button below show face 1 of the same skin.
            EXPECT_EQ(t.texture(), Asset::getTextureSkin(face(t.skinName, i == pick ? 2 : 1))) << i;
            EXPECT_FLOAT_EQ(t.scaleX, i == pick ? 1.5f : 1.0f) << i;
        }
        EXPECT_EQ(s->currentFrog->texture(), Asset::getTextureSkin(face(key, 1)));
        EXPECT_EQ(s->currentText->text(), Embed::nameE[pick]);
        EXPECT_FLOAT_EQ(s->currentFrog->scaleX, 1);
        EXPECT_EQ(s->changeFrog[0]->getTexture(), Asset::getTextureSkin(face(key, 1)));
    }
}

// With 12 tiles to a page, skin 20 and effect 14 both lie on page 1, so the grids must open at x =
// -480. The keys are set before the screen opens because the first page comes from them.
TEST_F(SkinTest, TheGridOpensOnThePageOfTheSlotsSkinAndEffect) {
    progress(132);
    Manager::skin[0] = Embed::fileName[20];
    Manager::effect[0] = EmbedEF::fileName[14];
    auto s = openReady();
    EXPECT_EQ(s->currentPage, 1u);
    EXPECT_FLOAT_EQ(s->skinLayer->x, -480);
    EXPECT_TRUE(s->frog[20]->isSelected);
    EXPECT_EQ(selectedCount(s->frog), 1);
    EXPECT_TRUE(s->prev->visible && s->next->visible);

    // Both grids would open on page 1, so a page left over from the skins grid would look right.
    // Setting it to 0 first means that the 1 found below was worked out from effect 14.
    s->currentPage = 0;
    tapOn(*s->changeEffect);
    settle();
    EXPECT_EQ(s->currentPage, 1u);
    EXPECT_FLOAT_EQ(s->effectLayer->x, -480);
    EXPECT_TRUE(s->effect[14]->isSelected);
    EXPECT_FLOAT_EQ(s->effect[14]->scaleX, 0.8f);
    EXPECT_FLOAT_EQ(s->effect[0]->scaleX, 0.5f);
    EXPECT_FALSE(s->next->visible) << "page 1 is the effects grid's last";
}

// A tab change is a 0.5 s fade-out of the old grid followed by a 0.5 s fade-in of the new one. The
// checks stop in the middle of each half and after the end, in both directions.
TEST_F(SkinTest, TabChangesCrossFadeAndPlayTheirSounds) {
    progress(132);
    auto s = openReady();
    eng::Audio::clearPlayed();
    // The layer holds the preview frog as well as the burst, so the burst shows as a rise over
    // this count, not as a fixed number.
    const std::size_t burstsBefore = s->sampleEffectLayer->children().size();
    tapOn(*s->changeEffect);
    {
        const auto sounds = playedSounds();
        EXPECT_EQ(count(sounds, "select"), 1);
        EXPECT_EQ(count(sounds, "ok"), 0) << "no \"stone\"";
        EXPECT_EQ(croaks(sounds), 0);
    }
    EXPECT_GT(s->sampleEffectLayer->children().size(), burstsBefore) << "the slot's burst plays";
    EXPECT_TRUE(s->changeSkin->visible && s->changeSkin->enabled());
    EXPECT_FALSE(s->changeEffect->visible);
    clockSeconds(0.25);
    // 0.25 s runs as 8 frames, or 0.267 s, so a straight fade stands at about 0.47 here; the
    // tolerance of 0.1 allows for that.
    EXPECT_NEAR(s->skinLayer->alpha, 0.5, 0.1);
    EXPECT_TRUE(s->skinLayer->visible);
    EXPECT_FALSE(s->effectLayer->visible);
    clockSeconds(0.5);  // 0.75 s: the old grid gone, the new one half in
    EXPECT_FALSE(s->skinLayer->visible);
    EXPECT_TRUE(s->effectLayer->visible);
    EXPECT_NEAR(s->effectLayer->alpha, 0.5, 0.1);
    EXPECT_FALSE(s->currentFrog->visible);
    EXPECT_FALSE(s->currentText->visible);
    clockSeconds(0.3);
    EXPECT_FLOAT_EQ(s->effectLayer->alpha, 1);
    EXPECT_FLOAT_EQ(s->sampleEffectLayer->alpha, 1);
    EXPECT_TRUE(s->effectsOpen());

    eng::Audio::clearPlayed();
    tapOn(*s->changeSkin);
    {
        const auto sounds = playedSounds();
        EXPECT_EQ(count(sounds, "select"), 1);
        // Going back to the skins croaks once, unlike the change to the effects tab above, which
        // had to stay without a croak.
        EXPECT_EQ(croaks(sounds), 1);
    }
    clockSeconds(1.05);
    EXPECT_TRUE(s->skinsOpen());
    EXPECT_FALSE(s->effectLayer->visible);
    EXPECT_FALSE(s->sampleEffectLayer->visible);
    EXPECT_FLOAT_EQ(s->skinLayer->alpha, 1);
    EXPECT_FLOAT_EQ(s->currentFrog->alpha, 1);
    EXPECT_TRUE(s->changeEffect->visible && !s->changeSkin->visible);
}

// Follows one effect choice to the stored key, the enlarged tile, the name and the preview frog,
// which must carry the effect and show face 5.
TEST_F(SkinTest, AnEffectTapPlaysItOnTheStoneFacedPreview) {
    progress(132);
    auto s = openReady();
    tapOn(*s->changeEffect);
    settle();
    eng::Audio::clearPlayed();
    tapTile(*s->effect[3]->img);
    settle();
    // Comparing the whole list also rules out a croak, a tab sound or a second "ok" from the same
    // tap.
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"ok"}) << "the file of the \"stone\" sound";
    EXPECT_EQ(Manager::effect[0], EmbedEF::fileName[3]);
    EXPECT_EQ(selectedCount(s->effect), 1);
    EXPECT_TRUE(s->effect[3]->isSelected);
    EXPECT_FLOAT_EQ(s->effect[3]->scaleX, 0.8f);
    EXPECT_FLOAT_EQ(s->effect[0]->scaleX, 0.5f);
    EXPECT_EQ(s->currentEffectText->text(), EmbedEF::effectName[3]);
    EXPECT_EQ(s->effectFrog->effectName, EmbedEF::fileName[3]);
    EXPECT_EQ(s->effectFrog->texture(), Asset::getTextureSkin("Normal5"));
    EXPECT_FLOAT_EQ(s->effectFrog->x, 240);
    EXPECT_FLOAT_EQ(s->effectFrog->y, 64 + s->effectFrog->height() / 2);
    // The preview must still hold one frog after the choice; a new one added beside the old would
    // make this 2.
    EXPECT_EQ(previewFrogs(*s), 1);
}

// Steps through the skins pages 0, 1, 2, 1, 0 and checks after each slide which arrows remain,
// then does one turn on the effects grid, whose last page is 1.
TEST_F(SkinTest, ArrowsTurnTheOpenGridsPagesAndHideAtItsEnds) {
    progress(132);
    auto s = openReady();
    struct Step {
        bool next;
        unsigned page;
        bool prevShown, nextShown;
    };
    const Step skins[] = {{true, 1, true, true}, {true, 2, true, false}, {false, 1, true, true}, {false, 0, false, true}};
    for (const Step& st : skins) {
        eng::Audio::clearPlayed();
        tapOn(st.next ? *s->next : *s->prev);
        // If this second tap counted, the first step would end on page 2 with two "select" sounds;
        // the page and sound checks below catch either.
        tapOn(st.next ? *s->next : *s->prev);  // during the slide: ignored
        EXPECT_TRUE(s->isMoving);
        clockSeconds(0.25);
        // The slide must still be under way here, which shows that the page turn is animated and
        // not a jump.
        EXPECT_NE(s->skinLayer->x, gridOffset(st.page));
        settle();
        EXPECT_FALSE(s->isMoving);
        EXPECT_EQ(s->currentPage, st.page);
        EXPECT_FLOAT_EQ(s->skinLayer->x, gridOffset(st.page));
        EXPECT_EQ(s->prev->visible, st.prevShown);
        EXPECT_EQ(s->next->visible, st.nextShown);
        EXPECT_EQ(count(playedSounds(), "select"), 1);
    }
    tapOn(*s->changeEffect);
    settle();
    tapOn(*s->next);
    settle();
    EXPECT_EQ(s->currentPage, 1u);
    EXPECT_FLOAT_EQ(s->effectLayer->x, -480);
    EXPECT_FLOAT_EQ(s->skinLayer->x, 0) << "only the open grid turns";
    EXPECT_FALSE(s->next->visible);
    EXPECT_TRUE(s->prev->visible);
}

class SkinDragTest : public SkinTest {
protected:
    // Down on the backdrop at (x, y), `moves` moves to x + dx, optionally up.
    void drag(float dx, int moves = 5, bool release = true, float x = 300, float y = 720) {
        // The default y of 720 lies below the last tile row, placed at about 619, and above the
        // slot buttons at 768, so the touch meets neither a tile nor a button.
        host().touchDown(x, y);
        // The moves are evenly spaced and the last lands exactly on x + dx. Five is the default
        // because the grid starts to follow with the fifth move; fewer would leave it where it
        // was.
        for (int i = 1; i <= moves; ++i) host().touchMove(x + dx * static_cast<float>(i) / moves, y);
        if (release) host().touchUp(x + dx, y);
    }
};

// Follows one drag by hand: four moves that only count, the fifth that makes the grid jump by the
// whole distance so far, and a release whose snap holds the tab buttons until it ends.
TEST_F(SkinDragTest, TheFifthMoveCatchesUpAndTheReleaseSnapsOnTheMainClock) {
    progress(132);
    auto s = openReady();
    host().touchDown(300, 720);
    for (int i = 1; i <= 4; ++i) host().touchMove(300 - 10.0f * i, 720);
    EXPECT_FLOAT_EQ(s->skinLayer->x, 0) << "the first four moves only count";
    EXPECT_FALSE(s->isScroll);
    host().touchMove(250, 720);
    // The finger has gone from 300 to 250, so the grid takes all 50 units at once and not just the
    // last 10.
    EXPECT_FLOAT_EQ(s->skinLayer->x, -50);
    EXPECT_TRUE(s->isScroll);
    host().touchMove(200, 720);
    EXPECT_FLOAT_EQ(s->skinLayer->x, -100);
    host().touchUp(200, 720);
    // The page is settled at the release, before the snap has run: -100 is less than half a page
    // of 480, so it stays 0.
    EXPECT_EQ(s->currentPage, 0u);

    // The snap runs on the main clock, and the tabs wait for its end.
    Manager::disableJuggler(Manager::JUGGLER_MAIN);
    // With the main juggler off, frames pass but the snap stands still. That keeps isScroll set
    // long enough to show that a tab tap is refused meanwhile.
    host().advance(30);
    EXPECT_FLOAT_EQ(s->skinLayer->x, -100);
    eng::Audio::clearPlayed();
    tapOn(*s->changeEffect);
    EXPECT_TRUE(playedSounds().empty()) << "a tab tap while the drag holds is ignored";
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
    // The snap lasts 0.5 s, which is 15 frames of 1/30 s; one more lets its end release the hold.
    host().advance(16);
    EXPECT_FLOAT_EQ(s->skinLayer->x, 0);
    EXPECT_FALSE(s->isScroll);
    tapOn(*s->changeEffect);
    EXPECT_EQ(count(playedSounds(), "select"), 1);
}

TEST_F(SkinDragTest, ReleasesSnapToPagesAndDragsStopHalfAPageBeyondTheEnds) {
    progress(132);
    struct Case {
        bool effects;
        unsigned fromPage;
        float dx;
        float heldAt;  // offset at the release
        unsigned page;
    };
    // The first two cases sit on either side of the half page: -240 turns it, -239 does not.
    // Others hit the clamp: from page 2 a drag of -600 would reach -1560, but the grid stops at
    // -960 - 240 = -1200 and snaps back to page 2.
    const Case cases[] = {
        {false, 0, -240, -240, 1}, {false, 0, -239, -239, 0}, {false, 1, -240, -720, 2},
        {false, 0, 400, 240, 0},   {false, 2, -600, -1200, 2}, {true, 1, -500, -720, 1},
        {true, 0, 300, 240, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.effects ? "effects " : "skins ") << c.fromPage << " by " << c.dx);
        auto s = openReady();
        if (c.effects) {
            tapOn(*s->changeEffect);
            settle();
        }
        // The start page is reached through the arrows, so the page number, the grid's offset and
        // the arrows' visibility agree before the drag begins.
        for (unsigned p = 0; p < c.fromPage; ++p) {
            tapOn(*s->next);
            settle();
        }
        eng::Sprite& grid = c.effects ? *s->effectLayer : *s->skinLayer;
        // The finger stays down so that the held offset can be read before the snap starts to
        // change it; the release follows as a separate step.
        drag(c.dx, 5, false);
        EXPECT_FLOAT_EQ(grid.x, c.heldAt);
        host().touchUp(300 + c.dx, 720);
        settle();
        EXPECT_EQ(s->currentPage, c.page);
        EXPECT_FLOAT_EQ(grid.x, gridOffset(c.page));
        EXPECT_EQ(s->prev->visible, c.page > 0);
        EXPECT_EQ(s->next->visible, c.page < (c.effects ? 1u : 2u));
        s->destroy();
        s->removeFromParent(true);
    }
}

// Covers touches that must leave no trace: a full swipe while the arrows are not built yet, and a
// tap without a move on the ready screen. Neither may shift the grid or leave the hold that blocks
// the tab buttons.
TEST_F(SkinDragTest, TouchesBeforeTheArrowsExistAndPlainTapsMoveNothing) {
    progress(132);
    auto s = open();
    drag(-300);  // during the loading phase
    EXPECT_FALSE(s->isScroll);
    host().advance(90);
    EXPECT_FLOAT_EQ(s->skinLayer->x, 0);
    tap(300, 720);  // a plain tap snaps to where the grid is and holds nothing
    EXPECT_FALSE(s->isScroll);
    eng::Audio::clearPlayed();
    tapOn(*s->changeEffect);
    EXPECT_EQ(count(playedSounds(), "select"), 1);
}

// Changes the slot once on each tab and checks that everything the open tab shows follows the new
// slot: selection, page, preview, name and effect.
TEST_F(SkinTest, ASlotChangeRefreshesTheOpenTabFully) {
    // progress() first gives stages 1 to 37 one star each and then fills up from stage 1: 36
    // stages with 3 and one with 2 make 110. The mark is therefore 36, which offers two slots.
    progress(110, 37);  // two slots, skins 0-27 open
    // The two slots differ in page as well as in tile: skins 3 and 25 lie on pages 0 and 2,
    // effects 2 and 16 on pages 0 and 1. A slot change that forgot the page would show.
    Manager::skin = {Embed::fileName[3], Embed::fileName[25], "Normal", "Normal"};
    Manager::effect = {EmbedEF::fileName[2], EmbedEF::fileName[16], "Normal", "Normal"};
    auto s = openReady();
    ASSERT_EQ(s->changeFrog.size(), 2u);

    eng::Audio::clearPlayed();
    tapOn(*s->changeFrog[1]);
    settle();
    EXPECT_EQ(Manager::currentFrog, 1u);
    // A slot change has its own sound; the croak belongs to choosing a skin or returning to the
    // skins tab.
    EXPECT_EQ(croaks(playedSounds()), 0);
    EXPECT_EQ(count(playedSounds(), "changefrog"), 1);
    EXPECT_EQ(selectedCount(s->frog), 1);
    EXPECT_TRUE(s->frog[25]->isSelected);
    EXPECT_EQ(s->currentPage, 2u);
    EXPECT_FLOAT_EQ(s->skinLayer->x, -960);
    EXPECT_EQ(s->currentFrog->texture(), Asset::getTextureSkin(face(Embed::fileName[25], 1)));
    EXPECT_EQ(s->currentText->text(), Embed::nameE[25]);
    EXPECT_EQ(s->changeFrog[0]->getTexture(), Asset::getTextureSkin(face(Embed::fileName[3], 1)));
    EXPECT_EQ(Manager::skin[0], Embed::fileName[3]) << "the other slot keeps its skin";

    tapOn(*s->changeEffect);
    settle();
    EXPECT_TRUE(s->effect[16]->isSelected);
    tapOn(*s->changeFrog[0]);
    settle();
    EXPECT_EQ(s->effectFrog->skinName, Embed::fileName[3]) << "the preview shows the slot's skin";
    EXPECT_EQ(selectedCount(s->effect), 1) << "no second tile stays enlarged";
    EXPECT_TRUE(s->effect[2]->isSelected);
    EXPECT_FLOAT_EQ(s->effect[16]->scaleX, 0.5f);
    EXPECT_EQ(s->currentEffectText->text(), EmbedEF::effectName[2]);
    EXPECT_EQ(s->effectFrog->effectName, EmbedEF::fileName[2]);
    EXPECT_EQ(previewFrogs(*s), 1);
    EXPECT_EQ(s->currentPage, 0u);
}

// Random sequences of taps on whatever shows: tiles (open or locked), tab
// buttons, arrows and slot buttons, with waits of any length between them.
TEST_F(SkinTest, SelectionsAndPreviewsStayConsistentAfterAnySequenceOfTaps) {
    progress(60, 37);  // skins 0-15 and effects 0-17 open; two slots
    // The seeds are fixed and named in the trace, so a failing sequence can be run again exactly.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Manager::skin = {"Normal", "Normal", "Normal", "Normal"};
        Manager::effect = {"Normal", "Normal", "Normal", "Normal"};
        auto s = openReady();
        std::mt19937 rng(seed);
        // The standard fixes the numbers mt19937 yields but not what its distributions make of
        // them, so a plain remainder keeps the sequences the same on different libraries.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 40; ++step) {
            const int action = pick(10);
            if (action < 4) {  // a tile of the page shown
                // The last page of either grid holds 7 tiles, so the place drawn may be past the
                // end; on skins page 2, place 9 gives index 33 of 31. The size checks below skip
                // such a tap.
                const unsigned i = s->currentPage * 12 + static_cast<unsigned>(pick(12));
                if (s->skinsOpen() && i < s->frog.size()) tapTile(*s->frog[i]);
                else if (s->effectsOpen() && i < s->effect.size()) tapTile(*s->effect[i]->img);
            } else if (action < 6) {
                if (s->changeEffect->visible) tapOn(*s->changeEffect);
                else tapOn(*s->changeSkin);
            } else if (action < 8) {
                eng::Button& arrow = action == 6 ? *s->next : *s->prev;
                if (arrow.visible) tapOn(arrow);
            } else {
                tapOn(*s->changeFrog[static_cast<std::size_t>(pick(2))]);
            }
            // The wait is 0 to 39 frames, shorter than settle(), so the next tap often lands
            // inside a fade or slide. The single preview frog is required even then; the other
            // rules are checked at rest.
            host().advance(pick(40));
            EXPECT_EQ(previewFrogs(*s), 1);
        }
        settle();
        // The slot buttons are among the random taps, so the current slot is read here and not
        // taken to be 0.
        const unsigned slot = Manager::currentFrog;
        EXPECT_EQ(previewFrogs(*s), 1);
        // At rest exactly one of the two tabs is open; both or neither would fail.
        EXPECT_NE(s->skinsOpen(), s->effectsOpen());
        if (s->skinsOpen()) {
            // This is an assertion because the search below dereferences its result, which is the
            // end iterator if no tile is selected.
            ASSERT_EQ(selectedCount(s->frog), 1);
            const auto it = std::find_if(s->frog.begin(), s->frog.end(), [](const auto& t) { return t->isSelected; });
            EXPECT_EQ((*it)->skinName, Manager::skin[slot]);
            EXPECT_EQ(s->currentFrog->texture(), Asset::getTextureSkin(face(Manager::skin[slot], 1)));
            EXPECT_EQ(s->currentText->text(), (*it)->name);
            EXPECT_FLOAT_EQ((*it)->scaleX, 1.5f);
        } else {
            ASSERT_EQ(selectedCount(s->effect), 1);
            const auto it = std::find_if(s->effect.begin(), s->effect.end(), [](const auto& t) { return t->isSelected; });
            // An effect tile keeps its effect's key in skinName, so it is compared with the slot's
            // effect and not with its skin.
            EXPECT_EQ((*it)->skinName, Manager::effect[slot]);
            EXPECT_EQ(s->effectFrog->skinName, Manager::skin[slot]);
            EXPECT_EQ(s->currentEffectText->text(), (*it)->name);
        }
        const eng::Sprite& grid = s->skinsOpen() ? *s->skinLayer : *s->effectLayer;
        EXPECT_FLOAT_EQ(grid.x, gridOffset(s->currentPage));
        s->destroy();
        s->removeFromParent(true);
    }
}

// Edits slot 0 (skin 3, effect 2), then slot 1 (effect 4, skin 5), closes, and reads the settings
// file back. The crossed order of tabs and slots would reveal a choice stored under the wrong
// slot.
TEST_F(SkinTest, TheSettingsFileHoldsTheChosenSkinsAndEffectsAfterClose) {
    progress(110, 37);  // two slots
    auto s = openReady();
    tapTile(*s->frog[3]);
    tapOn(*s->changeEffect);
    settle();
    tapTile(*s->effect[2]->img);
    tapOn(*s->changeFrog[1]);
    settle();
    tapTile(*s->effect[4]->img);
    tapOn(*s->changeSkin);
    settle();
    tapTile(*s->frog[5]);
    settle();
    eng::Audio::clearPlayed();
    tapOn(*s->back);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(count(playedSounds(), "select"), 1);

    // The choices in memory are overwritten first, so the keys compared below must have come from
    // the file.
    Manager::skin.assign(4, "Normal");
    Manager::effect.assign(4, "Normal");
    const auto text = DataManager::loadData(DataManager::FILE_CONFIG);
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(DataManager::readSettingData(*text));
    EXPECT_EQ(Manager::skin[0], Embed::fileName[3]);
    EXPECT_EQ(Manager::effect[0], EmbedEF::fileName[2]);
    EXPECT_EQ(Manager::skin[1], Embed::fileName[5]);
    EXPECT_EQ(Manager::effect[1], EmbedEF::fileName[4]);
    EXPECT_EQ(Manager::currentFrog, 1u) << "the slot edited last stays current";
}

// The fallback has to reach the stored settings as well as the picture: both keys in Manager are
// replaced, and the first tile is selected.
TEST_F(SkinTest, UnknownSlotKeysFallBackToNormal) {
    Manager::skin[0] = "NoSuchSkin";
    Manager::effect[0] = "NoSuchEffect";
    auto s = openReady();
    EXPECT_EQ(Manager::skin[0], "Normal");
    EXPECT_EQ(Manager::effect[0], "Normal");
    EXPECT_EQ(s->changeFrog[0]->getTexture(), Asset::getTextureSkin("Normal2"));
    EXPECT_TRUE(s->frog[0]->isSelected);
}

// Plays through a late arrival of the picture sets and stops at the point where the skins are in
// and the effects are not. The suite loads these sets once for all its tests, and by the end of
// this one the screen has loaded both again.
TEST_F(SkinTest, MissingSetsAreLoadedFirstAndTheEffectsTabWaitsForItsGrid) {
    // Neither set in memory: the screen loads both (over host frames).
    Asset::skinManager->purge();
    Asset::skinManager.reset();
    Asset::effectManager->purge();
    Asset::effectManager.reset();
    auto s = open();
    EXPECT_TRUE(s->effect.empty());
    host().advance(1);
    // The loop below dereferences skinManager, which this test has reset, so the test must stop
    // here if the screen has not started a new set.
    ASSERT_TRUE(Asset::hasLoadSkin());
    // The skin set in, the effect set still loading: once the loading fade
    // has ended the skins grid shows, but the effects tab stays off.
    while (Asset::skinManager->isLoading()) host().advance(1);
    ASSERT_TRUE(Asset::effectManager && Asset::effectManager->isLoading());
    // This steps the juggler alone, with no host frame, so the 1.5 s of loading pass while the
    // effect set stays unfinished.
    clockSeconds(1.6);
    EXPECT_EQ(s->frog.size(), Embed::SKIN_COUNT);
    EXPECT_TRUE(s->effect.empty());
    EXPECT_FALSE(s->changeEffect->enabled());
    while (Asset::effectManager->isLoading()) host().advance(1);
    EXPECT_EQ(s->effect.size(), EmbedEF::EFFECT_COUNT);
    EXPECT_TRUE(s->changeEffect->enabled());
    EXPECT_EQ(previewFrogs(*s), 1);
    EXPECT_EQ(s->frog[0]->texture(), Asset::getTextureSkin("Normal2"));
}

// A skin screen that counts its destroys, made by the scene's factory.
class CountingSkin : public Skin {
public:
    // Keeps a reference, so the counter must outlive the screen; the test declares it before the
    // scene that owns the screen.
    explicit CountingSkin(int& destroys) : destroys_(destroys) {}
    void destroy() override {
        // Counted before the base call, while the flag still tells a first destroy from a repeated
        // one.
        if (!isDestroyed()) ++destroys_;
        Skin::destroy();
    }

private:
    int& destroys_;
};

// Closes the screen three times during its loading, by two taps and the back key, and expects one
// saved file, one destroy and no call through to the back key set before it.
TEST_F(SkinTest, CloseDuringLoadingSavesAndTheSceneDestroysTheScreenOnce) {
    int destroys = 0;
    auto base = std::make_shared<SceneBase>([&destroys](const std::string& name) -> SceneScreenPtr {
        // Just the skin screen is replaced by the counting one; other names get the real screens.
        if (name == SceneManager::SKIN) return std::make_shared<CountingSkin>(destroys);
        return makeSceneScreen(name);
    });
    root().addChild(base);
    int homes = 0;
    int owner = 0;
    Manager::backKeyCallBack = ScreenKey(&owner, [&homes] { ++homes; });

    base->callSkin();
    // The test holds a weak and a raw pointer on purpose. A shared one would keep the screen
    // alive, and the expired() check at the end would fail.
    std::weak_ptr<SceneScreen> weak = base->skinStage;
    auto* skin = dynamic_cast<Skin*>(base->skinStage.get());
    ASSERT_NE(skin, nullptr);
    // 20 frames are about 0.67 s, less than the one second before the loading fade begins.
    host().advance(20);  // slid in, still loading
    ASSERT_TRUE(skin->loading);
    tapOn(*skin->back);
    tapOn(*skin->back);  // Close is still on screen while it slides out
    host().pressBack();
    EXPECT_EQ(homes, 0) << "the back key closes the skin screen, not the stage select";
    EXPECT_TRUE(std::filesystem::exists(dir_ / DataManager::FILE_CONFIG));
    host().advance(90);  // past the slide-out and the loading fade the screen would have run
    EXPECT_EQ(destroys, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(base->skinStage);
    EXPECT_FALSE(ChangeFrog::callback) << "the slot buttons' callback goes with the screen";
    host().pressBack();
    EXPECT_EQ(homes, 1) << "the stage select has its back key again";
    base->removeFromParent(true);
}

// Destroys the screen with tile, preview and tab animations still running and expects the global
// juggler to hold as many entries as before it opened. One left behind would go on working on a
// tile that is gone.
TEST_F(SkinTest, TileTweensDieWithTheirTiles) {
    progress(132);
    const std::size_t before = Manager::globalJuggler().size();
    auto s = openReady();
    tapTile(*s->frog[4]);
    tapOn(*s->changeEffect);
    tapTile(*s->effect[1]->img);
    s->destroy();
    s->removeFromParent(true);
    // Gives up the test's own reference, so that this pointer does not keep the screen and its
    // tiles alive.
    s.reset();
    host().advance(2);
    EXPECT_EQ(Manager::globalJuggler().size(), before);
}

TEST_F(SkinTest, EffectPicturesShowAtTheirOwnSizeUpTo128WideAndTheTapSquareFollows) {
    progress(132);
    auto s = openReady();
    tapOn(*s->changeEffect);
    settle();
    // The shipped pictures (64, 128 and 256 wide) and two made here.
    std::vector<std::shared_ptr<SkinEffect>> tiles(s->effect.begin(), s->effect.end());
    // These sizes split the rule. 200 x 100 is scaled by 128 / 200 = 0.64 and shows 128 x 64; 100
    // x 300 stays at 1 although it is 300 high.
    for (auto [w, h] : {std::pair{200, 100}, std::pair{100, 300}})
        tiles.push_back(std::make_shared<SkinEffect>("Made", "Made",
                                                     eng::Texture::fromData(eng::TextureData::solid(w, h, 0xFF808080)),
                                                     true));
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile->skinName);
        const float w = tile->img->texture()->width(), h = tile->img->texture()->height();
        const float scale = w > 128 ? 128 / w : 1;
        EXPECT_FLOAT_EQ(tile->img->scaleX, scale);
        EXPECT_FLOAT_EQ(tile->img->scaleY, scale);
        const float shownW = w * scale, shownH = h * scale;
        EXPECT_LE(shownW, 128);
        // The square is 128 wide whatever the picture, but its corner moves with the shown size:
        // for the 200 x 100 picture x = -64 - 128 / 4 = -96 and y = -64 - 64 / 4 = -80.
        EXPECT_FLOAT_EQ(tile->hitSquare()->x, -64 - shownW / 4);
        EXPECT_FLOAT_EQ(tile->hitSquare()->y, -64 - shownH / 4);
        EXPECT_FLOAT_EQ(tile->hitSquare()->width(), 128);
    }
    EXPECT_FLOAT_EQ(tiles.back()->img->scaleX, 1) << "only the width is limited";
    EXPECT_FLOAT_EQ(tiles[tiles.size() - 2]->img->scaleX, 0.64f);
    // On the screen (tiles at 0.5): a 64-wide picture shows 32 units wide, a 256-wide one 64.
    EXPECT_NEAR(s->effect[1]->img->getBounds(nullptr).width, 32, 0.5);
    const auto ice = std::find_if(s->effect.begin(), s->effect.end(),
                                  [](const auto& t) { return t->img->texture()->width() == 256; });
    ASSERT_NE(ice, s->effect.end());
    EXPECT_NEAR((*ice)->img->getBounds(nullptr).width, 64, 0.5);
    // A tap inside the square's lower right, beside the small picture, selects the tile.
    SkinEffect& flower = *s->effect[1];
    ASSERT_FLOAT_EQ(flower.img->texture()->width(), 64);
    // For a 64-wide picture the square runs from -64 - 16 = -80 to 48, which at the tile's scale
    // of 0.5 is -40 to 24. An offset of 22 is just inside it, while the picture reaches only 16
    // from its centre.
    tap(flower.x + s->effectLayer->x + 22, flower.y + 22);
    EXPECT_TRUE(flower.isSelected);
    EXPECT_EQ(Manager::effect[0], flower.skinName);
}

// Tries an arrow, a swipe and a tile tap on the skins grid while it fades out, and then expects
// the effects tab to come in as if nothing had happened, on page 1 with no slide or hold left
// over.
TEST_F(SkinDragTest, DuringTheFirstHalfOfATabChangeTheOldGridTakesArrowsSwipesAndTaps) {
    progress(132);
    Manager::effect[0] = EmbedEF::fileName[14];  // the effects tab opens on page 1
    enum class Act { Arrow, Swipe, Tap };
    for (Act act : {Act::Arrow, Act::Swipe, Act::Tap}) {
        SCOPED_TRACE(static_cast<int>(act));
        Manager::skin[0] = "Normal";
        auto s = openReady();
        tapOn(*s->changeEffect);
        clockSeconds(0.1);
        ASSERT_TRUE(s->skinsOpen()) << "the skins grid still fades out";
        EXPECT_EQ(s->currentPage, 0u) << "its page and arrows stay until the effects grid comes in";
        EXPECT_TRUE(s->next->visible && !s->prev->visible);
        eng::Audio::clearPlayed();
        switch (act) {
            case Act::Arrow:
                tapOn(*s->next);
                EXPECT_TRUE(s->isMoving);
                // With the 0.1 s before it this makes 0.4 s, still inside the 0.5 s fade-out, so
                // the skins grid is the one that moves.
                clockSeconds(0.3);
                EXPECT_LT(s->skinLayer->x, -240) << "the skins grid turns towards page 1";
                break;
            case Act::Swipe:
                drag(-300, 5, false);
                EXPECT_FLOAT_EQ(s->skinLayer->x, -300);
                host().touchUp(0, 720);
                EXPECT_EQ(s->currentPage, 1u);
                break;
            case Act::Tap:
                tapTile(*s->frog[3]);
                EXPECT_EQ(Manager::skin[0], Embed::fileName[3]);
                EXPECT_EQ(croaks(playedSounds()), 1);
                break;
        }
        settle();
        ASSERT_TRUE(s->effectsOpen());
        // In the tap case the skins grid was still on page 0, so there the 1 can only come from
        // effect 14.
        EXPECT_EQ(s->currentPage, 1u) << "the effects grid comes in on the slot's page";
        EXPECT_FLOAT_EQ(s->effectLayer->x, -480);
        EXPECT_TRUE(s->prev->visible);
        EXPECT_FALSE(s->next->visible);
        // A slide or snap begun on the old grid must release its flag even though that grid is now
        // hidden, or the arrows and tabs would stay blocked.
        EXPECT_FALSE(s->isMoving || s->isScroll);
        EXPECT_EQ(s->effectFrog->skinName, Manager::skin[0]) << "the effect preview shows the slot's skin";
        EXPECT_TRUE(s->effect[14]->isSelected);
        s->destroy();
        s->removeFromParent(true);
    }
}

// Lets page movements interrupt each other: a swipe over an arrow slide, a tap during a slide, an
// arrow over a snap, and the last two together. Each must end exactly on a page with both flags
// cleared.
TEST_F(SkinDragTest, ASwipeTakesOverAnArrowSlideAndAnArrowLeavesASnapItsHold) {
    progress(132);
    auto s = openReady();
    // A swipe during an arrow slide: the finger takes the grid from where it is.
    tapOn(*s->next);
    clockSeconds(0.1);
    const float during = s->skinLayer->x;
    ASSERT_LT(during, 0);
    ASSERT_GT(during, -480);
    drag(-300, 5, false);
    EXPECT_FALSE(s->isMoving);
    EXPECT_FLOAT_EQ(s->skinLayer->x, during - 300);
    clockSeconds(0.2);
    EXPECT_FLOAT_EQ(s->skinLayer->x, during - 300) << "the arrow's slide has stopped";
    host().touchUp(0, 720);
    settle();
    // How far the slide had come depends on its easing, so the page is worked out by the snap
    // rule. From -300 the slide's start alone already gives page 1, and from -720 on it is page 2.
    EXPECT_EQ(s->currentPage, skinSnapPage(during - 300, 2));
    EXPECT_FLOAT_EQ(s->skinLayer->x, gridOffset(s->currentPage));
    // A plain tap during an arrow slide leaves the slide to end on its page.
    tapOn(*s->prev);
    host().advance(2);
    tap(300, 720);
    settle();
    EXPECT_EQ(s->currentPage, skinSnapPage(during - 300, 2) - 1);
    EXPECT_FLOAT_EQ(s->skinLayer->x, gridOffset(s->currentPage));

    // An arrow during a snap: the arrow turns the page, and the tabs wait for
    // the end of the snap as they would have without the arrow.
    const unsigned from = s->currentPage;
    // 100 units are less than half a page, so this snap returns to the same page; the turn checked
    // below is the arrow's doing.
    drag(-100);
    ASSERT_TRUE(s->isScroll);
    tapOn(*s->next);
    eng::Audio::clearPlayed();
    clockSeconds(0.3);
    EXPECT_TRUE(s->isScroll) << "the snap's hold on the tab buttons lasts its 0.5 s";
    tapOn(*s->changeEffect);
    EXPECT_TRUE(playedSounds().empty());
    clockSeconds(0.3);
    EXPECT_FALSE(s->isScroll);
    settle();
    EXPECT_EQ(s->currentPage, from + 1);
    EXPECT_FLOAT_EQ(s->skinLayer->x, gridOffset(from + 1));
    // The same with a tap on the backdrop during that arrow's slide: the hold still ends.
    drag(-100);
    tapOn(*s->next);
    host().advance(2);
    tap(300, 720);
    settle();
    EXPECT_FALSE(s->isScroll);
    eng::Audio::clearPlayed();
    tapOn(*s->changeEffect);
    EXPECT_EQ(count(playedSounds(), "select"), 1);
}

// A slot change refreshes the page and selection of a grid that is still fading in. If it cut the
// fade short, the grid or the preview would stay half transparent.
TEST_F(SkinTest, ASlotTapWhileAGridFadesInLetsTheFadeEnd) {
    progress(110, 37);  // two slots
    auto s = openReady();
    tapOn(*s->changeEffect);
    settle();
    tapOn(*s->changeSkin);
    clockSeconds(0.75);  // the skins grid half in
    ASSERT_TRUE(s->skinsOpen());
    tapOn(*s->changeFrog[1]);
    settle();
    EXPECT_FLOAT_EQ(s->skinLayer->alpha, 1);
    EXPECT_FLOAT_EQ(s->currentFrog->alpha, 1);
    const unsigned page = s->currentPage;
    tapOn(*s->next);
    settle();
    EXPECT_EQ(s->currentPage, page + 1) << "the arrows still turn the pages";
}

}  // namespace
