// effectsheet OUTPUT.png [KEY,KEY,...]: renders the effect contact sheet
// (optionally only some effect keys, plus "stars" and "water").

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "EffectSheet.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [KEY,KEY,...]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> keys;
    if (argc > 2) {
        std::stringstream list(argv[2]);
        for (std::string key; std::getline(list, key, ',');)
            if (!key.empty()) keys.push_back(key);
    }
    EffectSheet sheet(keys);
    if (!sheet.render(argv[1])) {
        std::fprintf(stderr, "effectsheet: could not render %s\n", argv[1]);
        return 1;
    }
    return 0;
}
