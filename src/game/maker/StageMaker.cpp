/*
 * Turns a stage number into stage contents: locate finds the file and the record in it, loadXML
 * fetches the text, loadXMLText parses and checks it, and read walks the record's elements.
 * Terrain goes to the BlockData and gimmicks go to GManager, while frogs, clear points, coins,
 * size and shot quota are kept in this object. A refusal before read leaves the BlockData as it
 * was passed in and puts the reason in error_.
 */
#include "maker/StageMaker.h"

#include <cstdio>

#include "app/Manager.h"
#include "catalog/EmbedStageData.h"
#include "chara/Coin.h"
#include "gimmick/GManager.h"
#include "maker/StageValue.h"
#include "scene/BlockData.h"

using E = StageMaker::Element;

// Ties each element name to its enumerator. A name without an entry is skipped by read, and a new
// gimmick also needs a case in addGimmick.
const std::array<StageMaker::ListEntry, 32> StageMaker::ListObj = {{
    {"data", E::Data, DATA},           {"area", E::Area, AREA},
    {"frog", E::Frog, FROG},           {"coin", E::Coin, COIN},
    {"clear", E::Clear, CLEARPOINT},   {"box", E::Box, BOX},
    {"boxc", E::Boxc, BOXC},           {"pushcircle", E::PushCircle, PUSHCIRCLE},
    {"circle", E::Circle, CIRCLE},     {"poly", E::Poly, POLY},
    {"hills", E::Hills, HILLS},        {"curve", E::Curve, CURVE},
    {"water", E::Water, WATER},        {"wind", E::Wind, WIND},
    {"kinoko", E::Kinoko, KINOKO},     {"push", E::Push, PUSH},
    {"waller", E::Waller, WALLER},     {"gbox", E::GBox, GBOX},
    {"ball", E::Ball, BALL},           {"gear", E::Gear, GEAR},
    {"tsukushi", E::Tsukushi, TSUKUSHI}, {"chainball", E::ChainBall, CHAINBALL},
    {"ringhole", E::RingHole, RINGHOLE}, {"ringball", E::RingBall, RINGBALL},
    {"chainsaw", E::Chainsaw, CHAINSAW}, {"movebar", E::MoveBar, MOVEBAR},
    {"duster", E::Duster, DUSTER},     {"rope", E::Rope, ROPE},
    {"springbar", E::SpringBar, SPRINGBAR}, {"attacker", E::Attacker, ATTACKER},
    {"bomb", E::Bomb, BOMB},           {"rotatebar", E::RotateBar, ROTATEBAR},
}};

const StageMaker::ListEntry* StageMaker::find(std::string_view name) {
    for (const ListEntry& e : ListObj)
        if (name == e.name) return &e;
    return nullptr;
}

bool StageMaker::isTerrain(Element e) {
    switch (e) {
        case E::Box: case E::Boxc: case E::PushCircle: case E::Circle: case E::Poly: case E::Hills: case E::Curve:
            return true;
        default: return false;
    }
}

// Relies on the order of the enumeration: whatever is declared from Water onwards counts as a
// gimmick, so a new terrain element must come before it.
bool StageMaker::isGimmick(Element e) { return static_cast<int>(e) >= static_cast<int>(E::Water); }

// Walks the files' stage counts, keeping in before the number of stages already passed. If the
// first two files held 10 and 12 stages, stage 13 would give file 1 and index 13 - 10 - 1 = 2,
// both counted from 0.
std::optional<StageMaker::Place> StageMaker::locate(unsigned stage) {
    // Stage 0 would pass the first comparison and wrap the unsigned index around.
    if (stage == 0) return std::nullopt;
    unsigned before = 0;
    for (unsigned k = 0; k < stageLevel.size(); ++k) {
        if (stage <= before + stageLevel[k]) return Place{k, stage - before - 1};
        before += stageLevel[k];
    }
    return std::nullopt;
}

StageMaker::StageMaker(unsigned stage) : currentStage(stage) {}
StageMaker::~StageMaker() = default;

// Keeps only the latest reason; an earlier one is overwritten.
void StageMaker::refuse(std::string why) {
    error_ = "stage " + std::to_string(currentStage) + ": " + why;
    std::fprintf(stderr, "StageMaker: %s\n", error_.c_str());
}

BlockData& StageMaker::loadXML(BlockData& blockData) {
    const auto place = locate(currentStage);
    if (!place) {
        refuse("no such stage (1 to " + std::to_string(Manager::MAX_STAGE) + ")");
        return blockData;
    }
    const std::string name = EmbedStageData::name(place->file);
    const std::string fileText = EmbedStageData::text(name);
    // An empty text is treated the same as an absent file.
    if (fileText.empty()) {
        refuse("stage file " + name + " is missing");
        return blockData;
    }
    return loadXMLText(fileText, place->index, blockData);
}

