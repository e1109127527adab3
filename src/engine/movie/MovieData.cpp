/*
 * Looks up scenes, labels and keyframes in a movie's plain data and works out where an item stands
 * at a given frame. The player asks keyAt for a layer's keyframe and hands that index to
 * placementAt, which gets the share of a tween from easeProgress. Searches take the first match in
 * stored order, and nothing here changes the data.
 */
#include "engine/movie/MovieData.h"

#include <algorithm>

namespace eng {

const MovieScene* MovieData::scene(const std::string& name) const {
    for (const MovieScene& s : scenes)
        if (s.name == name) return &s;
    return nullptr;
}

const MovieScene* MovieData::sceneAt(int frame) const {
    for (const MovieScene& s : scenes)
        if (frame >= s.first && frame <= s.last) return &s;
    return nullptr;
}

std::optional<int> MovieData::labelFrame(const std::string& label, const std::string& sceneName) const {
    for (const MovieLabel& l : labels)
        if (l.name == label && l.scene == sceneName) return l.frame;
    return std::nullopt;
}

int MovieData::keyAt(const MovieLayer& layer, int frame) const {
    // Finds the first keyframe later than `frame` and steps back one, so the keys must be in
    // rising order. With keys at 1, 10 and 20, frame 12 gives 2 - 1 = 1.
    auto it = std::upper_bound(layer.keys.begin(), layer.keys.end(), frame,
                               [](int f, const MovieKeyframe& k) { return f < k.frame; });
    return static_cast<int>(it - layer.keys.begin()) - 1;
}

bool MovieData::hasInstance(const std::string& name) const {
    for (const MovieLayer& layer : layers)
        for (const MovieKeyframe& k : layer.keys)
            if (k.instance == name) return true;
    return false;
}

float easeProgress(MovieEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case MovieEase::None: return 0;
        case MovieEase::Linear: return t;
        case MovieEase::In: return t * t;
        case MovieEase::Out: return t * (2 - t);
        // The halves meet at 0.5: t = 0.25 gives 0.125, t = 0.75 gives 0.875.
        case MovieEase::InOut: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

MoviePlacement placementAt(const MovieLayer& layer, int index, int frame) {
    const MovieKeyframe& k = layer.keys.at(static_cast<std::size_t>(index));
    const std::size_t next = static_cast<std::size_t>(index) + 1;
    if (k.ease == MovieEase::None || next >= layer.keys.size()) return k.place;
    const MovieKeyframe& n = layer.keys[next];
    // Another run is another object, so there is nothing to move towards; the frame test also
    // keeps the division below from zero.
    if (n.runStart != k.runStart || n.frame <= k.frame) return k.place;
    const float t = easeProgress(k.ease, static_cast<float>(frame - k.frame) / static_cast<float>(n.frame - k.frame));
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    MoviePlacement p;
    p.x = mix(k.place.x, n.place.x);
    p.y = mix(k.place.y, n.place.y);
    p.pivotX = mix(k.place.pivotX, n.place.pivotX);
    p.pivotY = mix(k.place.pivotY, n.place.pivotY);
    p.scaleX = mix(k.place.scaleX, n.place.scaleX);
    p.scaleY = mix(k.place.scaleY, n.place.scaleY);
    p.rotation = mix(k.place.rotation, n.place.rotation);
    p.alpha = mix(k.place.alpha, n.place.alpha);
    return p;
}

}  // namespace eng
