#pragma once
// One eased segment of one particle property (position, scale, rotation in
// degrees or alpha), stepped once per frame. A particle (EffectBase) owns an
// ordered chain of these per property; each segment runs from a start value
// toward a target by one of four laws, may wait a number of steps first and
// may drift by a fixed amount after every step of its law.
//
// The names EASE_IN and EASE_OUT run opposite to their common use: EASE_IN
// decelerates into its target, EASE_OUT accelerates away from its start.
// All values are doubles: the lives of the effects hang on exact threshold
// crossings.

class Elm {
public:
    // Property categories.
    static constexpr unsigned X = 0;
    static constexpr unsigned Y = 1;
    static constexpr unsigned SCALE = 2;  // both axes
    static constexpr unsigned SCALEX = 3;
    static constexpr unsigned SCALEY = 4;
    static constexpr unsigned ROTATION = 5;  // degrees
    static constexpr unsigned ALPHA = 6;
    static constexpr unsigned CATEGORY_COUNT = 7;

    // Easing laws.
    static constexpr unsigned TRANSITION_NONE = 0;         // constant speed
    static constexpr unsigned TRANSITION_EASE_OUT = 1;     // accelerating, up to an optional maximum speed
    static constexpr unsigned TRANSITION_EASE_IN = 2;      // a fixed fraction of the rest a step, capped
    static constexpr unsigned TRANSITION_EASE_IN_OUT = 3;  // accelerating, capped by the approach step

    unsigned category = 0;
    unsigned transitions = TRANSITION_EASE_OUT;
    double val = 0;        // current value
    double targetVal = 0;  // target value
    // Maximum step (EASE_IN) or maximum speed (EASE_OUT, EASE_IN_OUT); held
    // negated by the decreasing EASE_IN and EASE_OUT setters.
    double maxAddVal = 0;
    double friction = 0;       // an approach step is (target - value) * (1 - friction)
    double threshold = 0.05;   // end tolerance (held negated by a decreasing EASE_IN)
    bool isFlag = false;       // finishing: reaching the end finishes the whole particle
    unsigned delay = 0;        // steps to wait before the law runs
    bool isEnd = false;        // the segment has ended
    double addVal = 0.2;       // speed (NONE) or acceleration (EASE_OUT, EASE_IN_OUT)
    bool minus = false;        // decreasing (EASE_IN, EASE_OUT)
    bool higherEnd = true;     // an EASE_IN segment ends from below
    bool isNoEnd = false;      // the end test is skipped
    bool noLimit = false;      // no maximum speed (EASE_OUT, EASE_IN_OUT)
    bool isGravity = false;    // drift on: gravity * gravityVal is added after every law step
    double gravity = 0;
    double gravityVal = 0;
    double values1 = 0;        // running speed of EASE_OUT and EASE_IN_OUT

    // Constant speed. A positive speed toward a lower target is negated; the
    // threshold is the one given (0 unless given).
    void setNoEase(double start, double target, double speed, double threshold = 0, bool finishing = false,
                   bool noEnd = false);
    // Decelerating approach. A threshold of 0 keeps the default 0.05. A target
    // below the start makes the segment decreasing.
    void setEaseIN(double start, double target, double maxStep, double threshold = 0, double friction = 0.9,
                   bool finishing = false);
    // Accelerating from rest; a maximum speed of 0 means no limit. A target
    // below the start makes the segment decreasing (the acceleration keeps its sign).
    void setEaseOUT(double start, double target, double acceleration, double maxSpeed = 0, bool finishing = false,
                    bool noEnd = false);
    // Accelerating, with the speed capped by the approach step; a maximum
    // speed of 0 means no limit, and then the segment never ends.
    void setEaseINOUT(double start, double target, double acceleration, double maxSpeed = 0,
                      double threshold = 0.05, double friction = 0.9, bool finishing = false, bool noEnd = false);

    void setVal(double value) { val = value; }
    void setDelay(unsigned steps) { delay = steps; }
    // Turns the drift on: after every law step the value moves by gravity * factor.
    void setGravity(double g, double factor = 0.01);

    // One step: waits out the delay, else runs the law and the drift. True
    // only when a finishing segment reaches its end in this step.
    bool process();

private:
    bool reachEnd();
    bool stepNone();
    bool stepEaseIn();
    bool stepEaseOut();
    bool stepEaseInOut();
};
