/*
 * Turns the recipes text into Recipe values, one line at a time. parse cuts the comment, reads the
 * first word to choose the kind of line, and hands the remaining key=value words, gathered into a
 * Fields map, to setSound, voiceFrom or addNotes. These act on the last recipe in the output, so a
 * section line has to come first. Helpers report bad input by throwing ParseError, which parse
 * catches and turns into a message with the line number. Fields is a sorted map, so keys are
 * applied in alphabetical order and no key may depend on its place in the line.
 */
#include "RecipeReader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

using Fields = std::map<std::string, std::string>;

struct ParseError {
    std::string message;
};

// Empty text gives no parts and a trailing separator adds none, but "a,,b" gives three parts, the
// middle one empty.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

double number(const std::string& key, const std::string& value) {
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // strtod must have used the whole text, so "0.3s" fails. Empty text needs its own test because
    // `end` would then already stand at the terminator; isfinite refuses "inf", "nan" and overflow
    // such as 1e999.
    if (value.empty() || *end != '\0' || !std::isfinite(v)) throw ParseError{key + ": not a number: " + value};
    return v;
}

// Note names are tried first, and plain numbers fall through since they do not begin with A to G.
// Zero and below are refused because the synth divides by frequencies and raises their ratios to
// powers.
double frequency(const std::string& key, const std::string& value) {
    double hz = 0;
    if (RecipeReader::noteFrequency(value, hz)) return hz;
    hz = number(key, value);
    if (hz <= 0) throw ParseError{key + ": must be above 0"};
    return hz;
}

Wave wave(const std::string& value) {
    static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},     {"triangle", Wave::Triangle},
                                                   {"square", Wave::Square}, {"saw", Wave::Saw},
                                                   {"noise", Wave::Noise}};
    const auto it = waves.find(value);
    if (it == waves.end()) throw ParseError{"wave: unknown: " + value};
    return it->second;
}

FilterKind filter(const std::string& value) {
    static const std::map<std::string, FilterKind> kinds{
        {"none", FilterKind::None}, {"lp", FilterKind::LowPass}, {"hp", FilterKind::HighPass}, {"bp", FilterKind::BandPass}};
    const auto it = kinds.find(value);
    if (it == kinds.end()) throw ParseError{"filter: unknown: " + value};
    return it->second;
}

// Applies one key of a voice line; false when the key is not a voice key.
bool setVoice(Voice& v, const std::string& key, const std::string& value) {
    if (key == "wave") v.wave = wave(value);
    else if (key == "start") v.start = number(key, value);
    else if (key == "dur") v.dur = number(key, value);
    else if (key == "amp") v.amp = number(key, value);
    else if (key == "freq") v.freq = frequency(key, value);
    else if (key == "to") v.to = frequency(key, value);
    else if (key == "glide") v.glide = number(key, value);
    else if (key == "vib") v.vibRate = number(key, value);
    else if (key == "vibdepth") v.vibDepth = number(key, value);
    else if (key == "vibdecay") v.vibDecay = number(key, value);
    else if (key == "duty") v.duty = number(key, value);
    else if (key == "partials") {
        v.partials.clear();
        for (const std::string& p : split(value, ',')) {
            // Without a colon substr takes the whole item and amp keeps its default: "1,2.5:0.4"
            // gives ratio 1 at amp 1 and ratio 2.5 at amp 0.4.
            const auto colon = p.find(':');
            Partial partial;
            partial.ratio = number(key, p.substr(0, colon));
            if (colon != std::string::npos) partial.amp = number(key, p.substr(colon + 1));
            v.partials.push_back(partial);
        }
    } else if (key == "damp") v.partialDamp = number(key, value);
    else if (key == "attack") v.attack = number(key, value);
    else if (key == "release") v.release = number(key, value);
    else if (key == "decay") v.decay = number(key, value);
    else if (key == "pulse") v.pulseRate = number(key, value);
    else if (key == "pulsewidth") v.pulseWidth = number(key, value);
    else if (key == "pulsedepth") v.pulseDepth = number(key, value);
    else if (key == "drive") v.drive = number(key, value);
    else if (key == "filter") v.filter = filter(value);
    else if (key == "cutoff") v.cutoff = frequency(key, value);
    else if (key == "cutoffto") v.cutoffTo = frequency(key, value);
    else if (key == "q") v.q = number(key, value);
    else if (key == "swell") v.swell = number(key, value);
    else if (key == "formants") {
        v.formants.clear();
        for (const std::string& f : split(value, ',')) v.formants.push_back(frequency(key, f));
    } else if (key == "formantq") v.formantQ = number(key, value);
    else if (key == "seed") v.seed = static_cast<std::uint32_t>(number(key, value));
    else return false;
    return true;
}

// Reads what is left of the line after parse has taken its first word. The split is at the first
// '=', so a value may hold another one; when a key is repeated, the last value wins.
Fields fields(std::istringstream& in) {
    Fields f;
    std::string token;
    while (in >> token) {
        const auto eq = token.find('=');
        if (eq == std::string::npos || eq == 0) throw ParseError{"expected key=value: " + token};
        f[token.substr(0, eq)] = token.substr(eq + 1);
    }
    return f;
}

// Starts from the defaults of Voice and applies every key not in `skip`, the list with which
// addNotes sets aside the keys it reads itself.
Voice voiceFrom(const Fields& f, const std::vector<std::string>& skip = {}) {
    Voice v;
    for (const auto& [key, value] : f) {
        bool skipped = false;
        for (const std::string& s : skip) skipped = skipped || s == key;
        if (!skipped && !setVoice(v, key, value)) throw ParseError{"unknown key: " + key};
    }
    // renderVoice divides by dur for the cutoff glide and swell. A line without the key passes
    // with the default.
    if (v.dur <= 0) throw ParseError{"dur: must be above 0"};
    return v;
}

