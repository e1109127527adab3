#pragma once
// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file (RIFF, little-endian).

#include <string>
#include <vector>

class WavWriter {
public:
    // Writes only when the file's bytes would change, so unchanged sounds
    // keep their time stamps. Gives false when the file cannot be written.
    static bool write(const std::string& path, const std::vector<float>& samples, int sampleRate);
    // The bytes of the file.
    static std::string encode(const std::vector<float>& samples, int sampleRate);
};
