// Pictures of the display tree as PNG files: the whole stage (the headless
// runner's `shot`) or one object fitted into a picture (the preview tool).
#pragma once

#include <string>

#include "DisplayRenderer.h"
#include "engine/display/Stage.h"

namespace cz {

// The whole stage drawn from scratch onto `target` (cleared to `background`),
// `scale` times its size: the reference a kept picture is compared with.
void drawStage(DisplayRenderer& renderer, const Stage& stage, Canvas& target, double scale, Color background);

// The stage at `scale` times its size over `background`. False with a message.
bool writeStageShot(DisplayRenderer& renderer, const Stage& stage, double scale, Color background,
                    const std::string& file, std::string& error);

// Draws `obj` (not necessarily on a stage) into a new picture of its bounds plus
// a margin at `scale`; the picture is returned through `out`.
BitmapData pictureOf(DisplayRenderer& renderer, const DisplayObject& obj, double scale, double margin,
                     Color background);

}  // namespace cz
