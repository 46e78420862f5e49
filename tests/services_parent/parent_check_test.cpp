// The parent gate on the bundle's gate panel: the question, a wrong answer, a
// right answer with its call back, and the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/ScreenSolution.h"
#include "services/ParentCheck.h"
#include "tests/support/ParentArea.h"

namespace cz::test {
namespace {

struct Caller {
    std::vector<std::string> calls;
    void passed(const std::string& area, int door) { calls.push_back(area + " " + std::to_string(door)); }
};

struct Gate {
    explicit Gate(std::unique_ptr<Random> random = nullptr, int width = 1080, int height = 1920) {
        RuntimeSetup setup;
        setup.stageWidth = width;
        setup.stageHeight = height;
        setup.random = std::move(random);
        rt = std::make_unique<Runtime>(std::move(setup));
        bundle = contentBundleLoaded();
        ScreenSolution::getInstance().init(1080, 1920);
        ScreenSolution::getInstance().update(width, height);
        view = bundle->createPanel(ParentCheck::PANEL);
        rt->stage().addChild(view);
        gate().init(view);
    }
    static ParentCheck& gate() { return ParentCheck::getInstance(); }
    void open() { gate().show(&Caller::passed, &caller, {"parentCenter", 7}); }

    int add(int i) const { return std::stoi(textOf(view, "content.inputView.add" + std::to_string(i))); }
    std::vector<int> options() const {
        std::vector<int> out;
        for (int i = 1; i <= ParentCheck::OPTIONS; ++i)
            out.push_back(std::stoi(textOf(view, "content.option" + std::to_string(i) + ".numTxt")));
        return out;
    }
    std::shared_ptr<DisplayObject> option(bool right) const {
        auto shown = options();
        for (int i = 0; i < ParentCheck::OPTIONS; ++i)
            if ((shown[i] == gate().answer()) == right) return at(view, "content.option" + std::to_string(i + 1));
        return nullptr;
    }
    // Answers are taken on the press, not the click.
    void press(const DisplayObject& obj) {
        Rect b = obj.stageBounds();
        rt->stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    }
    double inputX() const { return at(view, "content.inputView")->x(); }

    std::unique_ptr<Runtime> rt;
    std::shared_ptr<ResourceBundle> bundle;
    std::shared_ptr<MovieClip> view;
    Caller caller;
};

TEST(ParentCheck, EveryQuestionOffersFiveDistinctAnswersWithTheSumAmongThemOnce) {
    Gate g;
    ASSERT_TRUE(g.view);
    for (int q = 0; q < 200; ++q) {
        g.open();
        int a = g.add(1), b = g.add(2);
        ASSERT_TRUE(a >= 1 && a <= 11 && b >= 1 && b <= 11) << a << " + " << b;
        ASSERT_EQ(g.gate().answer(), a + b);
        auto shown = g.options();
        ASSERT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 5u) << "options repeat";
        ASSERT_EQ(std::count(shown.begin(), shown.end(), a + b), 1);
        for (int v : shown) ASSERT_TRUE(v == a + b || (v >= 0 && v <= 98)) << v;
        EXPECT_EQ(textOf(g.view, "content.inputView.answerView.numTxt"), "");
    }
}

TEST(ParentCheck, DrawsThatRepeatTheSumOrEachOtherAreDrawnAgain) {
    // 4 + 6; then draws of 10 (the sum), 49, 49 again, 0, 98, 10 again and 19; then the shuffle.
    Gate g(std::make_unique<SequenceRandom>(
        std::vector<double>{0.3, 0.5, 10.5 / 99, 0.5, 0.5, 0.0, 0.99, 10.5 / 99, 0.2, 0.1, 0.9, 0.4, 0.6}));
    g.open();
    EXPECT_EQ(g.add(1), 4);
    EXPECT_EQ(g.add(2), 6);
    auto shown = g.options();
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{10, 49, 0, 98, 19}));
}