BlockData& StageMaker::loadXMLText(const std::string& fileText, unsigned index, BlockData& blockData) {
    // The screen size is the default, and a valid area element replaces it in read. Setting it
    // here also drops the size left by an earlier load.
    stageWidth = Manager::WIDTH;
    stageHeight = Manager::HEIGHT;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(fileText.data(), fileText.size());
    if (!parsed) {
        refuse(std::string("stage file does not parse: ") + parsed.description() + " at byte " +
               std::to_string(parsed.offset));
        return blockData;
    }
    unsigned i = 0;
    pugi::xml_node record;
    for (pugi::xml_node s : doc.child("data").children("stage")) {
        // Only stage elements are counted, from 0; the message below adds 1 to name the record as
        // people count.
        if (i++ == index) {
            record = s;
            break;
        }
    }
    if (!record) {
        refuse("its file has no record " + std::to_string(index + 1));
        return blockData;
    }
    // The limits first, so that a refused record builds nothing.
    unsigned frogs = 0, clears = 0;
    for (pugi::xml_node c : record.children()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view n = c.name();
        // Each comparison adds 0 or 1 to its counter.
        frogs += n == "frog";
        clears += n == "clear";
    }
    // The comma runs refuse for its effect and then returns blockData.
    if (frogs == 0) return refuse("the record has no frog"), blockData;
    if (frogs > Manager::MAX_FROGS)
        return refuse("the record has " + std::to_string(frogs) + " frogs (at most 4)"), blockData;
    if (clears == 0) return refuse("the record has no clear point"), blockData;
    read(record, blockData);
    return blockData;
}

// Elements are handled in document order, each built as it is met, and unknown names are passed
// over without a message.
void StageMaker::read(const pugi::xml_node& record, BlockData& blockData) {
    for (pugi::xml_node c : record.children()) {
        if (c.type() != pugi::node_element) continue;
        const ListEntry* entry = find(c.name());
        if (!entry) continue;
        const E e = entry->element;
        switch (e) {
            case E::Data: shotCountQuota = StageValue::quota(c); break;
            case E::Area: {
                const double w = StageValue::number(c, "width"), h = StageValue::number(c, "height");
                // Written as a negated test so that NaN, which fails every comparison, is refused
                // too. A refused area keeps the size set so far, and the rest of the record is
                // still read.
                if (!(w > 0) || !(h > 0)) {
                    std::fprintf(stderr, "StageMaker: stage %u: area %gx%g ignored (needs a positive size)\n",
                                 currentStage, w, h);
                    break;
                }
                stageWidth = w;
                stageHeight = h;
                blockData.setWall(0, 0, w, h);
                break;
            }
            case E::Frog: addFrog(StageValue::number(c, "x"), StageValue::number(c, "y")); break;
            case E::Coin: addCoin(c); break;
            case E::Clear: addClearPoint(StageValue::number(c, "x"), StageValue::number(c, "y")); break;
            default:
                // The kinds with a case above never get here, which leaves terrain and gimmicks.
                if (isTerrain(e)) blockData.add(c);
                else addGimmick(e, c);
                break;
        }
    }
}

// An index past the last coin gives null.
std::shared_ptr<Coin> StageMaker::getCoinData(unsigned i) const { return i < coin.size() ? coin[i] : nullptr; }

// frogX and frogY grow together, so one index names one frog; the clear points are kept the same
// way.
void StageMaker::addFrog(double x, double y) {
    frogX.push_back(x);
    frogY.push_back(y);
}

void StageMaker::addClearPoint(double x, double y) {
    clearX.push_back(x);
    clearY.push_back(y);
}

void StageMaker::addCoin(const pugi::xml_node& element) { coin.push_back(std::make_shared<Coin>(element)); }

// Takes a single gimmick element outside a full stage load. False means that the name is unknown
// or belongs to something else, such as terrain or a coin. True means only that the element was
// handed on, since addGimmick reports nothing back.
bool StageMaker::addGimmickElement(const pugi::xml_node& element) {
    const ListEntry* entry = find(element.name());
    if (!entry || !isGimmick(entry->element)) return false;
    addGimmick(entry->element, element);
    return true;
}

// The default case swallows an enumerator without a case here, so a forgotten gimmick would vanish
// without a message.
void StageMaker::addGimmick(Element e, const pugi::xml_node& x) {
    switch (e) {
        case E::Water: GManager::addWater(x); break;
        case E::Wind: GManager::addWind(x); break;
        case E::Kinoko: GManager::addKinoko(x); break;
        case E::Push: GManager::addPusher(x); break;
        case E::Waller: GManager::addWaller(x); break;
        case E::GBox: GManager::addBox(x); break;
        case E::Ball: GManager::addBall(x); break;
        case E::Gear: GManager::addGear(x); break;
        case E::Tsukushi: GManager::addTsukushi(x); break;
        case E::ChainBall: GManager::addChainBall(x); break;
        case E::RingHole: GManager::addRinghole(x); break;
        case E::RingBall: GManager::addRingBall(x); break;
        case E::Chainsaw: GManager::addChainsaw(x); break;
        case E::MoveBar: GManager::addMoveBar(x); break;
        case E::Duster: GManager::addDuster(x); break;
        case E::Rope: GManager::addRope(x); break;
        case E::SpringBar: GManager::addSpringBar(x); break;
        case E::Attacker: GManager::addAttacker(x); break;
        case E::Bomb: GManager::addBomb(x); break;
        case E::RotateBar: GManager::addRotateBar(x); break;
        default: break;
    }
}
