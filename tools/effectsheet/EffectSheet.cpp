/*
 * Renders particle effects into one PNG, with a row for each effect and a column for each moment
 * of its life. The constructor turns the effect catalogue into rows that carry functions for
 * starting the effect in a given cell. From these, buildPage lays out the grid and works out when
 * each cell has to start, and render then steps a headless host through the frames and takes a
 * single picture at the end. Since all cells share that one timeline, a cell showing a later
 * moment starts earlier. The running effects live in the global EffectManager and Manager, which
 * render prepares before the first frame and clears after the picture.
 */
#include "EffectSheet.h"

#include <algorithm>
#include <cstdio>

#include "app/Asset.h"
#include "app/Manager.h"
#include "catalog/EmbedEF.h"
#include "effect/EffectManager.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/host/Host.h"

namespace {

constexpr std::uint32_t PAGE = 0xFFFFFF;
constexpr std::uint32_t CELL_BURST = Manager::BackGroundColor;  // the stage's cream
constexpr std::uint32_t CELL_PUFF = 0xE4EEF2;
// Fills cells whose row has no effect for that kind of column.
constexpr std::uint32_t CELL_NONE = 0xEEEEEE;
constexpr std::uint32_t INK = 0x3A3A3A;

// Emit points inside a cell: bursts rise, unturned puffs sink.
constexpr double BURST_X = EffectSheet::CELL / 2, BURST_Y = EffectSheet::CELL * 0.62;
constexpr double PUFF_X = EffectSheet::CELL / 2, PUFF_Y = EffectSheet::CELL * 0.3;

// Both counts follow the moment lists, so a moment added there widens the grid and the picture
// without further changes.
constexpr int burstColumns = static_cast<int>(std::size(EffectSheet::BURST_MOMENTS));
constexpr int puffColumns = static_cast<int>(std::size(EffectSheet::PUFF_MOMENTS));

eng::TextFieldPtr text(float w, float h, const std::string& s, float size, eng::HAlign align = eng::HAlign::Left) {
    auto t = std::make_shared<eng::TextField>(w, h, s, eng::Fonts::DEFAULT_FONT, size, INK, true);
    t->setHAlign(align);
    t->touchable = false;
    return t;
}

// The length of the whole run: the largest moment of either list, whatever their order. A cell
// showing that moment starts at frame 0.
int lastFrame() {
    int last = 0;
    for (int m : EffectSheet::BURST_MOMENTS) last = std::max(last, m);
    for (int m : EffectSheet::PUFF_MOMENTS) last = std::max(last, m);
    return last;
}

}  // namespace

EffectSheet::EffectSheet(std::vector<std::string> keys) { buildRows(keys); }

