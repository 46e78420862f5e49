// What a player sees: the game in a real window under an X server (Xvfb),
// with the window's own pixels read back from the server after every frame
// and compared with the picture the renderer keeps for that frame, at the
// window's default size and at the design size. The walk: the splash, the
// title idling for half a minute, swipes through the carousel and the rest
// after them, screen changes under the veil, the craft in the workshop (the
// parts cut, the pieces glued, every part painted), the monkey's jump up its
// tower with the world scrolling, the popup with its turning rays, and back.
// Now and then the kept picture is also checked against the same frame drawn
// from scratch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "WindowReadback.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/StagePicture.h"
#include "shell/WinPopup.h"
#include "tests/support/CraftHands.h"
#include "tests/support/GameRun.h"

namespace cz::test {
namespace {

// Antialiased edge pixels may differ between the kept picture and one drawn
// from scratch where a repainted rectangle cuts an edge.
constexpr int kStrayPixels = 80;

struct Size {
    int width, height, idleFrames;
};

class WindowPicture : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the suite runs this under xvfb-run)";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(window.open("window picture", GetParam().width, GetParam().height, false, error)) << error;
        ASSERT_TRUE(readback.attach(window.handle(), error)) << error;
        PixelSize size = window.drawableSize();
        ASSERT_EQ(size.width, GetParam().width) << "the X screen is too small for the window";
        ASSERT_EQ(size.height, GetParam().height);
        game = std::make_unique<GameRun>(size.width, size.height);
        ASSERT_TRUE(game->start());
    }
    void TearDown() override {
        game.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // One frame shown as the window host shows it, then the window's pixels
    // against the kept picture.
    void present() {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) window.invalidate();
        FrameDamage damage;
        const BitmapData& kept = picture.render(game->rt->stage(), damage.rects, damage.full);
        window.show(kept, damage);
        ++frame;
        std::vector<std::uint32_t> shown = readback.pixels(kept.width(), kept.height());
        ASSERT_FALSE(shown.empty());
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x) {
                size_t i = size_t(y) * kept.width() + x;
                if (shown[i] == (kept.data()[i] & 0xFFFFFF)) continue;
                if (wrong++ == 0) firstX = x, firstY = y;
            }
        if (wrong && wrongFrames++ < 3)
            ADD_FAILURE() << "frame " << frame << " (" << game->game().currentLabel() << "): " << wrong
                          << " pixels of the window differ from the kept picture, first at " << firstX << "," << firstY;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game->frames(1);
            present();
            if (frame % 60 == 0) checkAgainstFullRedraw();
        }
    }
    // The same frame once more (whatever was drawn near its transform
    // settles) and from scratch.
    void checkAgainstFullRedraw() {
        present();
        BitmapData fresh(picture.pixels()->width(), picture.pixels()->height(), false);
        CairoCanvas canvas(fresh);
        drawStage(reference, game->rt->stage(), canvas, 1, Color::fromRgb(0xFFFFFF));
        int stray = 0;
        for (int i = 0; i < fresh.width() * fresh.height(); ++i) {
            Argb a = fresh.data()[i], b = picture.pixels()->data()[i];
            int worst = 0;
            for (int s = 0; s < 24; s += 8) worst = std::max(worst, std::abs(int(a >> s & 255) - int(b >> s & 255)));
            stray += worst > 8;
        }
        EXPECT_LE(stray, kStrayPixels) << "frame " << frame << " (" << game->game().currentLabel() << ")";
    }
    void until(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) frames(1);
        ASSERT_TRUE(done()) << "frame " << frame;
    }
    void tap(const DisplayObject& o) {
        Point p = stageCentre(o);
        game->rt->stage().pointerDown(p.x, p.y);
        frames(1);
        game->rt->stage().pointerUp(p.x, p.y);
    }
    // A swipe of the carousel by `dx` design units from its front card.
    void swipe(double dx) {
        game->press(540, 870);
        frames(1);
        for (int i = 1; i <= 8; ++i) {
            game->move(540 + dx * i / 8, 870);
            frames(1);
        }
        game->release(540 + dx, 870);
    }
    MovieClip& screen(const std::string& name) { return *game->game().getChild<MovieClip>(name); }
    DisplayObject& part(MovieClip& clip, const std::string& path) {
        DisplayObject* o = &clip;
        std::stringstream names(path);
        for (std::string name; std::getline(names, name, '.');)
            o = dynamic_cast<Container&>(*o).getChildByName(name).get();
        return *o;
    }

    SdlWindow window;
    WindowReadback readback;
    std::unique_ptr<GameRun> game;
    Fonts fonts = Fonts::debian();
    StagePicture picture{fonts};
    DisplayRenderer reference{fonts};
    int frame = 0, wrongFrames = 0;
};

TEST_P(WindowPicture, ShowsExactlyTheKeptPictureThroughTheShell) {
    auto label = [&](const char* l) { return [this, l] { return game->game().currentLabel() == l; }; };
    frames(3);
    tap(screen("loading"));
    until(label("start"));
    frames(GetParam().idleFrames);
    tap(part(screen("title"), "bt"));
    until(label("game1"));
    frames(15);
    for (double dx : {-500.0, -500.0, 500.0}) {  // to the monkey, the second card
        swipe(dx);
        frames(25);
    }
    frames(120);
    MovieClip& box = *screen("carousel").getChild<MovieClip>("box");
    std::shared_ptr<DisplayObject> front;
    for (auto& card : box.children())
        if (card->visible() && card->x() == 0) front = card;
    ASSERT_TRUE(front);
    tap(*front);
    until(label("game2"));
    frames(70);  // the parts fly in
    CraftHands hands(*game->rt, [this](int n) { frames(n); });
    hands.cutAll();
    hands.glueAll();
    hands.paintAll();
    tap(part(screen("workshop"), "bts.btnext"));
    until([&] { return game->game().currentLabel().rfind("sgame", 0) == 0; });
    frames(15);
    // A jump steered to the middle: the world scrolls down and up again, and
    // the monkey lands on a rock.
    MovieClip& scene = screen("scene2");
    tap(part(scene, "hou"));
    frames(3);
    game->press(540, 300);
    frames(40);
    game->release(540, 300);
    frames(70);
    // The monkey handed to the popup, as its win hands it.
    auto monkey = std::static_pointer_cast<DisplayObject>(part(scene, "hou").shared_from_this());
    dynamic_cast<WinPopup&>(part(game->game(), "winMc")).show(monkey, 1);
    until([&] { return game->game().getChildByName("winMc")->visible(); }, 120);
    frames(90);
    tap(part(screen("winMc"), "con.bt2"));
    until(label("game1"));
    frames(30);
    EXPECT_EQ(wrongFrames, 0) << "of " << frame << " frames";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPicture, ::testing::Values(Size{540, 960, 750}, Size{1080, 1920, 150}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace cz::test
