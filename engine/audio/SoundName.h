// Which sound names may be turned into a file path inside the sound folder.
#pragma once

#include <string_view>

namespace cz {

// True for a plain file stem: letters, digits, '_', '-', '.', ' ', parentheses and
// UTF-8 text, not starting with '.' or a space, with no ".." and at most 200 bytes.
// Path separators, drive colons, control characters and the like are refused, so a
// name can never reach outside the folder.
bool isSafeSoundName(std::string_view name);

}  // namespace cz
