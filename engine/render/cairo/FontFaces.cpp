/*
 * Opens font files through FreeType and wraps them as cairo faces, kept in a map by file name.
 * Each cairo face carries a FaceKeeper as user data; destroying that closes the FreeType face and
 * gives up one share of the library.
 */
#include "FontFaces.h"

#include "engine/render/Fonts.h"

namespace cz {

struct FontFaces::Library {
    FT_Library ft = nullptr;
    Library() {
        if (FT_Init_FreeType(&ft) != 0) throw FontError("FreeType could not be initialised");
    }
    ~Library() { FT_Done_FreeType(ft); }
};

namespace {
// Attached to each cairo face: FreeType's face and library must outlive it.
struct FaceKeeper {
    FaceKeeper(FT_Face f, std::shared_ptr<void> lib) : face(f), library(std::move(lib)) {}
    FaceKeeper(const FaceKeeper&) = delete;
    FaceKeeper& operator=(const FaceKeeper&) = delete;
    // This body runs before the members are destroyed, so the library is still held while the face
    // closes.
    ~FaceKeeper() { FT_Done_Face(face); }
    FT_Face face;
    std::shared_ptr<void> library;
};

cairo_user_data_key_t keeperKey;

void releaseKeeper(void* data) { std::unique_ptr<FaceKeeper>(static_cast<FaceKeeper*>(data)); }
}  // namespace

FontFaces::FontFaces() : library_(std::make_shared<Library>()) {}

FontFaces::~FontFaces() {
    // Drops this cache's reference only; releaseKeeper runs when the last reference goes.
    for (auto& [file, face] : faces_) cairo_font_face_destroy(face.cairo);
}

const FontFace& FontFaces::load(const std::string& file) {
    if (auto it = faces_.find(file); it != faces_.end()) return it->second;

    FT_Face ft = nullptr;
    if (FT_New_Face(library_->ft, file.c_str(), 0, &ft) != 0)
        throw FontError("cannot load font file " + file + " (missing or not a font)");
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    auto keeper = std::make_unique<FaceKeeper>(ft, library_);
    if (cairo_font_face_set_user_data(face, &keeperKey, keeper.get(), releaseKeeper) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        throw FontError("cannot load font file " + file + " (out of memory)");
    }
    // From here the cairo face owns the keeper. On the failing path above, the unique_ptr still
    // does and closes the FreeType face during the throw.
    keeper.release();
    return faces_.emplace(file, FontFace{face, ft}).first->second;
}

}  // namespace cz
