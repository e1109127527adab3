/*
 * Turns the text of a movie into MovieData, or into one message about the first fault found. Text
 * is cut into lines, each line into words, and a reader object adds one statement at a time to the
 * movie it is building. What a single line can prove wrong is refused there; references between
 * statements wait for a last pass, which also links keyframes into runs. Faults travel as
 * exceptions inside this code and are turned into the result's error at the end, so helpers simply
 * throw and need no line number.
 */
#include "engine/movie/MovieParser.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Decimal.h"

namespace eng {

namespace {

constexpr int kMaxFrames = 100000;
constexpr int kMaxFps = 240;
constexpr float kMaxUnits = 100000;

// A fault on one line; caught by parseMovie and turned into its message.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Cuts a line into words, with ';' as a word of its own even when it touches its neighbours.
// Quotes may open in the middle of a word and are dropped, while blanks, ';' and '#' inside them
// are kept: en="a; b" becomes the one word en=a; b. Treating '\r' as a blank lets files with
// Windows line ends through. A blank or comment line gives an empty list.
std::vector<std::string> tokenize(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == ';') {
            out.emplace_back(";");
            ++i;
        } else {
            std::string word;
            bool quoted = false;
            while (i < line.size()) {
                const char d = line[i];
                if (quoted) {
                    // Only an escaped quote and an escaped backslash are rewritten. Before any
                    // other character the backslash stays in the text, so \n remains two
                    // characters.
                    if (d == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                        word += line[i + 1];
                        i += 2;
                        continue;
                    }
                    if (d == '"') quoted = false;
                    else word += d;
                    ++i;
                    continue;
                }
                if (d == ' ' || d == '\t' || d == '\r' || d == ';' || d == '#') break;
                if (d == '"') quoted = true;
                else word += d;
                ++i;
            }
            // Quoted text cannot run on to the next line, because the tokenizer sees one line at a
            // time.
            if (quoted) throw Fault("a quote is not closed");
            out.push_back(std::move(word));
        }
    }
    return out;
}

// The whole word must be used up: "12a" stops at the 'a' and fails, as does an empty word or a
// value too large for int. from_chars takes no leading '+' or blank either.
int toInt(const std::string& s, const char* what) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end) throw Fault(std::string(what) + " is not a whole number: '" + s + "'");
    return v;
}

// The kMaxUnits bound applies to any number read here, so it also caps scales, font sizes and
// rotations in degrees.
float toFloat(const std::string& s, const char* what) {
    float v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = Decimal::parse(s.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v) || std::fabs(v) > kMaxUnits)
        throw Fault(std::string(what) + " is not a number in range: '" + s + "'");
    return v;
}

