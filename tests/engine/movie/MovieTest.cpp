// The movie reader and the movie player: what a malformed movie is refused
// for, how the playhead moves through scenes, labels and scripts, how named
// instances keep what was set on them, presses and the signal queue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/TextureData.h"
#include "engine/movie/MovieParser.h"
#include "engine/movie/MoviePlayer.h"

namespace {

using eng::MoviePlayer;

// Gives the same 20 x 10 picture for every name but "missing", whose null result is what the
// missing-picture test relies on.
eng::TexturePtr lookup(const std::string& name) {
    if (name == "missing") return nullptr;
    return eng::Texture::fromData(eng::TextureData::solid(20, 10, 0xFFFF0000));
}

// Two scenes of five frames; a looping page with a button.
const char* kMovie = R"(# a small movie
movie 100 200 30 10
scene A 1 5
scene B 6 10
label A A 1
label A loop 3
label B B 6
label B again 9
layer back
key 1 rect 100 200 0x00FF00 name=back
layer mover
key 1 image pic name=pic x=0 ease=linear
key 5 image pic name=pic x=40
key 6 empty
layer button
key 1 rect 20 20 0xFF0000 name=ok x=10 y=10 until=10
layer cover
key 1 rect 100 200 0x000000 name=cover a=0 until=10
script 1 set n 0 ; press ok onPress ; touchable cover 0
script 5 goto loop A
script 8 emit done ; stop
)";

// The check on loading is EXPECT, because a gtest ASSERT cannot be used in a function that returns
// a value. A failed load is therefore reported, but the player still comes back and the calling
// test runs on.
std::shared_ptr<MoviePlayer> player(const char* text = kMovie) {
    auto p = std::make_shared<MoviePlayer>();
    EXPECT_TRUE(p->loadText(text, lookup)) << p->error();
    return p;
}

TEST(MovieReader, ReadsScenesLabelsLayersAndScripts) {
    auto r = eng::parseMovie(kMovie);
    ASSERT_TRUE(r.movie) << r.error;
    const eng::MovieData& m = *r.movie;
    EXPECT_EQ(m.width, 100);
    EXPECT_EQ(m.frames, 10);
    ASSERT_EQ(m.scenes.size(), 2u);
    EXPECT_EQ(m.labelFrame("loop", "A"), 3);
    // Labels belong to a scene: "loop" is declared in A, so asking for it in B finds nothing,
    // although the movie has that name.
    EXPECT_FALSE(m.labelFrame("loop", "B"));
    EXPECT_EQ(m.sceneAt(7)->name, "B");
    // 'until' ends the button after frame 10 of 10: no empty keyframe is added.
    EXPECT_EQ(m.layers[2].keys.size(), 1u);
    // The tweened picture is one instance over both keyframes.
    EXPECT_EQ(m.layers[1].keys[1].runStart, 0);
    // x goes from 0 at frame 1 to 40 at frame 5, so frame 3 is halfway: 40 * (3 - 1) / (5 - 1) =
    // 20.
    EXPECT_FLOAT_EQ(eng::placementAt(m.layers[1], 0, 3).x, 20);
}

