/*
 * Turns stage numbers into leaf places, drag offsets into pages and a random number into an offer,
 * without keeping state.
 */
#include "scene/StagePages.h"

#include <algorithm>
#include <cmath>

using namespace StagePages;

LeafPlace leafPlace(unsigned stage) {
    const unsigned k = stage > 0 ? stage - 1 : 0;
    LeafPlace p;
    // Stage 17 gives k = 16: page 1, column 1, row 1, so x = 105 + 134 + 480 = 719 and y = 341.
    p.page = k / PAGE_STAGE;
    p.column = k % COLUMNS;
    p.row = (k % PAGE_STAGE) / COLUMNS;
    p.x = LEAF_X + LEAF_DX * static_cast<float>(p.column) + PAGE_WIDTH * static_cast<float>(p.page);
    p.y = LEAF_Y + LEAF_DY * static_cast<float>(p.row);
    return p;
}

unsigned snapPage(float offset, unsigned pageCount) {
    const double shown = -static_cast<double>(offset);
    double page = std::trunc(shown / PAGE_WIDTH);
    // Offset -700 leaves 220 past page 1 and stays there; -730 leaves 250 and gives page 2.
    if (std::fmod(shown, PAGE_WIDTH) > PAGE_WIDTH / 2) page += 1;
    const double last = pageCount > 0 ? pageCount - 1 : 0;
    return static_cast<unsigned>(std::clamp(page, 0.0, last));
}

bool isStageUnlocked(unsigned stage, const std::function<bool(unsigned)>& cleared) {
    if (stage <= 1) return true;
    return cleared && cleared(stage - 2);
}

std::optional<std::size_t> pickOffer(std::size_t count, double random, const std::function<bool(std::size_t)>& hasTitle) {
    if (count == 0) return std::nullopt;
    const double r = std::clamp(random, 0.0, 1.0);
    // A random value of 1 would give `count`, hence the cap.
    const auto index = std::min(count - 1, static_cast<std::size_t>(std::floor(r * static_cast<double>(count))));
    if (!hasTitle || !hasTitle(index)) return std::nullopt;
    return index;
}
