/*
 * Checks the text of one stage file and returns what is wrong with it as a list of faults. The
 * file level looks at the byte-order mark, the parse, the root and the number of records, then
 * hands each stage record to a fresh checker. That checker gathers the terrain, tests element by
 * element while noting the positions of frogs, coins and the like, and then applies the rules that
 * need the whole record. Faults are appended to one shared list, so a bad value does not stop the
 * later checks; only a bad file number, a failed parse or a missing root ends the work early.
 */
#include "StageCheck.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "BakeBudget.h"

#include "maker/StageMaker.h"
#include "maker/StageValue.h"
#include "object/Curve.h"
#include "object/Hills.h"
#include "scene/BlockData.h"
#include "scene/TerrainPiece.h"

namespace stagecheck {

// Builds the line from the widest place to the narrowest and leaves out what is not known: stage 0
// means the fault belongs to the file, and an empty element means it belongs to the record. A full
// one reads like "stagelevel1.xml: stage 3: <frog> #2: missing x (it would read 0)".
std::string Fault::text() const {
    std::string s = file;
    if (stage) s += ": stage " + std::to_string(stage);
    if (!element.empty()) s += ": " + element;
    return s + ": " + message;
}

namespace {

// Value forms of attributes.
enum class Form { Number, Whole, Degrees, Flag, Text, Words, List };

// One attribute an element may carry. The form is tested only when the attribute is present;
// absence is a fault only for a required one.
struct Attr {
    const char* name;
    Form form;
    bool required;  // a missing one would read 0 or "" where that is no sensible value
};

// The elements and attributes that are accepted, keyed by element name. An element not listed is
// reported as unknown, and so is an attribute not listed for its element. An empty list, as for
// pushcircle, therefore means the element may carry no attributes. The table is built on the first
// call and shared by later ones, so a new element or attribute has to be entered here before a
// stage can use it.
const std::map<std::string, std::vector<Attr>>& attributeTable() {
    using F = Form;
    static const std::map<std::string, std::vector<Attr>> table = {
        {"data", {{"max", F::Whole, true}, {"stage", F::Text, false}, {"coin", F::Text, false},
                  {"description", F::Text, false}, {"descrition", F::Text, false}}},
        {"area", {{"width", F::Number, true}, {"height", F::Number, true}}},
        {"frog", {{"x", F::Number, true}, {"y", F::Number, true}}},
        {"clear", {{"x", F::Number, true}, {"y", F::Number, true}}},
        {"coin", {{"x", F::Number, true}, {"y", F::Number, true}, {"type", F::Text, false}, {"vec", F::Words, true},
                  {"LR", F::Text, false}, {"count", F::Whole, false}, {"nextType", F::Text, false},
                  {"nextVec", F::Words, false}}},
        {"box", {{"left", F::Number, true}, {"top", F::Number, true}, {"right", F::Number, true}, {"bottom", F::Number, true}}},
        {"boxc", {{"left", F::Number, true}, {"top", F::Number, true}, {"right", F::Number, true},
                  {"bottom", F::Number, true}, {"position", F::Words, false}}},
        {"pushcircle", {}},
        {"circle", {{"x", F::Number, true}, {"y", F::Number, true}, {"radius", F::Number, true}}},
        {"poly", {{"data", F::List, true}, {"multi", F::List, false}, {"add", F::List, false}}},
        {"hills", {{"startX", F::Number, true}, {"startY", F::Number, true}, {"endX", F::Number, true},
                   {"heightVal", F::Number, true}, {"bottomY", F::Number, true}}},
        {"curve", {{"startX", F::Number, true}, {"startY", F::Number, true}, {"endX", F::Number, true},
                   {"endY", F::Number, true}, {"anchorX", F::Number, true}, {"anchorY", F::Number, true},
                   {"bottomY", F::Number, true}}},
        {"kinoko", {{"x", F::Number, true}, {"y", F::Number, true}, {"radius", F::Number, true}, {"rotate", F::Degrees, false}}},
        {"push", {{"speed", F::Number, true}, {"x", F::Number, true}, {"y", F::Number, true}, {"width", F::Number, true},
                  {"height", F::Number, true}, {"movepos", F::Number, false}, {"rotate", F::Degrees, false},
                  {"type", F::Whole, false}, {"hasFace", F::Text, false}}},
        {"waller", {{"left", F::Number, true}, {"top", F::Number, true}, {"right", F::Number, true},
                    {"bottom", F::Number, true}, {"vec", F::Words, false}}},
        {"gbox", {{"left", F::Number, true}, {"top", F::Number, true}, {"right", F::Number, true}, {"bottom", F::Number, true},
                  {"rotate", F::Degrees, false}, {"pickable", F::Flag, false}, {"density", F::Number, false},
                  {"friction", F::Number, false}}},
        {"tsukushi", {{"topX", F::Number, true}, {"topY", F::Number, true}, {"bottomX", F::Number, true},
                      {"bottomY", F::Number, true}, {"width", F::Number, true}, {"height", F::Number, true},
                      {"nodeCount", F::Whole, true}}},
        {"ball", {{"x", F::Number, true}, {"y", F::Number, true}, {"radius", F::Number, true}, {"pickable", F::Flag, false},
                  {"density", F::Number, false}, {"rotate", F::Degrees, false}}},
        {"chainball", {{"startX", F::Number, true}, {"startY", F::Number, true}, {"endX", F::Number, true},
                       {"endY", F::Number, true}, {"radius", F::Number, true}, {"pickable", F::Flag, false}}},
        {"gear", {{"x", F::Number, true}, {"y", F::Number, true}, {"radius", F::Number, true}, {"barWidth", F::Number, true},
                  {"barLength", F::Number, true}, {"barCount", F::Whole, true}, {"rotate", F::Degrees, false}}},
        {"ringhole", {{"x", F::Number, true}, {"y", F::Number, true}, {"rotate", F::Degrees, false},
                      {"barCount", F::Whole, true}, {"barWidth", F::Number, false}}},
        {"ringball", {{"x", F::Number, true}, {"y", F::Number, true}, {"radius", F::Number, true},
                      {"childradius", F::Number, true}, {"rotate", F::Degrees, false}, {"direction", F::Text, false}}},
        {"chainsaw", {{"baseX", F::Number, true}, {"baseY", F::Number, true}, {"setX", F::Number, true},
                      {"setY", F::Number, true}, {"radius", F::Number, true}, {"axisX", F::Number, true},
                      {"axisY", F::Number, true}, {"transition", F::Number, true}, {"ballSpeed", F::Number, true},
                      {"rotateSpeed", F::Number, true}}},
        {"movebar", {{"left", F::Number, true}, {"top", F::Number, true}, {"right", F::Number, true},
                     {"bottom", F::Number, true}, {"upperX", F::Number, true}, {"upperY", F::Number, true},
                     {"lowerX", F::Number, true}, {"lowerY", F::Number, true}, {"speed", F::Number, true},
                     {"position", F::Words, false}}},
        {"duster", {{"left", F::Number, true}, {"top", F::Number, true}, {"right", F::Number, true},
                    {"bottom", F::Number, true}, {"vec", F::Words, false}, {"shotWait", F::Whole, true},
                    {"shotSpan", F::Whole, true}, {"shotTime", F::Whole, true}}},
        {"rope", {{"x", F::Number, true}, {"y", F::Number, true}, {"length", F::Number, true}, {"pickable", F::Flag, false}}},
        {"water", {{"left", F::Number, true}, {"top", F::Number, true}, {"right", F::Number, true}, {"bottom", F::Number, true}}},
        {"wind", {{"baseBoxX", F::Number, true}, {"baseBoxY", F::Number, true}, {"width", F::Number, true},
                  {"length", F::Number, true}, {"windPower", F::Number, true}, {"rotate", F::Degrees, false}}},
        {"springbar", {{"baseX", F::Number, true}, {"baseY", F::Number, true}, {"vecX", F::Number, true},
                       {"vecY", F::Number, true}, {"count", F::Whole, true}, {"color", F::Whole, false}}},
        {"attacker", {}},
        {"bomb", {{"x", F::Number, true}, {"y", F::Number, true}}},
        {"rotatebar", {{"centerX", F::Number, true}, {"centerY", F::Number, true}, {"width", F::Number, true},
                       {"height", F::Number, true}, {"rotate", F::Degrees, false}}},
    };
    return table;
}

// Finds the word anywhere in the text, so a combined value such as "topleft" holds both "top" and
// "left".
bool hasWord(const std::string& t, const char* w) { return t.find(w) != std::string::npos; }

// Distance from a point to a terrain piece (0 inside).
double distanceTo(const TerrainPiece& p, double x, double y) {
    switch (p.kind) {
        case TerrainPiece::Kind::Rect: {
            // On each axis only the part beyond the half size counts. With the centre at (0, 0),
            // half sizes 50 and 20 and the point (53, 24), dx is 3 and dy is 4, which gives a
            // distance of 5; within both half sizes the two are 0.
            const double dx = std::max(0.0, std::fabs(x - p.centre.x) - p.halfWidth);
            const double dy = std::max(0.0, std::fabs(y - p.centre.y) - p.halfHeight);
            return std::hypot(dx, dy);
        }
        case TerrainPiece::Kind::Disc: return std::max(0.0, std::hypot(x - p.centre.x, y - p.centre.y) - p.radius);
        case TerrainPiece::Kind::Polygon: break;
    }
    const auto& v = p.points;
    bool inside = true;
    // The sign of the winding is multiplied into the side test below, so a point beyond an edge
    // gives a negative product whichever way the vertices are listed. A point counts as inside
    // when no edge has it on the outer side, which is exact for a convex outline.
    const double s = terrain::shoelace(v) > 0 ? 1 : -1;
    double best = 1e300;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const eng::Point& a = v[i];
        const eng::Point& b = v[(i + 1) % v.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        if (s * (ex * (y - a.y) - ey * (x - a.x)) < 0) inside = false;
        const double len2 = ex * ex + ey * ey;
        // Position of the nearest point along the edge, 0 at a and 1 at b. For the edge (0, 0) to
        // (10, 0) and the point (13, 4), t is 130 / 100 = 1.3, clamped to 1, so the distance is
        // taken to the corner (10, 0) and is 5. An edge of no length takes t = 0, which avoids
        // dividing by zero.
        double t = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
    }
    return inside ? 0 : best;
}

// Checks one stage record. The members fill up as the elements are read and are not reset, so an
// object serves a single record; checkFile makes a new one each time. The fault list is held by
// reference and must outlive the checker.
class RecordChecker {
public:
    RecordChecker(std::vector<Fault>& out, std::string file, unsigned stage, std::vector<std::string>* bakes)
        : out_(out), file_(std::move(file)), stage_(stage), bakes_(bakes) {}

