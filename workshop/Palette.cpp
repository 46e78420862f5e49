/*
 * Reads button numbers out of instance names: "bt_12" gives 12, "bt_7x" gives 7.
 */
#include "Palette.h"

#include <cctype>

namespace cz {

int Palette::buttonNumber(const std::string& name) {
    int n = 0;
    for (size_t i = 3; i < name.size() && i < 5 && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
        n = n * 10 + (name[i] - '0');
    return n;
}

bool Palette::isButton(const std::string& name) {
    // "bt6" has no fourth character, so it yields 0 and is refused.
    int n = buttonNumber(name);
    return name.rfind("bt", 0) == 0 && n >= 1 && n <= 16;
}

}  // namespace cz
