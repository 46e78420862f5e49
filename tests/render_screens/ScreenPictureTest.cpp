// The picture a window keeps (repainted where the stage changed) against the
// same frame drawn from scratch, through the whole shell: the splash, the
// title idling, carousel swipes, screen changes under the veil, the monkey's
// whole craft in the workshop (slits cut into the sheet, pieces glued,
// strokes painted), its tower climbed to the banana, and the popup with its
// turning rays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/host/ScriptRunner.h"
#include "engine/render/Screenshot.h"
#include "engine/render/StagePicture.h"
#include "engine/render/cairo/CairoPicture.h"
#include "tests/support/GameRun.h"

namespace cz::test {
namespace {

// Antialiased edge pixels may differ where a repainted rectangle cuts through
// an edge; a piece missing, stale or misplaced changes far more.
constexpr int kStrayPixels = 80;

struct Mismatch {
    int stray = 0;  // pixels off by more than a little in some channel
    Rect where;     // around them
};

Mismatch compare(const BitmapData& a, const BitmapData& b) {
    Mismatch m;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Argb p = a.data()[size_t(y) * a.width() + x], q = b.data()[size_t(y) * b.width() + x];
            int worst = 0;
            for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(int(p >> s & 255) - int(q >> s & 255)));
            if (worst <= 8) continue;
            ++m.stray;
            m.where = m.where.united({double(x), double(y), 1, 1});
        }
    return m;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ScreenPicture, TheKeptPictureOfEveryFrameOfTheWalkMatchesAFullRedraw) {
    const int W = 1080, H = 1920;
    GameRun g(W, H);
    ASSERT_TRUE(g.start());
    CairoPicture reference(W, H);
    StagePicture picture(reference.fonts);
    std::vector<Rect> damage;
    bool full = false;
    int frame = 0, checked = 0;
    auto check = [&](const char* when) {
        drawStage(reference.renderer, g.rt->stage(), reference.canvas, 1, Color::fromRgb(0xFFFFFF));
        Mismatch m = compare(*picture.pixels(), reference.picture);
        ++checked;
        EXPECT_LE(m.stray, kStrayPixels) << when << " frame " << frame << " (screen " << g.game().currentLabel()
                                         << "): around " << m.where.x << "," << m.where.y << " " << m.where.width << "x"
                                         << m.where.height;
    };
    std::ostringstream log;
    ScriptRunner runner(*g.rt, g.root, log);
    runner.setScriptFolder("tests/scripts");
    runner.setFrameHook([&] {
        ++frame;
        picture.render(g.rt->stage(), damage, full);
        // Nothing on it drawn near its transform: it must be exact now.
        if (picture.renderer().stats().inexact == 0 && frame % 3 == 0) check("as drawn");
        if (frame % 10 == 0) {
            // The same frame once more: whatever was drawn near its transform settles.
            picture.render(g.rt->stage(), damage, full);
            check("settled");
        }
    });
    EXPECT_EQ(runner.run(fileText("tests/scripts/monkey_wins.txt")), ScriptRunner::Passed) << log.str();
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace cz::test
