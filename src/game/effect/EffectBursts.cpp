/*
 * Builds one-shot particle bursts from random draws. Each generator makes a container, adds
 * particles to it through EffectManager, gives them segment chains, and ends in place, which
 * attaches and tracks the container. Particle positions are in the outer container's pixels,
 * because the container's pivot and position are the same point. The finishing segment is in each
 * case on the alpha chain, so the fade decides how long a particle lives, while other chains may
 * still be running. A getElm call changes the segment added just before it, so those pairs must
 * stay together.
 */
#include "effect/EffectBursts.h"

#include <cmath>
#include <numbers>

#include "effect/EffectManager.h"

namespace {

constexpr double PI = std::numbers::pi;

double u() { return EffectManager::random(); }
int wholePart(double v) { return static_cast<int>(v); }
double radians(double degrees) { return degrees * PI / 180; }
double degrees(double radians) { return radians * 180 / PI; }

// A new effect container for one burst.
eng::SpritePtr makeContainer() {
    auto ef = std::make_shared<eng::Sprite>();
    ef->touchable = false;
    return ef;
}

// Puts the container at its emit point, turns it and hands it to the outer
// container and the registry.
void place(eng::Sprite& outer, const eng::SpritePtr& ef, double x, double y, double rotation) {
    // Equal pivot and position cancel out when unturned: with the emit point at (100, 200), a
    // particle at (110, 200) stays there. A quarter turn clockwise takes it to (100, 210), round
    // the emit point.
    ef->pivotX = ef->x = static_cast<float>(x);
    ef->pivotY = ef->y = static_cast<float>(y);
    ef->rotation = static_cast<float>(rotation);
    outer.addChild(ef);
    EffectManager::track(ef);
}

// A chain that holds its value for the rest of the particle's life.
void hold(EffectBase& p, unsigned category, double value) {
    // Start and target are equal and the speed is 0, so without a drift nothing moves; noEnd keeps
    // the segment open.
    p.setNoEase(category, value, value, 0, 0, false, true);
}

// The fade-out that ends most particles: EASE_IN 1 -> 0, finishing, after a wait.
void fadeOut(EffectBase& p, double maxStep, double threshold, double friction, unsigned wait) {
    p.setEaseIN(Elm::ALPHA, 1, 0, maxStep, threshold, friction, true);
    p.getElm().setDelay(wait);
}

// The spray family ("Flower", "Heart", "Star", "Candy", "Frog"): particles
// thrown sideways and up from a running emit point that wanders up, with the
// throws balanced between left and right.
enum class Spin { None, Clockwise, RandomTurn, FrogHalves };

// The styles name only the fields they need and the rest keep these defaults. Designated
// initializers must follow the order of declaration here, so moving a field means reordering the
// styles too. The key has no usable default and must be given.
struct Spray {
    const char* key = nullptr;
    double walk = 0;            // the emit point climbs up to this many pixels per particle
    bool randomScale = false;   // s = u * scaleRange + scaleBase; else no scale is drawn (s = 0)
    double scaleRange = 0, scaleBase = 0;
    // Scale chain: s * startFactor + startAdd -> s * endFactor + endAdd.
    double startFactor = 0, startAdd = 0, endFactor = 0, endAdd = 0;
    double scaleMaxStep = 0, scaleThreshold = 0;
    double riseMaxStep = 4;
    bool fall = true;           // after the rise, fall 1.1 pixels a step (else stay up)
    Spin spin = Spin::None;
    unsigned alphaWait = 0;
    bool staggered = false;     // particle i waits i steps
};

void spray(eng::Sprite& outer, double x, double y, double r, int n, const Spray& style) {
    auto ef = makeContainer();
    const double half = n / 2.0;
    int positives = 0, negatives = 0;
    double px = x, py = y;
    for (int i = 0; i < n; ++i) {
        double offset = u() * 10 - 5;
        if (offset > 0) ++positives;
        else ++negatives;
        // The counts are of drawn sides, before any flip. With n = 10, half is 5, so the sixth
        // draw to the right and later ones are turned left, which leaves five throws on each side.
        if (positives > half && offset > 0) offset = -offset;
        else if (negatives > half && offset < 0) offset = -offset;
        px += offset;
        py -= u() * style.walk;
        const double s = style.randomScale ? u() * style.scaleRange + style.scaleBase : 0;
        // The throw goes up to 160 pixels to the same side as the offset, so the flip above
        // balances the throws as well as the emit point.
        double toss = u() * 160;
        if (offset < 0) toss = -toss;
        // Between 20 and 84 pixels up, as y grows downwards.
        const double rise = -(u() * 64) - 20;

        EffectBase& p = EffectManager::addParticle(*ef, style.key, px, py);
        if (style.randomScale) p.setScale(static_cast<float>(s));
        p.setEaseIN(Elm::X, px, px + toss, 4);
        p.setEaseIN(Elm::Y, py, py + rise, style.riseMaxStep, 2, 0.85);
        // Queued behind the rise on the same chain, so it takes over at the height reached there.
        // The drift below goes to this segment and must be set before another category becomes
        // current.
        hold(p, Elm::Y, py + rise);
        if (style.fall) p.getElm().setGravity(1.1, 1);
        switch (style.spin) {
            case Spin::None: break;
            case Spin::Clockwise: p.setEaseIN(Elm::ROTATION, 0, 800, 10); break;
            case Spin::FrogHalves: p.setEaseIN(Elm::ROTATION, 0, i <= half ? 800 : -800, 10); break;
            case Spin::RandomTurn: {
                // Turned by r on the image; the chain starts at that orientation.
                const double orientation = radians(r);
                p.rotation = static_cast<float>(orientation);
                const double start = degrees(orientation);
                p.setEaseIN(Elm::ROTATION, start, start + u() * 360, 10);
                break;
            }
        }
        // A style without random scale has s = 0, so only the added terms count: 0.5 to 1.5 for
        // the flower. A candy with s = 0.6 goes from 0.3 to 0.72.
        p.setEaseIN(Elm::SCALE, s * style.startFactor + style.startAdd, s * style.endFactor + style.endAdd,
                    style.scaleMaxStep, style.scaleThreshold);
        fadeOut(p, 0.04, 0.01, 0.9, style.alphaWait);
        if (style.staggered) p.setDelayALL(static_cast<unsigned>(i));
    }
    // The pivot is the last point of the running emit point, not the (x, y) passed in, so r turns
    // the spray about the place where its last particle began.
    place(outer, ef, px, py, r);
}

// Fades in from 0 to 1, then out to 0 (finishing): the alpha of spirals and flakes.
void glow(EffectBase& p) {
    p.setEaseIN(Elm::ALPHA, 0, 1, 0.05, 0.1);
    // Only this second segment finishes the particle; reaching full brightness must not release
    // it.
    p.setEaseIN(Elm::ALPHA, 1, 0, 0.1, 0.02, 0.9, true);
}

// The fireworks pop: grows while it fades after a wait.
void pop(EffectBase& p) {
    p.setEaseIN(Elm::SCALE, 0.2, 1.2, 0.06, 0.05);
    fadeOut(p, 0.1, 0.1, 0.8, 8);
}

// A spin of u * 10 + 2 (or u * 30 + 2) degrees a step either way, forever,
// from the orientation set on the image.
void spinForever(EffectBase& p, double orientation, double speedRange) {
    p.rotation = static_cast<float>(orientation);
    double speed = u() * speedRange + 2;
    if (u() < 0.5) speed = -speed;
    // The chain counts degrees and overwrites the image's rotation, so it has to start at the same
    // orientation: -45 degrees is about -0.785 on the image and -45 here.
    const double start = degrees(orientation);
    p.setNoEase(Elm::ROTATION, start, start, speed, 0, false, true);
}

}  // namespace

