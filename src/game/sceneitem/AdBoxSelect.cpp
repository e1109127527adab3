/*
 * Builds a centred ad unit with a shortened title beside its icon. The constructor sets the icon
 * size and adds the frame before make(), which uses both for its layout.
 */
#include "sceneitem/AdBoxSelect.h"

#include "app/Manager.h"
#include "catalog/EmbedUI.h"

namespace {

// The first `count` characters of a UTF-8 text, never cutting one in two.
std::string firstChars(const std::string& text, std::size_t count) {
    std::size_t i = 0, chars = 0;
    while (i < text.size() && chars < count) {
        // Steps over the lead byte; the loop below then skips continuation bytes (10xxxxxx), so a
        // two-byte letter counts as one character.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++chars;
    }
    return text.substr(0, i);
}

}  // namespace

AdBoxSelect::AdBoxSelect(AdItemPtr offer) : AdUnit(std::move(offer)) {
    IconSize = ICON_SIZE;
    addFrame("AdBoxStage", ICON_X, ICON_Y);
    make();
}

void AdBoxSelect::make() {
    title = std::make_shared<eng::TextField>(TITLE_WIDTH, TITLE_HEIGHT, firstChars(data->title, MAX_TITLE_CHARS),
                                             EmbedUI::FONT_NAME, TITLE_SIZE, 0x000000);
    title->setAutoScale(true);
    title->setHAlign(eng::HAlign::Center);
    title->setVAlign(eng::VAlign::Center);
    title->x = static_cast<float>(IconSize) + 90;
    title->y = 0;
    addChild(title);
    addTouchLayer(TOUCH_WIDTH, TOUCH_HEIGHT);
    // With the pivot at half the frame width, setting x to the middle of the screen centres the
    // box.
    pivotX = frameWidth() / 2;
    x = Manager::WIDTH / 2.0f;
    y = Manager::HEIGHT - frameHeight() - 5;
}
