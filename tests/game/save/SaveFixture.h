#pragma once
// A temporary documents folder for save-file tests and the boot state of
// everything DataManager reads and writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BuildSettings.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "engine/host/Files.h"

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmo-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        eng::Files::setDocumentsDir(dir_.string());
        bootState();
    }

    void TearDown() override {
        eng::Files::setBeforeRenameHook(nullptr);
        eng::Files::setDocumentsDir("");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        bootState();
    }

    // What the state is at boot, before DataManager.Init: sound on, four
    // "Normal" slots, nothing cleared.
    static void bootState() {
        SoundManager::isSE = true;
        Manager::skin.assign(4, "Normal");
        Manager::effect.assign(4, "Normal");
        DataManager::reset();
    }

    // A restart: boot state, then the start-up load.
    static void restart() {
        bootState();
        DataManager::Init();
    }

    std::string path(const std::string& fileName) const { return (dir_ / fileName).string(); }

    void writeRaw(const std::string& fileName, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path(fileName)).parent_path());
        std::ofstream out(path(fileName), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string readRaw(const std::string& fileName) const {
        std::ifstream in(path(fileName), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Writes `text` enciphered with the game's key, as the game would.
    void writeText(const std::string& fileName, const std::string& text) const {
        const auto bytes = DataManagerBase::encrypt(DataManagerBase::CIPHER, settings::SAVE_KEY, text);
        ASSERT_TRUE(bytes.has_value());
        writeRaw(fileName, *bytes);
    }

    std::string readText(const std::string& fileName) const {
        const auto text = DataManagerBase::decrypt(DataManagerBase::CIPHER, settings::SAVE_KEY, readRaw(fileName));
        return text.value_or("<unreadable>");
    }

    std::filesystem::path dir_;
};
