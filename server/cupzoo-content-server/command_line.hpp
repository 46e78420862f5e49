#pragma once

#include "server_settings.hpp"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace cupzoo::content {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the program's arguments, without the program name. Returns nothing when help was
// asked for; throws UsageError, saying what is wrong, for anything it cannot use.
std::optional<ServerSettings> parseCommandLine(std::span<const std::string> args);

std::string usageText();

}  // namespace cupzoo::content
