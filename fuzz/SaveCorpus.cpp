// Writes the seed corpus of fuzz_save into a folder: real save files as the
// game writes them (first start, progress, settings with extra slots and
// tutorial entries) and their plain XML texts.

#include <fstream>
#include <iostream>
#include <string>

#include "BuildSettings.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SoundManager.h"

namespace {

// A failed open leaves the stream in a failed state and the write then does nothing, so the one
// test at the end covers both steps.
bool write(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Encryption comes first, so if it gives no bytes neither file is written; a failed .ksd write
// also leaves out the .xml.
bool writeBoth(const std::string& folder, const std::string& name, const std::string& text) {
    const auto bytes = DataManager::encrypt(DataManager::CIPHER, settings::SAVE_KEY, text);
    return bytes && write(folder, name + ".ksd", *bytes) && write(folder, name + ".xml", text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: corpus_save FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    // The makers below work from static state, so the slots are filled and the progress reset
    // before the first file is made.
    Manager::skin.assign(4, "Normal");
    Manager::effect.assign(4, "Normal");
    DataManager::reset();

    bool ok = writeBoth(folder, "data_first_start", DataManager::makeClearData()) &&
              writeBoth(folder, "config_first_start", DataManager::makeSettingData());

    // Progress is set through the reader: nothing here touches the documents folder.
    std::string progress = "<data>\n";
    // Stages 1 to 12 are cleared with stars running 2, 3, 1, 2 and so on (stage 1 gives 1 % 3 + 1
    // = 2); from stage 13 on they are uncleared with 0 stars.
    for (unsigned stage = 1; stage <= Manager::MAX_STAGE; ++stage) {
        progress += "  <stage no=\"" + std::to_string(stage) + "\" clear=\"" + (stage <= 12 ? "true" : "false") +
                    "\" star=\"" + std::to_string(stage <= 12 ? stage % 3 + 1 : 0) + "\"/>\n";
    }
    progress += "</data>";
    DataManager::readClearData(progress);
    // After a first failure the later files are skipped, though the state changes between them
    // still run.
    ok = ok && writeBoth(folder, "data_twelve_cleared", DataManager::makeClearData());

    SoundManager::isSE = false;
    DataManager::isRate = true;
    // Both lists get five entries, one more than the four set at the start, and must stay equally
    // long, as a skin and an effect share a slot.
    Manager::skin = {"Ninja", "Cupcake", "Stag_beetle", "Polka_dot", "Devil"};
    Manager::effect = {"FW1_", "Frog", "Spiderweb", "FW2_", "Leaf"};
    ok = ok && writeBoth(folder, "config_five_slots", DataManager::makeSettingData());
    // This text is written by hand and does not depend on the state set above; it has a single
    // frog entry and a repeated tutorial element.
    ok = ok && writeBoth(folder, "config_tutorial",
                         "<data>\n  <config se=\"true\" rate=\"false\"/>\n  <frog skin=\"Heart\" effect=\"Star\"/>\n"
                         "  <tutorial no=\"true\"/>\n  <tutorial no=\"true\"/>\n</data>");
    if (!ok) {
        std::cerr << "corpus_save: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
