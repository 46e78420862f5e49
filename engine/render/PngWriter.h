// PNG files in and out of BitmapData, through cairo's PNG codec. Failures come
// back as a message in the result, never as an exception or a crash. Decoding
// reads the declared size first and refuses pictures over the bound before any
// pixel memory is taken, so a hostile file cannot make the game allocate much.
// Safe from any thread (no shared state).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/display/BitmapData.h"

namespace cz {

inline constexpr int kMaxPngSide = 4096;

struct PngResult {
    std::optional<BitmapData> bitmap;  // the decoded picture; reads only
    std::string error;                 // empty on success

    bool ok() const { return error.empty(); }
};

PngResult writePng(const BitmapData& bitmap, const std::string& path);
PngResult readPng(const std::string& path, int maxSide = kMaxPngSide);
PngResult decodePng(std::span<const std::uint8_t> bytes, int maxSide = kMaxPngSide);

}  // namespace cz
