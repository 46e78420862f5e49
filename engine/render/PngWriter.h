// PNG files in and out of BitmapData: written through cairo's PNG codec, read
// with the project's own decoder (engine/codec), which every host shares.
// Failures come back as a message in the result, never as an exception or a
// crash. Safe from any thread (no shared state).
#pragma once

#include <string>

#include "engine/codec/PngDecoder.h"

namespace cz {

PngResult writePng(const BitmapData& bitmap, const std::string& path);
PngResult readPng(const std::string& path, int maxSide = kMaxPngSide);

}  // namespace cz
