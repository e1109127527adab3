#pragma once
// A push coin hanging in a stage: a picture with an arrow. A frog that
// touches it is pushed along the arrow (red harder, blue against it) and the
// coin counts as taken. A yellow coin turns its arrow in steps of 45 degrees;
// a gray coin pushes once, waits, and becomes a coin of another colour and
// direction. No physics body: the frame loop tests hits against frog points.
//
// Made from its stage-file `coin` element; its step is registered on the
// normal per-frame list until destroy (or the coin's end).

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

class Coin : public eng::Sprite {
public:
    static constexpr unsigned TYPE_NORMAL = 0;  // green
    static constexpr unsigned TYPE_RED = 1;
    static constexpr unsigned TYPE_YELLOW = 2;
    static constexpr unsigned TYPE_BLUE = 3;
    static constexpr unsigned TYPE_GRAY = 4;
    static constexpr unsigned TYPE_COUNT = 5;
    static constexpr unsigned GRAY_DELAY = 20;  // steps a gray coin waits after its hit
    static constexpr unsigned DEFAULT_COUNT = 30;  // steps between a yellow coin's turns
    static constexpr unsigned VEC_UP = 1;
    static constexpr unsigned VEC_LEFT = 16;
    static constexpr unsigned VEC_BOTTOM = 256;
    static constexpr unsigned VEC_RIGHT = 4096;
    static constexpr double BOB_TIME = 0.8;  // seconds

    // Coin and arrow pictures by type, taken once at start-up.
    static inline std::vector<eng::TexturePtr> tex;
    static inline std::vector<eng::TexturePtr> arrowTex;
    static void Init();

    explicit Coin(const pugi::xml_node& element);
    ~Coin() override;

    eng::ImagePtr image;
    eng::ImagePtr arrow;
    eng::ImagePtr nextArrow;
    eng::Point vec;  // push direction
    unsigned type = TYPE_NORMAL;
    bool enable = true;
    unsigned count = 0;
    double rotLR = 1;  // 1 clockwise, -1 anticlockwise
    unsigned baseCount = DEFAULT_COUNT;
    unsigned nextType = TYPE_NORMAL;
    eng::Point nextVec{0, -1};
    bool hasGot = false;
    double hitW = 0, hitH = 0;  // pixels

    // One step: a yellow coin's turn, a gray coin's wait.
    void process();
    // The hit test against a frog's test point (pixels); `parent` is not used.
    bool checkHit(eng::Sprite* parent, double tx, double ty);
    // The push for the frog (N s), from the coin's type and direction now.
    eng::Point getVec() const;
    void destroy();

private:
    static eng::TexturePtr textureOf(const std::vector<eng::TexturePtr>& list, unsigned t);
    // The arrow's pivot, standing `lift` arrow heights out from the coin
    // picture's edge, and its turn along `direction`.
    void placeArrow(eng::Image& a, double lift, const eng::Point& direction) const;
    void startBob(eng::Image& a);
    bool registered_ = false;
};

using CoinPtr = std::shared_ptr<Coin>;
