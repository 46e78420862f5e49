/*
 * Draws symbols row by row into a grid, each scaled into its cell with its name beneath. One
 * symbol is created, measured, drawn and disposed of before the next.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/display/TextField.h"
#include "engine/render/cairo/CairoCanvas.h"

namespace cz {

BitmapData contactSheet(DisplayRenderer& renderer, SymbolLibrary& library, const std::vector<std::string>& symbols,
                        int cell) {
    const int label = 28, columns = std::max(1, std::min<int>(6, int(symbols.size())));
    // Rounds up: 8 symbols in 6 columns give (8 + 5) / 6 = 2 rows. An empty list gives 0, which
    // the sheet's height raises to 1.
    const int rows = int((symbols.size() + columns - 1) / columns);
    BitmapData sheet(columns * cell, std::max(1, rows) * (cell + label), false);
    CairoCanvas canvas(sheet);
    canvas.clear(Color::fromRgb(0xF4F1EA));
    for (size_t i = 0; i < symbols.size(); ++i) {
        double cx = double(i % columns) * cell, cy = double(i / columns) * (cell + label);
        auto clip = library.create(symbols[i]);
        // A symbol that cannot be created leaves its cell blank, without a label.
        if (!clip) continue;
        Rect b = clip->getBounds(clip.get());
        double inner = cell - 16;
        // With a cell of 260, inner is 244, so a 488 by 100 symbol gets a scale of 0.5. The floor
        // of 1.0 avoids dividing by zero for flat shapes.
        double s = b.isEmpty() ? 1 : std::min(inner / std::max(1.0, b.width), inner / std::max(1.0, b.height));
        s = std::min(s, 2.0);
        Matrix base = Matrix::translation(-b.x - b.width / 2, -b.y - b.height / 2)
                          .concat(Matrix::scaling(s, s))
                          .concat(Matrix::translation(cx + cell / 2.0, cy + cell / 2.0));
        canvas.save();
        canvas.setTransform(Matrix{});
        canvas.clipRect({cx, cy, double(cell), double(cell)});
        renderer.renderFull(*clip, canvas, clip->matrix().inverted().concat(base));
        canvas.restore();
        TextField name;
        name.setText(symbols[i]);
        name.setSize(18);
        name.setFont("sans");
        name.setAlign(TextAlign::Center);
        name.setBoxWidth(cell);
        name.setColor(0x4A3B2F);
        name.setPosition(cx, cy + cell + 2);
        renderer.renderFull(name, canvas, Matrix{});
        clip->dispose();
    }
    return sheet;
}

}  // namespace cz
