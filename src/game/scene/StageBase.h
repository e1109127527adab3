#pragma once
// One stage in play, built from its stage record: its frogs, coins and clear
// points, its terrain, its background, the in-game display (frog icons, shot
// box and counter, stage text, zoom button), the aim veil, the shot and coin
// counts and the frog's contact callbacks. The scene makes one per stage,
// calls make once, reMake for every retry (a rebuild in place that leaves one
// of every piece), then destroy and clearWorld when it leaves.
//
// A stage whose record is refused (see StageMaker) builds no frog, coin or
// clear point: isValid() is false and the reason went to stderr.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chara/ChangeFrog.h"
#include "chara/ClearPoint.h"
#include "chara/Coin.h"
#include "chara/FrogBase.h"
#include "chara/ZoomBtn.h"
#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "maker/BackGroundMaker.h"
#include "scene/BlockData.h"

class KSWorld;
struct b2Body;

class StageBase {
public:
    static constexpr unsigned TOUCH_LIMIT = 20;  // post-solve events before "Touching"
    static constexpr const char* VALUE_touchCount = FrogBase::VALUE_touchCount;

    StageBase(unsigned stage, KSWorld& world);
    ~StageBase();
    StageBase(const StageBase&) = delete;
    StageBase& operator=(const StageBase&) = delete;

    KSWorld& world;
    unsigned currentStage;
    unsigned stageWidth = 480, stageHeight = 800;  // whole pixels
    std::unique_ptr<BlockData> blockData;
    unsigned shotCount = 0;
    unsigned shotCountQuota = 0;
    unsigned coinCount = 0;
    unsigned coinQuota = 0;
    std::vector<FrogBasePtr> frog;
    std::vector<std::shared_ptr<ChangeFrog>> changeFrog;
    std::vector<std::shared_ptr<Coin>> coin;
    std::vector<std::shared_ptr<ClearPoint>> clearPoint;
    std::shared_ptr<eng::Quad> shotBlackLayer;
    eng::ImagePtr shotCountBox;
    eng::ImagePtr shotIcon;
    std::shared_ptr<eng::TextField> shotText;
    std::shared_ptr<eng::TextField> stageText;
    ZoomBtnPtr zoomBtn;
    std::unique_ptr<BackGroundMaker> backGround;
    double cameraX = 0, cameraY = 0;  // stage pixels: clear point 0

    // Held for the scene, never called here.
    std::string scene;
    std::map<std::string, std::function<void()>> callBack;
    std::function<void()> callSettings;

    // First build. The two worlds are not used (the stage world was given to the constructor).
    void make(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer, eng::Sprite& changeLayer,
              eng::Sprite& tileLayer, KSWorld* stageWorld = nullptr, KSWorld* previewWorld = nullptr);
    // Rebuild in place for a retry.
    void reMake(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer, eng::Sprite& changeLayer);
    // The build proper, shared by both.
    void initStage(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer, eng::Sprite& changeLayer,
                   bool retry = false);

    void addShotCount();
    // Empties `points`, then appends the clear points in order and the frogs from last to first.
    void setStartCameraPosition(std::vector<eng::Point>& points) const;
    void changeFrogCallback();
    // Steps the world once, then destroys every body but the ground body and every joint; gives the world.
    static KSWorld& clearWorld(KSWorld& world);
    void destroy();

    void addFrog(double x, double y);
    void addCoin(std::shared_ptr<Coin> c);
    void addClearPoint(double x, double y);
    void removeFrog();
    void removeCoin();
    void removeClear();

    bool isValid() const { return valid_; }
    // The counter's text, e.g. "0/3".
    std::string shotCountText() const;
    // "Stage 12", or "Tahap 12" in Indonesian.
    static std::string stageTitle(unsigned stage, const std::string& lang);

    // The frog's contact callbacks (registered in this order by initStage).
    static bool beginFrogContact(b2Body* bodyA, b2Body* bodyB);
    static bool postSolveFrogContact(b2Body* bodyA, b2Body* bodyB);
    static bool endFrogContact(b2Body* bodyA, b2Body* bodyB);

private:
    void makeDisplay(eng::Sprite& changeLayer);
    void makeBands(eng::Sprite& frogLayer);

    bool valid_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by the icon callback
    std::vector<eng::DisplayObjectPtr> bands_;
};
