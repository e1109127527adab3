/*
 * Builds a stage world from an XML fragment inside a headless host, runs it frame by frame and
 * turns chosen frames into PNG files. The constructor only stores the request; run() does the work
 * in one go: assets, then the world and the static managers, then gimmicks and test bodies, then
 * the frame loop and the teardown. Within a frame the quads catch up with their bodies, taps are
 * sent and the picture is taken before the world steps. The paths collected on the way feed
 * writeStrip(), which reads the pictures back from disk.
 */
#include "GimmickView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL_image.h>
#include <pugixml.hpp>

#include <memory>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "effect/EffectManager.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/host/Host.h"
#include "gimmick/Bit.h"
#include "gimmick/GManager.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageMaker.h"
#include "maker/StageValue.h"
#include "physics/KSBox.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"
#include "util/KMouse.h"

namespace {

// A test body and the quad that shows it.
struct TestBody {
    // The box lives on the heap, so its address holds when the vector of test bodies grows and
    // moves its elements.
    std::unique_ptr<KSBox> body;
    std::shared_ptr<eng::Quad> quad;
};

// Sizes the body and its quad from the same half extents, so the two match. halfWidth is read only
// for a wall: half="10" halfWidth="60" gives a slab of 120 by 20, while a box or frog is square.
// Any kind but "wall" and "box" gets the FROG tag. The quad is not on any layer yet; run() adds it
// after GManager::build().
TestBody makeTestBody(KSWorld& world, const pugi::xml_node& e) {
    const double half = StageValue::number(e, "half", 15);
    const std::string kind = StageValue::text(e, "kind");
    const bool wall = kind == "wall", box = kind == "box";
    const double halfWidth = wall ? StageValue::number(e, "halfWidth", half) : half;
    TestBody t;
    t.body = std::make_unique<KSBox>();
    t.body->setSize(halfWidth, half);
    t.body->setDefPosition(StageValue::number(e, "x"), StageValue::number(e, "y"));
    t.body->allowSleep(false);
    if (wall) {
        t.body->setBodyType(0);
        t.body->setBits(Bit::CATEGORY_WALL, Bit::MASK_WALL);
    }
    t.body->build(world, std::make_shared<UserData>(wall ? ID::WALL : box ? ID::BOX : ID::FROG));
    t.quad = std::make_shared<eng::Quad>(static_cast<float>(halfWidth * 2), static_cast<float>(half * 2),
                                         wall ? 0x8A6B4E : box ? 0xB07A3A : 0x7CBD27);
    t.quad->pivotX = static_cast<float>(halfWidth);
    t.quad->pivotY = static_cast<float>(half);
    return t;
}

}  // namespace

GimmickView::GimmickView(std::string xmlPath, std::string prefix, std::vector<int> frames, std::vector<Tap> taps,
                         bool debug)
    : xmlPath_(std::move(xmlPath)), prefix_(std::move(prefix)), frames_(std::move(frames)), taps_(std::move(taps)),
      debug_(debug) {}

