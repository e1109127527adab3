#pragma once
// The tutorial movie and the atlas of its own pictures. The movie is read
// straight from its embedded file when a tutorial starts; it belongs to no
// asset set.

#include <string>

class EmbedTutorial {
public:
    EmbedTutorial() = delete;
    // The movie's text, relative to the resource root.
    static constexpr const char* Tutorial = "movies/Tutorial.movie";
    // The atlas of the pictures only the movie shows (hand, page panel, ok button).
    static constexpr const char* tutorial = "tutorial";
    // The movie's text; empty (with a warning on stderr) when it cannot be read.
    static std::string movieText();
};
