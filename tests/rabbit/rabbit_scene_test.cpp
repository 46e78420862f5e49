// The rabbit's scene on the real library: its start when the veil has opened,
// the judging of taps, repeated taps on a stopped face, where and how often
// faces come up, the song's end as the end of the game, and the way back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/RecordingAudioDevice.h"
#include "game/DarkScene.h"
#include "scenes/rabbit/RabbitScene.h"
#include "shell/WinPopup.h"
#include "tests/support/GameRun.h"
#include "tests/support/Leaving.h"
#include "tests/support/PaintedCup.h"

namespace cz::test {
namespace {

constexpr double kSongMs = 10000;  // a short song: the game's clock in these tests
// Frames allowed from the "done" label until the dancer must have come to rest.
constexpr int kFinaleFrames = 171;

// Only the two songs are given a length, so their completion can arrive on the virtual clock;
// other sounds report none.
RuntimeSetup withSong() {
    RuntimeSetup setup;
    setup.audio = std::make_unique<RecordingAudioDevice>([](const std::string& sound) -> std::optional<double> {
        if (sound == "dance1" || sound == "dance2") return kSongMs;
        return std::nullopt;
    });
    return setup;
}

// Brings the game to the rabbit's scene for one test. The painting goes into the root's props
// before the change to sgame6, so that it is there when the scene is built. A missing scene
// throws, because the ASSERT macros can't be used in a constructor.
struct RabbitStage {
    FittedGame g{withSong()};
    std::shared_ptr<RabbitScene> scene;

