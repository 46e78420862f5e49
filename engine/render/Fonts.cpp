/*
 * Looks families up in a table of entries and checks the disk on each lookup, keeping no result.
 * `file` throws at the first problem, while `missing` gathers one line for each absent file, so a
 * package that provides two of them can be named twice.
 */
#include "Fonts.h"

#include <filesystem>

namespace cz {

namespace {
std::string missingMessage(const Fonts::Entry& e) {
    return "font '" + e.family + "' needs " + e.file + ", which is missing: install the Debian package " + e.package +
           " (apt-get install " + e.package + ")";
}

bool present(const Fonts::Entry& e) {
    // With the error code overload, a path that cannot be examined counts as missing instead of
    // throwing a filesystem error.
    std::error_code ec;
    return std::filesystem::is_regular_file(e.file, ec);
}
}  // namespace

Fonts Fonts::debian() {
    return Fonts({
        {"sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
        {"sans-bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
        {"cjk", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
    });
}

std::string Fonts::file(std::string_view family) const {
    for (const Entry& e : entries_) {
        if (e.family != family) continue;
        if (!present(e)) throw FontError(missingMessage(e));
        return e.file;
    }
    std::string known;
    for (const Entry& e : entries_) known += (known.empty() ? "" : ", ") + e.family;
    throw FontError("unknown font family '" + std::string(family) + "' (known: " + known + ")");
}

std::string Fonts::missing() const {
    std::string report;
    for (const Entry& e : entries_)
        if (!present(e)) report += (report.empty() ? "" : "\n") + missingMessage(e);
    return report;
}

}  // namespace cz
