// The asset library: every symbol of the JSON files of a folder, and the C++
// classes registered for the symbols that need code. `create` builds an
// instance — the registered class, or a plain MovieClip — with its art and
// enters its first frame. Every symbol, code-backed or not, is defined in the
// library files; a class only adds behaviour.
//
// Loading never throws: a faulty library fails to load with messages that name
// the file, the symbol and the field.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SymbolDef.h"
#include "engine/display/MovieClip.h"

namespace cz {

class BitmapData;
class SoundRouter;

class SymbolLibrary {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>()>;
    // Where `bitmap` items find their pictures, by name; nullptr for a name it does not know.
    using PictureSource = std::function<std::shared_ptr<BitmapData>(const std::string&)>;

    // Loads every *.json file below the folder, in name order, as one batch
    // (named paths and `like` reach across its files). On failure the
    // library keeps what it had and `errors` says why.
    bool loadDirectory(const std::string& dir);
    bool loadFile(const std::string& path);
    bool loadText(const std::string& text, const std::string& fileName);
    const std::vector<std::string>& errors() const { return errors_; }
    std::string errorText() const;

    // The class whose instances the library builds for `symbol`. A class is
    // made with its constructor only (no art, no frame entered) wherever the
    // library needs to look at it, so constructors declare and do nothing else.
    void registerClass(const std::string& symbol, Factory f) { classes_[symbol] = std::move(f); }
    template <class T>
    void registerClass(const std::string& symbol) {
        registerClass(symbol, [] { return std::make_shared<T>(); });
    }
    bool hasClass(const std::string& symbol) const { return classes_.count(symbol) > 0; }
    // The symbols that have a registered class, in name order.
    std::vector<std::string> classSymbols() const;
    // A bare object of what an instance of `symbol` would be: the registered
    // class, or a MovieClip; its art is not attached.
    std::shared_ptr<MovieClip> prototype(const std::string& symbol) const;

    // Where the sound actions of frames go; none: they are dropped.
    void setSoundRouter(SoundRouter* router) { router_ = router; }
    SoundRouter* soundRouter() const { return router_; }

    void setPictureSource(PictureSource source) { pictures_ = std::move(source); }
    // The named picture, or nullptr when there is no source or it does not know the name.
    std::shared_ptr<BitmapData> picture(const std::string& name) const { return pictures_ ? pictures_(name) : nullptr; }

    bool has(const std::string& symbol) const { return symbols_.count(symbol) > 0; }
    std::shared_ptr<const SymbolDef> find(const std::string& symbol) const;
    const std::map<std::string, std::shared_ptr<SymbolDef>>& symbols() const { return symbols_; }
    double frameRate() const { return frameRate_; }

    // A constructed instance (first frame entered), or nullptr for an unknown symbol.
    std::shared_ptr<MovieClip> create(const std::string& symbol);
    template <class T>
    std::shared_ptr<T> createAs(const std::string& symbol) {
        return std::dynamic_pointer_cast<T>(create(symbol));
    }
    // An instance with its art attached but its first frame not yet entered, so
    // that a parent can name and place it first.
    std::shared_ptr<MovieClip> instantiate(const std::string& symbol);

    // Symbols that items refer to but no file defines.
    std::vector<std::string> missingReferences() const;

private:
    struct Source {
        std::string text, file;
    };
    bool load(const std::vector<Source>& sources);
    bool merge(struct ParsedLibraryFile&& parsed);

    std::map<std::string, std::shared_ptr<SymbolDef>> symbols_;
    std::map<std::string, Factory> classes_;
    PictureSource pictures_;
    SoundRouter* router_ = nullptr;
    std::vector<std::string> errors_;
    double frameRate_ = 30;
    bool frameRateSet_ = false;
};

}  // namespace cz
