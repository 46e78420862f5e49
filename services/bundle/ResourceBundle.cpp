/*
 * Turns zip bytes in memory into named pictures, a clip of bitmaps and a symbol library, or into
 * one error message. load makes an empty bundle and hands it to a Loader, which opens the archive,
 * reads the manifest, then loads the pictures and the library files, in that order. Each step
 * stores its message in error_ and returns false on a fault, which stops the chain. The bundle is
 * filled as the steps go, so a failed load drops it whole. The picture map is shared with the
 * library's picture source, which finds there whatever the loader has added.
 */
#include "ResourceBundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "ZipArchive.h"
#include "engine/codec/PngDecoder.h"
#include "engine/display/Bitmap.h"
#include "engine/timeline/JsonReader.h"

namespace cz {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kManifest = "manifest.json";

std::string overLimit(const std::string& what, size_t size, size_t limit) {
    return what + " is " + std::to_string(size) + " bytes; the limit is " + std::to_string(limit);
}

}  // namespace

// Serves one load. It keeps a view of the bytes and a reference to the limits, so both must
// outlive run, and the steps after openArchive use zip_ without testing it.
class ResourceBundle::Loader {
public:
    Loader(std::string_view bytes, const BundleLimits& limits) : bytes_(bytes), limits_(limits) {}

    // Fills `out`; the first fault found, or empty.
    std::string run(ResourceBundle& out) {
        Json manifest;
        if (openArchive() && readManifest(manifest) && loadPictures(manifest, out) && loadLibrary(manifest, out))
            return {};
        return error_;
    }

private:
    // The constant false lets a step record its message and stop the chain in one return
    // statement.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool openArchive() {
        if (auto fault = checkBundleSize(bytes_.size(), limits_); !fault.empty()) return fail(fault);
        std::string error;
        zip_ = ZipArchive::open(bytes_, error);
        if (!zip_) return fail(error);
        // Declared sizes, checked before anything is unpacked; reading holds each entry to its own.
        std::vector<std::uint64_t> sizes;
        // The entry count and the total are judged on declared sizes. This costs no unpacking, and
        // ZipArchive::read later refuses an entry whose real size differs.
        for (auto& e : zip_->entries()) sizes.push_back(e.size);
        if (auto fault = checkBundleEntries(sizes, limits_); !fault.empty()) return fail(fault);
        return true;
    }

    // The named entry's bytes; `what` names it in messages.
    bool readFile(const Json& path, const std::string& what, std::string& out, size_t limit) {
        // The manifest check looks at the containers, not at their elements, so a path can still
        // be any JSON value here. Testing the type first gives a clear message in place of an
        // exception from get.
        if (!path.is_string()) return fail(what + ": expected a path in the bundle");
        const std::string name = path.get<std::string>();
        if (!isSafeBundlePath(name)) return fail(what + ": '" + name + "' is not a plain relative path");
        const ZipArchive::Entry* entry = zip_->find(name);
        if (!entry) return fail(what + ": no file '" + name + "' in the bundle");
        // Compared before reading, since read reserves memory for the declared size.
        if (entry->size > limit) return fail(overLimit(what + " '" + name + "'", entry->size, limit));
        std::string error;
        // For the manifest, what and name are the same text, so it is named once; a picture gives
        // "picture 'A': 'pictures/a.png' cannot be unpacked".
        if (!zip_->read(*entry, out, error))
            return fail((what == name ? name : what + ": '" + name + "'") + " cannot be unpacked: " + error);
        return true;
    }

    bool readManifest(Json& manifest) {
        if (!zip_->find(kManifest)) return fail("the bundle has no manifest.json");
        std::string text, error;
        // The constant becomes a JSON string here, so the manifest passes the same path, size and
        // unpacking checks as the files it lists.
        if (!readFile(kManifest, kManifest, text, limits_.maxJsonBytes)) return false;
        JsonReadOptions options;
        options.uniqueKeys = true;  // the parser would keep the last of two
        auto read = readJson<Json>(text, options, error);
        if (!read) return fail(std::string(kManifest) + ": " + error);
        manifest = std::move(*read);
        if (!manifest.is_object()) return fail("manifest.json: expected an object");
        auto format = manifest.find("format");
        // The type is tested before get, which throws on a value that is not a number. A format of
        // 1.0 is a floating-point value in this JSON type, so it is refused too.
        if (format == manifest.end() || !format->is_number_integer() || format->get<long long>() != 1)
            return fail("manifest.json: format: expected 1");
        // Either list may be absent, but one that is present must have the right shape:
        // loadPictures takes the keys as picture names, and loadLibrary indexes by position.
        if (auto it = manifest.find("pictures"); it != manifest.end() && !it->is_object())
            return fail("manifest.json: pictures: expected {NAME: path, ...}");
        if (auto it = manifest.find("library"); it != manifest.end() && !it->is_array())
            return fail("manifest.json: library: expected [path, ...]");
        return true;
    }

    bool loadPictures(const Json& manifest, ResourceBundle& out) {
        auto list = manifest.find("pictures");
        // A bundle without pictures is valid, so a missing list is a success.
        if (list == manifest.end()) return true;
        size_t pixels = 0;
        for (auto& [name, path] : list->items()) {
            const std::string what = "picture '" + name + "'";
            if (name.empty()) return fail("manifest.json: pictures: empty picture name");
            std::string bytes;
            if (!readFile(path, what, bytes, limits_.maxUnpackedBytes)) return false;
            PngResult png =
                decodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, limits_.maxPictureSide);
            if (!png.ok()) return fail(what + ": " + png.error);
            // Widened to size_t before multiplying, so the product is not computed in int. The sum
            // is tested after each picture, so a bundle over the bound stops there and decodes no
            // further ones.
            pixels += size_t(png.bitmap->width()) * size_t(png.bitmap->height());
            if (pixels > limits_.maxPicturePixels)
                return fail("the pictures hold more than " + std::to_string(limits_.maxPicturePixels) + " pixels");
            auto data = std::make_shared<BitmapData>(std::move(*png.bitmap));
            // The map, names_ and root_ each gain one item per picture, which keeps them in step;
            // a JSON object holds a name once, so emplace does not meet an existing key.
            out.pictures_->emplace(name, data);
            out.names_.push_back(name);
            // The map already holds its own reference, so this one can be moved; the bitmap and
            // picture() share the same pixels.
            auto bitmap = std::make_shared<Bitmap>(std::move(data));
            bitmap->setName(name);
            out.root_->addChild(bitmap);
        }
        return true;
    }

    bool loadLibrary(const Json& manifest, ResourceBundle& out) {
        auto list = manifest.find("library");
        if (list == manifest.end()) return true;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& path = (*list)[i];
            std::string text;
            if (!readFile(path, "library file", text, limits_.maxJsonBytes)) return false;
            // readFile has succeeded, so path is known to be a string.
            const std::string name = path.get<std::string>();
            if (!out.library_.loadText(text, name)) {
                std::string faults = out.library_.errorText();
                while (!faults.empty() && faults.back() == '\n') faults.pop_back();
                return fail("library file '" + name + "' does not load: " + faults);
            }
        }
        // Counted after the last file, because a later file may place symbols of an earlier one,
        // and only then is it known which symbols stand alone.
        return withinBudget(out.library_);
    }

    // All the symbols together, counted from the ones that no other places: each
    // of those holds what it places, so no object is counted twice over.
    bool withinBudget(const SymbolLibrary& library) {
        // Gathers each symbol that some other symbol places on any layer or key. If a panel
        // costing 30 objects places a button costing 10, the button is skipped below and the total
        // is 30, not 40.
        std::set<std::string> placed;
        for (auto& [name, def] : library.symbols())
            for (auto& layer : def->layers)
                for (auto& key : layer.keys)
                    for (auto& item : key.items)
                        if (item.kind == ItemDef::Kind::Instance) placed.insert(item.symbol);
        long long objects = 0, segments = 0;
        for (auto& [name, def] : library.symbols()) {
            if (placed.count(name)) continue;
            // Capping after each addition keeps the running sum from creeping towards overflow
            // over many symbols; a capped sum is still far above the default bounds and fails the
            // test below.
            objects = std::min(objects + def->cost.objects, 1LL << 60);
            segments = std::min(segments + def->cost.segments, 1LL << 60);
        }
        if (objects > limits_.maxObjects)
            return fail("the panels hold " + std::to_string(objects) + " objects; the limit is " +
                        std::to_string(limits_.maxObjects));
        if (segments > limits_.maxSegments)
            return fail("the panels draw " + std::to_string(segments) + " path segments; the limit is " +
                        std::to_string(limits_.maxSegments));
        return true;
    }

    std::string_view bytes_;
    const BundleLimits& limits_;
    std::unique_ptr<ZipArchive> zip_;
    std::string error_;
};

