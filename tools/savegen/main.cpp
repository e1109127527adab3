// savegen DIR STARS [CLEARED] [SKIN:EFFECT ...]: writes the progress file and
// the settings file into the documents folder DIR. The first CLEARED stages
// are cleared with one star each (at least as many as hold the stars), the
// rest of the STARS go three a stage from stage 1 on; each SKIN:EFFECT pair
// fills the next frog slot. Then `velmo --headless --documents DIR` plays
// with that progress.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/Manager.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "engine/host/Files.h"

namespace {

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s DIR STARS [CLEARED] [SKIN:EFFECT ...]\n", self);
    return 2;
}

bool number(const char* text, unsigned max, unsigned& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > static_cast<long>(max)) return false;
    out = static_cast<unsigned>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage(argv[0]);
    unsigned stars = 0, cleared = 0;
    if (!number(argv[2], Manager::MAX_STAGE * 3, stars)) return usage(argv[0]);
    int next = 3;
    if (argc > 3 && std::string(argv[3]).find(':') == std::string::npos) {
        if (!number(argv[3], Manager::MAX_STAGE, cleared)) return usage(argv[0]);
        next = 4;
    }
    if (cleared > stars) {
        std::fprintf(stderr, "savegen: %u cleared stages hold at least %u stars\n", cleared, cleared);
        return 2;
    }

    eng::Files::setDocumentsDir(argv[1]);
    Manager::Init(nullptr);
    DataManager::reset();
    std::vector<unsigned> best(Manager::MAX_STAGE, 0);
    for (unsigned i = 0; i < cleared; ++i) best[i] = 1;
    unsigned rest = stars - cleared;
    for (unsigned i = 0; rest > 0 && i < Manager::MAX_STAGE; ++i) {
        const unsigned more = std::min(rest, 3 - best[i]);
        best[i] += more;
        rest -= more;
    }
    for (unsigned i = 0; i < Manager::MAX_STAGE; ++i)
        if (best[i] > 0 && !DataManager::saveClearData(i + 1, best[i])) {
            std::fprintf(stderr, "savegen: cannot write the progress file in %s\n", argv[1]);
            return 1;
        }

    for (unsigned slot = 0; next < argc; ++next, ++slot) {
        const std::string pair = argv[next];
        const auto colon = pair.find(':');
        const std::string skin = pair.substr(0, colon), effect = colon == std::string::npos ? "" : pair.substr(colon + 1);
        if (!Embed::isSkinKey(skin) || !EmbedEF::isEffectKey(effect) || slot >= Manager::MAX_FROGS) {
            std::fprintf(stderr, "savegen: \"%s\" is not SKIN:EFFECT of the tables, or too many slots\n", pair.c_str());
            return 2;
        }
        Manager::skin[slot] = skin;
        Manager::effect[slot] = effect;
    }
    if (!DataManager::saveSettingData()) {
        std::fprintf(stderr, "savegen: cannot write the settings file in %s\n", argv[1]);
        return 1;
    }
    std::printf("savegen: %u stars, %u stages cleared, written to %s\n", DataManager::getStarCount(),
                static_cast<unsigned>(std::count_if(best.begin(), best.end(), [](unsigned b) { return b > 0; })),
                argv[1]);
    return 0;
}