// Rows follow the catalogue, then stars and water, whatever the order of the keys. No keys at all
// means every row; a repeated key adds no second row, and an unknown one adds none.
void EffectSheet::buildRows(const std::vector<std::string>& keys) {
    const auto wanted = [&](const std::string& key) {
        return keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (std::size_t i = 0; i < EmbedEF::EFFECT_COUNT; ++i) {
        // Copied into a string that the functions below capture by value, because they run from
        // render, long after this loop has ended.
        const std::string key = EmbedEF::fileName[i];
        if (!wanted(key)) continue;
        rows_.push_back({EmbedEF::effectName[i], "\"" + key + "\", " + std::to_string(EmbedEF::data[i]) + (EmbedEF::data[i] == 1 ? " variant" : " variants"),
                         [key](const eng::SpritePtr& cell) {
                             cell->addChild(EffectManager::createFromName(key, BURST_X, BURST_Y));
                         },
                         [key](const eng::SpritePtr& cell) {
                             cell->addChild(EffectManager::createParticleFromName(key, PUFF_X, PUFF_Y,
                                                                                  eng::Point(0, 1)));
                         }});
    }
    // Stars and water have no catalogue entry and are matched by these fixed keys. Their null puff
    // function leaves the puff columns grey.
    if (wanted("stars"))
        rows_.push_back({"Clear stars", "clear point, width 64",
                         [](const eng::SpritePtr& cell) {
                             EffectManager::makeClearStar(*cell, BURST_X, BURST_Y, 64, 0);
                         },
                         nullptr});
    if (wanted("water"))
        rows_.push_back({"Water splash", "speed 2 m/s, 0.5 s",
                         [](const eng::SpritePtr& cell) {
                             EffectManager::makeWaterParticle(cell, BURST_X, BURST_Y, 0, 2);
                         },
                         nullptr});
}

// Appends to `cells` only those that have an effect to start; the empty ones are just part of the
// page.
eng::SpritePtr EffectSheet::buildPage(std::vector<Cell>& cells) const {
    auto page = std::make_shared<eng::Sprite>();
    page->touchable = false;
    const int end = lastFrame();
    const auto column = [&](int c, int moment, bool puff) {
        auto title = text(CELL, HEADER, (puff ? "puff, frame " : "frame ") + std::to_string(moment), 16,
                          eng::HAlign::Center);
        title->x = LABELS + CELL * static_cast<float>(c);
        page->addChild(title);
    };
    for (int c = 0; c < burstColumns; ++c) column(c, BURST_MOMENTS[c], false);
    for (int c = 0; c < puffColumns; ++c) column(burstColumns + c, PUFF_MOMENTS[c], true);

    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        const float top = HEADER + CELL * static_cast<float>(r);
        auto title = text(LABELS - 12, 30, row.title, 20);
        title->x = 8;
        // The title is 30 high and so ends 2 above the middle of the row, where the subtitle
        // begins.
        title->y = top + CELL / 2 - 32;
        page->addChild(title);
        auto subtitle = text(LABELS - 12, 24, row.subtitle, 13);
        subtitle->x = 8;
        subtitle->y = top + CELL / 2;
        page->addChild(subtitle);

        for (int c = 0; c < burstColumns + puffColumns; ++c) {
            // Puff columns follow the burst columns: with 4 of the latter, column 5 shows puff
            // moment 1.
            const bool puff = c >= burstColumns;
            const Maker& make = puff ? row.puff : row.burst;
            auto cell = std::make_shared<eng::Sprite>();
            cell->touchable = false;
            cell->x = LABELS + CELL * static_cast<float>(c);
            cell->y = top;
            // Keeps particles from spilling into the neighbouring cells. The inset of 1 on each
            // side lets the page colour show as a line of 2 between cells.
            cell->clipRect = eng::Rectangle(1, 1, CELL - 2, CELL - 2);
            // Added first, so that the effect started later is drawn over it.
            cell->addChild(std::make_shared<eng::Quad>(CELL - 2, CELL - 2, !make ? CELL_NONE : puff ? CELL_PUFF : CELL_BURST));
            cell->getChildAt(0)->x = cell->getChildAt(0)->y = 1;
            page->addChild(cell);
            // Leaving these out of the list matters: calling an empty std::function would throw.
            if (!make) continue;
            const int moment = puff ? PUFF_MOMENTS[c - burstColumns] : BURST_MOMENTS[c];
            // With an end of 40, moment 10 starts at frame 30 and is stepped in frames 30 to 39,
            // ten times. A moment has to be at least 1, as the loop in render stops before frame
            // `end`.
            cells.push_back({cell, make, end - moment});
        }
    }
    return page;
}

// Returns false when the effect textures are missing or the screenshot can't be saved.
bool EffectSheet::render(const std::string& pngPath) {
    if (!std::getenv("VELMO_ASSETS")) eng::Resources::setRoot(VELMO_DEFAULT_ASSETS);
    const int width = static_cast<int>(LABELS + CELL * (burstColumns + puffColumns));
    const int height = static_cast<int>(HEADER + CELL * static_cast<float>(rows_.size()));

    eng::HostConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    config.seed = 7;
    config.renderEveryFrame = false;
    eng::Host host(config);

    Manager::Init(&host.nativeStage());  // the main clock drives the water drops
    bool loaded = false;
    Asset::loadEffect([&](double ratio) { loaded = ratio >= 1; });
    eng::AssetSet::finishAll();
    // Asks for a known texture as well, since a finished load alone doesn't prove that the
    // textures are there.
    if (!loaded || !Asset::getTextureEffect("effect_Star1")) {
        std::fprintf(stderr, "effectsheet: no effect textures under %s\n", eng::Resources::root().c_str());
        return false;
    }

    std::vector<Cell> cells;
    eng::SpritePtr page = buildPage(cells);
    // The stage is as large as its pixel rectangle, so one layout unit is one pixel.
    eng::GpuLayer& gpu = host.createGpuLayer([page] { return page; }, SDL_Rect{0, 0, width, height},
                                             static_cast<float>(width), static_cast<float>(height));
    gpu.stage().color = PAGE;
    gpu.start();

    // Each cell starts so many frames before the end that it has had its
    // moment's number of steps when the picture is taken.
    eng::Juggler* mainClock = Manager::getJuggler(Manager::JUGGLER_MAIN);
    const int end = lastFrame();
    for (int frame = 0; frame < end; ++frame) {
        // Effects start before the step below, so the starting frame already counts as their first
        // step. Starting them after it would show every cell one frame too young.
        for (const Cell& cell : cells)
            if (cell.startFrame == frame) cell.make(cell.sprite);
        EffectManager::process();
        if (mainClock) mainClock->advanceTime(1.0 / Manager::FPS);
    }
    // Must come before the clean-up, which takes away the effects and textures being pictured.
    const bool ok = host.saveScreenshot(pngPath);
    EffectManager::clear();
    Asset::destroy();
    return ok;
}