void EffectBursts::makeSmoke(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    for (int i = 0; i < 4; ++i) {
        const double side = i % 2 == 0 ? -1 : 1;  // 0 and 2 to the left, 1 and 3 to the right
        // The first pair moves out level and the second also climbs 128 pixels, each puff going
        // from 26 to 104 pixels off the centre.
        const double rise = i < 2 ? 0 : -128;
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Normal, x + 26 * side, y);
        p.setEaseIN(Elm::X, x + 26 * side, x + 104 * side, 4);
        p.setEaseIN(Elm::Y, y, y + rise, 4, 0.05, 0.95);
        // Left puffs get a target of +800 degrees and right puffs -800, so the two sides mirror
        // each other.
        p.setEaseIN(Elm::ROTATION, 0, -800 * side, 10);
        fadeOut(p, 0.08, 0.01, 0.8, 6);
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makeFlower(eng::Sprite& outer, double x, double y, double r) {
    spray(outer, x, y, r, 10,
          {.key = EffectManager::TYPE_Flower, .walk = 10, .startAdd = 0.5, .endAdd = 1.5, .scaleMaxStep = 0.06,
           .scaleThreshold = 1.49, .riseMaxStep = 4, .fall = true, .spin = Spin::Clockwise, .alphaWait = 12});
}

void EffectBursts::makeHeart(eng::Sprite& outer, double x, double y, double r) {
    // Hearts grow by 0.2 from a random 0.1 to 0.5 and stay at the top of their rise until the fade
    // ends.
    spray(outer, x, y, r, 10,
          {.key = EffectManager::TYPE_Heart, .walk = 10, .randomScale = true, .scaleRange = 0.4, .scaleBase = 0.1,
           .startFactor = 1, .endFactor = 1, .endAdd = 0.2, .scaleMaxStep = 0.06, .scaleThreshold = 1.49,
           .riseMaxStep = 4, .fall = false, .spin = Spin::None, .alphaWait = 12});
}

void EffectBursts::makeStar(eng::Sprite& outer, double x, double y, double r) {
    spray(outer, x, y, r, 16,
          {.key = EffectManager::TYPE_Star, .walk = 4, .randomScale = true, .scaleRange = 0.5, .scaleBase = 0.3,
           .startFactor = 1, .endFactor = 1, .endAdd = 0.5, .scaleMaxStep = 0.06, .scaleThreshold = 1.49,
           .riseMaxStep = 4, .fall = true, .spin = Spin::Clockwise, .alphaWait = 6});
}

void EffectBursts::makeCandy(eng::Sprite& outer, double x, double y, double r) {
    // Candy i gets a delay of i steps, but delays 0 and 1 both start in the first step, so the
    // four begin in steps 1, 1, 2 and 3.
    spray(outer, x, y, r, 4,
          {.key = EffectManager::TYPE_Candy, .walk = 10, .randomScale = true, .scaleRange = 0.4, .scaleBase = 0.4,
           .startFactor = 0.5, .endFactor = 1.2, .scaleMaxStep = 0.05, .scaleThreshold = 0.05, .riseMaxStep = 10,
           .fall = false, .spin = Spin::RandomTurn, .alphaWait = 12, .staggered = true});
}

void EffectBursts::makeFrog(eng::Sprite& outer, double x, double y, double r) {
    // The fraction is cut off: a draw of 0.5 gives 12 frogs.
    const int n = wholePart(u() * 8 + 8);
    spray(outer, x, y, r, n,
          {.key = EffectManager::TYPE_Frog, .walk = 4, .randomScale = true, .scaleRange = 0.5, .scaleBase = 0.3,
           .startFactor = 1, .endFactor = 1, .endAdd = 0.5, .scaleMaxStep = 0.06, .scaleThreshold = 1.49,
           .riseMaxStep = 4, .fall = true, .spin = Spin::FrogHalves, .alphaWait = 6});
}

void EffectBursts::makeSpiral(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    const int n = wholePart(u() * 3 + 1);
    struct Spot {
        double dx, dy;
    };
    static const Spot one[] = {{0, 0}};
    static const Spot two[] = {{32, 0}, {-32, 0}};
    static const Spot three[] = {{24, 16}, {-24, 16}, {0, -16}};
    // The table chosen has exactly n spots, which keeps the index below in range.
    const Spot* spots = n == 1 ? one : n == 2 ? two : three;
    for (int i = 0; i < n; ++i) {
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Spiral, x + spots[i].dx, y + spots[i].dy);
        p.setEaseIN(Elm::SCALE, 0.2, 0.5, 0.05, 0.99);
        p.setEaseIN(Elm::SCALE, 0.5, 0.6, 0.05);
        glow(p);
        // This spin has no end of its own and runs until the fade from glow finishes the particle.
        p.setEaseOUT(Elm::ROTATION, 0, 800, 1.5, 30, false, true);
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makeIce(eng::Sprite& outer, double x, double y, double /*r*/) {
    auto ef = makeContainer();
    for (int i = 0; i < 10; ++i) {
        const double px = x + u() * 120 - 60;
        const double py = y - u() * 100;
        const double s = u() * 0.05 + 0.02;
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Ice, px, py);
        p.setScale(static_cast<float>(s));
        hold(p, Elm::Y, py);
        // The fall is 0.55 to 1.65 pixels a step, drawn per flake so that they drift apart; a draw
        // of 0.5 gives 1.1.
        p.getElm().setGravity((u() + 0.5) * 1.1, 1);
        p.setEaseINOUT(Elm::SCALE, s, 3 * s, 0.05, 0.05, 0.001, 0.9);
        glow(p);
        p.setEaseINOUT(Elm::ROTATION, 0, u() * 180 + 180, 1, 10, 1, 0.9);
    }
    place(outer, ef, x, y, 0);  // flakes fall straight down whatever the direction
}

void EffectBursts::makeSnow(eng::Sprite& outer, double x, double y, double /*r*/) {
    auto ef = makeContainer();
    for (int i = 0; i < 10; ++i) {
        const double side = u() < 0.5 ? -1 : 1;
        // The side picks the half: x - 80 to x on the left, x to x + 80 on the right. It also
        // gives the sign of the turn below.
        const double px = x + u() * 80 - 40 + 40 * side;
        const double py = y - u() * 100;
        const double s = u() * 0.25 + 0.1;
        const double speed = u() + 0.5;
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Snow, px, py);
        p.setScale(static_cast<float>(s));
        p.setEaseIN(Elm::ALPHA, 0, 1, 0.05, 0.1);
        p.setEaseOUT(Elm::ALPHA, 1, 0, 0.05, 0.1, true);
        // The wait belongs to the fade-out and can't begin to count before the fade-in has ended,
        // so the flake stays lit for a while in between.
        p.getElm().setDelay(10);
        // The target lies 1000 to 2000 pixels down, out of reach at 0.5 to 1.5 pixels a step
        // within the flake's life, so the fall doesn't stop before the fade ends.
        p.setNoEase(Elm::Y, py, py + 10 * (u() * 100 + 100), speed);
        p.setNoEase(Elm::ROTATION, 0, (u() * 180 + 360) * side, speed);
    }
    place(outer, ef, x, y, 0);  // flakes fall straight down whatever the direction
}

