// The more-apps showcase on the bundle's panel, fed by the configuration reply
// through the resource manager: the grid and its pruning, which parts open
// which links on Android and elsewhere, and the cover slideshow across hide
// and show.
#include <gtest/gtest.h>

#include "services/GameCenter.h"
#include "tests/support/ParentArea.h"

namespace cz::test {
namespace {

nlohmann::json apps(std::initializer_list<const char*> names) {
    auto out = nlohmann::json::array();
    for (auto n : names) out.push_back({{"name", n}, {"link", std::string("https://apps.example.com/") + n}});
    return out;
}

struct Showcase {
    explicit Showcase(const std::string& config = contentConfig(), const std::string& os = "Linux", int width = 1080,
                      int height = 1920)
        : run(width, height, platform(os)) {
        run.start();
        run.serveAll(config);
        EXPECT_TRUE(run.ready());
        view = GameCenter::getInstance().view();
        covers = std::dynamic_pointer_cast<MovieClip>(at(view, "content.covers"));
    }
    static PlatformInfo platform(const std::string& os) {
        PlatformInfo p = testPlatform();
        p.os = os;
        return p;
    }
    static GameCenter& center() { return GameCenter::getInstance(); }
    Runtime& rt() { return *run.rt; }
    const std::vector<std::string>& opened() { return linksOpened(rt()); }
    // Frames until the slideshow is in `step` (at most 10 s of them).
    ::testing::AssertionResult untilStep(int step) {
        return run.until([step] { return center().step() == step; }, 300);
    }

    ServicesRun run;
    std::shared_ptr<MovieClip> view, covers;
};

TEST(GameCenter, TheConfiguredAppsFillTheGridTwoToARowAndTheOtherEntriesGo) {
    Showcase s(configWith([](nlohmann::json& c) {
        c["apps"] = apps({"crayoncomets", "nosuchapp", "paperboats", "snailmail"});
    }));
    auto grid = std::dynamic_pointer_cast<Container>(at(s.view, "content.apps"));
    ASSERT_EQ(grid->numChildren(), 3);
    struct Place {
        const char* name;
        double x, y;
    };
    for (auto p : {Place{"crayoncomets", 0, 0}, Place{"paperboats", 520, 0}, Place{"snailmail", 0, 294}}) {
        auto entry = grid->getChildByName(p.name);
        ASSERT_TRUE(entry) << p.name;
        EXPECT_DOUBLE_EQ(entry->x(), p.x) << p.name;
        EXPECT_DOUBLE_EQ(entry->y(), p.y) << p.name;
    }
    auto rate = at(s.view, "content.rateView");
    EXPECT_DOUBLE_EQ(rate->y(), grid->y() + grid->height());
    EXPECT_GT(rate->y(), grid->y() + 294 + 250) << "right below the second row";
}

TEST(GameCenter, AnEntryOpensItsLinkByItsDownloadButtonOnAndroidAndAsAWholeElsewhere) {
    struct Case {
        const char* os;
        bool cardOpens;
    };
    for (auto c : {Case{"Linux", false}, Case{"Windows", true}}) {
        Showcase s(contentConfig(), c.os);
        s.center().show();
        ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_IN)) << "a cover other than the first is shown";
        auto third = at(s.view, "content.apps.buttongarden");
        const std::string link = "market://details?id=com.example.buttongarden";

        Rect card = third->stageBounds();  // the corner above the download button
        s.rt().stage().pointerDown(card.x + 30, card.y + 20);
        s.rt().stage().pointerUp(card.x + 30, card.y + 20);
        EXPECT_EQ(s.opened().size(), c.cardOpens ? 1u : 0u) << c.os;
        tapOn(s.rt(), *at(third, "dl"));
        ASSERT_FALSE(s.opened().empty()) << c.os;
        EXPECT_EQ(s.opened().back(), link) << c.os;
    }
}

TEST(GameCenter, TheCoverOpensItsLinkOnlyOffAndroidTheDownloadButtonEverywhere) {
    auto covers = nlohmann::json::parse(contentConfig())["covers"];
    for (auto os : {"Linux", "Windows"}) {
        Showcase s(contentConfig(), os);
        bool android = std::string(os) == "Linux";
        s.center().show();
        tapOn(s.rt(), *s.covers);
        EXPECT_EQ(s.opened().size(), android ? 0u : 1u) << os;
        ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_IN));
        tapOn(s.rt(), *at(s.view, "content.rightTree.btnDownload"));
        ASSERT_FALSE(s.opened().empty());
        EXPECT_EQ(s.opened().back(), covers[1]["link"].get<std::string>()) << os << ": the cover shown now";
    }
}

