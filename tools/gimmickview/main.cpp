// gimmickview FRAGMENT.xml PREFIX --frames N,N,... [--tap FRAME:X:Y ...] [--strip FILE] [--debug]
// plays the gimmicks (and test bodies) of a stage-record fragment and saves PREFIX-N.png at each frame N
// (and all of them side by side at half size in FILE).

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "GimmickView.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s STAGE.xml PREFIX --frames N,N,... [--tap FRAME:X:Y ...] [--strip FILE] [--debug]\n", argv[0]);
        return 2;
    }
    std::vector<int> frames;
    std::vector<GimmickView::Tap> taps;
    bool debug = false;
    std::string strip;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--debug") {
            debug = true;
        } else if (arg == "--strip" && i + 1 < argc) {
            strip = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');)
                if (!n.empty()) frames.push_back(std::stoi(n));
        } else if (arg == "--tap" && i + 1 < argc) {
            GimmickView::Tap t{};
            if (std::sscanf(argv[++i], "%d:%f:%f", &t.frame, &t.x, &t.y) != 3) {
                std::fprintf(stderr, "gimmickview: --tap takes FRAME:X:Y\n");
                return 2;
            }
            taps.push_back(t);
        } else {
            std::fprintf(stderr, "gimmickview: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (frames.empty()) frames.push_back(0);
    GimmickView view(argv[1], argv[2], frames, taps, debug);
    if (!strip.empty()) view.setStrip(strip);
    return view.run() ? 0 : 1;
}
