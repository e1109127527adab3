#pragma once
// The stage data reader: finds the record of a stage number in the six stage
// files, parses it and hands each element to its owner. It keeps the shot
// quota, the stage size, the frog start points and the clear points; terrain
// records go to the BlockData; coins are made at once; gimmick elements go to
// GManager, which builds each gimmick at once. One StageMaker per build (the
// first and every retry), so the file is parsed anew each time.
//
// A record that breaks the limits every stage keeps (a stage number outside
// 1 to 44, a missing record, no frog or more than four, no clear point) is
// refused before anything is built: ok() is false and error() says why.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

class BlockData;
class Coin;

class StageMaker {
public:
    // Element codes.
    static constexpr unsigned DATA = 9999, AREA = 0, FROG = 1, COIN = 2, CLEARPOINT = 3;
    static constexpr unsigned BOX = 10, BOXC = 11, PUSHCIRCLE = 11, CIRCLE = 20, POLY = 30, HILLS = 40, CURVE = 50;
    static constexpr unsigned WATER = 60, WIND = 70, KINOKO = 100, PUSH = 110, WALLER = 111, GBOX = 120, BALL = 130;
    static constexpr unsigned GEAR = 140, TSUKUSHI = 150, CHAINBALL = 160, RINGHOLE = 170, RINGBALL = 180;
    static constexpr unsigned CHAINSAW = 190, MOVEBAR = 200, DUSTER = 210, ROPE = 220, SPRINGBAR = 230;
    static constexpr unsigned ATTACKER = 240, BOMB = 250, ROTATEBAR = 260;

    // One meaning per element name (boxc and pushcircle share a code, not a meaning).
    enum class Element {
        Data, Area, Frog, Coin, Clear, Box, Boxc, PushCircle, Circle, Poly, Hills, Curve, Water, Wind, Kinoko,
        Push, Waller, GBox, Ball, Gear, Tsukushi, ChainBall, RingHole, RingBall, Chainsaw, MoveBar, Duster, Rope,
        SpringBar, Attacker, Bomb, RotateBar
    };
    struct ListEntry {
        const char* name;
        Element element;
        unsigned code;
    };
    static const std::array<ListEntry, 32> ListObj;
    // The entry of an element name (case-sensitive), or null.
    static const ListEntry* find(std::string_view name);
    static bool isTerrain(Element e);
    static bool isGimmick(Element e);

    // Records per stage file k = 1 to 6 (entry 0 is 0).
    static constexpr std::array<unsigned, 7> stageLevel = {0, 10, 6, 7, 5, 8, 8};
    // Where the record of a stage lives: file k (1 to 6) and 0-based index.
    struct Place {
        unsigned file;
        unsigned index;
    };
    // Nothing for a stage number outside 1 to the sum of stageLevel.
    static std::optional<Place> locate(unsigned stage);

    explicit StageMaker(unsigned stage);
    ~StageMaker();

    unsigned currentStage;
    double stageWidth = 480, stageHeight = 800;  // pixels
    unsigned shotCountQuota = 0;
    std::vector<double> frogX, frogY;
    std::vector<std::shared_ptr<Coin>> coin;
    std::vector<double> clearX, clearY;

    // Reads the stage's record from its stage file into blockData; gives blockData.
    BlockData& loadXML(BlockData& blockData);
    // The same from the text of a stage file and a record index (tests, the checker).
    BlockData& loadXMLText(const std::string& fileText, unsigned index, BlockData& blockData);

    // Hands a gimmick element to its add operation of GManager; false (and
    // nothing built) when the element names no gimmick.
    static bool addGimmickElement(const pugi::xml_node& element);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::shared_ptr<Coin> getCoinData(unsigned i) const;
    void addFrog(double x, double y);
    void addCoin(const pugi::xml_node& element);
    void addClearPoint(double x, double y);

private:
    void refuse(std::string why);
    void read(const pugi::xml_node& record, BlockData& blockData);
    static void addGimmick(Element e, const pugi::xml_node& element);

    std::string error_;
};
