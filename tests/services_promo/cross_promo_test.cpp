// The promotion bar: its buttons, the five items laid out along the bottom
// edge once the bundle is ready, and the parent gate in front of the store.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/display/Bitmap.h"
#include "engine/display/TextField.h"
#include "engine/net/LinkOpener.h"
#include "services/AirHuawei.h"
#include "services/ParentCheck.h"
#include "tests/support/GameRun.h"
#include "tests/support/ServicesRun.h"

namespace cz::test {
namespace {

// Runs the promotion bar against a served configuration and bundle, from the hidden bar at start
// to the store page behind the parent gate. The configuration's thumbs and info supply each item's
// picture and link, and the bundle supplies the pictures. A tap on an item bounces it and opens
// the gate, and a right answer after the rest sends the link on to the store bridge or to a web
// page. Recorders for links, sounds and the log show what came out, and waiting is done by running
// frames.
PlatformInfo android() {
    PlatformInfo p = testPlatform();
    p.manufacturer = "Android Huawei";
    return p;
}

// A reference into the run's own recorder, so it is valid as long as the run. The cast throws if
// the runtime has another kind of link opener.
const std::vector<std::string>& opened(ServicesRun& run) {
    return dynamic_cast<RecordingLinkOpener&>(run.rt->links()).opened();
}

// Items are named c0 to c4 from left to right.
std::shared_ptr<DisplayObject> item(ServicesRun& run, int i) {
    return run.bar()->cpItemsLayer()->getChildByName("c" + std::to_string(i));
}

TEST(PromoBar, StartsHiddenWithOnlyTheParentButtonAnchoredTopRight) {
    ServicesRun run(1536, 2048);
    ServicesHook::getInstance().setPromoBarMaker(nullptr);  // made here, before the shell adds it
    auto bar = run.bar();
    EXPECT_FALSE(bar->visible());
    EXPECT_TRUE(part(bar, "btnParent")->visible());
    EXPECT_FALSE(part(bar, "btnMore")->visible());
    EXPECT_FALSE(part(bar, "btnHome")->visible());
    // The items layer is the last child, so it is drawn above the buttons.
    EXPECT_EQ(bar->getChildAt(bar->numChildren() - 1), bar->cpItemsLayer());
    EXPECT_EQ(bar->ars().size(), 3u);
    // Taken before the bar reaches the stage, while the button still stands at its design place.
    double designX = part(bar, "btnParent")->x();

    run.start();
    run.rt->stage().addChild(bar);  // the shell's hook was unset: add it by hand
    double s = 2048 / 1920.0;
    // The distance to the right edge is kept and scaled: a button 80 from the edge in the design
    // ends 85.33 from it here.
    EXPECT_NEAR(part(bar, "btnParent")->x(), 1536 - (1080 - designX) * s, 1e-9);
    EXPECT_NEAR(part(bar, "btnParent")->scaleX(), s, 1e-9);
    EXPECT_EQ(bar->cpItemsLayer()->numChildren(), 0) << "no items before the bundle";
}

TEST(PromoBar, LaysOutFiveItemsAlongTheBottomEdge) {
    struct Case {
        int w, h;
        double xs[5];
        double y;
    };
    // In design units the items start at 155 and follow 197 apart, 120 above the bottom edge. On
    // 1440x2560 everything grows by 4/3, so 155 becomes 206.67 and 1800 becomes 2400.
    for (const auto& c : {Case{1080, 1920, {155, 352, 549, 746, 943}, 1800},
                          Case{1440, 2560, {206.6667, 469.3333, 732, 994.6667, 1257.3333}, 2400}}) {
        ServicesRun run(c.w, c.h);
        run.start();
        run.serveAll();
        ASSERT_TRUE(run.ready());
        auto layer = run.bar()->cpItemsLayer();
        ASSERT_EQ(layer->numChildren(), 5);
        auto config = nlohmann::json::parse(contentConfig());
        for (int i = 0; i < 5; ++i) {
            auto it = item(run, i);
            ASSERT_TRUE(it) << i;
            // The two templates alternate, beginning with TPL_CP1.
            EXPECT_EQ(it->symbolName(), i % 2 ? "TPL_CP2" : "TPL_CP1");
            EXPECT_NEAR(it->x(), c.xs[i], 1e-3) << c.w << " item " << i;
            EXPECT_NEAR(it->y(), c.y, 1e-9);
            EXPECT_NEAR(it->scaleX(), c.h / 1920.0, 1e-9);
            EXPECT_DOUBLE_EQ(it->props().number("initScale"), c.h / 1920.0);
            std::string id = config["thumbs"][i]["id"];
            EXPECT_EQ(it->props().text("link"), config["info"][id]["link"]);
            auto shown = std::dynamic_pointer_cast<Bitmap>(part<Container>(it, "c")->getChildAt(0));
            ASSERT_TRUE(shown) << "the entry's picture in the holder";
            std::string view = config["thumbs"][i]["view"];
            // The picture is looked up in the bundle by the entry's view name and must be the very
            // same bitmap data.
            EXPECT_EQ(shown->bitmapData(), run.manager().resMc()->getChild<Bitmap>(view)->bitmapData()) << view;
            // The picture inside takes no presses of its own, so a tap lands on the item.
            EXPECT_FALSE(std::dynamic_pointer_cast<Container>(it)->mouseChildren());
        }
    }
}

TEST(PromoBar, AShortListRepeatsWithAPictureInEveryItem) {
    auto config = nlohmann::json::parse(contentConfig());
    config["thumbs"] = nlohmann::json::array({config["thumbs"][0],
                                              config["thumbs"][1],
                                              {{"id", "nobody"}, {"view", "thumb_snailmail"}},  // no store address
                                              {{"id", "snailmail"}, {"view", "no_such_picture"}},
                                              config["thumbs"][2]});
    ServicesRun run;
    run.start();
    run.serveAll(config.dump());
    ASSERT_TRUE(run.ready());
    ASSERT_EQ(run.bar()->cpItemsLayer()->numChildren(), 5);
    // Entries 2 and 3 drop out, one for want of a link and one for want of a picture. The
    // remaining 0, 1 and 4 are repeated in order until five places are filled.
    const int order[] = {0, 1, 4, 0, 1};
    for (int i = 0; i < 5; ++i) {
        std::string id = config["thumbs"][order[i]]["id"];
        EXPECT_EQ(item(run, i)->props().text("link"), config["info"][id]["link"]) << i;
        // Exactly one picture: the holder is neither left empty by a dropped entry nor filled
        // twice.
        EXPECT_EQ(part<Container>(item(run, i), "c")->numChildren(), 1) << i;
    }
}

TEST(PromoBar, ItemsAppearWhenTheBarIsAddedAfterTheBundle) {
    ServicesRun run;
    // Keeps the shell from adding a bar, so the bundle is ready before any bar stands on the
    // stage.
    ServicesHook::getInstance().setPromoBarMaker(nullptr);
    run.start();
    run.serveAll();
    ASSERT_TRUE(run.ready());
    auto bar = run.bar();
    run.root->addChild(bar);
    EXPECT_EQ(bar->cpItemsLayer()->numChildren(), 5);
    // Leaving and returning must not lay the items out a second time, which would give ten.
    run.root->removeChild(bar);
    run.root->addChild(bar);
    EXPECT_EQ(bar->cpItemsLayer()->numChildren(), 5) << "built once";
}

// Store rules for children's apps: a tap bounces the item and opens the gate;
// only a passed gate reaches the store.
struct PromoGate : ::testing::Test {
    void SetUp() override {
        run.start();
        run.serveAll();
        ASSERT_TRUE(run.ready());
        run.frames(30);  // the items pop in
        // The bridge is a singleton and keeps writing to the stream it was last given, so each
        // test points it at its own.
        AirHuawei::getInstance().setLog(&log);
        // The gate panel exists only after the bundle has been served, so it is fetched last.
        gate = ParentCheck::getInstance().view();
    }
    // Gives the first option that is, or is not, the sum. It reads the panel on each call, because
    // every opening asks a new question.
    std::shared_ptr<DisplayObject> option(bool right) {
        for (int i = 1; i <= 5; ++i) {
            auto o = part(gate, "content.option" + std::to_string(i));
            auto shown = part<TextField>(o, "numTxt");
            if ((shown->text() == std::to_string(ParentCheck::getInstance().answer())) == right) return o;
        }
        return nullptr;
    }
    // A manufacturer containing "Android" makes the store bridge supported, so a passed gate goes
    // through it.
    ServicesRun run{1080, 1920, android()};
    std::ostringstream log;
    std::shared_ptr<MovieClip> gate;
};

TEST_F(PromoGate, ATapBouncesAtOnceAndOpensTheGateNotTheStore) {
    auto it = item(run, 2);
    run.tap(*it);
    EXPECT_TRUE(gate->visible());
    int clicks = 0;
    for (auto& e : dynamic_cast<RecordingAudioDevice&>(run.rt->audio()).entries())
        clicks += e.event == "play" && e.sound == "click" && e.tag == "games";
    EXPECT_EQ(clicks, 1) << "an item sounds like every button";
    run.frames(5);
    EXPECT_GT(it->scaleX(), 1.0) << "the bounce runs behind the gate";
    // Long enough for the bounce to finish and bring the item back to its own scale.
    run.ms(700);
    EXPECT_DOUBLE_EQ(it->scaleX(), 1.0);
    EXPECT_TRUE(opened(run).empty());
    EXPECT_EQ(log.str(), "");
}

TEST_F(PromoGate, APassedGateOpensTheItemsStorePage) {
    auto it = item(run, 3);
    std::string link = it->props().text("link");
    run.tap(*it);
    // The number is right but comes during the rest, so it counts as wrong. The 1500 ms outlast
    // both the shake and the delay after which a right answer would have opened the store.
    run.tap(*option(true));
    run.ms(1500);
    EXPECT_FALSE(gate->visible()) << "an answer before the answers are awake is wrong";
    EXPECT_TRUE(opened(run).empty());
    run.tap(*it);
    // The early answer has doubled the rest, so the current value is asked for instead of the
    // constant.
    run.ms(ParentCheck::getInstance().rest() * 1000 + 50);
    run.tap(*option(true));
    // The store opens a second after the right answer, not on the press.
    run.ms(1100);
    EXPECT_FALSE(gate->visible());
    EXPECT_EQ(opened(run), std::vector<std::string>{link});
    EXPECT_EQ(log.str(), "[AirHuawei] gotoMarket " + link + "\n");
}

TEST_F(PromoGate, LeavingTheGateOpensNothing) {
    run.tap(*item(run, 0));
    run.tap(*part(gate, "btnBack"));
    // Beyond the delay of a right answer, so a late call back would have shown up.
    run.ms(1500);
    EXPECT_FALSE(gate->visible());
    EXPECT_TRUE(opened(run).empty());
}

TEST_F(PromoGate, ASecondTapRestartsTheBounceFromItsScale) {
    auto it = item(run, 1);
    run.tap(*it);
    run.frames(6);
    double mid = it->scaleX();
    // The first tap opened the gate over the item; it has to go before the second tap can reach
    // it.
    ParentCheck::getInstance().hide();
    run.tap(*it);
    // The tap puts the item back to its own scale at once. Starting from the scale in mid-bounce
    // would let repeated taps build up.
    EXPECT_DOUBLE_EQ(it->scaleX(), 1.0);
    run.frames(6);
    // Six frames into both bounces the scale is the same, so the second one runs from its
    // beginning.
    EXPECT_NEAR(it->scaleX(), mid, 1e-9);
}

// The title's start button and the bar's items over it: at least 40 design
// units apart on every shape, however the button breathes and the items sway.
TEST(PromoBar, TheTitlesStartButtonStandsClearOfTheItems) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // Declared before the game, so the HTTP client outlives the runtime that holds a pointer
        // to it.
        ScriptedHttp served;
        GameRun game(w, h);
        game.rt->platform() = testPlatform();
        game.rt->setHttpClient(&served.http);
        served.http.setClock(&game.rt->clock());
        // Platform and HTTP client are in place before the services are installed, and the replies
        // are scripted before the game starts.
        installServices(*game.rt);
        served.http.reply(kService + "/", FakeHttpClient::ok("ok"));
        served.http.reply(kConfigPrefix, FakeHttpClient::ok(contentConfig()));
        served.http.reply(kBundlePrefix, FakeHttpClient::ok(contentBundle()));
        ASSERT_TRUE(game.start());
        // Waits for both the bundle and frame 120 of the title, so that the items and the start
        // button exist before they are measured.
        ASSERT_TRUE(game.until([&] {
            auto title = game.onGame("title");
            return ExternalResManager::getInstance().isResReady && title && title->currentFrame() == 120;
        }));
        auto bt = game.onGame("title")->getChildByName("bt");
        auto items = CrossPromo::getInstance()->cpItemsLayer();
        ASSERT_EQ(items->numChildren(), 5);
        // Starting values that the first measured frame is bound to replace.
        double buttonBottom = 0, rowTop = h;
        for (int f = 0; f < 120; ++f) {  // a whole breath of the button and a sway of the items
            game.frames(1);
            // The lowest edge of the button and the highest edge of the row are gathered over all
            // frames, even if they never occur together, so the gap checked is the smallest the
            // two motions could give.
            buttonBottom = std::max(buttonBottom, bt->stageBounds().bottom());
            for (int i = 0; i < items->numChildren(); ++i)
                rowTop = std::min(rowTop, items->getChildAt(i)->stageBounds().y);
        }
        // Divided by the height's scale, so the limit of 40 means the same on every screen.
        EXPECT_GE((rowTop - buttonBottom) / (h / 1920.0), 40);
    }
}

