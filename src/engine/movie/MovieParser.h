#pragma once
// Reads a movie from its text form. One statement a line; '#' starts a
// comment outside quotes; words are split at blanks, "double quotes" keep
// blanks (\" and \\ inside them), and ';' separates script actions.
//
//   movie <width> <height> <fps> <frames>          first statement, once
//   scene <name> <first> <last>                    in frame order, no gaps
//   label <scene> <name> <frame>                   the frame lies in the scene
//   layer <name>                                   later layers draw on top
//   key <frame> <kind> [properties]                a keyframe of the last layer
//       image <texture>  |  rect <w> <h> <0xRRGGBB>  |  text <w> <h>  |  empty
//       name=<instance>  x= y=  px= py= (pivot)  sx= sy= s= (both)  r= (degrees)
//       a= (opacity 0..1)  ease=linear|in|out|inout (moves towards the next key)
//       until=<frame> (shows up to that frame, then nothing)
//       text only: en="..." in="..." (one per language)  size=  color=  bold=1
//                  align=left|center|right
//   script <frame> <action> [; <action>]...
//       stop | play | goto <label> <scene> (jumps and plays) |
//       set <variable> <integer> | press <instance> <handler> |
//       touchable <instance> 0|1 | emit <signal>
//
// A malformed movie is refused with a message naming the line and the fault.

#include <optional>
#include <string>
#include <string_view>

#include "engine/movie/MovieData.h"

namespace eng {

struct MovieParseResult {
    std::optional<MovieData> movie;
    std::string error;  // empty when the movie was read
};

MovieParseResult parseMovie(std::string_view text);

}  // namespace eng
