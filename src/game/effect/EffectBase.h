#pragma once
// A particle: an image of one texture whose x, y, rotation, scale and alpha
// follow one chain of eased segments (Elm) per property, stepped once per
// call of process(). Only the first segment of a chain gives a start value:
// every later one continues from where the one before it stopped. A particle
// finishes when any finishing segment reaches its end; the effect registry
// (EffectManager) then releases it.

#include <memory>
#include <vector>

#include "effect/Elm.h"
#include "engine/display/Image.h"

class EffectBase : public eng::Image {
public:
    // The image at (x, y) pixels of its parent, pivot at its centre, not touchable.
    explicit EffectBase(eng::TexturePtr texture, double x = 0, double y = 0);

    // Segment chains, one per category; empty: the property has no chain.
    std::vector<Elm> elmX, elmY, elmRotation, elmScale, elmScaleX, elmScaleY, elmAlpha;
    bool flag = false;           // finished (stays set)
    unsigned delay = 0;          // whole-particle delay, in steps
    unsigned currentCategory = 0;  // category of the segment added last

    // Each builds a segment with the Elm setter of the same name, appends it
    // to the chain of `category` and makes that category current.
    void setNoEase(unsigned category, double start, double target, double speed, double threshold = 0,
                   bool finishing = false, bool noEnd = false);
    void setEaseIN(unsigned category, double start, double target, double maxStep, double threshold = 0,
                   double friction = 0.9, bool finishing = false);
    void setEaseOUT(unsigned category, double start, double target, double acceleration, double maxSpeed = 0,
                    bool finishing = false, bool noEnd = false);
    void setEaseINOUT(unsigned category, double start, double target, double acceleration, double maxSpeed = 0,
                      double threshold = 0.05, double friction = 0.9, bool finishing = false, bool noEnd = false);

    // The segment added last (to delay it or give it a drift right after adding it).
    Elm& getElm();
    // The chain of a category (X ... ALPHA).
    std::vector<Elm>& chain(unsigned category);
    // Whole-particle delay in steps; a non-zero delay hides the particle until it runs.
    void setDelayALL(unsigned steps);

    // One step of every chain, in the order X, Y, ROTATION, SCALE, SCALEX,
    // SCALEY, ALPHA. True from the step in which a finishing segment ends on.
    // Allocates nothing.
    bool process();

private:
    Elm& append(unsigned category);
    void checkElm(std::vector<Elm>& elms);
    void write(unsigned category, double value);
};

using EffectBasePtr = std::shared_ptr<EffectBase>;
