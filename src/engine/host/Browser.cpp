/*
 * Checks an address, records it and only then hands it to SDL; the static methods share the
 * headless switch and the recorded address through two file-wide variables.
 */
#include "engine/host/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace eng {

namespace {
bool headlessMode = false;
std::string last;
}  // namespace

bool Browser::isAllowed(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    if (url.size() == colon + 3) return false;  // no host
    // No control characters or blanks: they could change what the launcher does.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool Browser::openURL(const std::string& url) {
    if (!isAllowed(url)) return false;
    // Recorded before the launch is tried, so lastOpened() also gives an address that SDL then
    // failed to open. A refused address leaves the earlier value in place.
    last = url;
    if (headlessMode) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}

void Browser::setHeadless(bool headless) { headlessMode = headless; }
const std::string& Browser::lastOpened() { return last; }

}  // namespace eng
