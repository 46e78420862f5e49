// The veil: events per change, a second `dark` during a fade, its place on the
// stage and the size of its cover; the interstitial hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/host/Runtime.h"
#include "game/AdmobController.h"
#include "game/DarkScene.h"

namespace cz {
namespace {

struct VeilRun {
    VeilRun() {
        veil = DarkScene::getInstanse(&rt.stage());
        veil->listen(*veil, DarkEvent::DARK_OVER, [this](Event&) {
            ++darkOver;
            EXPECT_DOUBLE_EQ(veil->alpha(), 1) << "the screen switches under a closed veil";
        });
        veil->listen(*veil, DarkEvent::LIGHT_OVER, [this](Event&) { ++lightOver; });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.step();
    }
    bool onStage() { return veil->parent() == &rt.stage(); }

    Runtime rt;
    std::shared_ptr<DarkScene> veil;
    int darkOver = 0, lightOver = 0;
};

TEST(Veil, ReportsEachCoverOnceAndOpensOnce) {
    struct Row {
        const char* name;
        int secondAfter;     // frames after the first `dark`; 0 for none
        bool afterDarkOver;  // counted from the first "dark over" instead
        int darkOvers;
    };
    for (Row r : {Row{"one change", 0, false, 1}, Row{"a second change while closing", 4, false, 1},
                  Row{"a second change while opening", 3, true, 2}}) {
        SCOPED_TRACE(r.name);
        VeilRun run;
        run.veil->dark(0.1);
        EXPECT_TRUE(run.onStage());
        EXPECT_DOUBLE_EQ(run.veil->alpha(), 0.1);
        if (r.secondAfter) {
            int guard = 0;
            while (r.afterDarkOver && run.darkOver == 0 && ++guard < 100) run.frames(1);
            run.frames(r.secondAfter);
            ASSERT_EQ(run.lightOver, 0);
            run.veil->dark(0.1);
            EXPECT_DOUBLE_EQ(run.veil->alpha(), 0.1);
        }
        run.frames(60);
        EXPECT_EQ(run.darkOver, r.darkOvers);
        EXPECT_EQ(run.lightOver, 1);
        EXPECT_FALSE(run.onStage());
    }
}

TEST(Veil, TurnsRoundOnTheFrameItCovers) {
    VeilRun run;
    run.veil->dark(0.1);
    int frames = 0;
    while (run.darkOver == 0 && frames < 100) {
        run.frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 11);
    run.frames(1);
    EXPECT_LT(run.veil->alpha(), 1);
    EXPECT_LT(run.veil->speed(), 0);
}

// A handler of the veil's own events that starts the next change (a screen
// that leaves as soon as it arrives) gets a whole fade: the cover closes
// again, is reported, and the veil stays on the stage until it has opened.
TEST(Veil, AFadeStartedFromItsOwnEventsRunsInFull) {
    for (const char* event : {DarkEvent::DARK_OVER, DarkEvent::LIGHT_OVER}) {
        SCOPED_TRACE(event);
        VeilRun run;
        auto again = std::make_shared<Connection>();
        *again = run.veil->listen(*run.veil, event, [&run, again] {
            again->disconnect();
            run.veil->dark(0.1);
        });
        int coveredOnStage = 0;
        run.veil->listen(*run.veil, DarkEvent::DARK_OVER, [&] { coveredOnStage += run.onStage(); });
        run.veil->dark(0.1);
        run.frames(80);
        EXPECT_EQ(run.darkOver, 2);
        EXPECT_EQ(coveredOnStage, 2) << "each change is made under the veil";
        EXPECT_EQ(run.lightOver, std::string(event) == DarkEvent::DARK_OVER ? 1 : 2);
        EXPECT_FALSE(run.onStage());
    }
}

TEST(Veil, CoversTheStageAboveEverythingAtTheSizeItHadWhenClosing) {
    VeilRun run;
    run.rt.stage().addChild(std::make_shared<Sprite>());
    run.veil->dark(0.1);
    run.rt.stage().addChild(std::make_shared<Sprite>());  // an overlay added during the fade stays above
    run.veil->dark(0.1);
    EXPECT_EQ(run.rt.stage().getChildIndex(run.veil.get()), run.rt.stage().numChildren() - 1);
    EXPECT_EQ(run.veil->graphics().bounds(), (Rect{0, 0, 1080, 1920}));

    run.rt.stage().resize(1536, 2048);
    run.frames(3);
    EXPECT_EQ(run.veil->graphics().bounds(), (Rect{0, 0, 1080, 1920}));
    run.frames(60);
    run.veil->dark(0.1);
    EXPECT_EQ(run.veil->graphics().bounds(), (Rect{0, 0, 1536, 2048}));
}

TEST(Veil, ScreenChangeRitualRunsOnceAndEndsWithItsScreen) {
    VeilRun run;
    auto screen = std::make_shared<Sprite>();
    auto left = std::make_shared<Sprite>();
    int switched = 0, stale = 0;
    run.veil->darkThen(*screen, [&] { ++switched; });
    run.veil->darkThen(*left, [&] { ++stale; });
    left->dispose();
    run.frames(60);
    run.veil->dark(0.1);
    run.frames(60);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(screen->scope().liveCount(), 0u);
}

TEST(Interstitial, RunsBeforeThenAfterAtOnce) {
    Runtime rt;
    std::vector<std::string> calls;
    auto& ads = AdmobController::getInstance();
    ads.showInter([&] { calls.push_back("before"); }, [&] { calls.push_back("after"); });
    ads.showInter({}, [&] { calls.push_back("after only"); });
    ads.showInter();
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after", "after only"}));
}

}  // namespace
}  // namespace cz
