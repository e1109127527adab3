#pragma once
// The title screen: backdrop and logo, the maker's logo (opens the maker's
// web site), Start, Settings and Quit. Start asks the scene for the stage
// select through the "Scene" entry of the callback table; Quit fades to black
// and ends the application.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "scene/SceneScreen.h"

class Title : public SceneScreen {
public:
    Title();
    ~Title() override;

    // Fields the scene fills: callBack["Scene"] (the scene-change request) and
    // callSettings (opens the settings panel); `scene` is "StageSelect" after Start.
    // Ends the application (the quit path); tests put a probe here.
    std::function<void()> exitApplication = [] { defaultExit(); };

    // Builds the screen once the title's background set is in.
    void make() override;
    // Drops every child with its listeners and leaves the parent; safe twice.
    void destroy() override;

    // The parts, for the scene and for tests (null before make).
    const std::shared_ptr<eng::Button>& startButton() const { return start_; }
    const std::shared_ptr<eng::Button>& settingsButton() const { return settings_; }
    const std::shared_ptr<eng::Button>& quitButton() const { return quit_; }
    const std::shared_ptr<eng::Button>& makerButton() const { return maker_; }
    const std::shared_ptr<eng::Quad>& quitCover() const { return cover_; }
    bool isLeaving() const { return leaving_; }

    // The web address the maker's logo opens (a build setting).
    static std::string makerURL();

private:
    static void defaultExit();
    void build();
    void onStart();
    void onSettings();
    void onQuit();
    void onMaker();

    std::shared_ptr<eng::Button> start_, settings_, quit_, maker_;
    std::shared_ptr<eng::Quad> cover_;
    bool made_ = false;
    bool leaving_ = false;
    bool destroyed_ = false;
};
