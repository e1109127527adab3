/*
 * Builds a stage's backdrop: a colour quad, a theme picture standing on the stage's bottom edge, a
 * tiled shape in the tile layer, and clouds or snow chosen by stage number. make loads the
 * textures and calls build, which fills obj and registers process for every frame. obj owns the
 * moving objects, while drift_ holds bare pointers into it, so the two must be filled and cleared
 * together. backColor is static and shared by all instances.
 */
#include "maker/BackGroundMaker.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/display/Quad.h"
#include "util/CallBack.h"

unsigned BackGroundMaker::backColor = BackGroundMaker::FIELD_COLOR;

// Besides returning the name this sets backColor, except for stage 0, which leaves the colour of
// the last call.
std::string BackGroundMaker::getBackGroungName(unsigned stageNo) {
    if (stageNo == 0) return "titleback";
    struct Theme {
        unsigned last;
        const char* name;
        unsigned color;
    };
    static constexpr std::array<Theme, 12> themes = {{
        {F1, "field1", FIELD_COLOR},   {F2, "field2", FIELD_COLOR},   {F3, "field3", FIELD_COLOR},
        {FO1, "forest1", FOREST_COLOR}, {FO2, "forest2", FOREST_COLOR}, {FO3, "forest3", FOREST_COLOR},
        {FO4, "forest4", FOREST_COLOR}, {FO5, "forest5", FOREST_COLOR}, {S1, "snow1", SNOW_COLOR1},
        {S2, "snow2", SNOW_COLOR1},     {S3, "snow3", SNOW_COLOR2},     {SW1, "sweets1", SWEETS_COLOR},
    }};
    // The first theme whose last stage is not below stageNo wins, so the table must stay in
    // ascending order. A stage just after F1 gets "field2", and anything past SW1 falls through to
    // "sweets2".
    for (const Theme& t : themes) {
        if (t.last >= stageNo) {
            backColor = t.color;
            return t.name;
        }
    }
    backColor = SWEETS_COLOR;
    return "sweets2";
}

BackGroundMaker::~BackGroundMaker() { CallBack::removeNonStopCallBack(this); }

void BackGroundMaker::make(eng::Sprite& parent, eng::Sprite& tileLayer, unsigned stage, double width, double height,
                           eng::TexturePtr tileBmd) {
    stageNo = stage;
    stageWidth = width;
    stageHeight = height;
    // The set is ready when loadBackGround returns.
    Asset::loadBackGround(stageNo, [](float) {});
    build(parent, tileLayer, tileBmd);
}

void BackGroundMaker::build(eng::Sprite& parent, eng::Sprite& tileLayer, const eng::TexturePtr& tileBmd) {
    // Layers are looked up by name, so a parent that already has them keeps the same quad and
    // sprite.
    auto* quad = dynamic_cast<eng::Quad*>(parent.getChildByName("backQuad"));
    if (!quad) {
        auto q = std::make_shared<eng::Quad>(static_cast<float>(Manager::WIDTH), static_cast<float>(Manager::HEIGHT));
        q->name = "backQuad";
        q->touchable = false;
        parent.addChildAt(q, 0);
        quad = q.get();
    }
    sprite = dynamic_cast<eng::Sprite*>(parent.getChildByName("backImage"));
    if (!sprite) {
        auto s = std::make_shared<eng::Sprite>();
        s->name = "backImage";
        parent.addChild(s);
        sprite = s.get();
    }
    quad->setLocalSize(static_cast<float>(stageWidth), static_cast<float>(stageHeight));

    // This must come before the quad is coloured below, since the lookup is what sets backColor.
    const std::string theme = getBackGroungName(stageNo);
    if (const eng::TexturePtr tex = Asset::getBackGroundTexture(theme)) {
        picture = std::make_shared<eng::Image>(tex);
        picture->x = 0;
        // Aligned to the bottom: on a stage 640 high, a picture 800 high starts at -160 and loses
        // its top to the clip, while one 480 high starts at 160 with the quad's colour above it.
        picture->y = static_cast<float>(stageHeight) - picture->height();
        picture->blendMode = eng::BlendMode::None;
        picture->touchable = false;
        sprite->addChild(picture);
    } else {
        std::fprintf(stderr, "BackGroundMaker: no picture %s\n", theme.c_str());
    }
    quad->setColor(backColor);
    parent.clipRect = eng::Rectangle(0, 0, static_cast<float>(stageWidth), static_cast<float>(stageHeight));

    backTileShape = std::make_shared<eng::Shape>();
    backTileShape->touchable = false;
    eng::Graphics& g = backTileShape->graphics();
    if (tileBmd) g.beginBitmapFill(tileBmd, eng::Matrix(), true, true);
    else g.beginFill(0x6B5A3E);
    const eng::Rectangle area = tileArea(stageWidth, stageHeight);
    g.drawRect(area.x, area.y, area.width, area.height);
    g.endFill();
    // The back layer covers the stage rectangle with its opaque sky: nothing
    // of the fill there is baked or drawn.
    backTileShape->coveredArea = eng::Rectangle(0, 0, static_cast<float>(stageWidth), static_cast<float>(stageHeight));
    tileLayer.addChild(backTileShape);

    makeObject();
    snow_.take(obj);
    drift_.clear();
    for (const auto& o : obj)
        if (o->type != BackObj::SNOW) drift_.push_back(o.get());
    // Noting the clock's time now keeps the first frame from swaying the snow by all the time that
    // went before.
    if (const eng::Juggler* effect = Manager::getJuggler(Manager::JUGGLER_EFFECT)) {
        effectClock_ = effect;
        effectTime_ = effect->elapsedTime();
    }
    for (const auto& o : obj)
        if (o->image) sprite->addChild(o->image);
    CallBack::addNonStopCallBack(this, [this] { process(); });
}