// Walks `seq` with a running time t, copying the base voice for each note. With step=0.1,
// legato=0.9 and seq=C5,E5*2 the notes start at 0 and 0.1, last 0.09 and 0.18 seconds, and t ends
// at 0.3.
void addNotes(Recipe& r, const Fields& f) {
    const auto need = [&](const char* key) {
        const auto it = f.find(key);
        if (it == f.end()) throw ParseError{std::string("notes: missing ") + key};
        return it->second;
    };
    const double step = number("step", need("step"));
    const double legato = f.count("legato") ? number("legato", f.at("legato")) : 0.9;
    const std::string seq = need("seq");
    Voice base = voiceFrom(f, {"step", "legato", "seq"});
    // The line's `start` shifts the whole sequence.
    double t = base.start;
    for (const std::string& item : split(seq, ',')) {
        std::string notes = item;
        double steps = 1;
        // The length is cut off before the item is looked at, so it serves chords and rests too:
        // "-*3" is a rest of three steps.
        if (const auto star = item.find('*'); star != std::string::npos) {
            notes = item.substr(0, star);
            steps = number("seq", item.substr(star + 1));
        }
        if (notes != "-") {
            for (const std::string& name : split(notes, '+')) {
                Voice v = base;
                double hz = 0;
                if (!RecipeReader::noteFrequency(name, hz)) throw ParseError{"seq: not a note: " + name};
                // With freq=440 and to=880 the note A5 gets 880 to 1760, still an octave.
                // base.freq cannot be 0, as frequency refuses that.
                if (base.to > 0) v.to = base.to * hz / base.freq;  // keep the glide's interval
                v.freq = hz;
                v.start = t;
                v.dur = step * steps * legato;
                // Counting the voices already in the recipe gives the notes of a line different
                // seeds, so noise does not repeat exactly from note to note.
                v.seed = base.seed + static_cast<std::uint32_t>(r.voices.size());
                r.voices.push_back(v);
            }
        }
        // Outside the test for a rest, so rests take time, and outside the chord loop, so a chord
        // advances only once.
        t += step * steps;
    }
}

void setSound(Recipe& r, const Fields& f) {
    for (const auto& [key, value] : f) {
        if (key == "louder") r.louder = number(key, value);
        else if (key == "length") r.length = number(key, value);
        else if (key == "echo") {
            const auto colon = value.find(':');
            if (colon == std::string::npos) throw ParseError{"echo: expected delay:gain"};
            r.echoDelay = number(key, value.substr(0, colon));
            r.echoGain = number(key, value.substr(colon + 1));
            // The gain must stay below 1 for the repeats to die away; lengthOf divides by its
            // logarithm, which is 0 at 1.
            if (r.echoGain < 0 || r.echoGain >= 0.95) throw ParseError{"echo: gain must be in [0, 0.95)"};
        } else throw ParseError{"unknown setting: " + key};
    }
    if (r.louder < -12 || r.louder > 6) throw ParseError{"louder: must be in [-12, 6] dB"};
}

}  // namespace

// Counts semitones as MIDI does, with A4 at 12 * 5 + 9 = 69. Bb3 gives 12 * 4 + 11 - 1 = 58, about
// 233.1 Hz. Cb and B# leave 0 to 11 and so land in the neighbouring octave. `hz` is written only
// on success.
bool RecipeReader::noteFrequency(const std::string& name, double& hz) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int n = semitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') n++, i++;
    else if (name[i] == 'b') n--, i++;
    // Needed for names such as "C#": strtol would read the empty rest as octave 0.
    if (i >= name.size()) return false;
    char* end = nullptr;
    const long octave = std::strtol(name.c_str() + i, &end, 10);
    if (*end != '\0' || octave < 0 || octave > 9) return false;
    const int midi = static_cast<int>(12 * (octave + 1)) + n;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Adds to `out` without clearing it, and on failure leaves there what was read so far.
bool RecipeReader::parse(const std::string& text, std::vector<Recipe>& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(lines, line)) {
            ++number;
            // A comment starts at a '#' that begins a word ("G#5" is a note).
            for (std::size_t i = 0; i < line.size(); ++i) {
                // The cast matters because isspace is undefined for negative char values.
                if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                    line.erase(i);
                    break;
                }
            }
            std::istringstream in(line);
            std::string word;
            if (!(in >> word)) continue;
            if (word.front() == '[') {
                // The name is a single word, so "[big drum]" fails here, as does an empty "[]".
                if (word.back() != ']' || word.size() < 3) throw ParseError{"bad section: " + word};
                Recipe r;
                r.name = word.substr(1, word.size() - 2);
                for (const Recipe& other : out) {
                    if (other.name == r.name) throw ParseError{"sound named twice: " + r.name};
                }
                out.push_back(r);
                continue;
            }
            if (out.empty()) throw ParseError{"a line before the first [sound]"};
            Recipe& r = out.back();
            const Fields f = fields(in);
            if (word == "set") setSound(r, f);
            else if (word == "voice") r.voices.push_back(voiceFrom(f));
            else if (word == "notes") addNotes(r, f);
            else throw ParseError{"unknown line: " + word};
        }
    } catch (const ParseError& e) {
        error = "line " + std::to_string(number) + ": " + e.message;
        return false;
    }
    // Only possible once all lines are read, since a recipe's voices follow its section line. The
    // message names the sound instead of a line.
    for (const Recipe& r : out) {
        if (r.voices.empty()) {
            error = r.name + ": no voices";
            return false;
        }
    }
    return true;
}
