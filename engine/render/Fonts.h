// The game's fonts, found by file path so that text renders the same on every
// machine. The asset library names fonts by family ("sans", "sans-bold", "cjk");
// this table turns a family into the file to load and knows which Debian package
// provides it, so that a missing file is reported as a package to install.
// Plain data: safe to copy, to keep and to use from any thread.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cz {

// A font that cannot be found or loaded; the message says what to install.
struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Fonts {
public:
    struct Entry {
        std::string family;
        std::string file;
        std::string package;  // the Debian package that installs `file`
    };

    // DejaVu Sans, DejaVu Sans Bold and WenQuanYi Micro Hei where Debian puts them.
    static Fonts debian();

    explicit Fonts(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    // The file of a family. FontError when the family is unknown or its file is
    // missing; the message then names the file and the package that provides it.
    std::string file(std::string_view family) const;

    // Every family checked at once: one message listing the missing files and the
    // packages to install, empty when all are present. Hosts call it at start-up.
    std::string missing() const;

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace cz
