/*
 * Plays a tutorial movie for certain stages and reports back when it ends. make() picks the scene
 * and loads the movie, and loadComp() puts it on the stage, pauses the renderer and holds the
 * device keys. From then on frame hooks drive it: fadeInStep() fades the movie in and jumps to the
 * chosen scene, clicks lead to close(), and fadeOUT() covers the picture and plays the closing
 * part. MOVIE_END reaches endCallback(), which undoes the pause and calls back. All of this works
 * on one movie held in file-level state.
 */
#include "tutorial/Tutorial.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/Mobile.h"
#include "app/SceneManager.h"
#include "catalog/CatalogPaths.h"
#include "catalog/EmbedG.h"
#include "catalog/EmbedTutorial.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/host/GpuLayer.h"
#include "engine/host/NativeStage.h"
#include "engine/movie/MovieParser.h"
#include "engine/movie/MoviePlayer.h"

std::string tutorialSceneOf(unsigned stage) {
    switch (stage) {
        case 1: return "Tutorial1";
        case 2: return "Tutorial2";
        case 6: return "Tutorial3";
        case 11: return "Tutorial4";
        case 17: return "TutorialYellow";
        case 24: return "Tutorial5";
        case 29: return "Tutorial7";
        case 39: return "Tutorial6";
        default: return "";
    }
}

// Starting from 0, ten calls return true while `tenths` climbs to 10 and the eleventh returns
// false. Callers therefore show full strength for one step before their finishing branch runs.
bool TenthsFade::step() {
    if (tenths >= 10) {
        tenths = 10;
        return false;
    }
    ++tenths;
    return true;
}

std::string Tutorial::currentFrame;
std::string Tutorial::currentScene;
Tutorial::Callback Tutorial::callBackFunction;
std::function<std::string()> Tutorial::movieSource = [] { return EmbedTutorial::movieText(); };

namespace {

std::shared_ptr<eng::MoviePlayer> theMovie;
std::shared_ptr<const eng::MovieData> movieData;  // read once per run
std::string movieDataText;
TenthsFade fadeIn, fadeOut;
// Ids of the running frame hooks; 0 means none, and close(), isFadingIn() and isClosing() rely on
// that.
int fadeInHook = 0, fadeOutHook = 0;
bool ended = false;

}  // namespace

// The movie's own atlas and the gimmick atlases are read once, when first asked for.
eng::TexturePtr Tutorial::findPicture(const std::string& name) {
    // The skin is asked first, so its picture wins over a common one of the same name.
    if (auto t = Asset::getTextureSkin(name)) return t;
    if (auto t = Asset::getTexture(name)) return t;
    static std::vector<eng::TextureAtlasPtr> atlases;
    static bool read = false;
    if (!read) {
        // Set before loading, so an atlas that cannot be read is not tried again at each lookup.
        read = true;
        for (const char* atlas : {EmbedTutorial::tutorial, EmbedG::gimmick1, EmbedG::gimmick2})
            if (auto a = eng::TextureAtlas::fromFile(eng::Resources::path(catalog::atlasXml(atlas))))
                atlases.push_back(std::move(a));
    }
    for (const auto& a : atlases)
        if (auto t = a->getTexture(name)) return t;
    // The number follows the prefix: "tbox12" asks for 12.
    if (name.rfind("tbox", 0) == 0) return EmbedG::tbox(static_cast<unsigned>(std::atoi(name.c_str() + 4)));
    return nullptr;
}

namespace {

std::shared_ptr<const eng::MovieData> readMovie() {
    const std::string text = Tutorial::movieSource ? Tutorial::movieSource() : std::string();
    // The parsed movie is reused only while the source text is unchanged, so replacing movieSource
    // takes effect at the next make().
    if (movieData && text == movieDataText) return movieData;
    eng::MovieParseResult parsed = eng::parseMovie(text);
    if (!parsed.movie) {
        std::cerr << "tutorial: " << parsed.error << "\n";
        return nullptr;
    }
    movieDataText = text;
    movieData = std::make_shared<const eng::MovieData>(std::move(*parsed.movie));
    return movieData;
}

// The id is cleared even when the movie is already gone, so a stale one is never used on a later
// movie.
void removeHook(int& id) {
    if (id && theMovie) theMovie->removeFrameHook(id);
    id = 0;
}

void fadeInStep() {
    if (!theMovie) return;
    if (fadeIn.step()) {
        theMovie->alpha = fadeIn.alpha();
        return;
    }
    theMovie->alpha = 1;
    removeHook(fadeInHook);
    theMovie->pressesEnabled = true;
    theMovie->gotoAndPlay(Tutorial::currentFrame, Tutorial::currentScene);
}

// Stops the movie and starts the closing fade, once.
void close() {
    if (!theMovie) return;
    theMovie->stop();
    // A further click during the closing fade must not restart it.
    if (fadeOutHook) return;
    theMovie->pressesEnabled = false;
    const float start = theMovie->instanceAlpha("touchLayer").value_or(0.0f);
    // The fade goes on from the layer's present opacity, so it does not jump back: 0.37 becomes 4
    // tenths, leaving six steps to full.
    fadeOut.tenths = std::clamp(static_cast<int>(start * 10 + 0.5f), 0, 10);
    fadeOutHook = theMovie->addFrameHook(&Tutorial::fadeOUT);
}

}  // namespace

