#pragma once
// Plays a timeline movie (MovieData) on a display list, usually the native
// layer: one tick a frame advances the playhead, rebuilds what the layers show
// and runs the entered frame's script. A goto runs the target frame's script
// at once; chained jumps stop after MAX_CHAINED_JUMPS. Named instances keep
// their identity, and the opacity, touchability and press handler that a
// script or the owner gave them, while their layer keeps showing them.
//
// A touch-down anywhere on the movie is taken by it (nothing beneath hears
// it) and goes to the top-most touchable instance that has a press handler.
// Signals that the scripts send are queued and sent once the tick or the
// press is done, so a listener may drop the player.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"
#include "engine/movie/MovieData.h"

namespace eng {

// Where a movie of w x h units goes to cover a viewport exactly: scaled on
// each axis on its own, placed at the viewport's top-left corner.
struct MovieFit {
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
};
MovieFit fitMovie(const Rectangle& viewport, int movieWidth, int movieHeight);

class MoviePlayer : public Sprite {
public:
    using TextureLookup = std::function<TexturePtr(const std::string& instanceName)>;
    using Handler = std::function<void()>;
    static constexpr int MAX_CHAINED_JUMPS = 16;

    MoviePlayer();
    ~MoviePlayer() override;

    // Takes the movie, finding every picture through `lookup` and texts in
    // `language` (falling back to "en"). On success the playhead is on frame 1,
    // whose script has run, and the movie plays; on a fault nothing is shown,
    // error() tells why and false comes back.
    bool load(std::shared_ptr<const MovieData> movie, const TextureLookup& lookup, const std::string& language = "en");
    // Reads the text form first (see MovieParser.h).
    bool loadText(std::string_view text, const TextureLookup& lookup, const std::string& language = "en");
    const std::string& error() const { return error_; }
    const MovieData* movie() const { return movie_.get(); }
    bool isLoaded() const { return movie_ != nullptr; }

    // One frame: the frame hooks, then (unless a hook jumped) the playhead
    // moves on when playing, wrapping from the last frame to the first; then
    // the queued signals are sent.
    void tick();
    // Ticks on every enter-frame of the stage the player is on.
    void setAutoTick(bool on);

    void gotoAndPlay(const std::string& label, const std::string& scene);
    void stop() { playing_ = false; }
    void play() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return frame_; }
    // The scene of the current frame ("" before loading).
    std::string currentScene() const;

    // The movie's whole-number variables (0 when never set).
    int var(const std::string& varName) const;
    void setVar(const std::string& varName, int value) { vars_[varName] = value; }

    // The display object of a named instance now on screen (nullptr when none).
    DisplayObject* instance(const std::string& instanceName) const;
    // Opacity and touchability of an instance, kept while it stays on screen;
    // false when no such instance shows now.
    bool setInstanceAlpha(const std::string& instanceName, float opacity);
    std::optional<float> instanceAlpha(const std::string& instanceName) const;
    bool setInstanceTouchable(const std::string& instanceName, bool on);
    std::optional<bool> instanceTouchable(const std::string& instanceName) const;

    // The function that a press handler name of the scripts runs.
    void bindHandler(const std::string& handlerName, Handler fn);
    // A press at a point in movie units; true when a handler took it.
    bool pointerDown(float px, float py);
    // While off, presses do nothing.
    bool pressesEnabled = true;

    // Listeners of a signal; they run after the tick or press that sent it.
    int on(const std::string& signal, Handler fn);
    void off(int id);
    // Queues a signal as a script's emit does.
    void emit(const std::string& signal) { signals_.push_back(signal); }

    // Functions run at the start of every tick, in the order added.
    int addFrameHook(Handler fn);
    void removeFrameHook(int id);

    // Scales and places the player to cover `viewport` (in its parent's space).
    void fitInto(const Rectangle& viewport);

    DisplayObject* hitTest(const Point& local) override;
    void dispose() override;

private:
    struct Live {
        int run = -1;  // keyframe index that starts the shown run (-1: nothing)
        DisplayObjectPtr object;
        std::optional<float> alpha;
        std::optional<bool> touchable;
        std::string handler;
    };

    void enterFrame(int frame);
    void updateDisplay();
    void runScript(int frame);
    bool jump(const std::string& label, const std::string& scene, bool play);
    DisplayObjectPtr makeObject(const MovieKeyframe& key) const;
    Live* live(const std::string& instanceName);
    const Live* live(const std::string& instanceName) const;
    void flushSignals();

    std::shared_ptr<const MovieData> movie_;
    std::string error_;
    std::string language_ = "en";
    std::map<std::string, TexturePtr> textures_;
    std::vector<std::shared_ptr<Sprite>> layerSprites_;
    std::vector<Live> live_;
    int frame_ = 0;
    bool playing_ = false;
    int chain_ = 0;          // jumps in the chain now running
    bool jumped_ = false;    // a jump happened during this tick's hooks
    std::map<std::string, int> vars_;
    std::map<std::string, Handler> handlers_;
    std::vector<std::pair<int, std::pair<std::string, Handler>>> signalListeners_;
    std::vector<std::pair<int, Handler>> hooks_;
    int nextId_ = 1;
    std::vector<std::string> signals_;
    std::optional<ListenerId> enterFrameListener_;
};

using MoviePlayerPtr = std::shared_ptr<MoviePlayer>;

}  // namespace eng