    explicit RabbitStage(const std::shared_ptr<MovieClip>& painted = nullptr) {
        if (painted) g.root->props().set("animal", std::static_pointer_cast<DisplayObject>(painted));
        g.goTo("sgame6");
        scene = g.onGame<RabbitScene>("scene6");
        if (!scene) throw std::runtime_error("no rabbit scene at sgame6");
    }
    MovieClip& clip(const std::string& name) const { return *scene->getChild<MovieClip>(name); }
    MovieClip& face(int i) const { return *scene->faces()[i]; }
    MovieClip& faceCon(int i) const { return *face(i).getChild<MovieClip>("con"); }
    MovieClip& mv() const { return clip("mv"); }
    WinPopup& popup() const { return *g.onGame<WinPopup>("winMc"); }
    int state(int i) const { return int(face(i).props().number("state")); }
    // Either song may be drawn at random, so both are counted. Only the "man" channel counts here:
    // the finale plays dance1 too, but on "warn".
    int songs() const { return g.plays("dance1", "man") + g.plays("dance2", "man"); }
    // The kick sound is one of six chosen at random, so the sum over all six gives the number of
    // accepted taps.
    int kicks() const {
        int n = 0;
        for (int k = 1; k <= 6; ++k) n += g.plays("kick" + std::to_string(k), "games");
        return n;
    }
    // The veil closes and opens again, as after the screen change that brought the scene.
    ::testing::AssertionResult openVeil() {
        DarkScene::getInstanse()->dark(DarkScene::SCREEN_CHANGE_SPEED);
        // An opened veil has left the display list, which shows as a null parent.
        return g.until([&] { return !DarkScene::getInstanse()->parent(); }, 60);
    }
    ::testing::AssertionResult untilFaceFrame(int i, int frame) {
        return g.until([&] { return state(i) == RabbitScene::SHOWING && face(i).currentFrame() == frame; }, 200);
    }
};

TEST(RabbitScene, TheDancerWearsItsPaintedPartsInEveryFrameOfEveryMove) {
    const char* moves[] = {"兔子杯_216",     "兔子耳朵右_218", "兔子耳朵左_220", "兔子胳膊右_210",
                           "兔子胳膊左_208", "兔子腿右_214",   "兔子腿左_212"};
    RabbitStage r;
    // Counts a symbol over the whole tree below the object, itself included. A result of 0 means a
    // lost part and 2 a doubled one, so the test asks for exactly 1.
    auto count = [](const DisplayObject& o, const std::string& symbol) {
        int n = 0;
        std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& x) {
            n += x.symbolName() == symbol;
            if (auto* c = dynamic_cast<const Container*>(&x))
                for (auto& k : c->children()) walk(*k);
        };
        walk(o);
        return n;
    };
    for (const char* label : {"", "dance2", "dance3", "dance4", "dance5", "done"}) {
        if (*label)
            r.mv().gotoAndStop(label);
        else
            r.mv().gotoAndStop(1);
        // Fetched again after each jump, since the frames to walk through are those of the clip
        // under the current label.
        MovieClip& con = *r.mv().getChild<MovieClip>("con");
        for (int f = 1; f <= con.totalFrames(); ++f) {
            con.gotoAndStop(f);
            for (auto* clip : moves) ASSERT_EQ(count(*r.scene, clip), 1) << label << " frame " << f << ": " << clip;
        }
    }
}

TEST(RabbitScene, TheDancerWearsThePaintingAtRestAndInEveryMove) {
    auto cup = std::make_shared<MovieClip>();
    std::vector<std::shared_ptr<Shape>> paint;
    for (const char* key : {"hst", "h1", "h2", "h3a", "h3b", "h4m", "h4n"}) paint.push_back(paintPart(*cup, key));
    RabbitStage r(cup);
    // The shapes made for the cup must now hang somewhere inside the dancer, each still under a
    // mask. A failed ASSERT leaves only this lambda, so the remaining moves are still checked.
    auto worn = [&](const std::string& when) {
        for (auto& sp : paint) {
            ASSERT_TRUE(sp->parent() && r.mv().contains(sp->parent())) << when << ": " << sp->parent()->name();
            EXPECT_TRUE(sp->mask()) << when;
        }
    };
    worn("at rest");
    for (const char* move : {"dance2", "dance3", "dance4", "dance5", "done"}) {
        r.mv().gotoAndStop(move);
        worn(move);
    }
}

TEST(RabbitScene, NothingHappensUntilTheIncomingVeilHasOpened) {
    RabbitStage r;
    // Three seconds without a veil start nothing, which shows that the start waits for the veil's
    // opening and not for time to pass.
    r.g.frames(90);
    EXPECT_EQ(r.songs(), 0);
    for (int i = 0; i < RabbitScene::FACES; ++i) {
        EXPECT_EQ(r.state(i), RabbitScene::FREE);
        EXPECT_EQ(r.face(i).currentFrame(), 1);
    }
    ASSERT_TRUE(r.openVeil());
    EXPECT_EQ(r.songs(), 1);
    ASSERT_TRUE(r.g.until([&] { return r.state(0) == RabbitScene::SHOWING; }, 40));
}

// The frames sit on the edges of the judged ranges: 15 is the last early one, 16 the first in
// time, 30 the last late one and 31 the first that does nothing. A late tap still makes the rabbit
// dance, but it leaves the face unhit and puts the praise at xiaoMc.
TEST(RabbitScene, TapsAreJudgedByTheFrameTheFaceHasReached) {
    struct Case {
        int frame;
        bool wrong, dances, hitFace, stops;
        const char* praiseAt;  // "" none, "face" or "xiaoMc"
    } cases[] = {
        {15, true, false, true, true, ""},
        {16, false, true, true, true, "face"},
        {30, false, true, false, true, "xiaoMc"},
        {31, false, false, false, false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        RabbitStage r;
        ASSERT_TRUE(r.openVeil());
        ASSERT_TRUE(r.untilFaceFrame(0, c.frame));
        MovieClip& good = r.clip("goodmc");
        // Moves the praise off its place first, so that a matching position below can only come
        // from the tap.
        good.setPosition(-1, -1);
        r.g.tap(r.face(0));
        r.g.frames(1);
        EXPECT_EQ(r.g.plays("wrong", "games"), c.wrong ? 1 : 0);
        EXPECT_EQ(r.kicks(), c.dances ? 1 : 0);
        // rfind with position 0 is a test for the prefix "dance", whichever move was drawn.
        EXPECT_EQ(r.mv().currentLabel().rfind("dance", 0) == 0, c.dances) << r.mv().currentLabel();
        EXPECT_EQ(r.faceCon(0).currentFrame(), c.hitFace ? 2 : 1);
        // One frame has run since the tap: a stopped face stays on its frame, and one left running
        // is a frame further on.
        EXPECT_EQ(r.face(0).currentFrame(), c.stops ? c.frame : c.frame + 1);
        if (std::string(c.praiseAt).empty()) {
            EXPECT_FALSE(good.visible());
        } else {
            EXPECT_TRUE(good.visible());
            auto& at = std::string(c.praiseAt) == "face" ? r.face(0) : r.clip("xiaoMc");
            EXPECT_EQ((Point{good.x(), good.y()}), (Point{at.x(), at.y()}));
        }
    }
}

TEST(RabbitScene, AStoppedFaceTakesFurtherTapsUntilItsResetHalfASecondAfterTheFirst) {
    RabbitStage r;
    ASSERT_TRUE(r.openVeil());
    ASSERT_TRUE(r.untilFaceFrame(0, 16));
    r.g.tap(r.face(0));
    double first = r.g.rt->clock().now();
    // Shorter than the reset time, so the second tap finds the face still stopped.
    r.g.ms(400);
    r.g.tap(r.face(0));
    EXPECT_EQ(r.kicks(), 2);
    EXPECT_EQ(r.face(0).currentFrame(), 16);
    EXPECT_EQ(r.mv().getChild<MovieClip>("con")->currentFrame(), 1) << "the move starts again";
    ASSERT_TRUE(r.g.until([&] { return r.face(0).currentFrame() != 16; }, 30));
    // Measured from the first tap, with one frame of tolerance because the change is only seen at
    // a frame's end.
    EXPECT_NEAR(r.g.rt->clock().now() - first, RabbitScene::RESET_MS, r.g.rt->frameMs());
    // Free again, the face comes up once more at once (a second has passed since
    // the last launch); the second tap brings no reset of its own to cut it off.
    r.g.ms(800);
    EXPECT_EQ(r.state(0), RabbitScene::SHOWING);
    // The 800 ms are 24 frames. A reset of the second tap's own would fall about 900 ms after the
    // first tap, some 400 ms into this new run, and leave at most about 12 frames for another one.
    EXPECT_GT(r.face(0).currentFrame(), 20);
    EXPECT_EQ(r.kicks(), 2);
}

TEST(RabbitScene, FacesComeUpOnceASecondInCreationOrderAndNeverInTheDancersBox) {
    RabbitStage r;
    ASSERT_TRUE(r.openVeil());
    // Faces held where they are (as if no animation ever ended) use up all five.
    std::vector<std::pair<int, double>> launches;
    std::array<bool, RabbitScene::FACES> seen{};
    for (int f = 0; f < 300; ++f) {
        r.g.frames(1);
        for (int i = 0; i < RabbitScene::FACES; ++i) {
            if (r.state(i) != RabbitScene::SHOWING || seen[i]) continue;
            seen[i] = true;
            launches.emplace_back(i, r.g.rt->clock().now());
            // A stopped face never finishes its animation and so stays SHOWING; the next launch
            // has to take another face.
            r.face(i).stop();
            // A place is inside the box only when both distances are under their halves; a face
            // level with the dancer but beside it is allowed.
            EXPECT_FALSE(std::abs(r.face(i).x()) < dance::DANCER_HALF_WIDTH &&
                         std::abs(r.face(i).y()) < dance::DANCER_HALF_HEIGHT)
                << r.face(i).x() << ", " << r.face(i).y();
        }
    }
    ASSERT_EQ(launches.size(), size_t(RabbitScene::FACES));
    for (size_t k = 0; k < launches.size(); ++k) {
        EXPECT_EQ(launches[k].first, int(k));
        if (k) {
            EXPECT_NEAR(launches[k].second - launches[k - 1].second, RabbitScene::LAUNCH_MS, r.g.rt->frameMs());
        }
    }
    // Let go, they free themselves and come up again, one a second, each outside the box.
    for (int i = 0; i < RabbitScene::FACES; ++i) r.face(i).play();
    double last = 0;
    for (int f = 0; f < 600; ++f) {
        // Comparing the states on both sides of a single frame picks out a launch as a FREE face
        // turned SHOWING.
        std::array<int, RabbitScene::FACES> before{};
        for (int i = 0; i < RabbitScene::FACES; ++i) before[i] = r.state(i);
        r.g.frames(1);
        int launched = 0;
        for (int i = 0; i < RabbitScene::FACES; ++i)
            if (before[i] == RabbitScene::FREE && r.state(i) == RabbitScene::SHOWING) {
                ++launched;
                EXPECT_FALSE(std::abs(r.face(i).x()) < dance::DANCER_HALF_WIDTH &&
                             std::abs(r.face(i).y()) < dance::DANCER_HALF_HEIGHT);
            }
        ASSERT_LE(launched, 1);
        if (launched) {
            double now = r.g.rt->clock().now();
            if (last) {
                // Only a lower limit, since a launch may come later when no face is free. Half a
                // frame allows for times that fall on whole frames.
                EXPECT_GE(now - last, RabbitScene::LAUNCH_MS - r.g.rt->frameMs() / 2);
            }
            last = now;
        }
    }
}

TEST(RabbitScene, TheSongsEndAlwaysEndsTheGame) {
    struct Case {
        const char* what;
        bool danceAtTheEnd;
    } cases[] = {{"the child did nothing", false}, {"a dance move runs as the song ends", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        RabbitStage r;
        ASSERT_TRUE(r.openVeil());
        // The song starts as the veil opens, so its end can be worked out from this moment.
        double songEnd = r.g.rt->clock().now() + kSongMs;
        if (c.danceAtTheEnd) {
            // Stops 1600 ms before the end, which leaves room for the next launch and its run to
            // frame 16, the first frame that earns a dance.
            r.g.until([&] { return r.g.rt->clock().now() > songEnd - 1600; }, 400);
            int i = -1;
            ASSERT_TRUE(r.g.until(
                [&] {
                    // Whichever face gets there first will do. The wait ends in that same frame,
                    // so the tap still meets frame 16.
                    for (int k = 0; k < RabbitScene::FACES; ++k)
                        if (r.state(k) == RabbitScene::SHOWING && r.face(k).currentFrame() == 16) i = k;
                    return i >= 0;
                },
                60));
            r.g.tap(r.face(i));
            ASSERT_EQ(r.kicks(), 1);
        }
        ASSERT_TRUE(r.g.until([&] { return r.mv().currentLabel() == "done"; }, 400));
        for (int i = 0; i < RabbitScene::FACES; ++i) EXPECT_FALSE(r.face(i).visible());
        EXPECT_FALSE(r.clip("btback").visible());
        r.g.frames(kFinaleFrames);
        // The finale's own sound, on another channel than the song.
        EXPECT_EQ(r.g.plays("dance1", "warn"), 1);
        EXPECT_EQ(r.g.plays("bgm2", "bg"), 1);
        EXPECT_EQ(r.mv().currentFrame(), 1);
        EXPECT_FALSE(r.mv().getChild<MovieClip>("con")->isPlaying());
        // Holds the dancer itself, because the popup takes it out of the scene and looking it up
        // there by name would then fail. Its new parent "amc" is the popup's holder for the
        // character.
        auto dancer = std::static_pointer_cast<MovieClip>(r.mv().shared_from_this());
        // The popup comes two seconds, or 60 frames, after it is asked for; 90 leave a margin.
        ASSERT_TRUE(r.g.until([&] { return r.popup().visible(); }, 90));
        EXPECT_EQ(dancer->parent()->name(), "amc");
    }
}

TEST(RabbitScene, BackEndsThePlayAndTheSongsCompletionNeverComes) {
    RabbitStage r;
    ASSERT_TRUE(r.openVeil());
    r.g.frames(60);
    Leaving leaving(r.scene);
    r.g.tap(r.clip("btback"));
    ASSERT_TRUE(r.g.untilLabel("game1", 60));
    // Waits 10000 + 171 * 40 = 16840 ms, past the song's end and a whole finale, so a completion
    // that had survived the exit would show below.
    r.g.ms(kSongMs + kFinaleFrames * 40);
    EXPECT_TRUE(leaving.nothingLive());
    EXPECT_EQ(r.g.plays("bgm2", "bg"), 1);
    EXPECT_EQ(r.g.plays("dance1", "warn"), 0);
    EXPECT_FALSE(r.popup().visible());
    EXPECT_EQ(r.g.game().currentLabel(), "game1");
}

TEST(RabbitScene, ASongAskedForWhileTheGameIsInTheBackgroundStartsWhenItComesBack) {
    RabbitStage r;
    // Sent to the background before the veil opens, so the scene asks for its song while inactive.
    r.g.rt->postActivate(false);
    ASSERT_TRUE(r.openVeil());
    r.g.frames(30);
    EXPECT_EQ(r.songs(), 0);
    r.g.rt->postActivate(true);
    r.g.frames(2);
    EXPECT_EQ(r.songs(), 1);
    // The completion still arrives after the late start: 400 frames are about 13.3 seconds, longer
    // than the song.
    EXPECT_TRUE(r.g.until([&] { return r.mv().currentLabel() == "done"; }, 400));
}

}  // namespace
}  // namespace cz::test
