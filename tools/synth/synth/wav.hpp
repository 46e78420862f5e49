#pragma once
// 16-bit mono PCM WAV at the synthesizer's sample rate, the format every
// audio backend of the game can play.
#include <filesystem>

#include "synth/signal.hpp"

namespace cupzoo::synth {

// Samples outside [-1, 1] are clipped. Throws std::runtime_error when the
// file cannot be written.
void writeWav(const std::filesystem::path& file, const Samples& samples);

}  // namespace cupzoo::synth
