#pragma once
// The sound system: the audio device with SDL2_mixer's channels, a bank of
// sound effects decoded once at load and played by handle, and a record of
// every play request. Sounds overlap freely; nothing ever stops one.
//
// Without an audio device (none present, or it failed to open) sounds still
// decode and every play is still recorded, only nothing is heard, so the game
// runs silently and tests see what would have played.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Sound;

class Audio {
public:
    Audio() = delete;

    using Handle = int;  // index of a loaded sound; -1 is none
    static constexpr Handle None = -1;
    static constexpr int BaseChannels = 32;     // mixer channels allocated at open
    static constexpr int MaxChannels = 256;     // a burst of overlaps may grow them up to this
    static constexpr std::size_t LogLength = 1024;  // play records kept, newest last

    // One play request as the game made it.
    struct Playback {
        Handle sound;
        unsigned startMs;
        unsigned loops;  // extra repetitions
        bool audible;    // a mixer channel took it
    };

    // Opens the audio device (once; later calls just report). Gives false when
    // there is none: the bank then works silently.
    static bool open();
    static bool isOpen();
    // Stops every sound and releases the device; loaded sounds stay decoded.
    static void close();

    // Decodes a WAV file into the bank. Loading a path again gives the handle
    // it already has. None when the file cannot be decoded (SDL_Log says why).
    static Handle load(const std::string& path);
    static std::size_t soundCount();
    static const std::string& path(Handle sound);
    static double durationMs(Handle sound);

    // Starts one playback of the sound from `startMs` milliseconds with
    // `loops` extra repetitions and records it. Gives whether it is heard.
    static bool play(Handle sound, unsigned startMs = 0, unsigned loops = 0);

    // Record of plays: per-sound totals since the sound was loaded (or the
    // record cleared) and the latest requests in order.
    static std::uint64_t playCount(Handle sound);
    static const std::deque<Playback>& played();
    static void clearPlayed();

    // Pauses every sound where it is (the application went to the
    // background) or resumes them. While paused, a play request is recorded
    // but not heard.
    static void setPaused(bool paused);
    static bool isPaused();

    static int channelCount();   // mixer channels allocated now (0 without a device)
    static int playingCount();   // channels sounding now

    // Closes the device and forgets every sound.
    static void reset();
};

}  // namespace eng
