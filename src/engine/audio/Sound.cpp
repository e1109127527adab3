/*
 * Decodes a WAV file into owned PCM, converts it to a requested output format and hands out chunks
 * that view it from a given offset. The stored spec describes the PCM held at the moment, so
 * lengths and offsets follow a conversion. Chunks are cached by start time and own no samples,
 * hence replacing the PCM also empties the cache.
 */
#include "engine/audio/Sound.h"

#include <algorithm>

#include "engine/assets/Resources.h"

namespace eng {

std::unique_ptr<Sound> Sound::decode(const std::string& path, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = Resources::open(path);
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    // The samples are copied so that SDL's buffer can be freed at once, before the early return
    // below.
    std::vector<Uint8> pcm(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    // frames() and durationMs() divide by values built from these two, so zero must not get past
    // here.
    if (spec.channels == 0 || spec.freq <= 0) {
        error = path + ": no audio format";
        return nullptr;
    }
    return std::unique_ptr<Sound>(new Sound(path, spec, std::move(pcm)));
}

Sound::Sound(std::string path, const SDL_AudioSpec& spec, std::vector<Uint8> pcm)
    : path_(std::move(path)), spec_(spec), pcm_(std::move(pcm)) {}

// One sample for each channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
std::size_t Sound::frameBytes() const {
    return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec_.format) / 8) * spec_.channels;
}

std::size_t Sound::frames() const { return pcm_.size() / frameBytes(); }

double Sound::durationMs() const { return 1000.0 * static_cast<double>(frames()) / spec_.freq; }

bool Sound::convertTo(int frequency, SDL_AudioFormat format, int channels, std::string& error) {
    if (spec_.freq == frequency && spec_.format == format && spec_.channels == channels) return true;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec_.format, spec_.channels, spec_.freq, format,
                          static_cast<Uint8>(channels), frequency) < 0) {
        error = path_ + ": " + SDL_GetError();
        return false;
    }
    // SDL converts in place and may need more room than the input, so the buffer is sized by
    // len_mult. Working on a copy leaves the PCM and its spec untouched when conversion fails.
    std::vector<Uint8> out(pcm_.size() * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(pcm_.begin(), pcm_.end(), out.begin());
    cvt.buf = out.data();
    cvt.len = static_cast<int>(pcm_.size());
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = path_ + ": " + SDL_GetError();
        return false;
    }
    out.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : pcm_.size());
    pcm_ = std::move(out);
    spec_.freq = frequency;
    spec_.format = format;
    spec_.channels = static_cast<Uint8>(channels);
    // The old chunks point into the replaced PCM.
    chunks_.clear();
    return true;
}

Mix_Chunk* Sound::chunkFrom(unsigned startMs) {
    auto it = chunks_.find(startMs);
    if (it != chunks_.end()) return &it->second;
    // Rounds down to a whole frame, so that channels and sample bytes stay aligned. At 44100 Hz in
    // 16-bit stereo, 250 ms is frame 11025, or byte 44100.
    const std::size_t firstFrame = static_cast<std::size_t>(static_cast<double>(startMs) * spec_.freq / 1000.0);
    if (firstFrame >= frames()) return nullptr;
    const std::size_t offset = firstFrame * frameBytes();
    Mix_Chunk chunk{};
    chunk.allocated = 0;  // the PCM stays ours
    chunk.abuf = pcm_.data() + offset;
    chunk.alen = static_cast<Uint32>(pcm_.size() - offset);
    chunk.volume = MIX_MAX_VOLUME;
    // Map entries do not move when others are added, so a chunk the mixer is playing keeps its
    // address.
    return &chunks_.emplace(startMs, chunk).first->second;
}

}  // namespace eng
