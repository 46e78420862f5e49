// The parent center on the bundle's panel, fed by the configuration reply
// through the resource manager: its link buttons on every language frame, the
// page's scrolling and its layout.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "game/GameData.h"
#include "services/ExternalResManager.h"
#include "services/GameCenter.h"
#include "services/ParentCenter.h"
#include "services/ParentCheck.h"
#include "tests/support/ParentArea.h"

namespace cz::test {
namespace {

struct Center {
    explicit Center(const std::string& config = contentConfig(), int width = 1080, int height = 1920,
                    const std::string& language = "en")
        : run(width, height, platform(language)) {
        GameData::init(run.rt->stage());
        run.start();
        run.serveAll(config);
        EXPECT_TRUE(run.ready());
        view = ParentCenter::getInstance().view();
        ParentCenter::getInstance().show();
    }
    static PlatformInfo platform(const std::string& language) {
        PlatformInfo p = testPlatform();
        p.language = language;
        return p;
    }
    Runtime& rt() { return *run.rt; }

    ServicesRun run;
    std::shared_ptr<MovieClip> view;
};

TEST(ParentCenter, EachLinkButtonOpensItsAddressOnTheLanguageFrame) {
    auto messages = nlohmann::json::parse(contentConfig())["parentMessage"];
    struct Case {
        const char* language;
        int frame;
    };
    for (auto c : {Case{"en-GB", 1}, Case{"zh-CN", 2}, Case{"zh-TW", 3}}) {
        Center center(contentConfig(), 1080, 1920, c.language);
        ASSERT_TRUE(center.view && center.view->visible());
        auto page = std::dynamic_pointer_cast<MovieClip>(at(center.view, "content.contentView"));
        EXPECT_EQ(page->currentFrame(), c.frame) << c.language;
        for (auto& [name, address] : messages.items()) {
            tapOn(center.rt(), *at(page, name));
            ASSERT_FALSE(linksOpened(center.rt()).empty());
            EXPECT_EQ(linksOpened(center.rt()).back(), address.get<std::string>()) << c.language << " " << name;
        }
        EXPECT_EQ(linksOpened(center.rt()).size(), messages.size());
    }
}

// The scroller's one rule in both scrolled panels: a press that scrolls the
// page is no tap on the link it began on, nor is one that catches the glide.
TEST(ParentPanels, AScrollThatBeginsOnALinkOpensNothing) {
    struct Case {
        std::function<void()> show;
        std::function<std::shared_ptr<MovieClip>()> view;
        const char* link;
    } cases[] = {
        {[] { ParentCenter::getInstance().show(); }, [] { return ParentCenter::getInstance().view(); },
         "content.contentView.btnTerms"},
        {[] { GameCenter::getInstance().show(); }, [] { return GameCenter::getInstance().view(); },
         "content.rightTree.btnDownload"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.link);
        Center center(contentConfig(), 1080, 1920);
        c.show();
        auto button = at(c.view(), c.link);
        auto [x, y] = stageCentre(*button);
        // A short pull: the page moves with the finger, the release lands on the same button.
        center.rt().stage().pointerDown(x, y);
        for (int dy = 10; dy <= 60; dy += 10) {
            center.rt().stage().pointerMove(x, y - dy);
            center.rt().step();
        }
        center.rt().stage().pointerUp(x, y - 60);
        EXPECT_TRUE(linksOpened(center.rt()).empty());
        tapOn(center.rt(), *button);
        EXPECT_TRUE(linksOpened(center.rt()).empty()) << "catching the glide";
        center.run.ms(1000);
        tapOn(center.rt(), *button);  // a plain tap on the page at rest opens it
        EXPECT_EQ(linksOpened(center.rt()).size(), 1u);
    }
}

TEST(ParentCenter, AButtonWhoseNameIsNoKeyOpensNothing) {
    Center center(configWith([](nlohmann::json& c) {
        c["parentMessage"].erase("btnWebsite");
        c["parentMessage"]["btnNews"] = "https://www.example.com/news";  // no such button: left alone
    }));
    tapOn(center.rt(), *at(center.view, "content.contentView.btnWebsite"));
    EXPECT_TRUE(linksOpened(center.rt()).empty());
    tapOn(center.rt(), *at(center.view, "content.contentView.btnTerms"));
    EXPECT_EQ(linksOpened(center.rt()), std::vector<std::string>{"https://www.example.com/cupzoo/terms"});
}

TEST(ParentCenter, ThePageScrollsToItsFootAndStartsAtTheTopWhenShownAgain) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
        Center center(contentConfig(), w, h);
        auto content = at(center.view, "content");
        auto& scroller = *ParentCenter::getInstance().slideCtrller();
        EXPECT_NEAR(scroller.minVal(), h - center.view->height(), 1e-9);
        EXPECT_LT(scroller.minVal(), 0) << "the page is taller than the screen";

