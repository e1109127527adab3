#include "app/DataManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>
#include <utility>

#include "BuildSettings.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "engine/core/Decimal.h"
#include "engine/host/FileLock.h"
#include "engine/host/Files.h"

bool DataManager::isRate = false;
std::vector<bool> DataManager::clear(Manager::MAX_STAGE, false);
std::vector<unsigned> DataManager::star(Manager::MAX_STAGE, 0);
std::vector<bool> DataManager::tutorial;
unsigned DataManager::starCount = 0;
unsigned DataManager::currentClearStage = 0;

namespace {

// The key text of both files, a build setting.
const char* const EKey = settings::SAVE_KEY;

constexpr unsigned MAX_STARS = 3;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The number an attribute text reads as: blanks around it do not count, the
// empty text reads as 0; decimal with optional sign, fraction and exponent,
// 0x hexadecimal, or Infinity. Nullopt when the text is no number.
std::optional<double> readNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0.0;

    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        double value = 0;
        for (char c : text.substr(2)) {
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return std::nullopt;
            value = value * 16 + digit;
        }
        return value;
    }

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }

    // Check the form first: the parse alone would also take "inf" and "nan".
    std::size_t i = 0, digits = 0;
    auto skipDigits = [&] {
        std::size_t n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n;
        return n;
    };
    digits += skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (skipDigits() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto result = eng::Decimal::parse(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Still a number: too large (infinite) unless its exponent is negative (zero).
        const auto e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && text[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Best stars from a number: the fraction cut, kept within 0 to 3.
unsigned starsFrom(double value) {
    const double cut = std::trunc(value);
    if (!(cut > 0)) return 0;
    return cut >= MAX_STARS ? MAX_STARS : static_cast<unsigned>(cut);
}

// Appends an attribute value with the characters XML gives a meaning escaped.
void appendEscaped(std::string& out, std::string_view value) {
    for (char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20) out += c;  // other control bytes have no XML form
        }
    }
}

const char* truth(bool on) { return on ? "true" : "false"; }

// A well-formed document: exactly one root element and nothing but blanks,
// comments and processing instructions beside it.
bool parse(pugi::xml_document& doc, const std::string& text) {
    if (text.empty()) return false;
    // As a fragment, text beside the root stays in the tree, where it is seen.
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8))
        return false;
    int roots = 0;
    for (const pugi::xml_node node : doc.children()) {
        if (node.type() == pugi::node_element) ++roots;
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return false;
    }
    return roots == 1;
}

// The key written for a slot: the reader takes only keys of the tables (any
// other, text that is not UTF-8 included, reads as the first key), so the
// writer writes only those.
const std::string& skinKeyToWrite(const std::string& key) {
    static const std::string normal = Embed::fileName[0];
    return Embed::isSkinKey(key) ? key : normal;
}

const std::string& effectKeyToWrite(const std::string& key) {
    static const std::string normal = EmbedEF::fileName[0];
    return EmbedEF::isEffectKey(key) ? key : normal;
}

}  // namespace

void DataManager::reset() {
    clear.assign(Manager::MAX_STAGE, false);
    star.assign(Manager::MAX_STAGE, 0);
    tutorial.clear();
    starCount = 0;
    currentClearStage = 0;
    isRate = false;
}

void DataManager::Init() {
    reset();
    for (const char* file : {FILE_DATA, FILE_CONFIG})
        eng::Files::removeLeftoverTemporaries(fullPath(file), LEFTOVER_AGE_SECONDS);
    std::optional<std::string> progress;
    if (!DataClear) progress = loadData(FILE_DATA);

    bool settingsRead = false;
    if (!progress) {
        saveData(FILE_DATA);
        // A first start as far as the progress file tells. A readable settings
        // file already there is the player's own, so it is kept and read, not
        // replaced with the defaults.
        if (auto settings = loadData(FILE_CONFIG); settings && readSettingData(*settings)) {
            settingsRead = true;
        } else {
            saveData(FILE_CONFIG);
        }
    } else {
        readClearData(*progress);  // an unreadable file leaves the defaults and is not rewritten
    }

    if (!settingsRead) {
        if (auto settings = loadData(FILE_CONFIG)) readSettingData(*settings);
    }
}

