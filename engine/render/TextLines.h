// Text as every canvas backend lays it out: UTF-8 decoded with each malformed
// sequence as U+FFFD, split into lines on '\n', tabs drawn as spaces and other
// control characters dropped. Plain functions: safe from any thread.
#pragma once

#include <string>
#include <vector>

namespace cz {

std::vector<std::u32string> textLines(const std::string& utf8);
void appendUtf8(std::string& out, char32_t c);

}  // namespace cz