    // Works in three steps whose order matters: the terrain pieces are collected, the elements are
    // checked one at a time, and then the rules over the whole record run on the spots those
    // checks noted. The index counts elements of all names together, so "<coin> #4" is the fourth
    // element of the record, not the fourth coin.
    void check(const pugi::xml_node& record) {
        unsigned index = 0;
        // Terrain first, for the clearances of gimmicks.
        for (pugi::xml_node c : record.children()) {
            if (c.type() != pugi::node_element) continue;
            const StageMaker::ListEntry* e = StageMaker::find(c.name());
            if (!e || !StageMaker::isTerrain(e->element)) continue;
            // Hills have to be built to give their pieces, while the other kinds are read straight
            // from the node. Curves add no pieces here, so the clearances are not measured against
            // them.
            if (std::string_view(c.name()) == "hills") {
                Hills h;
                h.setData(num(c, "startX"), num(c, "startY"), num(c, "endX"), num(c, "heightVal"), num(c, "bottomY"));
                for (const TerrainPiece& p : h.pieces()) terrain_.push_back(p);
            } else if (std::string_view(c.name()) != "curve") {
                for (const TerrainPiece& p : BlockData::piecesOf(c)) terrain_.push_back(p);
            }
        }
        for (pugi::xml_node c : record.children()) {
            if (c.type() != pugi::node_element) continue;
            element_ = "<" + std::string(c.name()) + "> #" + std::to_string(++index);
            checkElement(c);
        }
        // With the label empty, the faults of the whole record are reported without an element
        // name.
        element_.clear();
        checkRecord();
        // The pictures are measured only for a stage with a real size; a missing or non-positive
        // area has already been reported by this point.
        if (areas_ > 0 && width_ > 0 && height_ > 0) checkBakes(record);
    }

private:
    // Takes the place from element_, so the caller must have that set to the right element, or
    // empty, beforehand.
    void fault(const std::string& message) { out_.push_back({file_, stage_, element_, message}); }