TEST(MovieReader, RefusesMalformedMoviesWithTheLineAndFault) {
    const std::string head = "movie 100 200 30 10\nscene A 1 10\n";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"scene A 1 10\n", "line 1: the first statement must be 'movie'"},
        {"movie 100 200 0 10\n", "frame rate"},
        {"movie 100 200 30 10\nscene A 2 10\n", "must start at frame 1"},
        {"movie 100 200 30 10\nscene A 1 5\n", "the scenes end at frame 5"},
        {head + "label B x 3\n", "names no scene 'B'"},
        {head + "label A x 11\n", "line 3: frame 11 lies outside 1..10"},
        {head + "label A x 3\nlabel A x 4\n", "a second label 'x'"},
        {head + "key 1 empty\n", "a keyframe before any layer"},
        {head + "layer l\nkey 2 image p\nkey 2 image p\n", "rising frame order"},
        {head + "layer l\nkey 1 imgae p\n", "unknown keyframe kind 'imgae'"},
        {head + "layer l\nkey 1 image p x=abc\n", "x is not a number"},
        {head + "layer l\nkey 1 image p a=2\n", "opacity"},
        {head + "layer l\nkey 1 rect 10 10 red\n", "0xRRGGBB"},
        {head + "layer l\nkey 1 text 10 10 en=\"open\n", "quote is not closed"},
        {head + "layer l\nkey 1 text 10 10\n", "needs en="},
        {head + "script 1 goto nowhere A\n", "goes to no label 'nowhere'"},
        {head + "script 1 press ok onClick\n", "names no instance 'ok'"},
        {head + "script 1 jump\n", "unknown action 'jump'"},
        {head + "script 1 stop ;\n", "an empty action"},
        {head + "dance\n", "unknown statement 'dance'"},
        {"", "no 'movie' statement"},
    };
    for (const Case& c : cases) {
        // Only the reader runs here, with no picture lookup, so a name such as "p" in these cases
        // needs no picture behind it.
        auto r = eng::parseMovie(c.text);
        EXPECT_FALSE(r.movie) << c.text;
        // The expected message is searched for inside the error, so a case pins down just the part
        // it names and the wording around it may change.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << "got: " << r.error << "\nfor: " << c.text;
    }
}

TEST(MoviePlayer, RefusesAMovieWhosePictureIsMissing) {
    MoviePlayer p;
    // The text itself is well formed; loading fails because lookup returns null for the picture. A
    // refused movie must leave the player unloaded and without children.
    EXPECT_FALSE(p.loadText("movie 10 10 30 1\nscene A 1 1\nlayer l\nkey 1 image missing\n", lookup));
    EXPECT_NE(p.error().find("no picture named 'missing'"), std::string::npos);
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(p.numChildren(), 0);
}

TEST(MoviePlayer, PlaysLoopsThroughScriptsAndWrapsAtTheEnd) {
    auto p = player();
    EXPECT_EQ(p->currentFrame(), 1);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        // From frame 1 the ticks give 2, 3 and 4. The fourth reaches 5, whose script jumps to 3
        // within the same tick, so 5 is not seen from outside.
        p->tick();
        frames.push_back(p->currentFrame());
    }
    // Frame 5 jumps back to "loop" (3) at once.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 3, 4, 3}));
    // Frame 9 lies beyond the script on frame 8 that stops the movie, so the two ticks below can
    // run to 10 and then wrap to 1.
    p->gotoAndPlay("again", "B");
    EXPECT_EQ(p->currentFrame(), 9);
    EXPECT_EQ(p->currentScene(), "B");
    p->tick();
    p->tick();
    EXPECT_EQ(p->currentFrame(), 1);  // wrapped
    EXPECT_EQ(p->var("n"), 0);
}

TEST(MoviePlayer, ChainedJumpsStopAtTheCap) {
    // The scripts on frames 2 and 3 send the playhead to each other, so without a limit on jumps a
    // single tick would not end.
    auto p = player("movie 10 10 30 3\nscene A 1 3\nlabel A a 2\nlabel A b 3\n"
                    "script 2 goto b A\nscript 3 goto a A\n");
    p->tick();  // 1 -> 2 -> 3 -> 2 ... until the cap
    EXPECT_FALSE(p->isPlaying());
    p->tick();
    // Where the chain breaks off depends on the cap, so the test names no frame and just checks
    // that a further tick leaves the playhead where it was.
    const int frame = p->currentFrame();
    p->tick();
    EXPECT_EQ(p->currentFrame(), frame);
}

