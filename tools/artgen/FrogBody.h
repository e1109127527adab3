#pragma once
// The one frog every skin is drawn on: a chubby round frog sitting and facing
// us, with its five faces. A FrogLook (the body colours plus the costume's
// drawing layers) says how one skin dresses it; paintFrog draws it into a
// 64 x 64 picture whose body centre is 45 px below the top edge, the point
// the game pivots the frog on. The effects reuse it for their little frogs.

#include <cairo.h>

#include <functional>
#include <vector>

namespace art {

// The digit of each face in the skin texture names ("Normal1" ... "Normal5").
enum class FrogFace { Normal = 1, Happy = 2, Angry = 3, Shock = 4, Stone = 5 };

inline constexpr FrogFace kFrogFaces[] = {FrogFace::Normal, FrogFace::Happy, FrogFace::Angry, FrogFace::Shock,
                                          FrogFace::Stone};

struct FrogColours {
    unsigned body;
    unsigned light;  // highlights and the shade's bright side
    unsigned dark;   // the shade's dark side
    unsigned belly;
    unsigned feet;   // hands and feet
};

// Where the parts of the body sit, in pixels of the 64 x 64 skin picture.
namespace frog {
inline constexpr int kSize = 64;
inline constexpr double kCentreX = 32, kCentreY = 45;          // the pivot: body origin in the game
inline constexpr double kBodyY = 45.5, kBodyRx = 19, kBodyRy = 14.5;
inline constexpr double kEyeLX = 21, kEyeRX = 43, kEyeY = 31.5;  // eye centres
inline constexpr double kEyeBump = 7.5;                           // radius of the eye bumps
inline constexpr double kEyeWhite = 5;                            // radius of the eyes
inline constexpr double kHeadTop = kEyeY - kEyeBump;              // highest point of the bare frog
inline constexpr double kMouthY = 41;
inline constexpr double kBellyY = 51, kBellyRx = 12, kBellyRy = 8.5;
inline constexpr double kHandLX = 19.5, kHandRX = 44.5, kHandY = 50.5;
inline constexpr double kFootLX = 22, kFootRX = 42, kFootY = 60.3;
inline constexpr double kLine = 2;  // outline width of the body
}  // namespace frog

using Layer = std::function<void(cairo_t*)>;
using FaceLayer = std::function<void(cairo_t*, FrogFace)>;

struct FrogLook {
    FrogColours colours;
    Layer behind;                  // before the body: capes, wings, tails, tall ears
    std::vector<Layer> extraShape; // each adds one closed path joined to the body's silhouette
    Layer skin;                    // on the body, kept inside its silhouette: patterns, suits
    FaceLayer front;               // last, over the face: hats, glasses, props
    bool belly = true;             // the cream belly
    bool hands = true;
    bool mouth = true;             // mouth and cheeks (a ninja hides them)
};

// The plain frog's greens.
FrogColours frogGreens();

// Draws the frog of `look` with `face` in frog-picture coordinates.
void paintFrog(cairo_t* cr, const FrogLook& look, FrogFace face);

// One hand (an outlined oval) at (x, y), turned by `angle` radians; costumes
// that hold things draw the hands themselves.
void paintFrogHand(cairo_t* cr, const FrogColours& colours, double x, double y, double angle = 0);

}  // namespace art
