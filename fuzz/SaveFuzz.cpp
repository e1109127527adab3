// Fuzz target of the save files: the input is taken as the bytes of a save
// file (container, cipher, padding, UTF-8, then both XML readers) and, as
// well, as an XML text handed straight to the readers. After reading, the
// state must hold what the game relies on, and writing it must read back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "BuildSettings.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

void bootState() {
    SoundManager::isSE = true;
    Manager::skin.assign(Manager::MAX_FROGS, Embed::fileName[0]);
    Manager::effect.assign(Manager::MAX_FROGS, EmbedEF::fileName[0]);
    DataManager::reset();
}

void readAndCheck(const std::string& text) {
    bootState();
    DataManager::readClearData(text);
    unsigned total = 0;
    for (unsigned i = 0; i < Manager::MAX_STAGE; ++i) {
        require(DataManager::getClearStars(i) <= 3);
        total += DataManager::getClearStars(i);
    }
    require(DataManager::getStarCount() == total);
    require(DataManager::getCurrentClearStage() < Manager::MAX_STAGE);

    DataManager::readSettingData(text);
    require(Manager::skin.size() == Manager::effect.size() && Manager::skin.size() >= Manager::MAX_FROGS);
    for (const auto& key : Manager::skin) require(Embed::isSkinKey(key));
    for (const auto& key : Manager::effect) require(EmbedEF::isEffectKey(key));

    // What we write, we read back unchanged.
    for (const std::string& written : {DataManager::makeClearData(), DataManager::makeSettingData()}) {
        const auto bytes = DataManager::encrypt(DataManager::CIPHER, settings::SAVE_KEY, written);
        require(bytes.has_value());
        require(DataManager::decrypt(DataManager::CIPHER, settings::SAVE_KEY, *bytes) == written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto text = DataManager::decrypt(DataManager::CIPHER, settings::SAVE_KEY, input)) readAndCheck(*text);
    readAndCheck(std::string(input));
    return 0;
}
