/*
 * Plays a movie by keeping one display object per layer in step with the current frame. Loading
 * builds a sprite for each layer and enters frame 1; from then on each tick runs the hooks,
 * advances one frame unless stopped or already jumped, and delivers queued signals. Entering a
 * frame first updates the objects, then runs that frame's script, which may stop, jump, arm
 * presses or change touchability. live_ and layerSprites_ run parallel to the movie's layers, and
 * a Live entry lasts as long as its run of keyframes. Hooks, handlers and listeners may change or
 * drop the player, so they are copied before they are called.
 */
#include "engine/movie/MoviePlayer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/movie/MovieParser.h"

namespace eng {

// Each axis is scaled on its own, so the movie fills the viewport and may be stretched: 240 x 800
// in a viewport of 480 x 800 gives scales 2 and 1. A size of zero or less gives scale 1 instead of
// a division by zero.
MovieFit fitMovie(const Rectangle& viewport, int movieWidth, int movieHeight) {
    MovieFit fit;
    fit.x = viewport.x;
    fit.y = viewport.y;
    fit.scaleX = movieWidth > 0 ? viewport.width / static_cast<float>(movieWidth) : 1;
    fit.scaleY = movieHeight > 0 ? viewport.height / static_cast<float>(movieHeight) : 1;
    return fit;
}

MoviePlayer::MoviePlayer() {
    addEventListener(EventType::TOUCH, [this](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        e.stopPropagation();
        const Touch* t = te.getTouch(this, TouchPhase::Began);
        if (!t) return;
        // The location is asked for in the player's own space, so it is in movie units whatever
        // scale fitInto has set.
        const Point p = t->getLocation(this);
        pointerDown(p.x, p.y);
    });
}

MoviePlayer::~MoviePlayer() = default;

// When the text is malformed only the error changes; a movie that is already loaded stays and goes
// on playing.
bool MoviePlayer::loadText(std::string_view text, const TextureLookup& lookup, const std::string& language) {
    MovieParseResult parsed = parseMovie(text);
    if (!parsed.movie) {
        error_ = parsed.error;
        return false;
    }
    return load(std::make_shared<const MovieData>(std::move(*parsed.movie)), lookup, language);
}

bool MoviePlayer::load(std::shared_ptr<const MovieData> movie, const TextureLookup& lookup,
                       const std::string& language) {
    error_.clear();
    if (!movie || movie->frames < 1) {
        error_ = "movie: nothing to play";
        return false;
    }
    // The pictures are gathered in a local map first, so a missing one returns before anything of
    // the current movie is touched. Each name is looked up once, however many keyframes use it.
    std::map<std::string, TexturePtr> textures;
    for (const MovieLayer& layer : movie->layers) {
        for (const MovieKeyframe& key : layer.keys) {
            if (key.kind != MovieItemKind::Image || textures.count(key.texture)) continue;
            TexturePtr t = lookup ? lookup(key.texture) : nullptr;
            if (!t) {
                error_ = "movie: no picture named '" + key.texture + "' (layer '" + layer.name + "', frame " +
                         std::to_string(key.frame) + ")";
                return false;
            }
            textures[key.texture] = std::move(t);
        }
    }
    removeChildren(true);
    movie_ = std::move(movie);
    textures_ = std::move(textures);
    language_ = language;
    layerSprites_.clear();
    // One entry per layer, in the same order as layerSprites_. The default entry stands for a
    // layer that shows nothing yet.
    live_.assign(movie_->layers.size(), Live{});
    for (std::size_t i = 0; i < movie_->layers.size(); ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = movie_->layers[i].name;
        addChild(sprite);
        layerSprites_.push_back(std::move(sprite));
    }
    vars_.clear();
    playing_ = true;
    chain_ = 0;
    // The script of frame 1 runs within this call. Signals are not flushed here, so those waiting
    // go out at the next tick or handled press.
    enterFrame(1);
    return true;
}

void MoviePlayer::setAutoTick(bool on) {
    // The stored id doubles as the on/off mark: turning it on twice adds no second listener, which
    // would play at double speed.
    if (on && !enterFrameListener_) {
        enterFrameListener_ = addEventListener(EventType::ENTER_FRAME, [this](Event&) { tick(); });
    } else if (!on && enterFrameListener_) {
        removeEventListener(EventType::ENTER_FRAME, *enterFrameListener_);
        enterFrameListener_.reset();
    }
}

void MoviePlayer::tick() {
    if (!movie_) return;
    auto keepAlive = weak_from_this().lock();  // a hook or listener may drop the player
    jumped_ = false;
    // Hooks may add or remove hooks, so the loop walks a copy. The check inside skips one that an
    // earlier hook has just removed; one added now first runs at the next tick.
    auto hooks = hooks_;
    for (auto& [id, fn] : hooks) {
        const bool stillThere =
            std::any_of(hooks_.begin(), hooks_.end(), [id = id](const auto& h) { return h.first == id; });
        if (stillThere && movie_) fn();
    }
    // A hook that jumped has already entered its target frame. Advancing as well would leave that
    // frame before it was ever drawn.
    if (movie_ && playing_ && !jumped_) {
        chain_ = 0;
        enterFrame(frame_ >= movie_->frames ? 1 : frame_ + 1);
    }
    flushSignals();
}

void MoviePlayer::gotoAndPlay(const std::string& label, const std::string& scene) {
    // A call from outside starts a new chain; only jumps made by the scripts it sets off add to
    // the count.
    chain_ = 0;
    jump(label, scene, true);
}

// Returns false, leaving the frame as it is, when there is no movie, no such label or the chain is
// too long.
bool MoviePlayer::jump(const std::string& label, const std::string& scene, bool play) {
    if (!movie_) return false;
    const std::optional<int> frame = movie_->labelFrame(label, scene);
    if (!frame) {
        SDL_Log("movie: no label '%s' in scene '%s'", label.c_str(), scene.c_str());
        return false;
    }
    // enterFrame runs the target's script, which may jump again from inside this call. Two frames
    // that send the playhead to each other would recurse without end, so past the limit playback
    // stops.
    if (++chain_ > MAX_CHAINED_JUMPS) {
        SDL_Log("movie: more than %d chained jumps at label '%s'; stopped", MAX_CHAINED_JUMPS, label.c_str());
        playing_ = false;
        return false;
    }
    jumped_ = true;
    // Set before the frame is entered, so that a stop in the target's own script has the last
    // word.
    playing_ = play;
    enterFrame(*frame);
    return true;
}

std::string MoviePlayer::currentScene() const {
    const MovieScene* s = movie_ ? movie_->sceneAt(frame_) : nullptr;
    return s ? s->name : std::string();
}

int MoviePlayer::var(const std::string& varName) const {
    auto it = vars_.find(varName);
    return it == vars_.end() ? 0 : it->second;
}

void MoviePlayer::enterFrame(int frame) {
    frame_ = frame;
    // The display comes first so that the script can reach instances that appear on this very
    // frame.
    updateDisplay();
    runScript(frame);
}

DisplayObjectPtr MoviePlayer::makeObject(const MovieKeyframe& key) const {
    switch (key.kind) {
        case MovieItemKind::Empty: return nullptr;
        case MovieItemKind::Image: return std::make_shared<Image>(textures_.at(key.texture));
        case MovieItemKind::Rect: return std::make_shared<Quad>(key.width, key.height, key.color);
        case MovieItemKind::Text: {
            // The chosen language, then English, then whatever comes first in the map; a parsed
            // text has at least one entry.
            auto it = key.texts.find(language_);
            if (it == key.texts.end()) it = key.texts.find("en");
            if (it == key.texts.end()) it = key.texts.begin();
            auto text = std::make_shared<TextField>(key.width, key.height, it->second, Fonts::DEFAULT_FONT,
                                                    key.fontSize, key.color, key.bold);
            text->setHAlign(key.align < 0 ? HAlign::Left : key.align > 0 ? HAlign::Right : HAlign::Center);
            text->setAutoScale(true);
            return text;
        }
    }
    return nullptr;
}

// Brings each layer to frame_. The object is rebuilt only when the run changes; within a run it is
// kept and just placed anew, which is why its handler and overrides survive from key to key.
void MoviePlayer::updateDisplay() {
    for (std::size_t i = 0; i < movie_->layers.size(); ++i) {
        const MovieLayer& layer = movie_->layers[i];
        Live& l = live_[i];
        const int index = movie_->keyAt(layer, frame_);
        // Before the first keyframe and on an Empty one the layer shows nothing; both count as run
        // -1.
        const int run = index < 0 || layer.keys[static_cast<std::size_t>(index)].kind == MovieItemKind::Empty
                            ? -1
                            : layer.keys[static_cast<std::size_t>(index)].runStart;
        if (run != l.run) {
            if (l.object) layerSprites_[i]->removeChild(l.object.get(), true);
            // A fresh entry also drops the press handler and the alpha and touchable overrides, so
            // a script has to arm an instance again when it comes back.
            l = Live{};
            l.run = run;
            if (run >= 0) {
                l.object = makeObject(layer.keys[static_cast<std::size_t>(index)]);
                if (l.object) {
                    l.object->name = layer.keys[static_cast<std::size_t>(index)].instance;
                    layerSprites_[i]->addChild(l.object);
                }
            }
        }
        if (!l.object) continue;
        const MoviePlacement p = placementAt(layer, index, frame_);
        DisplayObject& o = *l.object;
        o.x = p.x;
        o.y = p.y;
        o.pivotX = p.pivotX;
        o.pivotY = p.pivotY;
        o.scaleX = p.scaleX;
        o.scaleY = p.scaleY;
        o.rotation = p.rotation;
        // A value set through setInstanceAlpha wins over the timeline for the rest of the run,
        // even in the middle of a tween.
        o.alpha = l.alpha.value_or(p.alpha);
        o.touchable = l.touchable.value_or(true);
    }
}

void MoviePlayer::runScript(int frame) {
    auto it = movie_->scripts.find(frame);
    if (it == movie_->scripts.end()) return;
    for (const MovieAction& a : it->second) {
        switch (a.op) {
            case MovieAction::Op::Stop: playing_ = false; break;
            case MovieAction::Op::Play: playing_ = true; break;
            case MovieAction::Op::GotoAndPlay:
                // The rest of this script is left: the playhead is elsewhere now.
                jump(a.a, a.b, true);
                return;
            case MovieAction::Op::SetVar: vars_[a.a] = a.value; break;
            case MovieAction::Op::OnPress:
                // Only the handler's name is stored. It is looked up at the press, so bindHandler
                // may come later.
                if (Live* l = live(a.a)) l->handler = a.b;
                else SDL_Log("movie: frame %d arms '%s', which is not on screen", frame, a.a.c_str());
                break;
            case MovieAction::Op::SetTouchable: setInstanceTouchable(a.a, a.value != 0); break;
            case MovieAction::Op::Emit: emit(a.a); break;
        }
    }
}

MoviePlayer::Live* MoviePlayer::live(const std::string& instanceName) {
    // Searches from the top layer down: when two instances on screen share a name, the upper one
    // is meant. Layers without an object are passed over.
    for (std::size_t i = live_.size(); i-- > 0;)
        if (live_[i].object && live_[i].object->name == instanceName) return &live_[i];
    return nullptr;
}

const MoviePlayer::Live* MoviePlayer::live(const std::string& instanceName) const {
    return const_cast<MoviePlayer*>(this)->live(instanceName);
}

// The player keeps ownership. The object is taken off the stage when its run ends, so look it up
// again rather than keep the pointer across frames.
DisplayObject* MoviePlayer::instance(const std::string& instanceName) const {
    const Live* l = live(instanceName);
    return l ? l->object.get() : nullptr;
}

bool MoviePlayer::setInstanceAlpha(const std::string& instanceName, float opacity) {
    Live* l = live(instanceName);
    if (!l) return false;
    // Both writes are needed: the object changes at once, and the stored value keeps the next
    // updateDisplay from putting the timeline's alpha back.
    l->alpha = opacity;
    l->object->alpha = opacity;
    return true;
}

std::optional<float> MoviePlayer::instanceAlpha(const std::string& instanceName) const {
    const Live* l = live(instanceName);
    if (!l) return std::nullopt;
    return l->object->alpha;
}

bool MoviePlayer::setInstanceTouchable(const std::string& instanceName, bool on) {
    Live* l = live(instanceName);
    if (!l) return false;
    l->touchable = on;
    l->object->touchable = on;
    return true;
}

std::optional<bool> MoviePlayer::instanceTouchable(const std::string& instanceName) const {
    const Live* l = live(instanceName);
    if (!l) return std::nullopt;
    return l->object->touchable;
}

void MoviePlayer::bindHandler(const std::string& handlerName, Handler fn) { handlers_[handlerName] = std::move(fn); }

// Finds the topmost instance under the point that is armed, visible and touchable and has a bound
// handler. One that fails a test does not block those beneath it. Returns true only when a handler
// was called.
bool MoviePlayer::pointerDown(float px, float py) {
    if (!movie_ || !pressesEnabled) return false;
    auto keepAlive = weak_from_this().lock();
    Handler fn;
    for (std::size_t i = live_.size(); i-- > 0 && !fn;) {
        const Live& l = live_[i];
        if (!l.object || l.handler.empty() || !l.object->touchable || !l.object->visible) continue;
        if (!l.object->getBounds(this).contains(px, py)) continue;
        auto h = handlers_.find(l.handler);
        if (h == handlers_.end() || !h->second) continue;
        // A copy, because the handler may rebind its own name or load another movie while it runs.
        fn = h->second;
    }
    if (!fn) return false;
    chain_ = 0;
    fn();
    flushSignals();
    return true;
}

// Frame hooks draw from the same counter, but each id works only with its own remover: off() for
// listeners, removeFrameHook() for hooks.
int MoviePlayer::on(const std::string& signal, Handler fn) {
    const int id = nextId_++;
    signalListeners_.push_back({id, {signal, std::move(fn)}});
    return id;
}

void MoviePlayer::off(int id) {
    std::erase_if(signalListeners_, [id](const auto& l) { return l.first == id; });
}

int MoviePlayer::addFrameHook(Handler fn) {
    const int id = nextId_++;
    hooks_.emplace_back(id, std::move(fn));
    return id;
}

void MoviePlayer::removeFrameHook(int id) {
    std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

void MoviePlayer::flushSignals() {
    if (signals_.empty()) return;
    // Everything is copied first: a listener may drop this player.
    const std::vector<std::string> signals = std::move(signals_);
    signals_.clear();
    // Calls go out in signal order, and for each signal in the order the listeners were added. The
    // list is fixed before the first call, so a listener removed by an earlier one still hears
    // this batch.
    std::vector<Handler> calls;
    for (const std::string& s : signals)
        for (const auto& [id, l] : signalListeners_)
            if (l.first == s) calls.push_back(l.second);
    for (Handler& fn : calls) fn();
}

void MoviePlayer::fitInto(const Rectangle& viewport) {
    if (!movie_) return;
    const MovieFit fit = fitMovie(viewport, movie_->width, movie_->height);
    x = fit.x;
    y = fit.y;
    scaleX = fit.scaleX;
    scaleY = fit.scaleY;
}

// The whole movie area answers as the player itself, never as a child, so touches arrive at the
// player's listener and pointerDown picks the instance. The right and bottom edges are outside: at
// width 480, x = 480 misses.
DisplayObject* MoviePlayer::hitTest(const Point& local) {
    if (!movie_ || !visible || !touchable) return nullptr;
    const bool inside = local.x >= 0 && local.y >= 0 && local.x < static_cast<float>(movie_->width) &&
                        local.y < static_cast<float>(movie_->height);
    return inside ? this : nullptr;
}

void MoviePlayer::dispose() {
    // Dropping the callbacks also lets go of whatever their closures hold, before the base class
    // does its own part.
    hooks_.clear();
    signalListeners_.clear();
    handlers_.clear();
    signals_.clear();
    live_.clear();
    layerSprites_.clear();
    Sprite::dispose();
}

}  // namespace eng
