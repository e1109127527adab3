/*
 * Builds highlight shapes for draggable pictures and animates them with an endless tween that
 * enlarges and fades them. A ball gets a finished halo from one call; other shapes pass their own
 * end scales to the pulse.
 */
#include "gimmick/PickableHalo.h"

#include "app/Manager.h"
#include "engine/anim/Tween.h"

eng::Point PickableHalo::crateScale(double w, double h) {
    // For 100 x 50 and a scale of 1.6, both sides gain 30 pixels: the result is (1.3, 1.6), so the
    // visible rim is equally wide all round.
    const double grow = Manager::PICKABLE_SCALE - 1;
    if (w > h) return {static_cast<float>((w + grow * h) / w), static_cast<float>(Manager::PICKABLE_SCALE)};
    if (w < h) return {static_cast<float>(Manager::PICKABLE_SCALE), static_cast<float>((h + grow * w) / h)};
    return {static_cast<float>(Manager::PICKABLE_SCALE), static_cast<float>(Manager::PICKABLE_SCALE)};
}

std::shared_ptr<eng::Quad> PickableHalo::rectangle(double w, double h) {
    auto q = std::make_shared<eng::Quad>(static_cast<float>(w), static_cast<float>(h), Manager::LINE_COLOR_PICKABLE);
    q->pivotX = static_cast<float>(w / 2);
    q->pivotY = static_cast<float>(h / 2);
    q->touchable = false;
    return q;
}

std::shared_ptr<eng::Shape> PickableHalo::disc(double cx, double cy, double radius) {
    auto s = std::make_shared<eng::Shape>();
    s->graphics().beginFill(Manager::LINE_COLOR_PICKABLE);
    s->graphics().drawCircle(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius));
    s->graphics().endFill();
    s->touchable = false;
    return s;
}

void PickableHalo::pulse(const eng::DisplayObjectPtr& halo, double scaleX, double scaleY) {
    if (!halo) return;
    auto t = eng::Tween::create(halo.get(), PULSE_SECONDS, eng::Transition::EaseIn);
    // The tween writes through these raw pointers, so the halo must stay alive while it runs.
    t->animate(&halo->scaleX, static_cast<float>(scaleX)).animate(&halo->scaleY, static_cast<float>(scaleY));
    t->fadeTo(0).setRepeatCount(0).setRepeatDelay(PULSE_GAP);
    Manager::addJuggler(t, Manager::JUGGLER_MAIN);
}

std::shared_ptr<eng::Sprite> PickableHalo::ballHalo(double r, double scale) {
    const float fr = static_cast<float>(r);
    auto halo = std::make_shared<eng::Sprite>();
    halo->touchable = false;
    halo->addChild(disc(r, r, r));
    // Pivot and position are the same point, so growth leaves the centre at (r, r); with r 20 and
    // scale 1.2 the radius grows to 24.
    halo->pivotX = halo->pivotY = fr;
    halo->x = halo->y = fr;
    pulse(halo, scale, scale);
    return halo;
}