bool GimmickView::run() {
    pugi::xml_document doc;
    if (!doc.load_file(xmlPath_.c_str()) || !doc.document_element()) {
        std::fprintf(stderr, "gimmickview: cannot read %s\n", xmlPath_.c_str());
        return false;
    }
    if (!std::getenv("VELMO_ASSETS")) eng::Resources::setRoot(VELMO_DEFAULT_ASSETS);
    const pugi::xml_node record = doc.document_element();
    int width = 480, height = 800;
    if (const pugi::xml_node area = record.child("area")) {
        width = static_cast<int>(StageValue::number(area, "width", 480));
        height = static_cast<int>(StageValue::number(area, "height", 800));
    }

    eng::HostConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    config.renderEveryFrame = false;
    config.seed = 7;
    eng::Host host(config);
    auto page = std::make_shared<eng::Sprite>();
    // The lambda keeps its own shared pointer to the page, so the page lives as long as the layer
    // can ask for it.
    eng::GpuLayer& gpu = host.createGpuLayer([page] { return page; }, SDL_Rect{0, 0, width, height},
                                             static_cast<float>(width), static_cast<float>(height));
    gpu.stage().color = Manager::BackGroundColor;
    Manager::_renderer = &gpu;  // the game's clocks run on the layer's clock
    Manager::Init(&host.nativeStage());
    Manager::enableJuggler(Manager::JUGGLER_EFFECT);
    Asset::currentScene = SceneManager::NONE;
    Asset::loadGlobalAssets(nullptr);
    Asset::loadEffect(nullptr);
    if (!Asset::loadAssets(SceneManager::SCENE_STAGE)) Asset::manager->loadQueue(nullptr);
    eng::AssetSet::finishAll();
    // One stage texture stands for the whole set: if it is absent once loading has finished, the
    // run ends before any gimmick is built.
    if (!Asset::getTexture("Pusher_normal")) {
        std::fprintf(stderr, "gimmickview: no stage textures under %s\n", eng::Resources::root().c_str());
        return false;
    }
    auto layer = std::make_shared<eng::Sprite>();
    page->addChild(layer);
    EffectManager::setMainLayer(layer);

    KSWorld world(0, Manager::GRAVITY);
    // These managers are static, so what an earlier run() in the same process left in them is
    // cleared before they get the new world.
    CallBack::clear();
    KSContactListener::resetContactListener();
    GManager::reset();
    GManager::init(world);
    KMouse::init(world);
    world.setContactListener(std::make_unique<KSContactListener>());
    Manager::setEnableTouch(true);
    std::vector<TestBody> bodies;
    for (pugi::xml_node e : record.children()) {
        const std::string name = e.name();
        if (name == "body") bodies.push_back(makeTestBody(world, e));
        else if (name != "area" && !StageMaker::addGimmickElement(e))
            std::fprintf(stderr, "gimmickview: <%s> is no gimmick element; left out\n", e.name());
    }
    GManager::build(*layer);
    for (const TestBody& t : bodies) layer->addChild(t.quad);
    if (debug_) world.setDebugDraw(*page);
    gpu.start();

    bool ok = true;
    std::vector<std::string> saved;
    // The order of frames_ does not matter: 30,10 runs to 30 and saves 10 first, and a repeated
    // frame is saved once. An empty list still runs frame 0, without a picture.
    const int last = frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end());
    for (int frame = 0; frame <= last; ++frame) {
        for (const TestBody& t : bodies) {
            t.quad->setPosition(t.body->getPosition().x, t.body->getPosition().y);
            t.quad->rotation = static_cast<float>(t.body->getAngle());
        }
        // Press and release go out in the same pass, ahead of this frame's picture, callbacks and
        // step. A tap later than the last picture frame is not sent.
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
                // The failure is kept for the result while the loop goes on, so later frames still
                // get their pictures.
                ok = false;
            }
            saved.push_back(path);
        }
        CallBack::doNonStopFunction();
        CallBack::doFunction();
        EffectManager::process();
        world.step(Manager::stepTime, Manager::iteration, Manager::posIteration);
        host.advanceFrame();
    }
    GManager::reset();
    CallBack::clear();
    KSContactListener::resetContactListener();
    EffectManager::clear();
    world.clearWorld();
    // The layer belongs to the host, a local of this function, so the static pointer must not
    // outlive the call.
    Manager::_renderer = nullptr;
    Asset::destroy();
    // writeStrip() stands to the left of && so that the strip is made even when a picture failed
    // earlier.
    if (!strip_.empty() && !saved.empty()) ok = writeStrip(saved, width, height) && ok;
    return ok;
}

// Needs at least one path, which run() checks before the call. Three pictures of a 480 by 800
// stage give a strip 3 * 240 + 2 * 4 = 728 wide and 400 high.
bool GimmickView::writeStrip(const std::vector<std::string>& paths, int width, int height) const {
    constexpr int GAP = 4;
    const int W = width / 2, H = height / 2;
    const int n = static_cast<int>(paths.size());
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, n * W + (n - 1) * GAP, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!strip) return false;
    SDL_FillRect(strip, nullptr, SDL_MapRGB(strip->format, 0x40, 0x40, 0x40));
    for (int i = 0; i < n; ++i) {
        // A picture that cannot be loaded leaves its cell in the grey of the fill and does not
        // make the strip fail.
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