// Exactly six digits are required, so 0xFFF is refused. The prefix is skipped by hand because
// from_chars does not accept it in base 16.
std::uint32_t toColor(const std::string& s) {
    if (s.size() != 8 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) throw Fault("a colour reads 0xRRGGBB: '" + s + "'");
    std::uint32_t v = 0;
    auto [p, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
    if (ec != std::errc() || p != s.data() + s.size()) throw Fault("a colour reads 0xRRGGBB: '" + s + "'");
    return v;
}

// `n` counts the statement's own word as well: four arguments mean 5.
void need(const std::vector<std::string>& t, std::size_t n, const char* form) {
    if (t.size() != n) throw Fault(std::string("expected: ") + form);
}

// Keyframes of one layer continue one instance when they show the same thing
// under the same name.
bool sameThing(const MovieKeyframe& a, const MovieKeyframe& b) {
    // Placement, ease and frame number are left out on purpose, since those are what may differ
    // between keyframes of one moving instance. An empty keyframe never matches, not even another
    // empty one. A new field that changes what is shown must be added here, or two different
    // pictures would be taken for one instance.
    return a.kind == b.kind && a.kind != MovieItemKind::Empty && a.instance == b.instance && a.texture == b.texture &&
           a.width == b.width && a.height == b.height && a.color == b.color && a.texts == b.texts &&
           a.fontSize == b.fontSize && a.bold == b.bold && a.align == b.align;
}

// Holds the movie while it grows. Call line() for the statements in file order, then finish()
// once, and take `movie` only if nothing was thrown; after a fault it may be half filled.
// Keyframes belong to the layer declared last, so the order of those statements carries meaning.
class Reader {
public:
    MovieData movie;

    void line(const std::vector<std::string>& t) {
        const std::string& w = t[0];
        // The header has to come first because frameArg() checks frame numbers against its frame
        // count.
        if (!haveHeader_ && w != "movie") throw Fault("the first statement must be 'movie'");
        if (w == "movie") header(t);
        else if (w == "scene") scene(t);
        else if (w == "label") label(t);
        else if (w == "layer") layer(t);
        else if (w == "key") key(t);
        else if (w == "script") script(t);
        else throw Fault("unknown statement '" + w + "'");
    }

    // Checks what depends on the whole movie. Because it waits until here, a label may stand
    // before its scene, and a script before the label or instance it names.
    void finish() {
        if (!haveHeader_) throw Fault("no 'movie' statement");
        if (movie.scenes.empty()) throw Fault("the movie has no scene");
        // scene() already makes the scenes start at 1 and follow on without gaps, so comparing the
        // end of the last one is enough to show that they cover the whole movie.
        if (movie.scenes.back().last != movie.frames)
            throw Fault("the scenes end at frame " + std::to_string(movie.scenes.back().last) + ", not at the last frame " +
                        std::to_string(movie.frames));
        for (const MovieLabel& l : movie.labels) {
            const MovieScene* s = movie.scene(l.scene);
            if (!s) throw Fault("label '" + l.name + "' names no scene '" + l.scene + "'");
            if (l.frame < s->first || l.frame > s->last)
                throw Fault("label '" + l.name + "' at frame " + std::to_string(l.frame) + " lies outside scene '" +
                            l.scene + "'");
        }
        for (const auto& [frame, actions] : movie.scripts) {
            for (const MovieAction& a : actions) {
                const std::string at = "the script of frame " + std::to_string(frame);
                // Jump targets and instance names are checked so that a misspelt one fails at
                // load. Variables, handlers and signals are free names and pass unchecked.
                if (a.op == MovieAction::Op::GotoAndPlay && !movie.labelFrame(a.a, a.b))
                    throw Fault(at + " goes to no label '" + a.a + "' in scene '" + a.b + "'");
                if ((a.op == MovieAction::Op::OnPress || a.op == MovieAction::Op::SetTouchable) &&
                    !movie.hasInstance(a.a))
                    throw Fault(at + " names no instance '" + a.a + "'");
            }
        }
        for (MovieLayer& l : movie.layers) {
            for (std::size_t i = 0; i < l.keys.size(); ++i) {
                // Hands the start of a run along from key to key. Keys showing A, A, empty, A get
                // 0, 0, 2, 3: the last A is a new instance because the empty key breaks the run.
                // This waits for finish() since key() may still remove a keyframe while reading.
                const bool continues = i > 0 && sameThing(l.keys[i - 1], l.keys[i]);
                l.keys[i].runStart = continues ? l.keys[i - 1].runStart : static_cast<int>(i);
            }
        }
    }

private:
    // Reads a frame number, counted from 1 with the last frame included.
    int frameArg(const std::string& s) {
        const int f = toInt(s, "a frame");
        if (f < 1 || f > movie.frames)
            throw Fault("frame " + s + " lies outside 1.." + std::to_string(movie.frames));
        return f;
    }

    void header(const std::vector<std::string>& t) {
        if (haveHeader_) throw Fault("a second 'movie' statement");
        need(t, 5, "movie <width> <height> <fps> <frames>");
        movie.width = toInt(t[1], "the width");
        movie.height = toInt(t[2], "the height");
        movie.fps = toInt(t[3], "the frame rate");
        movie.frames = toInt(t[4], "the frame count");
        if (movie.width < 1 || movie.height < 1 || movie.width > kMaxUnits || movie.height > kMaxUnits)
            throw Fault("the size must be positive");
        if (movie.fps < 1 || movie.fps > kMaxFps) throw Fault("the frame rate lies outside 1.." + std::to_string(kMaxFps));
        if (movie.frames < 1 || movie.frames > kMaxFrames)
            throw Fault("the frame count lies outside 1.." + std::to_string(kMaxFrames));
        haveHeader_ = true;
    }

    void scene(const std::vector<std::string>& t) {
        need(t, 4, "scene <name> <first> <last>");
        MovieScene s{t[1], frameArg(t[2]), frameArg(t[3])};
        if (s.last < s.first) throw Fault("scene '" + s.name + "' ends before it starts");
        // Scenes must be written in playing order: after one that ends at frame 30 the next has to
        // start at 31.
        const int expected = movie.scenes.empty() ? 1 : movie.scenes.back().last + 1;
        if (s.first != expected)
            throw Fault("scene '" + s.name + "' must start at frame " + std::to_string(expected));
        if (movie.scene(s.name)) throw Fault("a second scene '" + s.name + "'");
        movie.scenes.push_back(std::move(s));
    }

    void label(const std::vector<std::string>& t) {
        need(t, 4, "label <scene> <name> <frame>");
        // The statement puts the scene before the label name, while labelFrame() takes the label
        // first, hence the swapped indexes. The same name in another scene is accepted.
        if (movie.labelFrame(t[2], t[1])) throw Fault("a second label '" + t[2] + "' in scene '" + t[1] + "'");
        movie.labels.push_back({t[1], t[2], frameArg(t[3])});
    }

    void layer(const std::vector<std::string>& t) {
        need(t, 2, "layer <name>");
        for (const MovieLayer& l : movie.layers)
            if (l.name == t[1]) throw Fault("a second layer '" + t[1] + "'");
        // Statement order becomes drawing order, with the first layer at the bottom.
        movie.layers.push_back({t[1], {}});
        autoEmpty_ = false;
    }

    // Reads the frame, the kind, the fixed arguments of that kind, then name=value properties in
    // any order. The keyframe is built aside and joins the layer only after its last check. An
    // 'until' adds a second, empty keyframe behind it.
    void key(const std::vector<std::string>& t) {
        if (movie.layers.empty()) throw Fault("a keyframe before any layer");
        if (t.size() < 3) throw Fault("expected: key <frame> <kind> ...");
        MovieLayer& l = movie.layers.back();
        MovieKeyframe k;
        k.frame = frameArg(t[1]);
        // A keyframe right after an 'until' takes the place of the nothing it left.
        if (autoEmpty_ && !l.keys.empty() && l.keys.back().frame == k.frame) l.keys.pop_back();
        // Cleared before the order check, so only the keyframe directly after an 'until' can
        // replace the empty one.
        autoEmpty_ = false;
        if (!l.keys.empty() && k.frame <= l.keys.back().frame)
            throw Fault("keyframes of layer '" + l.name + "' must come in rising frame order");
        const std::string& kind = t[2];
        std::size_t i = 3;
        // Takes the next fixed argument and moves `i` on, leaving it at the first property. A word
        // with '=' is not accepted here, so a forgotten argument is reported with the expected
        // form instead of a property being read in its place. It also means a texture name cannot
        // contain '=', even in quotes.
        auto arg = [&](const char* form) -> const std::string& {
            if (i >= t.size() || t[i].find('=') != std::string::npos) throw Fault(std::string("expected: ") + form);
            return t[i++];
        };
        if (kind == "image") {
            k.kind = MovieItemKind::Image;
            k.texture = arg("key <frame> image <texture>");
        } else if (kind == "rect") {
            k.kind = MovieItemKind::Rect;
            k.width = toFloat(arg("key <frame> rect <w> <h> <colour>"), "the width");
            k.height = toFloat(arg("key <frame> rect <w> <h> <colour>"), "the height");
            k.color = toColor(arg("key <frame> rect <w> <h> <colour>"));
        } else if (kind == "text") {
            k.kind = MovieItemKind::Text;
            k.width = toFloat(arg("key <frame> text <w> <h>"), "the width");
            k.height = toFloat(arg("key <frame> text <w> <h>"), "the height");
            // Text starts out black, unlike the white default of the struct; a color property
            // below can replace it.
            k.color = 0x000000;
        } else if (kind == "empty") {
            k.kind = MovieItemKind::Empty;
        } else {
            throw Fault("unknown keyframe kind '" + kind + "'");
        }
        if ((k.kind == MovieItemKind::Rect || k.kind == MovieItemKind::Text) && (k.width <= 0 || k.height <= 0))
            throw Fault("a box must have a positive size");
        // Kept until the keyframe is stored, as the empty one it causes must come after it.
        std::optional<int> until;
        std::set<std::string> seen;
        for (; i < t.size(); ++i) {
            // Splits at the first '=', so the value may hold more of them: en="a=b" gives the text
            // a=b.
            const std::size_t eq = t[i].find('=');
            if (eq == std::string::npos || eq == 0) throw Fault("expected a property name=value: '" + t[i] + "'");
            const std::string name = t[i].substr(0, eq), v = t[i].substr(eq + 1);
            if (!seen.insert(name).second) throw Fault("property '" + name + "' given twice");
            if (k.kind == MovieItemKind::Empty && name != "until") throw Fault("an empty keyframe takes no properties");
            // Text properties are matched only when this is set; on an image or a rect they fall
            // through to the unknown property fault.
            const bool text = k.kind == MovieItemKind::Text;
            // Properties act in the order written. As s sets both scales, "sx=2 s=3" ends with 3
            // and 3, but "s=3 sx=2" with 2 and 3. The angle r is in degrees in the file and kept
            // in radians: r=90 is stored as about 1.571.
            if (name == "name") k.instance = v;
            else if (name == "x") k.place.x = toFloat(v, "x");
            else if (name == "y") k.place.y = toFloat(v, "y");
            else if (name == "px") k.place.pivotX = toFloat(v, "px");
            else if (name == "py") k.place.pivotY = toFloat(v, "py");
            else if (name == "sx") k.place.scaleX = toFloat(v, "sx");
            else if (name == "sy") k.place.scaleY = toFloat(v, "sy");
            else if (name == "s") k.place.scaleX = k.place.scaleY = toFloat(v, "s");
            else if (name == "r") k.place.rotation = toFloat(v, "r") * std::numbers::pi_v<float> / 180.0f;
            else if (name == "a") {
                k.place.alpha = toFloat(v, "a");
                if (k.place.alpha < 0 || k.place.alpha > 1) throw Fault("the opacity lies outside 0..1");
            } else if (name == "ease") {
                if (v == "linear") k.ease = MovieEase::Linear;
                else if (v == "in") k.ease = MovieEase::In;
                else if (v == "out") k.ease = MovieEase::Out;
                else if (v == "inout") k.ease = MovieEase::InOut;
                else throw Fault("unknown ease '" + v + "'");
            } else if (name == "until") {
                until = frameArg(v);
                // Equal is allowed and shows the item for a single frame.
                if (*until < k.frame) throw Fault("'until' lies before the keyframe");
            } else if (text && (name == "en" || name == "in")) {
                k.texts[name] = v;
            } else if (text && name == "size") {
                k.fontSize = toFloat(v, "the font size");
                if (k.fontSize <= 0) throw Fault("the font size must be positive");
            } else if (text && name == "color") {
                k.color = toColor(v);
            } else if (text && name == "bold") {
                k.bold = toInt(v, "bold") != 0;
            } else if (text && name == "align") {
                if (v == "left") k.align = -1;
                else if (v == "center") k.align = 0;
                else if (v == "right") k.align = 1;
                else throw Fault("unknown alignment '" + v + "'");
            } else {
                throw Fault("unknown property '" + name + "' for a " + kind);
            }
        }
        if (k.kind == MovieItemKind::Text && k.texts.empty()) throw Fault("a text needs en=\"...\"");
        l.keys.push_back(std::move(k));
        // 'until' names the last frame on which the item shows. "key 5 image a until=10" adds an
        // empty keyframe at 11. A next key at 11 replaces it, one at 15 leaves the gap, and one at
        // 8 is refused because the layer already reaches 11. When 'until' is the movie's last
        // frame there is nothing to clear, and an extra keyframe would lie outside the movie.
        if (until && *until < movie.frames) {
            MovieKeyframe none;
            none.frame = *until + 1;
            l.keys.push_back(std::move(none));
            autoEmpty_ = true;
        }
    }

    // Collects words up to each ';' and turns them into one action. This relies on the tokenizer
    // giving ';' as a separate word.
    void script(const std::vector<std::string>& t) {
        if (t.size() < 3) throw Fault("expected: script <frame> <action> [; <action>]...");
        const int frame = frameArg(t[1]);
        // A second script statement for the same frame appends to the first one's actions.
        std::vector<MovieAction>& out = movie.scripts[frame];
        std::vector<std::string> words;
        // Turns the collected words into an action and empties the list for the next. An empty
        // list is a fault, so a doubled ';' or one at the end of the line is refused.
        auto flush = [&] {
            if (words.empty()) throw Fault("an empty action");
            MovieAction a;
            // A reference into `words`, which is why the list is cleared only as the last thing
            // flush does.
            const std::string& op = words[0];
            auto args = [&](std::size_t n, const char* form) {
                if (words.size() != n + 1) throw Fault(std::string("expected: ") + form);
            };
            if (op == "stop") { args(0, "stop"); a.op = MovieAction::Op::Stop; }
            else if (op == "play") { args(0, "play"); a.op = MovieAction::Op::Play; }
            else if (op == "goto") {
                args(2, "goto <label> <scene>");
                a.op = MovieAction::Op::GotoAndPlay;
                // `a` is the label and `b` the scene, the order in which finish() looks them up.
                a.a = words[1];
                a.b = words[2];
            } else if (op == "set") {
                args(2, "set <variable> <integer>");
                a.op = MovieAction::Op::SetVar;
                a.a = words[1];
                a.value = toInt(words[2], "the value");
            } else if (op == "press") {
                args(2, "press <instance> <handler>");
                a.op = MovieAction::Op::OnPress;
                a.a = words[1];
                a.b = words[2];
            } else if (op == "touchable") {
                args(2, "touchable <instance> 0|1");
                a.op = MovieAction::Op::SetTouchable;
                a.a = words[1];
                a.value = toInt(words[2], "the truth");
                if (a.value != 0 && a.value != 1) throw Fault("touchable takes 0 or 1");
            } else if (op == "emit") {
                args(1, "emit <signal>");
                a.op = MovieAction::Op::Emit;
                a.a = words[1];
            } else {
                throw Fault("unknown action '" + op + "'");
            }
            out.push_back(std::move(a));
            words.clear();
        };
        for (std::size_t i = 2; i < t.size(); ++i) {
            if (t[i] == ";") flush();
            else words.push_back(t[i]);
        }
        // The last action has no ';' behind it, so it is closed here.
        flush();
    }

    bool haveHeader_ = false;
    bool autoEmpty_ = false;  // the last keyframe of the layer was made by 'until'
};

}  // namespace

// Stops at the first fault and returns its message with the line number. The movie is handed over
// only after finish() has passed, so a half-read one never reaches the caller.
MovieParseResult parseMovie(std::string_view text) {
    MovieParseResult result;
    Reader reader;
    int lineNo = 0;
    std::size_t pos = 0;
    // Skips a UTF-8 byte order mark, which would otherwise stick to the first word and make
    // 'movie' unknown.
    if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
    try {
        // The <= gives an empty text one pass as an empty line. The loop still ends, since a line
        // without '\n' sets `end` to the size and `pos` one past it.
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            ++lineNo;
            std::vector<std::string> tokens = tokenize(text.substr(pos, end - pos));
            // Reader::line() reads the first word unchecked, so empty lists must not reach it.
            if (!tokens.empty()) reader.line(tokens);
            pos = end + 1;
        }
        // Zero marks faults that belong to no single line; their message then starts with "movie:
        // " and has no number.
        lineNo = 0;
        reader.finish();
    } catch (const Fault& f) {
        result.error = lineNo > 0 ? "movie line " + std::to_string(lineNo) + ": " + f.what() : std::string("movie: ") + f.what();
        return result;
    }
    result.movie = std::move(reader.movie);
    return result;
}

}  // namespace eng