void EffectBursts::makeFoot(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    const int n = wholePart(u() * 4 + 1);
    for (int i = 0; i < n; ++i) {
        double px = x, py = y;
        // A single print stands exactly on the emit point; several are scattered up to 64 pixels
        // from it on each axis.
        if (n > 1) {
            px = x + u() * 128 - 64;
            py = y + u() * 128 - 64;
        }
        const double s = u() * 0.4 + 0.6;
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Foot, px, py);
        p.setScale(static_cast<float>(s));
        p.setEaseIN(Elm::ALPHA, 1, 0, 0.1, 0.05, 0.85, true);
        // The print shrinks from twice its size to s and then to half of s, the second segment
        // going on where the first stops.
        p.setEaseIN(Elm::SCALE, 2 * s, s, 0.1, 0.05);
        p.setEaseIN(Elm::SCALE, s, s / 2, 0.06, 0.05);
        // Prints 0 to 3 get delays 0, 0, 1 and 1; a delay of 1 runs out in the first step, so they
        // start together.
        p.setDelayALL(static_cast<unsigned>(wholePart(i * 0.5)));
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makeRiceball(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Riceball, x, y);
    p.rotation = static_cast<float>(r);  // turned by r inside a container turned by r
    fadeOut(p, 0.04, 0.01, 0.9, 6);
    const double s = u() * 0.3 + 0.4;
    p.setScale(static_cast<float>(s));
    p.setEaseIN(Elm::SCALE, s, 1.5 * s, 0.05, 0.05);
    place(outer, ef, x, y, r);
}