        // A long pull upwards leaves the page resting with its foot on the screen's bottom edge.
        center.rt().stage().pointerDown(w / 2.0, h - 100.0);
        for (int y = h - 100; y >= 100; y -= 100) {
            center.rt().stage().pointerMove(w / 2.0, y);
            center.rt().step();
        }
        EXPECT_LT(content->y(), scroller.minVal()) << "pulled beyond the foot";
        center.rt().stage().pointerUp(w / 2.0, 100);
        runMs(center.rt(), 600);
        EXPECT_NEAR(content->y(), scroller.minVal(), 1e-6);
        Rect foot = at(center.view, "content.contentView.btnWebsite")->stageBounds();
        EXPECT_LE(foot.y + foot.height, h);

        tapOn(center.rt(), *at(center.view, "btnBack"));
        EXPECT_FALSE(center.view->visible());
        ParentCenter::getInstance().show();
        EXPECT_TRUE(center.view->visible());
        EXPECT_DOUBLE_EQ(content->y(), 0);
    }
}

// The corner buttons of both scrolled panels stand on a bar across the top,
// drawn over the page, and the page at rest starts below it on every shape.
TEST(ParentPanels, TheCornerButtonStandsOnABarThePageStartsBelow) {
    struct Panel {
        std::shared_ptr<MovieClip> (*view)();
        const char* button;
        const char* top;  // the page's first part
    } panels[] = {
        {[] { return ParentCenter::getInstance().view(); }, "btnBack", "content.contentView"},
        {[] { return GameCenter::getInstance().view(); }, "btnClose", "content.covers"},
    };
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        Center center(contentConfig(), w, h);
        for (auto& p : panels) {
            SCOPED_TRACE(testing::Message() << p.button << " " << w << "x" << h);
            auto view = p.view();
            auto bar = at(view, "bar");
            Rect b = bar->stageBounds(), button = at(view, p.button)->stageBounds();
            EXPECT_LE(b.x, 0);
            EXPECT_GE(b.x + b.width, w) << "across the screen";
            EXPECT_GE(b.y + b.height, button.y + button.height) << "the button stands on the bar";
            EXPECT_GT(view->getChildIndex(bar.get()), view->getChildIndex(at(view, "content").get()));
            EXPECT_GE(at(view, p.top)->stageBounds().y, b.y + b.height - 8 * h / 1920.0)
                << "below the bar but its shadow";
        }
    }
}

// The panels' buttons come from the bundle, not the game's classes, and sound
// like every button of the game when pressed.
TEST(ParentPanels, EveryButtonAnswersAPressWithOneClick) {
    Center center;
    auto clicks = [&] {
        int n = 0;
        for (auto& e : dynamic_cast<RecordingAudioDevice&>(center.rt().audio()).entries())
            n += e.event == "play" && e.sound == "click" && e.tag == "games";
        return n;
    };
    struct Button {
        std::function<std::shared_ptr<MovieClip>()> open;
        std::vector<const char*> paths;
    } panels[] = {
        {[] {
             ExternalResManager::getInstance().showParentCenter();  // the gate first
             return ParentCheck::getInstance().view();
         },
         {"btnBack", "content.option1", "content.option5"}},
        {[] {
             ParentCenter::getInstance().show();
             return ParentCenter::getInstance().view();
         },
         {"btnBack", "content.contentView.btnPrivacy", "content.contentView.btnWebsite"}},
        {[] {
             GameCenter::getInstance().show();
             return GameCenter::getInstance().view();
         },
         {"btnClose", "content.rightTree.btnDownload", "content.rateView.btnRate", "content.apps.paperboats.dl"}},
    };
    for (auto& panel : panels)
        for (const char* path : panel.paths) {
            SCOPED_TRACE(path);
            auto view = panel.open();
            auto button = at(view, path);
            if (auto page = findPart(view, "content"); page && button->stageBounds().y > 1500)
                page->setY(page->y() - (button->stageBounds().y - 800));  // scrolled into view
            int before = clicks();
            Point p = stageCentre(*button);
            center.rt().stage().pointerDown(p.x, p.y);
            center.rt().stage().pointerUp(1, 1);  // beside it: the press is what sounds
            EXPECT_EQ(clicks(), before + 1);
            center.run.ms(1000);
            view->setVisible(false);
        }
}

TEST(ParentCenter, TheBackdropFillsTheScreenAndThePageItsWidth) {
    Center center(contentConfig(), 1536, 2048);
    auto bg = at(center.view, "bg");
    EXPECT_NEAR(bg->width(), 1536, 1e-9);
    EXPECT_NEAR(bg->height(), 2048, 1e-9);
    EXPECT_NEAR(at(center.view, "content")->scaleX(), 1536 / 1080.0, 1e-12);
    auto back = at(center.view, "btnBack");
    double s = 2048 / 1920.0;
    EXPECT_NEAR(back->scaleX(), s, 1e-12);
    EXPECT_NEAR(back->x(), 62 * s, 1e-9);
    EXPECT_NEAR(back->y(), 62 * s, 1e-9);
}

}  // namespace
}  // namespace cz::test
