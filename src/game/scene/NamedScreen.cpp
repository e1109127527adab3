/*
 * Keeps the name from construction and adds one text field for it in make, where made_ turns later
 * calls away.
 */
#include "scene/NamedScreen.h"

#include <memory>

#include "app/Manager.h"
#include "engine/display/TextField.h"

NamedScreen::NamedScreen(std::string screenName) : screenName_(std::move(screenName)) { name = screenName_; }

void NamedScreen::make() {
    if (made_) return;
    made_ = true;
    auto text = std::make_shared<eng::TextField>(static_cast<float>(Manager::WIDTH), 100.0f, screenName_, "Kodomo",
                                                 40.0f, 0xFFFFFF);
    // The field is 100 high, so starting 50 above the middle centres it.
    text->y = static_cast<float>(Manager::HEIGHT) / 2 - 50;
    text->touchable = false;
    addChild(text);
}
