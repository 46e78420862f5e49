// The format's means of stating a thing once, resolved over the files that
// load together before their symbols are parsed:
//
// - named paths: a file's "paths": { "NAME": "SVG path data" } (names unique
//   across the files), used by a shape as "path": "@NAME";
// - derived symbols: "like": "BASE" makes a symbol a copy of BASE (frames,
//   labels, art, actions), and "set": { "INSTANCE": { ITEM FIELDS } } changes
//   the fields given of every item so named, wherever BASE places it;
// - derived keyframes: a keyframe's "like" is an earlier keyframe of its layer
//   (by frame number) or a still symbol (by name), whose items it starts
//   from; "set" changes the named ones; "set" alone starts from the previous
//   keyframe of the layer.
//
// What comes out is the plain format; faults read like the parser's:
// "FILE: symbol 'NAME': FIELD: what is wrong".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cz {

struct LibraryDocument {
    std::string file;
    nlohmann::json json;
};

// Rewrites the documents in place; each fault is added to `errors`.
void expandLibrary(std::vector<LibraryDocument>& documents, std::vector<std::string>& errors);

}  // namespace cz