void EffectBursts::makeFireworks1(eng::Sprite& outer, double x, double y, double /*r*/) {
    auto ef = makeContainer();
    pop(EffectManager::addParticle(*ef, EffectManager::TYPE_FW1, x, y));
    // The one particle sits on the container's pivot with its own pivot at its centre, so the
    // random turn spins the picture without moving it.
    place(outer, ef, x, y, u() * 2 * PI);
}

void EffectBursts::makeFireworks2(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    for (int i = 0; i < 3; ++i) {
        const double px = x + u() * 128 - 64;
        const double py = y + u() * 128 - 64;
        pop(EffectManager::addParticle(*ef, EffectManager::TYPE_FW2, px, py));
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makeTwink(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    for (int i = 0; i < 16; ++i) {
        const double px = x + u() * 128 - 64;
        const double py = y + u() * 128 - 64;
        const double s = u() * 0.6 + 0.2;
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Twink, px, py);
        p.setScale(static_cast<float>(s));
        // Grows from s to 2s, then shrinks towards 0, while the fade runs beside it on its own
        // chain and decides the end.
        p.setEaseIN(Elm::SCALE, s, 2 * s, 0.06, 0.49);
        p.setEaseIN(Elm::SCALE, 2 * s, 0, 0.02, 0.299, 0.9);
        fadeOut(p, 0.08, 0.02, 0.9, 10);
        p.setDelayALL(static_cast<unsigned>(wholePart(u() * 2)));
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makeStrawberry(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    for (int k = 1; k <= 8; ++k) {
        const double a = 45.0 * k;
        const double c = std::cos(radians(a)), s = std::sin(radians(a));
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Strawberry, x + 10 * c, y + 10 * s);
        // Scaling the step limit by the direction keeps the top speed at 6 along each ray: at 45
        // degrees both axes get about 4.24. The 1000 pixel target is far beyond the roughly 156
        // pixels that 26 such steps cover.
        p.setEaseIN(Elm::X, x + 10 * c, x + 1000 * c, 6 * std::abs(c));
        p.setEaseIN(Elm::Y, y + 10 * s, y + 1000 * s, 6 * std::abs(s));
        p.setScale(0.8f);
        p.setEaseOUT(Elm::ALPHA, 1, 0, 0.1, 0.05, true);
        p.getElm().setDelay(6);
        spinForever(p, radians(a - 90), 10);  // pointing along its ray
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makePinwheel(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    // The four arms are 90 degrees apart, so this draw makes either a diagonal cross or an upright
    // one.
    const double base = u() < 0.5 ? 45 : 0;
    for (int k = 1; k <= 4; ++k) {
        const double a = radians(base + 90.0 * k);
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Pinwheel, x, y);
        p.setEaseIN(Elm::ALPHA, 0, 1, 0.05, 0.02, 0.7);
        p.setEaseIN(Elm::ALPHA, 1, 0, 0.06, 0.02, 0.7, true);
        // Holds back the fade-out only; it must come before the X chain is added, which would make
        // X current.
        p.getElm().setDelay(3);
        p.setEaseIN(Elm::X, x, x + 128 * std::cos(a), 4);
        p.setEaseIN(Elm::Y, y, y + 128 * std::sin(a), 4);
        p.setEaseIN(Elm::SCALE, 0.8, 1.5, 0.06, 1.49);
        p.setEaseOUT(Elm::ROTATION, 0, -1000, 1, 40, false, true);
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makeSpiderweb(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    const int n = wholePart(u() * 4 + 1);
    double side = 32;  // the square the next web is scattered over
    for (int i = 0; i < n; ++i) {
        // With three or more webs the square doubles before each one: 64, 128, 256, then 512
        // pixels. One or two webs stay within 16 pixels of the centre on each axis.
        if (n >= 3) side *= 2;
        const double px = x + u() * side - side / 2;
        const double py = y + u() * side - side / 2;
        const double s = u() + 0.4;
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Spiderweb, px, py);
        p.setScale(static_cast<float>(s));
        // The first web gets a delay of 1 and starts at once; the fourth gets 1 to 12, so later
        // webs can appear further behind.
        p.setDelayALL(static_cast<unsigned>(wholePart(u() * 4 * i) + 1));
        p.setEaseIN(Elm::SCALE, s, s / 2, 0.06, 0.05);
        fadeOut(p, 0.1, 0.1, 0.8, 8);
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makeScreen(eng::Sprite& outer, double x, double y, double r) {
    auto ef = makeContainer();
    const double start = u() * 360;
    for (int i = 0; i < 20; ++i) {
        // Twenty rays 18 degrees apart fill the circle from a random start.
        const double a = radians(start + 18.0 * (i + 1));
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Screen, x, y);
        p.setScale(0.1f);
        p.setEaseIN(Elm::X, x, x + 128 * std::cos(a), 2.5);
        p.setEaseIN(Elm::Y, y, y + 128 * std::sin(a), 2.5);
        p.setEaseIN(Elm::SCALE, 0.1, 2.1, 0.5, 0.2);
        fadeOut(p, 0.1, 0.05, 0.8, 8);
        // Particles i and i + 10 share a delay and lie 180 degrees apart, so they appear as
        // opposite pairs. Delays 0 and 1 both start in the first step, which shows two pairs at
        // once.
        p.setDelayALL(static_cast<unsigned>(i < 10 ? i : i - 10));  // two waves of ten
    }
    place(outer, ef, x, y, r);
}

void EffectBursts::makeLeaf(eng::Sprite& outer, double x, double y, double /*r*/) {
    auto ef = makeContainer();
    for (int i = 0; i < 6; ++i) {
        // Each leaf draws its own direction, so the six may bunch together instead of being evenly
        // spread.
        const double a = u() * 360;
        const double c = std::cos(radians(a)), s = std::sin(radians(a));
        EffectBase& p = EffectManager::addParticle(*ef, EffectManager::TYPE_Leaf, x + 16 * c, y + 16 * s);
        // The limit is shared between the axes as the ray points, so a leaf moves at most 1.6
        // pixels a step in a straight line, from 16 towards 64 pixels out.
        p.setEaseIN(Elm::X, x + 16 * c, x + 64 * c, 1.6 * std::abs(c));
        p.setEaseIN(Elm::Y, y + 16 * s, y + 64 * s, 1.6 * std::abs(s));
        p.setEaseIN(Elm::SCALE, 0.5, 0.7, 0.06, 0.05);
        fadeOut(p, 0.1, 0.05, 0.9, 6);
        spinForever(p, radians(a - 90), 30);  // pointing along its ray
    }
    place(outer, ef, x, y, u() * 360);  // any orientation (a number of radians)
}
