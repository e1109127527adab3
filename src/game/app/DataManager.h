#pragma once
// The player's progress (per stage: cleared or not, best stars) and settings
// (sound effects, rating flag, frog slots), read from two enciphered XML files
// in the documents folder at start-up and written back at fixed moments. Also
// answers the clear screen's questions before it saves (new stage, new skin
// threshold, better rating) and keeps the progress mark of the skin screen.
//
// Stage numbers count from 1; getClearStars and getClearStage take an index
// from 0. Files are written atomically: a failed or interrupted write leaves
// the previous file whole. Damaged or hostile files read as holding nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/DataManagerBase.h"

class DataManager : public DataManagerBase {
public:
    DataManager() = delete;

    // Build switch: Init treats the progress file as missing.
    static constexpr bool DataClear = false;

    // Folder and files below the documents folder.
    static constexpr const char* filePath = "kesaro/velmo/";
    static constexpr const char* FILE_DATA = "kesaro/velmo/data.ksd";
    static constexpr const char* FILE_CONFIG = "kesaro/velmo/config.ksd";
    // The lock file that writers of the progress file take in turn, so that
    // two games on one folder both keep their clears.
    static constexpr const char* FILE_LOCK = "kesaro/velmo/data.ksd.lock";
    // Temporary files of interrupted writes are removed at start-up once
    // they are this old; a younger one may be another game's write.
    static constexpr double LEFTOVER_AGE_SECONDS = 60;

    // Save files larger than this are unreadable (ours are a few kilobytes).
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    // At most this many frog slots and tutorial entries are read from the
    // settings file (the rest are ignored), so what is written back stays small.
    static constexpr std::size_t MAX_SLOTS = 64;
    static constexpr std::size_t MAX_TUTORIAL_ENTRIES = 64;

    // The player has used the rating link.
    static bool isRate;

    // Start-up load: removes leftover temporary files of interrupted writes,
    // then reads both files, writing them at first start.
    static void Init();
    // Sets the state in memory to its start values: 44 uncleared stages with
    // 0 stars, no tutorial entries, star total and progress mark 0, not rated.
    static void reset();

    // The plain text of a file (a name below the documents folder): nullopt
    // when it does not exist, the empty text when it exists but cannot be
    // read or deciphered.
    static std::optional<std::string> loadData(const std::string& fileName);
    // Writes FILE_DATA or FILE_CONFIG from the state in memory; false on any
    // failure (the old file then stays as it was) or for another name.
    // The progress file is written under FILE_LOCK and merged with what is
    // on disk first (a stage is cleared when either says so, its best stars
    // are the larger), and the state in memory takes the merge: another game
    // on the same folder never loses a clear. Where no lock can be taken the
    // merge still happens, only not shielded from a writer at that moment.
    static bool saveData(const std::string& fileName);

    // The XML texts of the progress and of the settings document.
    static std::string makeClearData();
    static std::string makeSettingData();

    // Applies a progress text to the state in memory. An empty or malformed
    // text changes nothing.
    static void readClearData(const std::string& text);
    // Applies a settings text; false (nothing changed) when it is empty,
    // malformed or its root does not hold exactly one `config` element.
    static bool readSettingData(const std::string& text);

    static bool saveSettingData();
    // Marks the stage (1 to 44) cleared with `star` (at most 3) as its best
    // stars and writes the progress file.
    static bool saveClearData(unsigned stage, unsigned star);

    static unsigned getClearStars(unsigned index);
    static bool getClearStage(unsigned index);
    // The star total, summed anew over the 44 stages.
    static unsigned getStarCount();

    // True when 1 <= stage <= 43 and neither it nor the next stage is cleared;
    // it then also sets the progress mark to `stage`.
    static bool checkNewStage(unsigned stage);
    // True when storing `star` for the stage raises the star total across a
    // skin threshold.
    static bool checkNewSkin(unsigned stage, unsigned star);
    // True when the stage's stored stars are below 3 and below `star`.
    static bool checkNewRecord(unsigned stage, unsigned star);
    static unsigned getCurrentClearStage();

    // The tutorial entries carried from settings file to settings file.
    static const std::vector<bool>& tutorialEntries() { return tutorial; }

private:
    static std::string fullPath(const std::string& fileName);
    // Reads a progress text into the lists (see readClearData); the mark is
    // set as reading the file sets it. False for an empty or malformed text.
    static bool parseClearData(const std::string& text, std::vector<bool>& clears, std::vector<unsigned>& stars,
                               unsigned& mark);
    // Takes the clears and best stars of the progress file on disk into memory.
    static void mergeFromDisk();
    // The progress file's save: lock, merge, write (see saveData).
    static bool saveProgress();
    // Enciphers the text and writes the file atomically.
    static bool writeText(const std::string& fileName, const std::string& text);

    static std::vector<bool> clear;
    static std::vector<unsigned> star;
    static std::vector<bool> tutorial;
    static unsigned starCount;
    static unsigned currentClearStage;
};