    double num(const pugi::xml_node& e, const char* n) { return StageValue::number(e, n); }

    // Tests in both directions: the listed attributes against the element, then the element's
    // attributes against the list. The second pass catches a misspelt optional attribute, which
    // the first would take for one left out.
    void checkForms(const pugi::xml_node& e, const std::vector<Attr>& attrs) {
        std::set<std::string> known;
        for (const Attr& a : attrs) {
            known.insert(a.name);
            const pugi::xml_attribute at = e.attribute(a.name);
            if (!at) {
                if (a.required) fault(std::string("missing ") + a.name + " (it would read 0)");
                continue;
            }
            const std::string v = at.value();
            switch (a.form) {
                case Form::Number:
                case Form::Degrees:
                    if (!StageValue::toNumber(v)) fault(std::string(a.name) + " \"" + v + "\" is not a number");
                    break;
                case Form::Whole: {
                    const auto n = StageValue::toNumber(v);
                    if (!n) fault(std::string(a.name) + " \"" + v + "\" is not a number");
                    else if (*n < 0 || *n != std::floor(*n))
                        fault(std::string(a.name) + " \"" + v + "\" is not a whole number of 0 or more");
                    break;
                }
                case Form::Flag:
                    if (v != "true" && v != "false") fault(std::string(a.name) + " \"" + v + "\" is neither true nor false");
                    break;
                case Form::Words:
                    // One direction word anywhere in the value is enough, and an empty value
                    // passes here. Contradictions such as top with bottom are looked for only on
                    // coins, in coin().
                    if (!v.empty() && !hasWord(v, "top") && !hasWord(v, "left") && !hasWord(v, "bottom") && !hasWord(v, "right"))
                        fault(std::string(a.name) + " \"" + v + "\" names no direction");
                    break;
                case Form::List:
                    // Entries that are empty are passed over, so just the filled ones have to be
                    // numbers. An empty list is a fault for data alone; multi and add may be
                    // empty.
                    for (const std::string& entry : StageValue::splitList(StageValue::stripBlanks(v)))
                        if (!entry.empty() && !StageValue::toNumber(entry))
                            fault(std::string(a.name) + " entry \"" + entry + "\" is not a number");
                    if (std::string_view(a.name) == "data" && v.empty()) fault("data is empty");
                    break;
                case Form::Text: break;
            }
        }
        // The known set was filled by the loop above, present or not, so it holds the full list of
        // accepted names by now.
        for (pugi::xml_attribute at : e.attributes())
            if (!known.count(at.name())) fault(std::string("unknown attribute ") + at.name());
    }

