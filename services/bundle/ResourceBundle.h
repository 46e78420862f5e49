// The downloaded resource bundle: a zip of data only, read from memory, never
// written to disk. Its `manifest.json`:
//
//   {"format": 1,
//    "pictures": {"NAME": "pictures/FILE.png", ...},
//    "library": ["panels/FILE.json", ...]}
//
// Pictures are PNG files; the library files are asset-library JSON, loaded in
// the listed order into the bundle's own library (a file may use the symbols of
// the files before it), whose `bitmap` items show the bundle's pictures by NAME.
//
// Loading bounds every size and count (BundleLimits), and what the panels may
// build, and turns anything malformed or over a bound into an error message;
// it neither throws nor crashes. Clips made from the bundle use its library, so the bundle must
// outlive them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BundleLimits.h"
#include "engine/display/BitmapData.h"
#include "engine/display/MovieClip.h"
#include "engine/timeline/SymbolLibrary.h"

namespace cz {

class ResourceBundle {
public:
    struct Result {
        std::shared_ptr<ResourceBundle> bundle;  // null on failure
        std::string error;
        bool ok() const { return bundle != nullptr; }
    };
    static Result load(std::string_view bytes, const BundleLimits& limits = {});

    ResourceBundle();  // an empty bundle
    ResourceBundle(const ResourceBundle&) = delete;
    ResourceBundle& operator=(const ResourceBundle&) = delete;

    // A clip holding one Bitmap per picture, named by the picture's NAME, in manifest order.
    const std::shared_ptr<MovieClip>& root() const { return root_; }
    std::shared_ptr<BitmapData> picture(const std::string& name) const;
    const std::vector<std::string>& pictureNames() const { return names_; }

    SymbolLibrary& library() { return library_; }
    // An instance of a symbol of the bundle's library, or nullptr.
    std::shared_ptr<MovieClip> createPanel(const std::string& symbol) { return library_.create(symbol); }

private:
    class Loader;
    using Pictures = std::map<std::string, std::shared_ptr<BitmapData>, std::less<>>;

    std::shared_ptr<Pictures> pictures_;
    std::vector<std::string> names_;
    std::shared_ptr<MovieClip> root_;
    SymbolLibrary library_;
};

}  // namespace cz
