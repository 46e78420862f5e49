// PNG pictures decoded from memory into BitmapData (premultiplied ARGB), with no
// library beyond the project's own inflate, so that every host (the browser one
// included) reads the bundle's pictures with the same code. All the standard
// forms are read: grey, grey with alpha, RGB, RGBA and palette pictures at every
// bit depth, transparency chunks and Adam7 interlacing; 16-bit samples keep their
// high byte and gamma is not applied, as the desktop's cairo reads them.
//
// Failures come back as a message in the result, never as an exception or a
// crash. The declared size is checked against the bound before any pixel memory
// is taken, and every chunk's CRC is checked, so a hostile file can neither make
// the game allocate much nor pass off damaged data. Safe from any thread.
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

PngResult decodePng(std::span<const std::uint8_t> bytes, int maxSide = kMaxPngSide);

}  // namespace cz
