#include "GimmickView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include <SDL_image.h>
#include <pugixml.hpp>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/display/Sprite.h"
#include "engine/host/Host.h"
#include "gimmick/GManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

const std::map<std::string, std::function<void(const pugi::xml_node&)>>& adders() {
    static const std::map<std::string, std::function<void(const pugi::xml_node&)>> table{
        {"kinoko", &GManager::addKinoko},       {"push", &GManager::addPusher},
        {"waller", &GManager::addWaller},       {"gbox", &GManager::addBox},
        {"tsukushi", &GManager::addTsukushi},   {"ball", &GManager::addBall},
        {"chainball", &GManager::addChainBall}, {"gear", &GManager::addGear},
        {"ringhole", &GManager::addRinghole},   {"ringball", &GManager::addRingBall},
        {"chainsaw", &GManager::addChainsaw},   {"movebar", &GManager::addMoveBar},
        {"duster", &GManager::addDuster},       {"rope", &GManager::addRope},
        {"water", &GManager::addWater},         {"wind", &GManager::addWind},
        {"springbar", &GManager::addSpringBar}, {"attacker", &GManager::addAttacker},
        {"bomb", &GManager::addBomb},           {"rotatebar", &GManager::addRotateBar},
    };
    return table;
}

}  // namespace

GimmickView::GimmickView(std::string xmlPath, std::string prefix, std::vector<int> frames, std::vector<Tap> taps,
                         bool debug)
    : xmlPath_(std::move(xmlPath)), prefix_(std::move(prefix)), frames_(std::move(frames)), taps_(std::move(taps)),
      debug_(debug) {}

bool GimmickView::run() {
    pugi::xml_document doc;
    if (!doc.load_file(xmlPath_.c_str())) {
        std::fprintf(stderr, "gimmickview: cannot read %s\n", xmlPath_.c_str());
        return false;
    }
    if (!std::getenv("VELMO_ASSETS")) eng::Resources::setRoot(VELMO_DEFAULT_ASSETS);

    eng::HostConfig config;
    config.headless = true;
    config.renderEveryFrame = false;
    config.seed = 7;
    eng::Host host(config);
    Manager::Init(&host.nativeStage());
    Asset::currentScene = SceneManager::NONE;
    if (!Asset::loadAssets(SceneManager::SCENE_STAGE)) Asset::manager->loadQueue(nullptr);
    eng::AssetSet::finishAll();
    if (!Asset::getTexture("Pusher_normal")) {
        std::fprintf(stderr, "gimmickview: no stage textures under %s\n", eng::Resources::root().c_str());
        return false;
    }

    auto layer = std::make_shared<eng::Sprite>();
    eng::GpuLayer& gpu = host.createGpuLayer([layer] { return layer; }, SDL_Rect{0, 0, 480, 800}, 480, 800);
    gpu.stage().color = Manager::BackGroundColor;
    gpu.start();

    KSWorld world(0, Manager::GRAVITY);
    CallBack::clear();
    GManager::reset();
    GManager::init(world);
    Manager::setEnableTouch(true);
    pugi::xml_node record = doc.child("stage");
    for (pugi::xml_node e : record.children()) {
        const auto it = adders().find(e.name());
        if (it == adders().end()) {
            std::fprintf(stderr, "gimmickview: <%s> is no gimmick element; left out\n", e.name());
            continue;
        }
        it->second(e);
    }
    GManager::build(*layer);
    if (debug_) world.setDebugDraw(*layer);

    bool ok = true;
    std::vector<std::string> saved;
    const int last = frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end());
    for (int frame = 0; frame <= last; ++frame) {
        for (const Tap& t : taps_)
            if (t.frame == frame) {
                host.touchDown(t.x, t.y);
                host.touchUp(t.x, t.y);
            }
        if (std::find(frames_.begin(), frames_.end(), frame) != frames_.end()) {
            if (debug_) world.drawDebugData();
            const std::string path = prefix_ + "-" + std::to_string(frame) + ".png";
            if (!host.saveScreenshot(path)) {
                std::fprintf(stderr, "gimmickview: could not write %s\n", path.c_str());
                ok = false;
            }
            saved.push_back(path);
        }
        CallBack::doFunction();
        world.step(Manager::stepTime, Manager::iteration, Manager::posIteration);
        host.advanceFrame();
    }
    GManager::reset();
    CallBack::clear();
    world.clearWorld();
    Asset::destroy();
    if (!strip_.empty() && !saved.empty()) ok = writeStrip(saved) && ok;
    return ok;
}

bool GimmickView::writeStrip(const std::vector<std::string>& paths) const {
    constexpr int W = 240, H = 400, GAP = 4;
    const int n = static_cast<int>(paths.size());
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, n * W + (n - 1) * GAP, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!strip) return false;
    SDL_FillRect(strip, nullptr, SDL_MapRGB(strip->format, 0x40, 0x40, 0x40));
    for (int i = 0; i < n; ++i) {
        if (SDL_Surface* frame = IMG_Load(paths[i].c_str())) {
            SDL_Rect to{i * (W + GAP), 0, W, H};
            SDL_BlitScaled(frame, nullptr, strip, &to);
            SDL_FreeSurface(frame);
        }
    }
    const bool ok = IMG_SavePNG(strip, strip_.c_str()) == 0;
    SDL_FreeSurface(strip);
    if (!ok) std::fprintf(stderr, "gimmickview: could not write %s\n", strip_.c_str());
    return ok;
}
