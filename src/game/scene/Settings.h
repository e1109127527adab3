#pragma once
// The settings panel: the sound-effects switch and Close. The switch changes
// SoundManager::isSE at once; Close writes the settings file and then calls
// `closeSettings`, which the scene fills (it slides the panel away).

#include <functional>
#include <memory>

#include "engine/display/Button.h"
#include "scene/SceneScreen.h"

class Settings : public SceneScreen {
public:
    Settings();
    ~Settings() override;

    // Field the scene fills: closeSettings (slides the panel away).

    // Builds the panel; the switch shows the value isSE has now.
    void make() override;
    // Writes the settings file; false when it could not be written.
    bool saveSettings();
    void destroy() override;

    const std::shared_ptr<eng::Button>& onButton() const { return on_; }
    const std::shared_ptr<eng::Button>& offButton() const { return off_; }
    const std::shared_ptr<eng::Button>& closeButton() const { return close_; }

private:
    // Shows the switch button that matches isSE.
    void showSwitch();
    void setSE(bool on);

    std::shared_ptr<eng::Button> on_, off_, close_;
    bool made_ = false;
};
