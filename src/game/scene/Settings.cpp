/*
 * Keeps two buttons in the same spot and shows the one that matches SoundManager::isSE, so a tap
 * on the visible button flips the flag and swaps the pair. Taps change the flag in memory; Close
 * writes the file before it hands control to closeSettings.
 */
#include "scene/Settings.h"

#include <cstdio>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace {

constexpr float HEADING_Y = 40;
constexpr float SWITCH_ROW_Y = 220;  // centre line of the "SE" label and its switch
constexpr float MARGIN = 24;

std::shared_ptr<eng::Button> makeButton(const std::string& up, const std::string& down) {
    return std::make_shared<eng::Button>(Asset::getTexture(up), "", Asset::getTexture(down));
}

std::shared_ptr<eng::Image> picture(const std::string& name) {
    auto texture = Asset::getTexture(name);
    if (!texture) return nullptr;
    auto image = std::make_shared<eng::Image>(texture);
    image->touchable = false;
    return image;
}

}  // namespace

Settings::Settings() = default;
Settings::~Settings() = default;

void Settings::make() {
    // A second call adds nothing. destroy leaves made_ set, so a destroyed panel isn't built
    // again.
    if (made_) return;
    made_ = true;
    const float w = static_cast<float>(Manager::WIDTH), h = static_cast<float>(Manager::HEIGHT);
    addChild(std::make_shared<eng::Quad>(w, h, Manager::BackGroundColor));
    if (auto heading = picture("Settings")) {
        heading->setPosition((w - heading->width()) / 2, HEADING_Y);
        addChild(heading);
    }
    if (auto label = picture("SE")) {
        label->setPosition(MARGIN * 2, SWITCH_ROW_Y - label->height() / 2);
        addChild(label);
    }

    on_ = makeButton("settings_On", "settings_On_on");
    off_ = makeButton("settings_Off", "settings_Off_on");
    for (auto* b : {on_.get(), off_.get()}) {
        b->setPosition(w - MARGIN * 2 - b->buttonWidth(), SWITCH_ROW_Y - b->buttonHeight() / 2);
        addChild(b->shared_from_this());
    }
    // The visible button names the present state, so tapping it asks for the opposite: with isSE
    // true, on_ shows, and its tap stores false and brings up off_.
    on_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { setSE(false); });
    off_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { setSE(true); });
    showSwitch();

    close_ = makeButton("btn_Close", "btn_Close_on");
    close_->setPosition(MARGIN, h - MARGIN - close_->buttonHeight());
    close_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) {
        saveSettings();
        // The local copy keeps the function alive even if the call replaces the field or destroys
        // the panel. A failed save has been reported by then and doesn't stop the closing.
        if (auto close = closeSettings) close();
    });
    addChild(close_);
}

void Settings::showSwitch() {
    if (on_) on_->visible = SoundManager::isSE;
    if (off_) off_->visible = !SoundManager::isSE;
}

void Settings::setSE(bool on) {
    SoundManager::isSE = on;
    showSwitch();
}

bool Settings::saveSettings() {
    const bool ok = DataManager::saveSettingData();
    if (!ok) std::fprintf(stderr, "velmo: the settings file could not be written\n");
    return ok;
}

void Settings::destroy() {
    for (const auto& child : children()) child->removeEventListeners();
    removeChildren(true);
    on_.reset();
    off_.reset();
    close_.reset();
    // The parent may hold the last reference to the panel, so this one keeps it alive until
    // removeFromParent has returned.
    auto keep = weak_from_this().lock();
    removeFromParent();
}