// Where there is no store bridge, the store's web page stands in for the store.
TEST(PromoGateWithoutBridge, APassedGateOpensTheItemsStoreWebPage) {
    ServicesRun run;  // the desktop's manufacturer
    run.start();
    run.serveAll();
    ASSERT_TRUE(run.ready());
    run.frames(30);
    std::ostringstream log;
    AirHuawei::getInstance().setLog(&log);
    auto it = item(run, 1);
    std::string link = it->props().text("link");
    // The id is cut off after this prefix below, so a link of another form must stop the test
    // here.
    ASSERT_TRUE(link.starts_with("market://details?id=")) << link;
    run.tap(*it);
    // The gate's first opening, so the starting rest applies.
    run.ms(ParentCheck::REST_SECONDS * 1000 + 50);
    auto gate = ParentCheck::getInstance().view();
    for (int i = 1; i <= 5; ++i) {
        auto o = part(gate, "content.option" + std::to_string(i));
        // At most one option matches, as the five answers differ, so the loop taps once.
        if (part<TextField>(o, "numTxt")->text() == std::to_string(ParentCheck::getInstance().answer())) run.tap(*o);
    }
    run.ms(1100);
    std::string id = link.substr(std::string("market://details?id=").size());
    // Only the app's id is taken over from the market link; the rest of the address is the web
    // store's.
    EXPECT_EQ(opened(run), std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + id});
    EXPECT_EQ(log.str(), "") << "the bridge is not asked";
}

