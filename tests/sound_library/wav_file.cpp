/*
 * Reads a whole file into memory and walks its chunks up to the sample data, checking sizes and
 * format fields on the way. A failure comes back as text in the result, beside whatever fields
 * were filled before it, so callers must look at that text first. Only 16-bit PCM is accepted, and
 * nothing after the first data chunk is examined.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using Bytes = std::vector<unsigned char>;

// The lowest byte comes first, so the loop runs from the last: 0x44 0xAC gives 0xAC44, which is
// 44100. The caller must have checked that all the bytes exist.
std::uint32_t little(const Bytes& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

bool tagAt(const Bytes& bytes, std::size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::equal(tag, tag + 4, bytes.begin() + at);
}

// Fills in `wav` from the file's bytes; returns what is wrong, or "".
std::string parse(const Bytes& bytes, WavFile& wav) {
    // The second tag also proves that 12 bytes exist, so the size at offset 4 can be read.
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) return "not a RIFF WAVE file";
    // The stored size leaves out the tag and the size field itself, 8 bytes together.
    if (little(bytes, 4, 4) != bytes.size() - 8) return "RIFF size does not match the file";
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = little(bytes, at + 4, 4);
        std::size_t body = at + 8;
        if (body + size > bytes.size()) return "a chunk runs past the end";
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16 || little(bytes, body, 2) != 1) return "not PCM";
            wav.channels = int(little(bytes, body + 2, 2));
            wav.sampleRate = int(little(bytes, body + 4, 4));
            wav.bitsPerSample = int(little(bytes, body + 14, 2));
            std::uint32_t blockAlign = little(bytes, body + 12, 2);
            // Mono 16-bit sound at 44100 Hz needs a block of 2 bytes and 88200 bytes per second.
            if (blockAlign != std::uint32_t(wav.channels * wav.bitsPerSample / 8) ||
                little(bytes, body + 8, 4) != std::uint32_t(wav.sampleRate) * blockAlign) {
                return "inconsistent format fields";
            }
            haveFormat = true;
        } else if (tagAt(bytes, at, "data")) {
            if (!haveFormat) return "data before format";
            if (wav.bitsPerSample != 16) return "not 16-bit";
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(little(bytes, body + i, 2)));
            }
            return "";
        }
        // Chunks start at even offsets, so a body of 5 bytes is followed by one byte of padding.
        at = body + size + (size & 1);
    }
    return "no data chunk";
}

}  // namespace

WavFile readWav(const std::filesystem::path& file) {
    WavFile wav;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        wav.problem = "cannot open " + file.string();
        return wav;
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    wav.problem = parse(bytes, wav);
    return wav;
}
