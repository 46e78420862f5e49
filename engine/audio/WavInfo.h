// The length of a WAV file from its header, for devices that must know when a
// sound would end without playing it.
#pragma once

#include <optional>
#include <string>

namespace cz {

std::optional<double> wavDurationMs(const std::string& path);

}  // namespace cz
