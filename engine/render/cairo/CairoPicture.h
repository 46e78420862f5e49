// A picture of a fixed size drawn through cairo by a renderer with the
// Debian fonts, the renderer's text measurer installed: the set-up that the
// render tests and benchmarks share. `render` keeps the picture up to date
// with a stage (repainting what changed); `drawFull` draws one object from
// scratch.
#pragma once

#include <vector>

#include "CairoCanvas.h"
#include "engine/render/DisplayRenderer.h"

namespace cz {

class Stage;

struct CairoPicture {
    CairoPicture(int width, int height);
    CairoPicture(const CairoPicture&) = delete;
    CairoPicture& operator=(const CairoPicture&) = delete;

    std::vector<Rect> render(Stage& stage) { return renderer.render(stage, canvas); }
    // Clears to `background` and draws `root` (its parent space is the picture's).
    void drawFull(const DisplayObject& root, Color background);

    Fonts fonts;
    DisplayRenderer renderer;
    BitmapData picture;
    CairoCanvas canvas;
};

}  // namespace cz