// The fill reaches past the stage on all sides. A 960 x 640 stage gives x -384, y -768, width 1984
// and height 2432, so it ends 640 pixels beyond the right edge and 1024 below the bottom.
eng::Rectangle BackGroundMaker::tileArea(double w, double h) {
    return {-128 * 3, -128 * 6, static_cast<float>(w) + 256 * 4, static_cast<float>(h) + 256 * 7};
}

void BackGroundMaker::makeObject() {
    // Objects are spread over at least a full screen, even when the stage is smaller.
    const double a = std::max(stageWidth, static_cast<double>(Manager::WIDTH));
    const double b = std::max(stageHeight, static_cast<double>(Manager::HEIGHT));
    // Stage 0 and the forest stages between F3 and S1 match no branch, so count stays 0 and they
    // get no objects.
    unsigned count = 0, kind = BackObj::CLOUD;
    if (stageNo >= 1 && stageNo <= F3) count = CLOUD_COUNT, kind = BackObj::CLOUD;
    else if (stageNo >= S1 && stageNo <= S3) count = SNOW_COUNT, kind = BackObj::SNOW;
    else if (stageNo >= SW1 && stageNo <= SW2) count = CLOUD_COUNT, kind = BackObj::SWEETS_CLOUD;
    for (unsigned i = 0; i < count; ++i) {
        auto o = std::make_shared<BackObj>();
        o->make(kind, a, b);
        obj.push_back(std::move(o));
    }
}

void BackGroundMaker::remake() {
    // Removed first so that the step is never listed twice, which would move everything at double
    // pace.
    CallBack::removeNonStopCallBack(this);
    CallBack::addNonStopCallBack(this, [this] { process(); });
}

void BackGroundMaker::process() {
    // The snow sways by the effect clock (it stands still while that clock is detached).
    double swayed = 0;
    if (const eng::Juggler* effect = Manager::getJuggler(Manager::JUGGLER_EFFECT)) {
        const double now = effect->elapsedTime();
        // Time counts only when the clock is the same one and has moved on: from 2.00 to 2.03 the
        // snow sways by 0.03 seconds. A new or rewound clock gives 0 for this frame and becomes
        // the new reference.
        if (effectClock_ == effect && now > effectTime_) swayed = now - effectTime_;
        effectClock_ = effect;
        effectTime_ = now;
    }
    snow_.frame(swayed, stageHeight);
    for (BackObj* o : drift_) o->process(stageWidth, stageHeight);
}

// The step goes first so it cannot run on emptied lists, and drift_ is cleared before obj frees
// what it points to. A second call finds nothing left to do.
void BackGroundMaker::destroy() {
    CallBack::removeNonStopCallBack(this);
    snow_.clear();
    drift_.clear();
    for (const auto& o : obj) o->destroy();
    obj.clear();
    if (backTileShape) {
        backTileShape->graphics().clear();
        backTileShape->removeFromParent(true);
        backTileShape.reset();
    }
}
