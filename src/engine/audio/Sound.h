#pragma once
// One decoded sound effect: the PCM of a WAV file, converted to the mixer's
// output format once the device is open, with playable mixer chunks that start
// at a given offset. Decoding needs no audio device.

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Sound {
public:
    // Decodes a WAV file; nullptr with `error` set when it cannot.
    static std::unique_ptr<Sound> decode(const std::string& path, std::string& error);

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return path_; }
    int frequency() const { return spec_.freq; }      // samples per second of the PCM held now
    SDL_AudioFormat format() const { return spec_.format; }
    int channels() const { return spec_.channels; }
    std::size_t frames() const;                        // sample frames
    double durationMs() const;

    // Converts the PCM to the given output format (a no-op when it has it).
    bool convertTo(int frequency, SDL_AudioFormat format, int channels, std::string& error);
    // A chunk for the mixer that plays from `startMs` on, or nullptr when the
    // offset lies at or past the end. The chunk views this sound's PCM: it is
    // valid until the next conversion or the sound's end, and the mixer must
    // not be playing it then.
    Mix_Chunk* chunkFrom(unsigned startMs);
    // Forgets every chunk (call with the mixer halted).
    void dropChunks() { chunks_.clear(); }

private:
    Sound(std::string path, const SDL_AudioSpec& spec, std::vector<Uint8> pcm);
    std::size_t frameBytes() const;

    std::string path_;
    SDL_AudioSpec spec_{};
    std::vector<Uint8> pcm_;
    std::map<unsigned, Mix_Chunk> chunks_;  // by start offset in milliseconds
};

}  // namespace eng
