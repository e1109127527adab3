#pragma once
// A textured bar piece: one box body with its picture, the bars of the gear
// and of the ring hole. Not a stage element of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "gimmick/GimmickBase.h"
#include "physics/KSBox.h"
#include "physics/data/ObjectData.h"

class KSWorld;
class UserData;
class b2Body;

class Box : public GimmickBase {
public:
    // A piece width x height pixels centred at (x, y), turned by `rotate`
    // degrees; nothing is built yet.
    explicit Box(double x = 0, double y = 0, double width = 64, double height = 64, double rotate = 0);
    ~Box() override;
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // The picture, stretched to (width + 2) x (height + 2) pixels; a second
    // call only swaps the texture.
    void setTexture(const std::string& name);
    // One of "box1" .. "box" + EmbedG::BoxLength, uniformly at random.
    void setRandomTex();
    // The body (default material, never sleeps, no tag) with the given
    // collision bits; registers the step and runs it once. Null when refused.
    b2Body* build(KSWorld& world, std::uint16_t category = 0, std::uint16_t mask = 0);
    // The picture takes the body's position and angle.
    void process();
    b2Body* getBody() const;
    // Tags the built body.
    void setUserData(std::shared_ptr<UserData> tag);
    void destroy(KSWorld& world) override;

    ObjectData data;
    KSBox box;
    eng::SpritePtr sprite;  // at the piece's centre, not touchable
    eng::ImagePtr image;
};