    // The comparisons are written as "not greater" so that equal edges fail too, as would a value
    // that is not a number: left 100 with right 100 is a fault.
    void rect(const pugi::xml_node& e) {
        if (!(num(e, "right") > num(e, "left"))) fault("right must exceed left");
        if (!(num(e, "bottom") > num(e, "top"))) fault("bottom must exceed top");
    }
    void positive(const pugi::xml_node& e, const char* n) {
        if (!(num(e, n) > 0)) fault(std::string(n) + " must be above 0");
    }

    // Tests the attribute forms first and then what the values mean. The tests by name are several
    // separate chains, so one element can pass through more than one: a gear has its radius tested
    // in one and its barCount in another, and a duster goes through rect() before its shotSpan is
    // read. A new rule has to go into a chain that its element still reaches. A badly formed value
    // does not stop the later tests, so it may bring more than one fault.
    void checkElement(const pugi::xml_node& e) {
        const std::string n = e.name();
        const auto& table = attributeTable();
        const auto it = table.find(n);
        if (it == table.end()) {
            fault("unknown element (skipped by the game)");
            return;
        }
        checkForms(e, it->second);
        // The comma makes both assignments the body of the if; the quota is kept for the stage
        // rules in checkRecord.
        if (n == "data") hasData_ = true, quota_ = StageValue::quota(e);
        else if (n == "area") {
            // The size is kept for the tests in checkRecord, which run after the loop, so the area
            // may stand anywhere in the record.
            ++areas_;
            width_ = num(e, "width");
            height_ = num(e, "height");
            positive(e, "width");
            positive(e, "height");
        } else if (n == "frog") frogs_.push_back({num(e, "x"), num(e, "y"), element_});
        else if (n == "clear") clears_.push_back({num(e, "x"), num(e, "y"), element_});
        else if (n == "coin") coin(e);
        else if (n == "box" || n == "boxc" || n == "gbox" || n == "waller" || n == "water" || n == "movebar" || n == "duster")
            rect(e);
        if (n == "circle" || n == "kinoko" || n == "ball" || n == "chainball" || n == "gear" || n == "ringball" ||
            n == "chainsaw")
            positive(e, "radius");
        // Only bodies marked pickable go on; the rope has its own test further down because it has
        // no weight to check.
        if ((n == "gbox" || n == "ball" || n == "chainball") && StageValue::flag(e, "pickable")) pickable(e, n);
        if (n == "ringhole") ringholes_.push_back({num(e, "x"), num(e, "y"), element_});
        if (n == "poly") poly(e);
        else if (n == "hills") {
            if (!(num(e, "endX") > num(e, "startX"))) fault("endX must exceed startX");
            Hills h;
            h.setData(num(e, "startX"), num(e, "startY"), num(e, "endX"), num(e, "heightVal"), num(e, "bottomY"));
            // Values can each be well formed and still give no terrain, so the strip is built and
            // looked at.
            if (h.pieces().empty()) fault("the strip has no piece");
        } else if (n == "curve") {
            Curve c;
            c.setData(num(e, "startX"), num(e, "startY"), num(e, "endX"), num(e, "endY"), num(e, "anchorX"),
                      num(e, "anchorY"), num(e, "bottomY"));
            if (c.pieces().empty()) fault("the curve has no piece");
        } else if (n == "push" || n == "tsukushi" || n == "rotatebar") {
            positive(e, "width");
            positive(e, "height");
            if (n == "tsukushi" && StageValue::whole(e, "nodeCount") < 2) fault("nodeCount must be 2 or more");
        } else if (n == "springbar") {
            if (StageValue::whole(e, "count") < 3) fault("count must be 3 or more");
        } else if (n == "duster") {
            if (StageValue::whole(e, "shotSpan") < 1) fault("shotSpan must be 1 or more");
        } else if (n == "wind") {
            positive(e, "width");
            positive(e, "length");
            positive(e, "windPower");
        } else if (n == "chainsaw") chainsaw(e);
        else if (n == "movebar") {
            if (!(std::hypot(num(e, "upperX") - num(e, "left"), num(e, "upperY") - num(e, "top")) > 1))
                fault("the upper point must lie more than 1 px from (left, top)");
        } else if (n == "gear" || n == "ringhole") {
            if (StageValue::whole(e, "barCount") < 1) fault("barCount must be 1 or more");
            if (n == "gear") {
                const double r = num(e, "radius");
                // The hub may touch terrain but not cut into it: with a radius of 30, a piece 30
                // px away passes and one 29 px away is a fault. The loop stops at the first such
                // piece, so a gear is reported once. It relies on terrain_ having been filled
                // before the elements are checked, so terrain listed after the gear counts too.
                for (const TerrainPiece& p : terrain_)
                    if (distanceTo(p, num(e, "x"), num(e, "y")) < r) {
                        fault("the gear hub overlaps terrain");
                        break;
                    }
            }
        } else if (n == "rope") {
            if (num(e, "length") < 20) fault("length must be 20 or more");
            if (StageValue::flag(e, "pickable")) pickables_.push_back({num(e, "x"), num(e, "y"), element_});
        } else if (n == "chainball") {
            if (std::hypot(num(e, "endX") - num(e, "startX"), num(e, "endY") - num(e, "startY")) < 20)
                fault("the chain must be 20 px or longer");
        } else if (n == "water") {
            if (num(e, "top") != 400) fault("a pool's top must be at y 400");
        }
    }

