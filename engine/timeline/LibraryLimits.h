// What library data may ask the engine to build and draw. The art of the game
// stays far inside these bounds; data beyond them (a hand-made or damaged file,
// a downloaded bundle) is a fault of the file, refused when it loads, so that no
// file can make the game build without end, draw for seconds or convert a
// number it cannot hold. docs/assets.md lists them for artists.
#pragma once

#include <cstddef>

namespace cz::limits {

// Timelines longer than this are not art but a fault in the file.
inline constexpr int kMaxFrames = 100000;

// Positions, path points, sizes and radii, in design units either way of 0.
inline constexpr double kMaxCoordinate = 100000;
inline constexpr double kMaxScale = 10000;
inline constexpr double kMaxRotation = 100000;  // degrees
inline constexpr double kMaxStrokeWidth = 100;
// Glow blur and strength, as the display platform bounds them.
inline constexpr double kMaxGlow = 255;
inline constexpr double kMaxTextSize = 1000;
inline constexpr double kMaxSoundOffsetMs = 3600000;
inline constexpr double kMaxPropNumber = 1e9;  // fits an int, as code reads some props

// One drawing (a shape item, all its figures together): path commands and
// dashes. Drawing time grows faster than the count: a path of 10000 segments
// across the screen takes seconds.
inline constexpr long long kMaxItemSegments = 2000;

// A symbol placing a symbol placing a symbol ... this many levels at most.
inline constexpr int kMaxSymbolDepth = 32;
// What one instance of a symbol builds over its whole timeline, counted from
// the data before anything is built: display objects, and path commands drawn.
inline constexpr long long kMaxObjects = 20000;
inline constexpr long long kMaxSegments = 100000;

}  // namespace cz::limits
