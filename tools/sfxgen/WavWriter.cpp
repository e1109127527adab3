/*
 * Builds the complete WAV file in memory, a 44-byte header followed by the samples, so that write
 * can compare it with the file on disk before touching it. The sizes in the header come from the
 * sample count, and put16 and put32 fix the byte order by shifting, whatever the host's own order.
 */
#include "WavWriter.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::string WavWriter::encode(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts the bytes after this field: 100 samples make 200 data bytes, 236 here and a file of
    // 244.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    put16(out, 2);                                            // bytes per frame
    put16(out, 16);                                           // bits per sample
    out += "data";
    put32(out, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps both signs symmetric, so -1 gives -32767 and -32768 is not used.
        const long v = std::lround(static_cast<double>(s) * 32767.0);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v < -32767 ? -32767 : v > 32767 ? 32767 : v)));
    }
    return out;
}

bool WavWriter::write(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const std::string bytes = encode(samples, sampleRate);
    {
        // The inner scope closes the reader before the same path is opened for writing.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