    // Checks the list and then the outline made from it. The winding is looked at only when the
    // outline has no other fault, since the sign of the area says little about a broken shape.
    void poly(const pugi::xml_node& e) {
        const auto pts = StageValue::polyVertices(e.attribute("data").value(), e.attribute("multi").value(),
                                                  e.attribute("add").value());
        // Vertices are pairs of x and y, so 7 entries leave one coordinate without its partner.
        if (StageValue::splitList(StageValue::stripBlanks(e.attribute("data").value())).size() % 2)
            fault("data holds an odd count of numbers");
        const std::string f = terrain::fault(TerrainPiece::polygon(pts));
        // A positive shoelace value stands for clockwise on screen, where y grows downwards; zero
        // is refused along with negative.
        if (!f.empty()) fault(f);
        else if (terrain::shoelace(pts) <= 0) fault("polygon wound anticlockwise on screen (list it clockwise)");
    }

    // A body the player drags: light enough for the drag to lift it (at most
    // 10 000 px2 at density 1, about 1 kg).
    void pickable(const pugi::xml_node& e, const std::string& n) {
        // Works out the drag weight as an area at density 1, and the point from which the distance
        // to the frogs is measured. The limit itself is allowed: a box of 100 x 100 has 10000 px2
        // and passes.
        double area = 0, x = 0, y = 0;
        if (n == "gbox") {
            area = (num(e, "right") - num(e, "left")) * (num(e, "bottom") - num(e, "top"));
            x = (num(e, "left") + num(e, "right")) / 2;
            y = (num(e, "top") + num(e, "bottom")) / 2;
        } else if (n == "ball") {
            const pugi::xml_attribute d = e.attribute("density");
            // An attribute that is absent or empty means density 1; reading it as a number would
            // give 0 and let a ball of whatever size pass. A radius of 40 gives about 5026 px2 at
            // density 1, but about 10053 at density 2, which is over the limit.
            const double density = d && d.value()[0] ? num(e, "density") : 1;
            area = M_PI * num(e, "radius") * num(e, "radius") * density;
            x = num(e, "x");
            y = num(e, "y");
        } else {
            // A chainball is placed by the end point of its chain, and its area stays 0.
            x = num(e, "endX");
            y = num(e, "endY");
        }
        if (area > MAX_PICK_AREA) fault("a pickable body heavier than about 1 kg (" + std::to_string(static_cast<int>(area)) + " px2)");
        // The spot is noted even when the body is too heavy, so its distance to the frogs is still
        // checked.
        pickables_.push_back({x, y, element_});
    }