std::string DataManager::fullPath(const std::string& fileName) {
    return eng::Files::documentsDir() + "/" + fileName;
}

std::optional<std::string> DataManager::loadData(const std::string& fileName) {
    const std::string path = fullPath(fileName);
    if (!eng::Files::exists(path)) return std::nullopt;
    auto bytes = eng::Files::readFile(path, MAX_FILE_BYTES);
    if (!bytes) return std::string();
    auto text = decrypt(CIPHER, EKey, *bytes);
    return text ? std::move(*text) : std::string();
}

bool DataManager::saveData(const std::string& fileName) {
    if (fileName == FILE_DATA) return saveProgress();
    if (fileName != FILE_CONFIG) return false;
    const std::string text = makeSettingData();
    return writeText(fileName, text);
}

bool DataManager::saveProgress() {
    const std::string lockPath = fullPath(FILE_LOCK);
    eng::Files::makeDirs(lockPath.substr(0, lockPath.find_last_of('/')));
    const eng::FileLock lock(lockPath);
    // A failed write changes nothing in memory, the merge included.
    const std::vector<bool> oldClear = clear;
    const std::vector<unsigned> oldStar = star;
    if (!DataClear) mergeFromDisk();
    if (writeText(FILE_DATA, makeClearData())) return true;
    clear = oldClear;
    star = oldStar;
    getStarCount();
    return false;
}

void DataManager::mergeFromDisk() {
    const std::optional<std::string> text = loadData(FILE_DATA);
    if (!text) return;
    std::vector<bool> diskClear(Manager::MAX_STAGE, false);
    std::vector<unsigned> diskStar(Manager::MAX_STAGE, 0);
    unsigned ignoredMark = 0;
    if (!parseClearData(*text, diskClear, diskStar, ignoredMark)) return;
    for (unsigned i = 0; i < Manager::MAX_STAGE; ++i) {
        clear[i] = clear[i] || diskClear[i];
        star[i] = std::max(star[i], diskStar[i]);
    }
    getStarCount();
}

bool DataManager::writeText(const std::string& fileName, const std::string& text) {
    const auto bytes = encrypt(CIPHER, EKey, text);
    if (!bytes) return false;
    if (bytes->size() > MAX_FILE_BYTES) {
        // The next start would refuse it: the file on disk is kept instead.
        std::fprintf(stderr, "velmo: %s not written: %zu bytes is over the limit\n", fileName.c_str(), bytes->size());
        return false;
    }
    return eng::Files::writeFileAtomic(fullPath(fileName), *bytes);
}

std::string DataManager::makeClearData() {
    std::string xml;
    xml.reserve(2048);
    xml += "<data>\n";
    for (unsigned i = 0; i < Manager::MAX_STAGE; ++i) {
        xml += "  <stage no=\"";
        xml += std::to_string(i + 1);
        xml += "\" clear=\"";
        xml += truth(clear[i]);
        xml += "\" star=\"";
        xml += std::to_string(star[i]);
        xml += "\"/>\n";
    }
    xml += "</data>";
    return xml;
}

std::string DataManager::makeSettingData() {
    std::string xml = "<data>\n  <config se=\"";
    xml += truth(SoundManager::isSE);
    xml += "\" rate=\"";
    xml += truth(isRate);
    xml += "\"/>\n";
    // Both slot lists have one entry per slot; should one be shorter, its
    // missing entries are written as the tables' first key.
    const std::size_t slots = std::max(Manager::skin.size(), Manager::effect.size());
    for (std::size_t k = 0; k < slots; ++k) {
        xml += "  <frog skin=\"";
        appendEscaped(xml, k < Manager::skin.size() ? skinKeyToWrite(Manager::skin[k]) : Embed::fileName[0]);
        xml += "\" effect=\"";
        appendEscaped(xml, k < Manager::effect.size() ? effectKeyToWrite(Manager::effect[k]) : EmbedEF::fileName[0]);
        xml += "\"/>\n";
    }
    for (std::size_t k = 0; k < tutorial.size(); ++k) xml += "  <tutorial no=\"true\"/>\n";
    xml += "</data>";
    return xml;
}

void DataManager::readClearData(const std::string& text) {
    if (parseClearData(text, clear, star, currentClearStage)) getStarCount();
}