TEST(MoviePlayer, InstancesKeepWhatWasSetWhileTheirLayerShowsThem) {
    auto p = player();
    eng::DisplayObject* pic = p->instance("pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_FLOAT_EQ(pic->x, 0);
    // The movie gives cover an opacity of 0, so reading 0.5 later shows that the value set here
    // outlives the frame changes.
    ASSERT_TRUE(p->setInstanceAlpha("cover", 0.5f));
    p->tick();
    p->tick();
    EXPECT_EQ(p->instance("pic"), pic);  // the same object, moved along its tween
    EXPECT_FLOAT_EQ(pic->x, 20);
    EXPECT_EQ(p->instanceAlpha("cover"), 0.5f);
    EXPECT_EQ(p->instanceTouchable("cover"), false);  // set by frame 1's script
    // Label B is frame 6, where the mover layer has its empty keyframe. The cover's key runs until
    // frame 10, so cover is still shown and keeps its alpha.
    p->gotoAndPlay("B", "B");
    EXPECT_EQ(p->instance("pic"), nullptr);  // its layer shows nothing in B
    EXPECT_EQ(p->instanceAlpha("cover"), 0.5f);
}

TEST(MoviePlayer, APressGoesToTheTopmostTouchableInstanceWithAHandler) {
    auto p = player();
    int presses = 0;
    // The script of frame 1 has already tied ok to the name "onPress" while loading, so the
    // handler is found by name later and may be bound after the script ran.
    p->bindHandler("onPress", [&] { ++presses; });
    // ok is 20 x 20 at (10, 10) and so spans 10 to 30 on both axes: (15, 15) hits it and (50, 50)
    // does not.
    EXPECT_TRUE(p->pointerDown(15, 15));   // on ok, under the untouchable cover
    EXPECT_FALSE(p->pointerDown(50, 50));  // the back has no handler
    p->pressesEnabled = false;
    EXPECT_FALSE(p->pointerDown(15, 15));
    p->pressesEnabled = true;
    p->setInstanceTouchable("ok", false);
    EXPECT_FALSE(p->pointerDown(15, 15));
    EXPECT_EQ(presses, 1);
    // The player takes every touch on the movie, so nothing beneath hears it.
    EXPECT_EQ(p->hitTest({99, 199}), p.get());
    // The movie is 100 wide, so x = 99 is still inside and x = 100 is already outside.
    EXPECT_EQ(p->hitTest({100, 50}), nullptr);
}

TEST(MoviePlayer, SignalsAreSentAfterTheTickSoAListenerMayDropThePlayer) {
    auto p = player();
    std::weak_ptr<MoviePlayer> watch = p;
    int done = 0;
    int frameSeen = 0;
    // p is captured by reference, so the reset inside drops the test's own pointer. A copy held in
    // the closure would be one more owner, and the weak pointer would not expire.
    p->on("done", [&] {
        ++done;
        frameSeen = p->currentFrame();
        p->removeFromParent(true);
        p.reset();  // the last owner goes inside the dispatch
    });
    p->gotoAndPlay("B", "B");
    EXPECT_EQ(done, 0);
    // The jump lands on frame 6, so the second tick reaches 8 and sends "done". The listener then
    // empties p, and the loop must test it before ticking again.
    for (int i = 0; i < 3 && p; ++i) p->tick();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(frameSeen, 8);
    EXPECT_TRUE(watch.expired());
}

TEST(MoviePlayer, AJumpInAFrameHookIsNotFollowedByAnAdvance) {
    auto p = player();
    bool jumpNow = true;
    p->addFrameHook([&] {
        // The hook jumps on the first tick only. That tick must end on 6, since advancing as well
        // would give 7; the next one, without a jump, moves on to 7.
        if (jumpNow) p->gotoAndPlay("B", "B");
        jumpNow = false;
    });
    p->tick();
    EXPECT_EQ(p->currentFrame(), 6);
    p->tick();
    EXPECT_EQ(p->currentFrame(), 7);
}

TEST(MoviePlayer, FitsTheViewportOnEachAxis) {
    struct Case {
        eng::Rectangle viewport;
        eng::MovieFit fit;
    } cases[] = {
        {{0, 60, 1080, 1800}, {0, 60, 2.25f, 2.25f}},
        {{154, 0, 1228, 2048}, {154, 0, 1228.0f / 480.0f, 2.56f}},
        {{0, 0, 480, 800}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        // Each axis has its own scale: 1228 / 480 is about 2.558 while 2048 / 800 is 2.56. The
        // offset is the viewport's own corner.
        const eng::MovieFit f = eng::fitMovie(c.viewport, 480, 800);
        EXPECT_FLOAT_EQ(f.x, c.fit.x);
        EXPECT_FLOAT_EQ(f.y, c.fit.y);
        EXPECT_FLOAT_EQ(f.scaleX, c.fit.scaleX);
        EXPECT_FLOAT_EQ(f.scaleY, c.fit.scaleY);
    }
}

}  // namespace
