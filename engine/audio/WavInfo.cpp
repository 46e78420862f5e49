/*
 * Walks the chunks of a RIFF/WAVE file until it reaches the sample data, then divides its size by
 * the byte rate read on the way.
 */
#include "WavInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace cz {

std::optional<double> wavDurationMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    for (int chunks = 0; chunks < 64; ++chunks) {
        char head[8];
        if (!in.read(head, 8)) return std::nullopt;
        std::uint32_t size;
        std::memcpy(&size, head + 4, 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return std::nullopt;
            std::memcpy(&byteRate, fmt + 8, 4);
            // Chunks are padded to an even length, so an odd size skips one byte more.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The format chunk must come before the data; 88200 bytes at 176400 bytes a second
            // give 500 ms.
            if (byteRate == 0) return std::nullopt;
            return double(size) * 1000.0 / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace cz
