#pragma once
// Where the built resources live: $VELMO_ASSETS when set, else the "assets"
// folder beside the executable.

#include <string>

namespace eng {

class Resources {
public:
    static const std::string& root();
    static void setRoot(const std::string& dir);
    // root() + "/" + relative
    static std::string path(const std::string& relative);
};

}  // namespace eng