    void coin(const pugi::xml_node& e) {
        const std::string vec = e.attribute("vec").value();
        // Only a vec that is present but empty is reported here; a missing one has already been
        // reported by checkForms.
        if (e.attribute("vec") && vec.empty()) fault("vec is empty (a coin without a push)");
        if (hasWord(vec, "top") && hasWord(vec, "bottom")) fault("vec names both top and bottom");
        if (hasWord(vec, "left") && hasWord(vec, "right")) fault("vec names both left and right");
        const std::string type = e.attribute("type").value();
        // An empty or missing type is accepted, so only a value that is given has to be one of
        // these names.
        if (!type.empty() && type != "normal" && type != "green" && type != "red" && type != "yellow" &&
            type != "blue" && type != "gray")
            fault("type \"" + type + "\" is not a coin colour");
        if (type == "gray" && hasWord(e.attribute("nextType").value(), "yellow")) fault("a gray coin cannot turn yellow");
        // A yellow coin without a count is accepted; the fault is for a count that is given and
        // reads 0.
        if (type == "yellow" && e.attribute("count") && StageValue::whole(e, "count") == 0)
            fault("a yellow coin needs a count above 0");
        coins_.push_back({num(e, "x"), num(e, "y"), element_});
    }

    void chainsaw(const pugi::xml_node& e) {
        const double ax = num(e, "axisX"), ay = num(e, "axisY");
        // Allows for rounded values, but not much: (0.71, 0.71) has a length of about 1.004 and
        // passes, while (0.7, 0.7) has about 0.98995 and is just outside the 0.01 allowed.
        if (std::fabs(std::hypot(ax, ay) - 1) > 0.01) fault("the axis must be a unit vector");
        positive(e, "ballSpeed");
        const double bx = num(e, "baseX"), by = num(e, "baseY"), len = num(e, "transition");
        // The track runs from the base over `transition` px towards -axis.
        const double ex = -ax * len, ey = -ay * len;
        const double l2 = ex * ex + ey * ey;
        // A transition of 0 leaves t at 0, so the set point must then lie within 1 px of the base.
        double t = l2 > 0 ? ((num(e, "setX") - bx) * ex + (num(e, "setY") - by) * ey) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        if (std::hypot(num(e, "setX") - (bx + t * ex), num(e, "setY") - (by + t * ey)) > 1)
            fault("the set point is not on the track");
    }

    // A position together with the label of its element. The label is stored because the rules
    // over the whole record run after the loop, when element_ no longer names that element.
    struct Spot {
        double x, y;
        std::string element;
    };

