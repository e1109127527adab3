/*
 * Plays decoded sounds through SDL's mixer and records every valid request, heard or not. All
 * state sits in one bank, created at first use. Sounds may be loaded before or after the device
 * opens: open() converts those already held, and load() converts later ones itself. play() asks
 * the sound for a chunk and the mixer for a channel, and without a device only the record is made.
 * Since playing chunks view the sounds' memory, the mixer is halted before that memory is dropped.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>

#include "engine/audio/Sound.h"

namespace eng {

namespace {

// A handle indexes both sounds and counts, so the two must grow and be cleared together. Entries
// are only appended until reset(), which keeps a handle good until then.
struct Bank {
    bool open = false;       // the device, and SDL's audio subsystem, are ours
    bool paused = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;        // output channels (mono, stereo)
    int mixChannels = 0;     // mixer channels allocated
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::uint64_t> counts;
    std::unordered_map<std::string, Audio::Handle> byPath;
    std::deque<Audio::Playback> log;

    // Releases a device still open at program end; the members outlive this body, so close() can
    // still reach the sounds.
    ~Bank() { Audio::close(); }
};

Bank& bank() {
    static Bank b;
    return b;
}

bool valid(Audio::Handle sound) {
    return sound >= 0 && static_cast<std::size_t>(sound) < bank().sounds.size();
}

// Brings a sound into the device's format; a sound that cannot be converted
// stays decoded and is played silently.
void prepare(Sound& sound) {
    Bank& b = bank();
    std::string error;
    if (!sound.convertTo(b.frequency, b.format, b.channels, error)) SDL_Log("audio: %s", error.c_str());
}

// Comparing formats keeps a sound whose conversion failed away from the mixer, which would read
// its bytes in the device's format.
bool playable(const Sound& sound) {
    const Bank& b = bank();
    return b.open && sound.frequency() == b.frequency && sound.format() == b.format &&
           sound.channels() == b.channels;
}

}  // namespace

bool Audio::open() {
    Bank& b = bank();
    if (b.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("audio: no sound system (%s); playing silently", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("audio: no audio device (%s); playing silently", Mix_GetError());
        // Undoes the initialisation above, so that a later open() starts afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    // The device's actual format is asked for and becomes the one that sounds are converted to.
    Mix_QuerySpec(&b.frequency, &b.format, &channels);
    b.channels = channels;
    b.mixChannels = Mix_AllocateChannels(BaseChannels);
    b.open = true;
    for (auto& sound : b.sounds) prepare(*sound);
    return true;
}

bool Audio::isOpen() { return bank().open; }

void Audio::close() {
    Bank& b = bank();
    if (!b.open) return;
    // Halting comes first: the mixer holds pointers to the chunks that the next step drops.
    Mix_HaltChannel(-1);
    for (auto& sound : b.sounds) sound->dropChunks();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    b.open = false;
    b.mixChannels = 0;
}

Audio::Handle Audio::load(const std::string& path) {
    Bank& b = bank();
    // Only successful loads are entered here, so a path that failed to decode is tried again on
    // the next call.
    if (auto it = b.byPath.find(path); it != b.byPath.end()) return it->second;
    std::string error;
    std::unique_ptr<Sound> sound = Sound::decode(path, error);
    if (!sound) {
        SDL_Log("audio: cannot decode %s", error.c_str());
        return None;
    }
    if (b.open) prepare(*sound);
    const Handle handle = static_cast<Handle>(b.sounds.size());
    b.sounds.push_back(std::move(sound));
    b.counts.push_back(0);
    b.byPath.emplace(path, handle);
    return handle;
}

std::size_t Audio::soundCount() { return bank().sounds.size(); }

const std::string& Audio::path(Handle sound) {
    static const std::string none;
    return valid(sound) ? bank().sounds[static_cast<std::size_t>(sound)]->path() : none;
}

double Audio::durationMs(Handle sound) {
    return valid(sound) ? bank().sounds[static_cast<std::size_t>(sound)]->durationMs() : 0.0;
}

bool Audio::play(Handle sound, unsigned startMs, unsigned loops) {
    if (!valid(sound)) return false;
    Bank& b = bank();
    Sound& s = *b.sounds[static_cast<std::size_t>(sound)];
    bool audible = false;
    if (playable(s) && !b.paused) {
        if (Mix_Chunk* chunk = s.chunkFrom(startMs)) {
            // The mixer takes a signed count and reads -1 as endless, so a huge unsigned value is
            // capped before the cast.
            const int mixLoops = static_cast<int>(std::min<unsigned>(loops, 0x7fffffff));
            int channel = Mix_PlayChannel(-1, chunk, mixLoops);
            // Every channel busy: give the mixer more rather than drop a sound.
            while (channel < 0 && b.mixChannels < MaxChannels) {
                // Channels double from 32 to 64, 128 and at last 256. If the mixer grants no more
                // than before, the loop ends instead of asking forever.
                const int more = Mix_AllocateChannels(std::min(std::max(b.mixChannels * 2, BaseChannels), MaxChannels));
                if (more <= b.mixChannels) break;
                b.mixChannels = more;
                channel = Mix_PlayChannel(-1, chunk, mixLoops);
            }
            audible = channel >= 0;
        }
    }
    // Silent requests count as well. The totals keep rising after old log entries fall out, so a
    // count can exceed what the log shows.
    b.counts[static_cast<std::size_t>(sound)]++;
    b.log.push_back(Playback{sound, startMs, loops, audible});
    if (b.log.size() > LogLength) b.log.pop_front();
    return audible;
}

std::uint64_t Audio::playCount(Handle sound) {
    return valid(sound) ? bank().counts[static_cast<std::size_t>(sound)] : 0;
}

const std::deque<Audio::Playback>& Audio::played() { return bank().log; }

void Audio::clearPlayed() {
    Bank& b = bank();
    b.log.clear();
    std::fill(b.counts.begin(), b.counts.end(), 0);
}

int Audio::channelCount() { return bank().open ? bank().mixChannels : 0; }

int Audio::playingCount() { return bank().open ? Mix_Playing(-1) : 0; }

void Audio::setPaused(bool paused) {
    Bank& b = bank();
    if (b.paused == paused) return;
    // The flag is kept even without a device, because play() checks it.
    b.paused = paused;
    if (!b.open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

bool Audio::isPaused() { return bank().paused; }

void Audio::reset() {
    // Must come before the sounds are cleared, as playing chunks point into their PCM.
    close();
    Bank& b = bank();
    b.sounds.clear();
    b.counts.clear();
    b.byPath.clear();
    b.log.clear();
    b.paused = false;
}

}  // namespace eng
