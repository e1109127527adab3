#pragma once
// Reads the sound recipes file, a text of sections:
//
//   [name]                      one sound, written to name.wav
//   set louder=2 echo=0.12:0.3  settings of the sound (louder: dB above the target)
//   voice wave=sine freq=C6 dur=0.3 decay=0.1 ...
//   notes wave=triangle step=0.12 legato=0.9 seq=C5,E5,G5*2,-,C5+E5+G5 ...
//
// A "notes" line makes one voice per note of `seq` (its other keys as in
// "voice"); "*n" holds a note n steps, "-" rests, "+" joins notes into a
// chord. Frequencies take hertz or note names (A4 = 440 Hz). A word that
// starts with '#' starts a comment. Unknown keys are errors, so a misspelt recipe does not pass quietly.

#include <string>
#include <vector>

#include "Recipe.h"

class RecipeReader {
public:
    // Gives false with `error` ("line N: ...") when the text is not valid.
    static bool parse(const std::string& text, std::vector<Recipe>& out, std::string& error);
    // A note name such as "C#5" or "Bb3" in hertz; false when it is none.
    static bool noteFrequency(const std::string& name, double& hz);
};
