/*
 * Checks a name byte by byte against a short list of allowed characters.
 */
#include "SoundName.h"

namespace cz {

bool isSafeSoundName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.front() == '.' || name.front() == ' ' || name.back() == ' ') return false;
    if (name.find("..") != std::string_view::npos) return false;
    // Unsigned, so that UTF-8 bytes compare as 0x80 and above; a signed char would make them
    // negative and refuse them.
    for (unsigned char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == '.' || c == ' ' || c == '(' || c == ')';
        if (!plain && c < 0x80) return false;
    }
    return true;
}

}  // namespace cz