TEST(MarketBridge, OpensNothingOffAndroidAndLogsOnlyWhenAsked) {
    struct Case {
        const char* manufacturer;
        bool logOn;
        // Doubles as the expected support: one opened link means that the bridge works on this
        // platform.
        size_t opened;
        const char* line;
    };
    // "Android" may stand anywhere in the manufacturer's text. The second case opens its link but
    // writes no line, so the log switch has no say in what is opened.
    for (auto c : {Case{"Desktop", true, 0, ""}, Case{"Android", false, 1, ""},
                   Case{"HUAWEI Android 12", true, 1, "[AirHuawei] gotoMarket market://x\n"}}) {
        PlatformInfo p = testPlatform();
        p.manufacturer = c.manufacturer;
        ServicesRun run(1080, 1920, p);
        std::ostringstream log;
        auto& bridge = AirHuawei::getInstance();
        bridge.setLog(&log);
        // Set anew in each case, because the singleton would otherwise carry the switch over from
        // the case before.
        bridge.setLogEnabled(c.logOn);
        EXPECT_EQ(AirHuawei::isSupported(), c.opened == 1);
        bridge.gotoMarket("market://x");
        EXPECT_EQ(opened(run).size(), c.opened) << c.manufacturer;
        EXPECT_EQ(log.str(), c.line);
    }
}

}  // namespace
}  // namespace cz::test
