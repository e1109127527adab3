#pragma once
// A device key press as the game sees it: the back, menu, home and search keys
// of a phone (on the desktop Escape and Backspace stand for back).

namespace eng {

enum class Key { Back, Menu, Home, Search, Other };

class KeyEvent {
public:
    explicit KeyEvent(Key k, int code = 0) : key_(k), code_(code) {}

    Key key() const { return key_; }
    int code() const { return code_; }  // the host's own key code
    // Keeps the host from its default action (for the back key: leaving the app).
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    // No further key listener hears this press.
    void stopImmediatePropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Key key_;
    int code_;
    bool defaultPrevented_ = false;
    bool stopped_ = false;
};

}  // namespace eng
