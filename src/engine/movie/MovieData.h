#pragma once
// A timeline movie as the player reads it: a header (size in units, frame
// rate, frame count), scenes that split the frames (numbered from 1 through
// all scenes in order), frame labels per scene, layers of keyframed pictures
// and the frame scripts, all as plain data. MovieParser makes one from text.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct MovieScene {
    std::string name;
    int first = 0;  // frame numbers, inclusive
    int last = 0;
};

struct MovieLabel {
    std::string scene;
    std::string name;
    int frame = 0;
};

// What a keyframe shows.
enum class MovieItemKind { Empty, Image, Rect, Text };
// How a tweened keyframe moves towards the next one.
enum class MovieEase { None, Linear, In, Out, InOut };

// The placement of an item: position and pivot in movie units, scale,
// rotation in radians, opacity 0..1.
struct MoviePlacement {
    float x = 0, y = 0;
    float pivotX = 0, pivotY = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float alpha = 1;
};

struct MovieKeyframe {
    int frame = 0;
    MovieItemKind kind = MovieItemKind::Empty;
    std::string instance;   // named instance ("" for none)
    std::string texture;    // Image: the picture's name in the atlases
    float width = 0, height = 0;  // Rect and Text: the box in units
    std::uint32_t color = 0xFFFFFF;
    // Text: one text per language ("en", "in", ...), font size in units, bold,
    // horizontal alignment (-1 left, 0 centre, 1 right).
    std::map<std::string, std::string> texts;
    float fontSize = 24;
    bool bold = false;
    int align = 0;
    MoviePlacement place;
    MovieEase ease = MovieEase::None;
    // Index of the first keyframe of the run this one continues: consecutive
    // keyframes of a layer that show the same thing under the same name are one
    // instance on screen.
    int runStart = 0;
};

struct MovieLayer {
    std::string name;
    std::vector<MovieKeyframe> keys;  // in rising frame order
};

// One step of a frame script.
struct MovieAction {
    enum class Op { Stop, Play, GotoAndPlay, SetVar, OnPress, SetTouchable, Emit };
    Op op = Op::Stop;
    std::string a, b;  // label and scene; variable; instance and handler; signal
    int value = 0;     // SetVar: the number; SetTouchable: 0 or 1
};

class MovieData {
public:
    int width = 0, height = 0;  // units
    int fps = 30;
    int frames = 0;
    std::vector<MovieScene> scenes;
    std::vector<MovieLabel> labels;
    std::vector<MovieLayer> layers;  // bottom first
    std::map<int, std::vector<MovieAction>> scripts;

    const MovieScene* scene(const std::string& name) const;
    // The scene holding a frame (nullptr outside 1..frames).
    const MovieScene* sceneAt(int frame) const;
    // The frame of a label in a scene (a label name may repeat across scenes).
    std::optional<int> labelFrame(const std::string& label, const std::string& scene) const;
    // Index of the keyframe of `layer` that shows at `frame` (-1 before the
    // first keyframe).
    int keyAt(const MovieLayer& layer, int frame) const;
    // True when some layer has a keyframe with this instance name.
    bool hasInstance(const std::string& name) const;
};

// The placement of keyframe `index` of `layer` at `frame`: its own, or on
// the way to the next keyframe when it is tweened and the next continues it.
MoviePlacement placementAt(const MovieLayer& layer, int index, int frame);
// Eased progress 0..1 for a share t of a tween.
float easeProgress(MovieEase ease, float t);

}  // namespace eng
