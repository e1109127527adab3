// gimmicksheet SCENE.xml OUT_PREFIX FRAME[,FRAME...]: see CMakeLists.txt.
// With GIMMICKSHEET_DEBUG set, the bodies' outlines are drawn over the pictures.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Asset.h"
#include "app/Manager.h"
#include "effect/EffectManager.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/display/Quad.h"
#include "engine/host/Host.h"
#include "gimmick/Bit.h"
#include "gimmick/GManager.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSBox.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"
#include "util/KMouse.h"

namespace {

using Adder = void (*)(const pugi::xml_node&);

// Compares the element name with the keys one after the other, case and all, so a gimmick type can
// appear in a scene only once it has a row here. main() passes the whole XML node to the function
// it gets back, so each entry must take just that node.
Adder adderOf(const std::string& name) {
    static const std::pair<const char*, Adder> table[] = {
        {"kinoko", &GManager::addKinoko},     {"push", &GManager::addPusher},
        {"waller", &GManager::addWaller},     {"gbox", &GManager::addBox},
        {"tsukushi", &GManager::addTsukushi}, {"ball", &GManager::addBall},
        {"chainball", &GManager::addChainBall}, {"gear", &GManager::addGear},
        {"ringhole", &GManager::addRinghole}, {"ringball", &GManager::addRingBall},
        {"chainsaw", &GManager::addChainsaw}, {"movebar", &GManager::addMoveBar},
        {"duster", &GManager::addDuster},     {"rope", &GManager::addRope},
        {"water", &GManager::addWater},       {"wind", &GManager::addWind},
        {"springbar", &GManager::addSpringBar}, {"attacker", &GManager::addAttacker},
        {"bomb", &GManager::addBomb},         {"rotatebar", &GManager::addRotateBar},
    };
    for (const auto& [n, add] : table)
        if (name == n) return add;
    // Null is an ordinary answer: main() then tries "body", and any other name, "area" included,
    // passes without a message.
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SCENE.xml OUT_PREFIX FRAME[,FRAME...]\n", argv[0]);
        return 2;
    }
    pugi::xml_document doc;
    if (!doc.load_file(argv[1])) {
        std::fprintf(stderr, "gimmicksheet: cannot read %s\n", argv[1]);
        return 1;
    }
    // The set sorts the frames and drops duplicates: "30,10,30" gives pictures at 10 and 30, and
    // its last element tells the loop where to end.
    std::set<int> moments;
    std::stringstream list(argv[3]);
    for (std::string f; std::getline(list, f, ',');)
        if (!f.empty()) moments.insert(std::atoi(f.c_str()));
    // A VELMO_ASSETS variable in the environment keeps this default root from being set. The
    // choice has to fall before the first asset load below.
    if (!std::getenv("VELMO_ASSETS")) eng::Resources::setRoot(VELMO_DEFAULT_ASSETS);

    const pugi::xml_node root = doc.document_element();
    int width = 480, height = 800;
    if (const pugi::xml_node area = root.child("area")) {
        width = static_cast<int>(StageValue::number(area, "width", 480));
        height = static_cast<int>(StageValue::number(area, "height", 800));
    }
    eng::HostConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    config.seed = 7;
    config.renderEveryFrame = false;
    eng::Host host(config);
    auto page = std::make_shared<eng::Sprite>();
    eng::GpuLayer& gpu = host.createGpuLayer([page] { return page; }, SDL_Rect{0, 0, width, height},
                                             static_cast<float>(width), static_cast<float>(height));
    Manager::_renderer = &gpu;  // the game's clocks run on the layer's clock
    Manager::Init(&host.nativeStage());
    Manager::enableJuggler(Manager::JUGGLER_EFFECT);
    Asset::loadGlobalAssets(nullptr);
    Asset::loadEffect(nullptr);
    Asset::loadAssets("Stage");
    Asset::manager->loadQueue(nullptr);
    eng::AssetSet::finishAll();

