// Font faces loaded straight from font files with FreeType (no fontconfig), one
// per file, shared by a canvas and the offscreen canvases it creates. Main thread
// only. cairo may keep a face in its own caches after this cache is gone; every
// face holds the FreeType library alive until cairo lets go of it.
#pragma once

#include <cairo-ft.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace cz {

struct FontFace {
    cairo_font_face_t* cairo = nullptr;
    FT_Face ft = nullptr;  // for glyph coverage; cairo locks it while drawing

    bool hasGlyph(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
};

class FontFaces {
public:
    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The face of a file (the first face of a collection), loaded on first use.
    // FontError naming the file when it cannot be loaded; a failure is not cached.
    const FontFace& load(const std::string& file);

private:
    struct Library;
    std::shared_ptr<Library> library_;
    std::unordered_map<std::string, FontFace> faces_;
};

}  // namespace cz
