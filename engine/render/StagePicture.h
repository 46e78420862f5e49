// The stage's picture as a host keeps it: a stage-sized bitmap that the
// renderer repaints where the stage changed. A new stage size starts a new
// bitmap, painted whole. The window shows it; the headless runner's `profile`
// measures it against a picture redrawn from scratch each frame.
#pragma once

#include <memory>
#include <vector>

#include "DisplayRenderer.h"
#include "engine/display/Stage.h"
#include "engine/render/cairo/CairoCanvas.h"

namespace cz {

class StagePicture {
public:
    explicit StagePicture(const Fonts& fonts);

    // Brings the picture up to date with `stage`: `damage` gets the areas that
    // changed (none when nothing did), `full` whether the whole picture is new.
    const BitmapData& render(Stage& stage, std::vector<Rect>& damage, bool& full);
    // Draws the whole of `stage` from scratch over `background`.
    const BitmapData& redraw(const Stage& stage, Color background);

    DisplayRenderer& renderer() { return renderer_; }
    // The picture as last rendered; null before the first `render`.
    const BitmapData* pixels() const { return pixels_.get(); }

private:
    // Fits the bitmap to the stage's size; true when it is new.
    bool fit(const Stage& stage);

    DisplayRenderer renderer_;
    std::unique_ptr<BitmapData> pixels_;
    std::unique_ptr<CairoCanvas> canvas_;
};

}  // namespace cz