    // The background goes in as the page's first child, so that whatever is added to the page
    // later lies over it.
    page->addChild(std::make_shared<eng::Quad>(static_cast<float>(width), static_cast<float>(height),
                                               Manager::BackGroundColor));
    auto layer = std::make_shared<eng::Sprite>();
    page->addChild(layer);
    EffectManager::setMainLayer(layer);

    KSWorld world(0, Manager::GRAVITY);
    GManager::init(world);
    KMouse::init(world);
    world.setContactListener(std::make_unique<KSContactListener>());
    // Test bodies, each shown as a square that follows it.
    std::vector<std::pair<std::unique_ptr<KSBox>, std::shared_ptr<eng::Quad>>> bodies;
    for (const pugi::xml_node e : root.children()) {
        const std::string name = e.name();
        if (Adder add = adderOf(name)) {
            add(e);
        } else if (name == "body") {
            auto b = std::make_unique<KSBox>();
            const double half = StageValue::number(e, "half", 15);
            const double halfW = StageValue::number(e, "halfWidth", half);  // kind="wall" only
            const std::string kind = StageValue::text(e, "kind");
            // Anything that is neither "box" nor "wall" counts as a frog, a missing or misspelt
            // kind too.
            const bool frog = kind != "box" && kind != "wall";
            const bool wall = kind == "wall";
            b->setSize(wall ? halfW : half, half);
            b->setDefPosition(StageValue::number(e, "x"), StageValue::number(e, "y"));
            b->allowSleep(false);
            // A wall gets its body type and collision bits before build(), the call that puts the
            // body into the world.
            if (wall) {
                b->setBodyType(0);
                b->setBits(Bit::CATEGORY_WALL, Bit::MASK_WALL);
            }
            b->build(world, std::make_shared<UserData>(frog ? ID::FROG : wall ? ID::WALL : ID::BOX));
            auto q = std::make_shared<eng::Quad>(static_cast<float>((wall ? halfW : half) * 2), static_cast<float>(half * 2),
                                                 frog ? 0x7CBD27 : wall ? 0x8A6B4E : 0xB07A3A);
            // With the pivot in the middle of the quad, position and rotation can be copied
            // straight from the body: half="15" gives a 30 by 30 square that turns about its point
            // (15, 15).
            q->pivotX = static_cast<float>(wall ? halfW : half);
            q->pivotY = static_cast<float>(half);
            bodies.emplace_back(std::move(b), q);
        }
    }
    GManager::build(*layer);
    for (const auto& [b, q] : bodies) layer->addChild(q);
    const bool debug = std::getenv("GIMMICKSHEET_DEBUG") != nullptr;  // outlines of the bodies
    if (debug) world.setDebugDraw(*page);

    gpu.start();
    const int last = moments.empty() ? 0 : *moments.rbegin();
    // The picture is taken before the step in each pass, so picture N shows the world after
    // exactly N steps: frame 0 is the untouched scene, and frame 30 follows 30 steps of 1/15 s,
    // two simulated seconds.
    for (int frame = 0; frame <= last; ++frame) {
        // Nothing else ties the quads to the bodies. Copied after the screenshot instead, they
        // would be one step behind in the picture.
        for (const auto& [b, q] : bodies) {
            q->setPosition(b->getPosition().x, b->getPosition().y);
            q->rotation = static_cast<float>(b->getAngle());
        }
        if (moments.count(frame)) {
            if (debug) world.drawDebugData();
            const std::string out = std::string(argv[2]) + "-" + std::to_string(frame) + ".png";
            // The first picture that cannot be written ends the run with exit code 1; those saved
            // before it stay on disk.
            if (!host.saveScreenshot(out)) {
                std::fprintf(stderr, "gimmicksheet: could not write %s\n", out.c_str());
                return 1;
            }
        }
        CallBack::doNonStopFunction();
        CallBack::doFunction();
        EffectManager::process();
        world.step(1.0 / 15, 10, 10);
        host.advanceFrame();
    }
    // The static managers are reset while the world they were given still exists; the world itself
    // is cleared last.
    GManager::reset();
    CallBack::clear();
    KSContactListener::resetContactListener();
    world.clearWorld();
    return 0;
}
