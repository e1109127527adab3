#pragma once
// The central static state of the game: constants of screen, timing, physics
// and aiming; the flow flags through which the frame loop, the aiming code and
// the stage objects talk; the frog slots; the four animation clocks; the
// routing of the device keys; the quit path; and readers of stage-data texts.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/core/Geometry.h"

namespace eng {
class Animatable;
class DisplayObject;
class GpuLayer;
class NativeStage;
class KeyEvent;
}  // namespace eng

class Ad;

class Manager {
public:
    Manager() = delete;

    // Logical screen, timing and layout.
    static constexpr unsigned WIDTH = 480;
    static constexpr unsigned HEIGHT = 800;
    static constexpr unsigned FPS = 30;
    static constexpr double FADE_TIME = 0.5;
    static constexpr unsigned MAX_STAGE = 44;
    static constexpr unsigned MAX_LEVEL = 10;
    static constexpr unsigned MAX_FROGS = 4;
    static constexpr unsigned MAX_JUGGLER_COUNT = 4;
    static constexpr unsigned JUGGLER_MAIN = 0;
    static constexpr unsigned JUGGLER_UI = 1;
    static constexpr unsigned JUGGLER_ARROW = 2;
    static constexpr unsigned JUGGLER_EFFECT = 3;

    // Physics and aiming.
    static constexpr double GRAVITY = 1.5;  // m/s^2, downwards
    static constexpr double GRAVITY_Y = 1;
    static constexpr double impulseVal = 0.1;
    static constexpr double CONTROL_RAD = 32;  // pixels
    static constexpr bool QUALITY_HIGH = true;
    static constexpr bool QUALITY_LOW = false;

    // Colours (0xRRGGBB) and outlines.
    static constexpr unsigned BackGroundColor = 0xFBF4D0;
    static constexpr unsigned headerBackColor = 0x7CBD27;
    static constexpr unsigned LINE_COLOR = 0x9FA0A0;
    static constexpr unsigned LINE_COLOR_PICKABLE = 0xCCFF99;
    static constexpr unsigned LINE_THICKNESS = 4;
    static constexpr unsigned LINE_PICK_THICKNESS = 6;
    static constexpr double PICKABLE_SCALE = 1.6;

    // Settings that keep their start value for the run.
    static double stepTime;          // seconds of simulated time per physics step (1/15)
    static unsigned iteration;       // velocity iterations per step
    static unsigned posIteration;    // position iterations per step
    static double WallFriction;
    static double MAX_POWER_LENGTH;  // pixels
    static unsigned processAimCount;
    static bool quality;
    static double gravityY;
    static bool isDebug;
    static bool isDebugDraw;
    static bool cancelTutorial;

    // Flow state.
    static bool stopWorld;
    static bool stopProcess;
    static bool shot;
    static bool onTouchControl;
    static double powerLength;  // pixels, at most MAX_POWER_LENGTH
    static double shotRad;      // radians
    static unsigned currentFrog;
    static bool enableTouch();
    static void setEnableTouch(bool on);

    // Frog slots: skin key and effect key per slot (four unless the settings
    // file holds more).
    static std::vector<std::string> skin;
    static std::vector<std::string> effect;

    // Device-key actions (empty: none).
    static std::function<void()> backKeyCallBack;
    static std::function<void()> menuKeyCallBack;
    static std::function<void()> destroyCallBack;
    // While set (the tutorial movie covers the game), device keys do nothing.
    static bool holdDeviceKeys;

    // The host's native stage and the GPU layer, set at boot.
    static eng::NativeStage* _stage;
    static eng::GpuLayer* _renderer;

    // The one offer-list client (made by the first Init, kept for the run).
    static Ad* ad;

    // Clocks.
    static eng::Juggler* getJuggler(unsigned id = JUGGLER_MAIN);
    static void addJuggler(const eng::AnimatablePtr& animation, unsigned id = JUGGLER_MAIN);
    static void removeTween(const void* target, unsigned id = JUGGLER_MAIN);
    static void enableJuggler(unsigned id);
    static void disableJuggler(unsigned id);
    static bool isJugglerEnabled(unsigned id);
    static void clearAllJugger();
    // The clock the four clocks attach to: the GPU layer's global clock (a
    // clock of its own when there is no GPU layer, as in tests).
    static eng::Juggler& globalJuggler();

    static void Init(eng::NativeStage* nativeStage);
    static void reset();
    static void onDeviceKeyDown(eng::KeyEvent& event);
    static void exit();

    static bool getBooleanFromXML(const std::string& text);
    static eng::Point getVecVal(const std::string& text);
    static double getPower();
    static std::string getCoinText();
    static void minGC();
    static void maxGC();
    // Moves the pivot of a text to its centre and gives it a white glow.
    static void makeTextStatus(eng::DisplayObject& text);

    // The host key listener that routes keys to onDeviceKeyDown (set by the
    // application shell, removed by exit()).
    static int keyListenerId;

private:
    static bool mEnableTouch;
};
