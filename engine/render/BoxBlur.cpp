/*
 * Blurs in place, running one routine over each row and then each column; the two differ only in
 * start and stride, and share a scratch buffer.
 */
#include "BoxBlur.h"

namespace cz {

namespace {
// One window pass over n samples spaced `step` apart, in place; `line` is scratch.
void blurLine(std::uint8_t* first, int n, int step, int radius, std::vector<std::uint8_t>& line) {
    line.resize(n);
    // The sum still needs samples that the loop below has already overwritten, so it reads them
    // from this copy.
    for (int i = 0; i < n; ++i) line[i] = first[i * step];
    auto at = [&](int i) -> int { return i >= 0 && i < n ? line[i] : 0; };
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
        // Half the window is added to round to nearest: 0, 100, 100 gives 201 / 3 = 67.
        first[i * step] = std::uint8_t((sum + window / 2) / window);
        sum += at(i + radius + 1) - at(i - radius);
    }
}
}  // namespace

void boxBlur(std::vector<std::uint8_t>& plane, int width, int height, int radiusX, int radiusY, int passes) {
    if (width <= 0 || height <= 0 || plane.size() < std::size_t(width) * height) return;
    std::vector<std::uint8_t> line;
    for (int pass = 0; pass < passes; ++pass) {
        if (radiusX > 0)
            for (int y = 0; y < height; ++y) blurLine(&plane[std::size_t(y) * width], width, 1, radiusX, line);
        if (radiusY > 0)
            for (int x = 0; x < width; ++x) blurLine(&plane[x], height, width, radiusY, line);
    }
}

}  // namespace cz