TEST(GameCenter, EachCoverStandsFiveSecondsFadesOutIsReplacedAndFadesIn) {
    Showcase s;
    EXPECT_EQ(s.covers->currentFrame(), 1);
    s.center().show();
    double start = s.rt().clock().now();
    ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_OUT));
    EXPECT_NEAR(s.rt().clock().now() - start, 5000, 70);
    EXPECT_EQ(s.covers->currentFrame(), 1);

    start = s.rt().clock().now();
    ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_IN));
    EXPECT_NEAR(s.rt().clock().now() - start, 800, 70);
    EXPECT_EQ(s.center().curCoverId(), 1);
    EXPECT_EQ(s.covers->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(s.covers->alpha(), 0);

    start = s.rt().clock().now();
    ASSERT_TRUE(s.untilStep(GameCenter::STEP_WAIT));
    EXPECT_NEAR(s.rt().clock().now() - start, 900, 70);
    EXPECT_DOUBLE_EQ(s.covers->alpha(), 1);
    EXPECT_EQ(s.center().times(), GameCenter::WAIT_MS);

    // After the last cover comes the first again.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_OUT));
        ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_IN));
    }
    EXPECT_EQ(s.center().curCoverId(), 0);
    EXPECT_EQ(s.covers->currentFrame(), 1);
}

TEST(GameCenter, HidingStopsTheSlideshowWhereItIsAndShowingGoesOnFromThere) {
    Showcase s;
    s.center().show();
    ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_OUT));
    runMs(s.rt(), 300);
    double alpha = s.covers->alpha();
    ASSERT_LT(alpha, 0.95);
    ASSERT_GT(alpha, 0.2);
    s.center().hide();
    EXPECT_FALSE(s.view->visible());
    runMs(s.rt(), 3000);
    EXPECT_DOUBLE_EQ(s.covers->alpha(), alpha);
    EXPECT_EQ(s.center().step(), GameCenter::STEP_FADE_OUT);

    s.center().show();
    s.rt().step();
    EXPECT_LT(s.covers->alpha(), alpha);
    EXPECT_GT(s.covers->alpha(), alpha - 0.05) << "one frame's fade, not the hidden time's";
}

TEST(GameCenter, ASingleCoverFadesOutAndInAgainOnItsOwnFrame) {
    Showcase s(configWith([](nlohmann::json& c) {
        c["covers"] = nlohmann::json::array({{{"frame", "sockpuppets"}, {"link", "https://apps.example.com/socks"}}});
    }));
    EXPECT_EQ(s.covers->currentFrame(), 3) << "a cover's frame may be a label";
    s.center().show();
    ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_IN));
    EXPECT_EQ(s.covers->currentFrame(), 3);
    EXPECT_EQ(s.center().curCoverId(), 0);
    ASSERT_TRUE(s.untilStep(GameCenter::STEP_WAIT));
    EXPECT_DOUBLE_EQ(s.covers->alpha(), 1);
}

// Frame numbers come from the network: one that no clip can have (1e300 would
// not even fit an int) jumps nowhere, and the next cover shows as usual.
TEST(GameCenter, ACoverFrameThatNoClipCanHaveShowsNothingNew) {
    Showcase s(configWith([](nlohmann::json& c) {
        c["covers"] = nlohmann::json::array({{{"frame", 1e300}, {"link", "https://apps.example.com/far"}},
                                             {{"frame", 2.0}, {"link", "https://apps.example.com/two"}}});
    }));
    EXPECT_EQ(s.covers->currentFrame(), 1);
    s.center().show();
    ASSERT_TRUE(s.untilStep(GameCenter::STEP_FADE_IN));
    EXPECT_EQ(s.center().curCoverId(), 1);
    EXPECT_EQ(s.covers->currentFrame(), 2);
}

TEST(GameCenter, ThePanelFillsTheScreenAndItsPageScrollsBetweenItsEnds) {
    Showcase s(contentConfig(), "Linux", 1536, 2048);
    double k = 1536 / 1080.0, scale = 2048 / 1920.0;
    auto bg = at(s.view, "bg");
    EXPECT_NEAR(bg->width(), 1536, 1e-9);
    EXPECT_NEAR(bg->height(), 2048, 1e-9);
    auto content = at(s.view, "content");
    EXPECT_NEAR(content->scaleX(), k, 1e-12);
    auto close = at(s.view, "btnClose");
    EXPECT_NEAR(close->x(), 60 * scale, 1e-9);
    EXPECT_NEAR(close->y(), 64 * scale, 1e-9);
    EXPECT_NEAR(s.center().slideCtrller()->minVal(), std::min(0.0, 2048 - content->height()), 1e-9);

    s.center().show();
    content->setY(-200);
    tapOn(s.rt(), *at(s.view, "btnClose"));
    EXPECT_FALSE(s.view->visible());
    s.center().show();
    EXPECT_DOUBLE_EQ(content->y(), 0) << "shown again from the top";
}

}  // namespace
}  // namespace cz::test
