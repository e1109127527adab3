#pragma once
// Opens web addresses in the system browser. Only http and https addresses are
// opened; anything else is refused. In headless runs nothing is launched: the
// address is only recorded, so tests can see it.

#include <string>

namespace eng {

class Browser {
public:
    // True when the address was accepted (and, outside headless runs, handed
    // to the system browser).
    static bool openURL(const std::string& url);
    static bool isAllowed(const std::string& url);
    static void setHeadless(bool headless);
    static const std::string& lastOpened();
};

}  // namespace eng