bool DataManager::parseClearData(const std::string& text, std::vector<bool>& clears, std::vector<unsigned>& stars,
                                 unsigned& mark) {
    pugi::xml_document doc;
    if (!parse(doc, text)) return false;
    unsigned i = 0;
    for (const pugi::xml_node stage : doc.document_element().children("stage")) {
        if (i >= Manager::MAX_STAGE) break;
        const std::string_view clearText = stage.attribute("clear").value();  // "" when missing
        if (!readNumber(clearText)) {
            clears[i] = clearText == "true";
            if (!clears[i] && i > 0 && clears[i - 1]) mark = i - 1;
        }
        if (const auto n = readNumber(stage.attribute("star").value())) stars[i] = starsFrom(*n);
        ++i;
    }
    return true;
}

bool DataManager::readSettingData(const std::string& text) {
    pugi::xml_document doc;
    if (!parse(doc, text)) return false;
    const pugi::xml_node root = doc.document_element();
    const auto configs = root.children("config");
    if (std::distance(configs.begin(), configs.end()) != 1) return false;

    const pugi::xml_node config = root.child("config");
    SoundManager::isSE = std::string_view(config.attribute("se").value()) == "true";
    isRate = std::string_view(config.attribute("rate").value()) == "true";

    // Keys that are not in the tables (a missing attribute included) become
    // "Normal", so every slot names textures that exist.
    std::size_t k = 0;
    for (const pugi::xml_node frog : root.children("frog")) {
        if (k == MAX_SLOTS) break;
        std::string skinKey = frog.attribute("skin").value();
        std::string effectKey = frog.attribute("effect").value();
        if (!Embed::isSkinKey(skinKey)) skinKey = Embed::fileName[0];
        if (!EmbedEF::isEffectKey(effectKey)) effectKey = EmbedEF::fileName[0];
        if (Manager::skin.size() <= k) Manager::skin.resize(k + 1, Embed::fileName[0]);
        if (Manager::effect.size() <= k) Manager::effect.resize(k + 1, EmbedEF::fileName[0]);
        Manager::skin[k] = std::move(skinKey);
        Manager::effect[k] = std::move(effectKey);
        ++k;
    }
    for ([[maybe_unused]] const pugi::xml_node entry : root.children("tutorial")) {
        if (tutorial.size() == MAX_TUTORIAL_ENTRIES) break;
        tutorial.push_back(true);
    }
    return true;
}

bool DataManager::saveSettingData() { return saveData(FILE_CONFIG); }

bool DataManager::saveClearData(unsigned stage, unsigned stars) {
    if (stage < 1 || stage > Manager::MAX_STAGE) return false;
    clear[stage - 1] = true;
    star[stage - 1] = std::min(stars, MAX_STARS);
    getStarCount();
    return saveData(FILE_DATA);
}

unsigned DataManager::getClearStars(unsigned index) { return index < Manager::MAX_STAGE ? star[index] : 0; }

bool DataManager::getClearStage(unsigned index) { return index < Manager::MAX_STAGE && clear[index]; }

unsigned DataManager::getStarCount() {
    starCount = std::accumulate(star.begin(), star.end(), 0u);
    return starCount;
}

bool DataManager::checkNewStage(unsigned stage) {
    if (stage < 1 || stage >= Manager::MAX_STAGE) return false;
    if (clear[stage - 1] || clear[stage]) return false;
    currentClearStage = stage;
    return true;
}

bool DataManager::checkNewSkin(unsigned stage, unsigned stars) {
    if (stage < 1 || stage > Manager::MAX_STAGE) return false;
    const unsigned stored = star[stage - 1];
    const unsigned wanted = std::min(stars, MAX_STARS);
    if (wanted <= stored) return false;
    const unsigned before = getStarCount();
    const unsigned after = before - stored + wanted;
    for (unsigned k = 1; k < Embed::SKIN_COUNT; ++k) {
        if (before < Embed::StarLimit[k] && Embed::StarLimit[k] <= after) return true;
    }
    return false;
}

bool DataManager::checkNewRecord(unsigned stage, unsigned stars) {
    if (stage < 1 || stage > Manager::MAX_STAGE) return false;
    const unsigned stored = star[stage - 1];
    return stored < MAX_STARS && stored < stars;
}

unsigned DataManager::getCurrentClearStage() { return currentClearStage; }
