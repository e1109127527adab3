/*
 * Shows a stage number as a label in the frog layer and answers the camera and frog position calls
 * with the stage's own camera point. make and reMake both empty CallBack and then go through
 * build, so a first start and a retry give the same picture. destroy drops just the label; the
 * physics world is emptied separately through clearWorld.
 */
#include "scene/NamedStage.h"

#include "app/Manager.h"
#include "engine/display/TextField.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

NamedStage::NamedStage(unsigned stage, KSWorld&) : stage_(stage) {}

void NamedStage::build(eng::Sprite& frogLayer) {
    // On a retry the earlier label is still in the layer, and two would lie on top of each other
    // without this.
    if (label_) label_->removeFromParent(true);
    auto text = std::make_shared<eng::TextField>(static_cast<float>(Manager::WIDTH), 100.0f,
                                                 "Stage " + std::to_string(stage_), "Kodomo", 40.0f, 0x000000);
    text->y = static_cast<float>(cameraY) - 50;
    text->touchable = false;
    frogLayer.addChild(text);
    label_ = text;
}

void NamedStage::make(eng::Sprite& frogLayer, eng::Sprite&, eng::Sprite&, eng::Sprite&, eng::Sprite&, KSWorld&,
                      KSWorld*) {
    CallBack::clear();
    build(frogLayer);
}

void NamedStage::reMake(eng::Sprite& frogLayer, eng::Sprite&, eng::Sprite&, eng::Sprite&) {
    CallBack::clear();
    build(frogLayer);
}

void NamedStage::destroy() {
    if (label_) label_->removeFromParent(true);
    label_.reset();
}

void NamedStage::clearWorld(KSWorld& world) { clearStageWorld(world); }

void NamedStage::clearStageWorld(KSWorld& world) {
    world.step(Manager::stepTime, Manager::iteration, Manager::posIteration);
    world.clearForces();
    world.clearWorld();
}

std::vector<eng::Point> NamedStage::setStartCameraPosition() {
    return {eng::Point(static_cast<float>(cameraX), static_cast<float>(cameraY))};
}

eng::Point NamedStage::frogPosition(unsigned) const {
    return eng::Point(static_cast<float>(cameraX), static_cast<float>(cameraY));
}