    // The edges belong to the stage, so a spot at x = 0 or x = width_ passes. The label is
    // borrowed for the one fault and cleared again, as the faults that follow concern the record.
    void inside(const Spot& s, const char* what) {
        if (s.x < 0 || s.x > width_ || s.y < 0 || s.y > height_) {
            element_ = s.element;
            fault(std::string(what) + " outside the stage rectangle");
            element_.clear();
        }
    }

    // Holds the rules that need the whole record, so it must run after the last element has been
    // checked. The general ones come first, then those tied to a stage number, which depend on
    // checkFile having counted the stages across the files correctly.
    void checkRecord() {
        if (!hasData_) fault("no <data> element (the shot quota would read 0)");
        if (areas_ == 0) fault("no <area> element");
        if (frogs_.empty()) fault("no frog");
        if (frogs_.size() > 4) fault(std::to_string(frogs_.size()) + " frogs (at most 4)");
        if (clears_.empty()) fault("no clear point");
        for (const Spot& s : frogs_) inside(s, "frog");
        for (const Spot& s : clears_) inside(s, "clear point");
        for (const Spot& s : coins_) inside(s, "coin");
        clearances();
        // The facts of the level plan.
        const unsigned wantFrogs = stage_ >= 39 ? 2 : 1;
        // A record without frogs is skipped here because it was reported above. Five frogs bring
        // two faults, one for the limit of four and one for the number this stage should have.
        if (!frogs_.empty() && frogs_.size() != wantFrogs)
            fault("stage " + std::to_string(stage_) + " must have " + std::to_string(wantFrogs) + " frog(s)");
        if (stage_ >= 39 && clears_.size() != 2) fault("stages 39 to 44 have two clear points");
        if (stage_ == 1 && (width_ != 600 || height_ != 480 || quota_ != 1)) fault("stage 1 is 600 x 480 with a quota of 1");
        if (stage_ == 38 && (width_ != 1050 || height_ != 2000)) fault("stage 38 is 1050 x 2000");
        if (stage_ == 43 && quota_ != 8) fault("stage 43 allows 8 shots");
    }

    // Adds the report line whether or not the stage is within the budget, so a caller that passes
    // a list sees the figures of all the stages measured. A null list leaves out the report but
    // not the budget test.
    void checkBakes(const pugi::xml_node& record) {
        const BakeBudget::Figures f = BakeBudget::measure(record);
        const std::string phone = std::to_string(BakeBudget::PHONE_WIDTH) + " x " + std::to_string(BakeBudget::PHONE_HEIGHT);
        // The cast drops the fraction; to_string on a double would print six decimals.
        auto px = [](double n) { return std::to_string(static_cast<long long>(n)) + " px"; };
        if (bakes_)
            bakes_->push_back(file_ + ": stage " + std::to_string(stage_) + ": bakes at " + phone + ": terrain " +
                              px(f.terrain) + ", backdrop " + px(f.backdrop) + ", total " + px(f.total()));
        if (f.total() > BakeBudget::MAX_PIXELS)
            fault("the baked pictures take " + px(f.total()) + " at " + phone + ", over the budget of " +
                  px(BakeBudget::MAX_PIXELS));
    }

    std::vector<Fault>& out_;
    std::string file_;
    unsigned stage_;
    std::vector<std::string>* bakes_;
    // Label of the element being checked, empty while the record as a whole is. fault() copies it,
    // so changing it later does not alter faults already listed.
    std::string element_;
    std::vector<TerrainPiece> terrain_;
    bool hasData_ = false;
    unsigned quota_ = 0;
    unsigned areas_ = 0;
    // The size that holds while no area has been read; the edge tests in checkRecord use it then.
    double width_ = 480, height_ = 800;
    // Distances of the level plan's rules, from the terrain pieces.
    double nearestTerrain(double x, double y) const {
        // Without terrain pieces the result stays at this huge value, so the clearance rules pass.
        double best = 1e300;
        for (const TerrainPiece& p : terrain_) best = std::min(best, distanceTo(p, x, y));
        return best;
    }
    void faultAt(const Spot& s, const std::string& message) {
        element_ = s.element;
        fault(message);
        element_.clear();
    }
    void clearances() {
        // The limit itself is allowed: a coin exactly 56 px away passes. Distances are measured
        // from the coin's centre point, not from its rim.
        for (const Spot& c : coins_)
            if (nearestTerrain(c.x, c.y) < MIN_COIN_CLEARANCE)
                faultAt(c, "coin closer than 56 px to terrain (it would re-shoot a resting frog)");
        for (const Spot& f : frogs_) {
            // distanceTo does not go below 0, so this is true only for a start inside a piece or
            // on its edge.
            if (nearestTerrain(f.x, f.y) <= 0) faultAt(f, "frog start inside terrain");
            // Each frog is compared with each pickable body, and the fault names the body. One
            // body close to two frogs is therefore reported twice.
            for (const Spot& p : pickables_)
                if (std::hypot(p.x - f.x, p.y - f.y) < MIN_PICK_DISTANCE)
                    faultAt(p, "pickable body closer than 80 px to a frog start");
        }
        for (const Spot& r : ringholes_) {
            // The reach is tested against all four sides. On a stage 480 wide, x has to lie from
            // 180 to 300; one narrower than 360 has no place for a ring hole.
            const bool nearWall = r.x < RINGHOLE_REACH || r.y < RINGHOLE_REACH || width_ - r.x < RINGHOLE_REACH ||
                                  height_ - r.y < RINGHOLE_REACH;
            if (nearWall || nearestTerrain(r.x, r.y) < RINGHOLE_REACH)
                faultAt(r, "ring hole closer than 180 px to terrain or the stage edge");
        }
    }