// The picture source is set while the map is still empty. It looks a name up when called, in the
// same map that loadPictures fills, so it needs no second setup; an unknown name gives null.
ResourceBundle::ResourceBundle() : pictures_(std::make_shared<Pictures>()), root_(std::make_shared<MovieClip>()) {
    // The source shares the pictures rather than pointing into the bundle.
    library_.setPictureSource([pictures = std::shared_ptr<const Pictures>(pictures_)](const std::string& name) {
        auto it = pictures->find(name);
        return it == pictures->end() ? nullptr : it->second;
    });
}

// Anything derived from std::exception that is thrown on the way, by JSON access or a failed
// allocation for example, becomes an error result. The bundle is local to the try block, so it is
// released then.
ResourceBundle::Result ResourceBundle::load(std::string_view bytes, const BundleLimits& limits) {
    try {
        auto bundle = std::make_shared<ResourceBundle>();
        std::string error = Loader(bytes, limits).run(*bundle);
        if (!error.empty()) return {nullptr, error};
        return {bundle, {}};
    } catch (const std::exception& e) {
        return {nullptr, std::string("the bundle cannot be loaded: ") + e.what()};
    }
}

// The result shares ownership, so a picture may outlive the bundle; an unknown name gives null.
std::shared_ptr<BitmapData> ResourceBundle::picture(const std::string& name) const {
    auto it = pictures_->find(name);
    return it == pictures_->end() ? nullptr : it->second;
}

}  // namespace cz
