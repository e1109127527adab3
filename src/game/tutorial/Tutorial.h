#pragma once
// The tutorial: before the stages that bring in a new idea, while they are not
// yet cleared, the tutorial movie shows that idea's pages over the game on the
// native layer. The GPU layer is stopped meanwhile (no frame events, clocks or
// touches of the game; timers and loads go on) and device keys do nothing.
// The player presses `ok` to turn the pages; after the last one the movie
// fades out, sends "movie_end", the game runs again and the caller's callback
// hears false, once.

#include <functional>
#include <memory>
#include <string>

namespace eng {
class MoviePlayer;
class NativeStage;
class Texture;
}  // namespace eng

// The tutorial scene shown before a stage ("" when the stage has none).
std::string tutorialSceneOf(unsigned stage);

// Opacity steps of the fades, in whole tenths, so ten steps reach exactly 1.
struct TenthsFade {
    int tenths = 0;
    // One frame: true while still fading (the opacity rose), false on the
    // first frame that finds it full.
    bool step();
    float alpha() const { return static_cast<float>(tenths) / 10.0f; }
};

class Tutorial {
public:
    Tutorial() = delete;
    using Callback = std::function<void(bool)>;

    static constexpr const char* MOVIE_END = "movie_end";
    static std::string currentFrame;   // label at which the chosen scene starts
    static std::string currentScene;   // name of the chosen scene
    static Callback callBackFunction;  // called with false when the movie has ended

    // Asked at the start of every scene make: true when a tutorial scene has
    // started (the caller hides itself and waits for its callback). The fourth
    // text is not used.
    static bool make(unsigned stage = 1, const std::string& sceneName = "Tutorial1", Callback callback = {},
                     const std::string& unused = "");
    // Shows the loaded movie: stops the GPU layer, covers its viewport, fades in.
    static void loadComp();
    // On "movie_end": starts the GPU layer, calls back, drops the movie.
    static void endCallback();
    // Takes the movie off the native layer and drops it.
    static void destroy();
    // Nothing to do; kept for the native stage hand-over.
    static void Init(eng::NativeStage* nativeStage);

    // The movie on screen, or nullptr.
    static eng::MoviePlayer* movie();
    static bool isShowing() { return movie() != nullptr; }
    static bool isFadingIn();
    static bool isClosing();

    // The movie's handlers: a press on `ok` on a page of "Tutorial1", on any
    // other page; the per-frame step of the closing fade.
    static void onClick1();
    static void onClick();
    static void fadeOUT();

    // A picture of the movie by name: from the sets the game keeps loaded, else
    // from the movie's own atlas and the gimmick atlases (nullptr when none).
    static std::shared_ptr<eng::Texture> findPicture(const std::string& name);

    // Where the movie's text comes from (the embedded movie unless a test sets it).
    static std::function<std::string()> movieSource;
};
