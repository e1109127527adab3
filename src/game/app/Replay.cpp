/*
 * Turns replay text into a checked list of events and back. Each line is split into words, its
 * action is looked up in one table that gives the kind and how many numbers may follow, and the
 * numbers are checked for range and, where they count something, for wholeness. Parsing fills a
 * local replay and hands it over only at the end, so a caller gets either the whole script or an
 * empty one with the error set. Writing takes its action words from the same table.
 */
#include "app/Replay.h"

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "engine/host/Files.h"

namespace {

struct Shape {
    ReplayEvent::Kind kind;
    std::size_t least, most;  // how many numbers follow the word
};

const std::map<std::string, Shape>& shapes() {
    // A drag's upper limit of 5 + 3 * 16 = 53 numbers is the first leg with its N plus sixteen
    // further legs of three.
    static const std::map<std::string, Shape> table{
        {"down", {ReplayEvent::Kind::Down, 2, 2}}, {"move", {ReplayEvent::Kind::Move, 2, 2}},
        {"up", {ReplayEvent::Kind::Up, 2, 2}},     {"back", {ReplayEvent::Kind::Back, 0, 0}},
        {"shot", {ReplayEvent::Kind::Shot, 2, 3}}, {"drag", {ReplayEvent::Kind::Drag, 4, 5 + 3 * 16}},
        {"icon", {ReplayEvent::Kind::Icon, 1, 1}}, {"zoom", {ReplayEvent::Kind::Zoom, 0, 0}},
    };
    return table;
}

// A finite number, the whole token.
bool readNumber(const std::string& token, double& out) {
    std::istringstream in(token);
    in >> out;
    // Nothing may be left after the number, so "12x" fails, as does an empty token.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// Reads through a double, so "1e3" passes as 1000 and "2.5" fails. The bounds are tested before
// the cast, which is undefined for a value that long long cannot hold.
bool readWhole(const std::string& token, long long low, long long high, long long& out) {
    double v = 0;
    if (!readNumber(token, v) || v != std::floor(v) || v < low || v > high) return false;
    out = static_cast<long long>(v);
    return true;
}

}  // namespace

const char* Replay::kindName(ReplayEvent::Kind kind) {
    // The returned pointer stays valid because the table lives for the whole run.
    for (const auto& [name, shape] : shapes())
        if (shape.kind == kind) return name.c_str();
    return "?";
}

bool Replay::parse(std::istream& in, std::string& error) {
    Replay result;
    std::string text;
    int lineNo = 0;
    int lastFrame = 0;
    auto fail = [&](const std::string& why) {
        error = "replay line " + std::to_string(lineNo) + ": " + why;
        *this = Replay();
        return false;
    };
    while (std::getline(in, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        long long value = 0;
        // These two may stand on any line and take no part in the frame order; the last of each
        // wins.
        if (w[0] == "end" || w[0] == "seed") {
            if (w.size() != 2) return fail("'" + w[0] + "' takes one whole number");
            if (w[0] == "end") {
                if (!readWhole(w[1], 1, MAX_FRAME, value)) return fail("end takes a frame from 1 to 1000000");
                result.end = static_cast<int>(value);
            } else {
                // A double holds every whole number up to 2^52 exactly, so a seed within this
                // limit arrives unrounded.
                if (!readWhole(w[1], 0, 1LL << 52, value)) return fail("seed takes a whole number");
                result.seed = static_cast<std::uint64_t>(value);
            }
            continue;
        }
        if (!readWhole(w[0], 0, MAX_FRAME, value))
            return fail("a line starts with a frame from 0 to 1000000, 'end', 'seed' or '#', not '" + w[0] + "'");
        ReplayEvent e;
        e.frame = static_cast<int>(value);
        e.line = lineNo;
        // Equal frames pass, so several actions can share one frame.
        if (e.frame < lastFrame) return fail("frame " + w[0] + " comes before the frame of the line above");
        lastFrame = e.frame;
        if (w.size() < 2) return fail("an action must follow the frame");
        auto shape = shapes().find(w[1]);
        if (shape == shapes().end()) return fail("unknown action '" + w[1] + "'");
        e.kind = shape->second.kind;
        const std::size_t n = w.size() - 2;
        if (n < shape->second.least || n > shape->second.most)
            return fail("'" + w[1] + "' takes " + std::to_string(shape->second.least) +
                        (shape->second.most != shape->second.least ? " to " + std::to_string(shape->second.most) : "") +
                        " numbers, not " + std::to_string(n));
        for (std::size_t i = 2; i < w.size(); ++i) {
            double v = 0;
            if (!readNumber(w[i], v) || std::fabs(v) > 100000) return fail("'" + w[i] + "' is not a number in range");
            e.numbers.push_back(v);
        }
        // Counts: the hold of a shot, the icon number, the moves of each leg of a drag.
        std::vector<std::size_t> counts;
        if (e.kind == ReplayEvent::Kind::Shot && n == 3) counts.push_back(2);
        if (e.kind == ReplayEvent::Kind::Icon) counts.push_back(0);
        if (e.kind == ReplayEvent::Kind::Drag && n > 4) {
            // As n is above 4, the unsigned subtraction cannot wrap. Accepted drags have 4, 5, 8,
            // 11 and so on numbers; 6 leaves a remainder of 1 and fails.
            if ((n - 5) % 3 != 0) return fail("a drag's further legs take X Y N each");
            // Eight numbers give k = 4 and 7: the N of the first leg and the N3 of the second.
            for (std::size_t k = 4; k < n; k += 3) counts.push_back(k);
        }
        for (std::size_t k : counts) {
            const double c = e.numbers[k];
            // Icons are numbered from 0, while a hold or a leg needs at least 1.
            const double low = e.kind == ReplayEvent::Kind::Icon ? 0 : 1;
            // The numbers start after the frame and the action word, so number k is word k + 2 in
            // the message.
            if (c != std::floor(c) || c < low || c > 1000) return fail("'" + w[k + 2] + "' is not a whole count");
        }
        result.events.push_back(e);
    }
    *this = result;
    error.clear();
    return true;
}

bool Replay::load(const std::string& path, std::string& error) {
    const std::optional<std::string> text = eng::Files::readTextFile(path, "replay", error);
    // A failed read also drops the events this replay held before.
    if (!text) {
        *this = Replay();
        return false;
    }
    std::istringstream in(*text);
    return parse(in, error);
}

// Comments and blank lines of a parsed file do not come back, since parse keeps only the events,
// the end and the seed.
std::string Replay::write() const {
    std::ostringstream out;
    out << "seed " << seed << "\n";
    for (const ReplayEvent& e : events) {
        out << e.frame << ' ' << kindName(e.kind);
        for (double v : e.numbers) out << ' ' << v;
        out << '\n';
    }
    out << "end " << end << "\n";
    return out.str();
}
