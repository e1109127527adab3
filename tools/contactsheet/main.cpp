// contactsheet: opens every stage in the headless game as the stage select
// would, takes a picture at the first playing frame (the camera on the frog
// after the start tour) and one in the overview (after a tap on the zoom
// button, once the zoom has settled), and lays them out on two sheets with
// the stage numbers, for a reviewer to look at stage by stage:
//   contactsheet OUT_PREFIX [--stages FROM TO] [--columns N] [--singles DIR]
// writes OUT_PREFIX-start.png and OUT_PREFIX-overview.png; --singles also
// keeps every picture at full size as DIR/stageN-start.png and -overview.png.
// It also names every coin that shows neither in the start tour (which heads
// for the clear points, then back to the frog) nor in the overview as it
// opens, and then exits with 1.

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/ReplayRunner.h"
#include "chara/Coin.h"
#include "engine/host/Host.h"
#include "scene/StageBase.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int ZOOM_FRAMES = 40;  // the zoom eases by a fifth a frame: settled well before this
constexpr double THUMB_SCALE = 0.3;
constexpr int GAP = 12;
constexpr int LABEL_HEIGHT = 26;

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: contactsheet OUT_PREFIX [--stages FROM TO] [--columns N] [--singles DIR]\n");
    std::exit(2);
}

long number(const char* text, long lo, long hi) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < lo || v > hi) usage();
    return v;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A copy of the host's current picture (drawn first).
Surface grab(eng::Host& host) {
    host.render();
    SDL_Surface* s = host.surface();
    Surface copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, s->w, s->h), cairo_surface_destroy);
    cairo_surface_flush(copy.get());
    auto* dst = cairo_image_surface_get_data(copy.get());
    const int stride = cairo_image_surface_get_stride(copy.get());
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        SDL_memcpy(dst + y * stride, static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                   static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    cairo_surface_mark_dirty(copy.get());
    return copy;
}

