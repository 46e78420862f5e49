// The parent center on the bundle's panel, fed by the configuration reply
// through the resource manager: its link buttons on every language frame, the
// page's scrolling and its layout.
#include <gtest/gtest.h>

#include "game/GameData.h"
#include "services/ParentCenter.h"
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

TEST(ParentCenter, AScrollThatBeginsOnALinkButtonOpensNothing) {
    Center center(contentConfig(), 1080, 1920);
    auto button = at(center.view, "content.contentView.btnTerms");
    Rect b = button->stageBounds();
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // A short pull: the page moves with the finger, the release lands on the same button.
    center.rt().stage().pointerDown(x, y);
    for (int dy = 10; dy <= 60; dy += 10) {
        center.rt().stage().pointerMove(x, y - dy);
        center.rt().step();
    }
    center.rt().stage().pointerUp(x, y - 60);
    EXPECT_TRUE(linksOpened(center.rt()).empty());
    tapOn(center.rt(), *button);  // a plain tap still opens it
    EXPECT_EQ(linksOpened(center.rt()).size(), 1u);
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
