#pragma once
// Build switches and the text language ("en" or "in", a build setting).

#include <string>

class Mobile {
public:
    Mobile() = delete;
    static constexpr bool Android = true;
    static constexpr bool iPhone = false;
    static constexpr bool TEST = false;
    static const std::string Lang;
    static constexpr bool isMobile() { return Android || iPhone; }
};