// Returns true only when a movie was started. After false the new callback is not kept and will
// not be called.
bool Tutorial::make(unsigned stage, const std::string& sceneName, Callback callback, const std::string&) {
    if (Manager::cancelTutorial) return false;
    if (sceneName == SceneManager::TITLE || sceneName == SceneManager::STAGE_SELECT) return false;
    if (!DataManager::checkNewStage(stage)) return false;
    const std::string scene = tutorialSceneOf(stage);
    if (scene.empty()) return false;

    if (theMovie) destroy();
    // The movie is read here, at once: one that cannot be read shows nothing
    // and the stage starts as if there were no tutorial.
    auto data = readMovie();
    auto player = std::make_shared<eng::MoviePlayer>();
    if (!data || !player->load(data, &Tutorial::findPicture, Mobile::Lang)) {
        if (data) std::cerr << "tutorial: " << player->error() << "\n";
        return false;
    }
    // Both labels are checked before the new movie replaces any state. "fadein" in Tutorial1 is
    // needed whichever scene was chosen, because fadeOUT() ends there.
    if (!data->labelFrame(scene, scene) || !data->labelFrame("fadein", "Tutorial1")) {
        std::cerr << "tutorial: the movie has no label " << scene << " or fadein\n";
        return false;
    }
    callBackFunction = std::move(callback);
    theMovie = std::move(player);
    currentFrame = scene;
    currentScene = scene;
    ended = false;
    loadComp();
    return true;
}

void Tutorial::loadComp() {
    if (!theMovie) return;
    // endCallback() starts the renderer again.
    if (Manager::_renderer) Manager::_renderer->stop();
    Manager::holdDeviceKeys = true;
    eng::Rectangle viewport;
    if (Manager::_renderer) {
        const SDL_Rect& v = Manager::_renderer->viewport();
        viewport = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.w), static_cast<float>(v.h)};
    } else if (Manager::_stage) {
        viewport = {0, 0, Manager::_stage->stageWidth(), Manager::_stage->stageHeight()};
    } else {
        viewport = {0, 0, static_cast<float>(Manager::WIDTH), static_cast<float>(Manager::HEIGHT)};
    }
    theMovie->fitInto(viewport);
    if (Manager::_stage) Manager::_stage->addChild(theMovie);
    theMovie->on(MOVIE_END, &Tutorial::endCallback);
    theMovie->bindHandler("onClick1", &Tutorial::onClick1);
    theMovie->bindHandler("onClick", &Tutorial::onClick);
    // Presses wait for the chosen scene: the lead-in is the same for all.
    theMovie->pressesEnabled = false;
    theMovie->alpha = 0;
    // The counters outlive a movie, so they must go back to their starting values for each new
    // one.
    fadeIn = {};
    fadeOut = {};
    fadeInHook = theMovie->addFrameHook(&fadeInStep);
    fadeOutHook = 0;
    theMovie->setAutoTick(true);
}

void Tutorial::onClick1() {
    if (!theMovie) return;
    // The movie's own variable holds the page number. From 1, a click makes it 2 and shows
    // Tutorial1_2; from 3 it becomes 4, past the last page, and the tutorial closes.
    const int tNo = theMovie->var("tNo") + 1;
    theMovie->setVar("tNo", tNo);
    if (tNo > 3) {
        close();
        return;
    }
    const std::string page = "Tutorial1_" + std::to_string(tNo);
    theMovie->gotoAndPlay(page, page);
}

void Tutorial::onClick() { close(); }

void Tutorial::fadeOUT() {
    if (!theMovie) return;
    if (fadeOut.step()) {
        theMovie->setInstanceAlpha("touchLayer", fadeOut.alpha());
        return;
    }
    theMovie->setInstanceAlpha("touchLayer", 1);
    // The hook is removed before the jump, so this step does not run again during the closing
    // part.
    removeHook(fadeOutHook);
    theMovie->gotoAndPlay("fadein", "Tutorial1");
}

void Tutorial::endCallback() {
    if (ended || !theMovie) return;
    ended = true;
    // The renderer and keys are restored before the callback, since a tutorial started inside it
    // will stop and hold them again.
    if (Manager::_renderer) Manager::_renderer->start();
    Manager::holdDeviceKeys = false;
    // This copy keeps the movie alive through the callback, even if make() is called there and
    // replaces it.
    const auto mine = theMovie;
    // The callback is moved out before it runs; clearing the field afterwards would erase one set
    // by a new make().
    Callback callback = std::move(callBackFunction);
    callBackFunction = nullptr;
    if (callback) callback(false);
    // The callback may have started the next tutorial: drop only this movie.
    if (theMovie == mine) destroy();
    else mine->removeFromParent(true);
}

void Tutorial::destroy() {
    if (!theMovie) return;
    // theMovie is emptied before the movie leaves the stage, so any call arriving during the
    // removal finds no tutorial and returns.
    auto movie = std::move(theMovie);
    theMovie = nullptr;
    fadeInHook = fadeOutHook = 0;
    Manager::holdDeviceKeys = false;
    movie->setAutoTick(false);
    movie->removeFromParent(true);
}

void Tutorial::Init(eng::NativeStage*) {}

eng::MoviePlayer* Tutorial::movie() { return theMovie.get(); }

bool Tutorial::isFadingIn() { return theMovie && fadeInHook != 0; }

bool Tutorial::isClosing() { return theMovie && fadeOutHook != 0; }