TEST(ParentCheck, AWrongAnswerShakesTheSumIgnoringInputThenAsksANewQuestion) {
    Gate g;
    g.open();
    int oldA = g.add(1), oldB = g.add(2);
    auto oldOptions = g.options();
    auto right = g.option(true);
    g.press(*g.option(false));

    double widest = 546;
    for (int f = 0; f < 6; ++f) {  // 200 ms of the 300 ms shake
        g.rt->step();
        widest = std::max(widest, g.inputX());
        g.press(*right);
        tapOn(*g.rt, *at(g.view, "btnBack"));
    }
    EXPECT_GT(widest, 700) << "the sum swings out towards x 754";
    EXPECT_TRUE(g.view->visible()) << "the back button waits for the shake";
    EXPECT_EQ(g.add(1), oldA);
    EXPECT_EQ(g.add(2), oldB);
    runMs(*g.rt, 200);
    EXPECT_DOUBLE_EQ(g.inputX(), ParentCheck::INPUT_X);
    EXPECT_TRUE(g.caller.calls.empty()) << "presses during the shake are not answers";
    EXPECT_TRUE(g.add(1) != oldA || g.add(2) != oldB || g.options() != oldOptions) << "a new question";
    EXPECT_EQ(g.gate().answer(), g.add(1) + g.add(2));

    g.press(*g.option(true));
    runMs(*g.rt, 1100);
    EXPECT_EQ(g.caller.calls, std::vector<std::string>{"parentCenter 7"}) << "the gate takes input again";
}

TEST(ParentCheck, ARightAnswerCallsBackOnceASecondLaterWhateverComesMeanwhile) {
    Gate g;
    g.open();
    g.press(*g.option(true));
    EXPECT_EQ(textOf(g.view, "content.inputView.answerView.numTxt"), std::to_string(g.gate().answer()));
    for (int f = 0; f < 27; ++f) {  // 900 ms
        g.rt->step();
        g.press(*g.option(false));
        g.press(*g.option(true));
        tapOn(*g.rt, *at(g.view, "btnBack"));
    }
    EXPECT_TRUE(g.view->visible());
    EXPECT_TRUE(g.caller.calls.empty());
    runMs(*g.rt, 150);
    EXPECT_FALSE(g.view->visible());
    EXPECT_EQ(g.caller.calls, std::vector<std::string>{"parentCenter 7"});
    runMs(*g.rt, 2000);
    EXPECT_EQ(g.caller.calls.size(), 1u);
}

TEST(ParentCheck, BackLeavesWithoutCallingBackAndReopeningAsksANewQuestion) {
    Gate g;
    g.open();
    auto first = std::make_tuple(g.add(1), g.add(2), g.options());
    tapOn(*g.rt, *at(g.view, "btnBack"));
    EXPECT_FALSE(g.view->visible());
    runMs(*g.rt, 1500);
    EXPECT_TRUE(g.caller.calls.empty());
    g.open();
    EXPECT_TRUE(g.view->visible());
    EXPECT_NE(std::make_tuple(g.add(1), g.add(2), g.options()), first);
}

TEST(ParentCheck, ThePageFillsTheWidthCentredAndTheBackButtonScalesWithTheHeight) {
    struct Case {
        int w, h;
    };
    for (auto c : {Case{1080, 1920}, Case{1536, 2048}, Case{1080, 2340}}) {
        Gate g(nullptr, c.w, c.h);
        double k = c.w / 1080.0, s = c.h / 1920.0;
        auto content = at(g.view, "content");
        EXPECT_DOUBLE_EQ(content->scaleX(), k);
        EXPECT_DOUBLE_EQ(content->scaleY(), k);
        EXPECT_NEAR(content->y(), (c.h - 1920 * k) / 2, 1e-9);
        auto back = at(g.view, "btnBack");
        EXPECT_DOUBLE_EQ(back->scaleX(), s);
        EXPECT_NEAR(back->x(), 64 * s, 1e-9);
        EXPECT_NEAR(back->y(), 64 * s, 1e-9);
        // Whatever the screen, the sum and the answers stay on it.
        for (auto name : {"content.inputView", "content.option1", "content.option5"}) {
            Rect b = at(g.view, name)->stageBounds();
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= c.w && b.y + b.height <= c.h) << name;
        }
    }
}

}  // namespace
}  // namespace cz::test