// A sheet of thumbnails in rows of `columns`, each under its stage number.
class Sheet {
public:
    Sheet(int count, int columns, int pictureW, int pictureH)
        : columns_(columns),
          thumbW_(static_cast<int>(pictureW * THUMB_SCALE)),
          thumbH_(static_cast<int>(pictureH * THUMB_SCALE)),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, GAP + columns * (thumbW_ + GAP),
                                              GAP + (count + columns - 1) / columns * (thumbH_ + LABEL_HEIGHT + GAP)),
                   cairo_surface_destroy),
          cr_(cairo_create(surface_.get())) {
        cairo_set_source_rgb(cr_, 0.16, 0.17, 0.2);
        cairo_paint(cr_);
    }
    ~Sheet() { cairo_destroy(cr_); }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    void add(int slot, unsigned stage, cairo_surface_t* picture) {
        const double x = GAP + slot % columns_ * (thumbW_ + GAP);
        const double y = GAP + slot / columns_ * (thumbH_ + LABEL_HEIGHT + GAP);
        cairo_set_source_rgb(cr_, 0.95, 0.95, 0.9);
        cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr_, 18);
        cairo_move_to(cr_, x + 2, y + 19);
        cairo_show_text(cr_, ("Stage " + std::to_string(stage)).c_str());
        cairo_save(cr_);
        cairo_translate(cr_, x, y + LABEL_HEIGHT);
        cairo_scale(cr_, THUMB_SCALE, THUMB_SCALE);
        cairo_set_source_surface(cr_, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    bool save(const std::string& path) {
        cairo_surface_flush(surface_.get());
        return cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    int columns_, thumbW_, thumbH_;
    Surface surface_;
    cairo_t* cr_;
};

// Which coins of the stage in play have been on the screen (their centre
// within it) in any frame looked at.
class CoinWatch {
public:
    CoinWatch(ReplayRunner& runner, eng::Host& host, unsigned stage) : runner_(runner), host_(host), stage_(stage) {}

    void look() {
        StageBase* stage = runner_.stage();
        if (!stage || stage->currentStage != stage_) return;
        seen_.resize(stage->coin.size(), false);
        for (std::size_t i = 0; i < stage->coin.size(); ++i) {
            const eng::Rectangle r = stage->coin[i]->getBounds(nullptr);
            const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
            if (cx >= 0 && cx <= host_.deviceWidth() && cy >= 0 && cy <= host_.deviceHeight()) seen_[i] = true;
        }
    }
    // Prints every coin never seen; their count.
    int reportUnseen() const {
        int unseen = 0;
        StageBase* stage = runner_.stage();
        for (std::size_t i = 0; stage && i < seen_.size(); ++i) {
            if (seen_[i]) continue;
            const Coin& c = *stage->coin[i];
            std::printf("stage %u: coin %zu at (%.0f, %.0f) is seen neither in the start tour nor in the overview\n",
                        stage_, i, c.x, c.y);
            ++unseen;
        }
        return unseen;
    }

private:
    ReplayRunner& runner_;
    eng::Host& host_;
    unsigned stage_;
    std::vector<bool> seen_;
};

bool write(cairo_surface_t* picture, const std::string& path) {
    if (cairo_surface_write_to_png(picture, path.c_str()) == CAIRO_STATUS_SUCCESS) return true;
    std::fprintf(stderr, "contactsheet: could not write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage();
    const std::string prefix = argv[1];
    long from = 1, to = 44, columns = 11;
    std::string singles;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--stages" && i + 2 < argc) {
            from = number(argv[++i], 1, 44);
            to = number(argv[++i], from, 44);
        } else if (a == "--columns" && i + 1 < argc) {
            columns = number(argv[++i], 1, 44);
        } else if (a == "--singles" && i + 1 < argc) {
            singles = argv[++i];
        } else {
            usage();
        }
    }

    std::string error;
    const auto game = HeadlessGame::forTool(1, VELMO_DEFAULT_ASSETS, error);
    if (!game) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return 1;
    }
    eng::Host& host = game->host();
    ReplayRunner& runner = game->runner();

    if (!singles.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(singles, ec);
        if (ec) {
            std::fprintf(stderr, "contactsheet: cannot make %s: %s\n", singles.c_str(), ec.message().c_str());
            return 1;
        }
    }
    const int count = static_cast<int>(to - from + 1);
    Sheet start(count, static_cast<int>(columns), host.deviceWidth(), host.deviceHeight());
    Sheet overview(count, static_cast<int>(columns), host.deviceWidth(), host.deviceHeight());
    Replay zoom;
    zoom.events.push_back({0, ReplayEvent::Kind::Zoom, {}});
    zoom.end = ZOOM_FRAMES;
    int result = 0;
    for (long n = from; n <= to; ++n) {
        const auto stage = static_cast<unsigned>(n);
        CoinWatch watch(runner, host, stage);
        if (!runner.startStage(stage, error, [&] { watch.look(); })) {
            std::fprintf(stderr, "contactsheet: stage %u: %s\n", stage, error.c_str());
            return 1;
        }
        const Surface first = grab(host);
        runner.play(zoom);
        const Surface whole = grab(host);
        watch.look();
        if (watch.reportUnseen() > 0) result = 1;
        const int slot = static_cast<int>(n - from);
        start.add(slot, stage, first.get());
        overview.add(slot, stage, whole.get());
        if (!singles.empty()) {
            const std::string base = singles + "/stage" + std::to_string(stage);
            if (!write(first.get(), base + "-start.png") || !write(whole.get(), base + "-overview.png")) result = 1;
        }
    }
    if (!start.save(prefix + "-start.png") || !overview.save(prefix + "-overview.png")) {
        std::fprintf(stderr, "contactsheet: could not write the sheets at %s\n", prefix.c_str());
        return 1;
    }
    return result;
}
