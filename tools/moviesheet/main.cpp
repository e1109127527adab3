// moviesheet SCENE OUT_PREFIX FRAME[,FRAME...] [LANG]: see CMakeLists.txt.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/Asset.h"
#include "catalog/EmbedTutorial.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/host/Host.h"
#include "engine/movie/MoviePlayer.h"
#include "tutorial/Tutorial.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: moviesheet SCENE OUT_PREFIX FRAME[,FRAME...] [LANG]\n");
        return 2;
    }
    const std::string scene = argv[1], prefix = argv[2];
    std::set<int> ticks;
    std::stringstream list(argv[3]);
    for (std::string item; std::getline(list, item, ',');) ticks.insert(std::atoi(item.c_str()));
    const std::string language = argc > 4 ? argv[4] : "en";

    if (!std::getenv("VELMO_ASSETS")) eng::Resources::setRoot(VELMO_DEFAULT_ASSETS);
    eng::HostConfig config;
    config.headless = true;
    config.renderEveryFrame = false;
    eng::Host host(config);
    Asset::loadGlobalAssets(nullptr);
    Asset::loadSkinAssets(nullptr);
    eng::AssetSet::finishAll();

    auto movie = std::make_shared<eng::MoviePlayer>();
    // The movie gets its pictures through findPicture, so the asset loading is finished before the
    // text is read.
    if (!movie->loadText(EmbedTutorial::movieText(), &Tutorial::findPicture, language)) {
        std::fprintf(stderr, "%s\n", movie->error().c_str());
        return 1;
    }
    host.nativeStage().addChild(movie);
    movie->gotoAndPlay(scene, scene);
    // An unknown scene name shows only here, by comparing the scene the movie is in after the jump
    // with the one asked for.
    if (movie->currentScene() != scene) {
        std::fprintf(stderr, "moviesheet: no scene %s\n", scene.c_str());
        return 1;
    }
    const int lastTick = ticks.empty() ? 0 : *ticks.rbegin();
    // Tick 0 is the scene as gotoAndPlay() left it, and picture N follows N calls of tick(): "0,5"
    // saves one picture at once and one after five ticks.
    for (int t = 0; t <= lastTick; ++t) {
        if (t > 0) movie->tick();
        if (!ticks.count(t)) continue;
        // The file name carries the movie's own frame number, not the tick from the command line,
        // so the two can differ.
        const std::string path = prefix + "-" + std::to_string(movie->currentFrame()) + ".png";
        if (!host.saveScreenshot(path)) std::fprintf(stderr, "moviesheet: cannot write %s\n", path.c_str());
    }
    // The movie leaves the stage before the assets it draws from are destroyed.
    movie->removeFromParent(true);
    Asset::destroy();
    return 0;
}
