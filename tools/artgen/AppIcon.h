#pragma once
// The app icon of the phone builds: the plain frog, happy, sitting on a
// meadow under the sky, filling an opaque square (iOS rounds the corners
// itself; Android's launchers take the square as it is). android/ and ios/
// keep the PNGs; tools/app-icons.sh draws them again.

#include <cairo.h>

#include <string>

namespace art {

// Draws the icon over the square (0, 0)-(size, size).
void paintAppIcon(cairo_t* cr, int size);

// Writes the icon as a size x size PNG at `path`; throws when it cannot.
void writeAppIcon(const std::string& path, int size);

}  // namespace art