    // Limits in stage pixels, the first in square pixels. The texts in clearances() spell out 56,
    // 80 and 180 themselves, so a change here has to be made there as well.
    static constexpr double MAX_PICK_AREA = 10000;
    static constexpr double MIN_COIN_CLEARANCE = 56;
    static constexpr double MIN_PICK_DISTANCE = 80;
    static constexpr double RINGHOLE_REACH = 180;

    // Filled by checkElement and the methods it calls, and read only afterwards, so the order of
    // elements in the record does not affect the distance rules.
    std::vector<Spot> frogs_, clears_, coins_, pickables_, ringholes_;
};

}  // namespace

// Checks a whole file, where k is its number from 1 to 6. The faults come back in the order they
// were found, and an empty list means none were. The bakes list may be null; if given, lines are
// appended and what it already holds is kept.
std::vector<Fault> checkFile(const std::string& text, unsigned k, const std::string& fileName,
                             std::vector<std::string>* bakes) {
    std::vector<Fault> out;
    // Must come before the stageLevel table is read, since k is used as an index into it.
    if (k < 1 || k > 6) {
        out.push_back({fileName, 0, "", "not a stage file name (stagelevel1.xml to stagelevel6.xml)"});
        return out;
    }
    // A missing mark is noted and the work goes on, as the text can still be parsed. The length is
    // tested first, so a text shorter than the mark counts as having none.
    if (text.size() < 3 || text.compare(0, 3, "\xEF\xBB\xBF") != 0) out.push_back({fileName, 0, "", "no byte-order mark"});
    pugi::xml_document doc;
    // parse_default leaves out the XML declaration, so it is asked for by its own flag; without it
    // the test for the "xml" node below would fail on every file.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    if (!r) {
        out.push_back({fileName, 0, "", std::string("does not parse: ") + r.description() + " at byte " + std::to_string(r.offset)});
        return out;
    }
    if (!doc.child("xml")) out.push_back({fileName, 0, "", "no XML declaration"});
    const pugi::xml_node root = doc.child("data");
    if (!root) {
        out.push_back({fileName, 0, "", "no root element <data>"});
        return out;
    }
    unsigned first = 1;
    // Stages are numbered on through the files, so the earlier files' counts are added up. If the
    // first two held 8 and 7 stages, the third would begin with stage 16.
    for (unsigned i = 1; i < k; ++i) first += StageMaker::stageLevel[i];
    unsigned count = 0;
    for (pugi::xml_node c : root.children()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string_view(c.name()) != "stage") {
            out.push_back({fileName, 0, "<" + std::string(c.name()) + ">", "not a <stage> record (skipped by the game)"});
            continue;
        }
        // The count goes up only for stage records, so a stray element between them is reported
        // without shifting the numbers of the stages after it.
        RecordChecker(out, fileName, first + count, bakes).check(c);
        ++count;
    }
    // A record too many or too few also moves the stage numbers of the files after this one away
    // from the plan, because those are worked out from the table and not from what the files hold.
    if (count != StageMaker::stageLevel[k])
        out.push_back({fileName, 0, "", "holds " + std::to_string(count) + " records, not " + std::to_string(StageMaker::stageLevel[k])});
    return out;
}

}  // namespace stagecheck
