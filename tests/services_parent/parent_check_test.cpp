// The parent gate on the bundle's gate panel: the question, the answers'
// rest, a wrong answer, a right answer with its call back, and the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/ScreenSolution.h"
#include "services/ParentCheck.h"
#include "tests/support/ParentArea.h"

namespace cz::test {
namespace {

// Drives the parent gate as a player would: a panel from the content bundle goes on a stage of a
// chosen size, a question is asked, and presses and frames then decide how the attempt ends. The
// gate is a singleton shared by the tests, so each fixture initialises it with its own panel
// before opening it. Questions, answers and the shake are read back from the panel's labels and
// positions, while the call back is recorded as text. Time advances as frames are run, which lets
// the tests place a press before or after the rest, the shake and the delayed call back.
struct Caller {
    // One entry per call back, so the size shows how often the gate called and the text shows with
    // which arguments.
    std::vector<std::string> calls;
    // Takes the two arguments that open() hands to the gate; "parentCenter" and 7 are recorded as
    // "parentCenter 7".
    void passed(const std::string& area, int door) { calls.push_back(area + " " + std::to_string(door)); }
};

struct Gate {
    // Without a random source the questions are not scripted, so such tests must read the sum and
    // the options from the panel instead of assuming numbers.
    explicit Gate(std::unique_ptr<Random> random = nullptr, int width = 1080, int height = 1920) {
        RuntimeSetup setup;
        setup.stageWidth = width;
        setup.stageHeight = height;
        setup.random = std::move(random);
        rt = std::make_unique<Runtime>(std::move(setup));
        bundle = contentBundleLoaded();
        // The design size comes first and the real screen second; the layout test expects scales
        // of width / 1080 and height / 1920 from this pair.
        ScreenSolution::getInstance().init(1080, 1920);
        ScreenSolution::getInstance().update(width, height);
        view = bundle->createPanel(ParentCheck::PANEL);
        rt->stage().addChild(view);
        gate().init(view);
    }
    static ParentCheck& gate() { return ParentCheck::getInstance(); }
    // The gate is given the address of this fixture's caller, so the fixture has to live until the
    // delayed call back has come or been ruled out.
    void open() { gate().show(&Caller::passed, &caller, {"parentCenter", 7}); }

    // Label i is 1 or 2. A label that holds no number makes std::stoi throw, which fails the test.
    int add(int i) const { return std::stoi(textOf(view, "content.inputView.add" + std::to_string(i))); }
    // Keeps the order on screen: the number at index i belongs to the child named option i + 1.
    std::vector<int> options() const {
        std::vector<int> out;
        for (int i = 1; i <= ParentCheck::OPTIONS; ++i)
            out.push_back(std::stoi(textOf(view, "content.option" + std::to_string(i) + ".numTxt")));
        return out;
    }
    // Finds the first option whose number is, or is not, the sum. With an answer of 10 and 49, 10,
    // 0, 98, 19 shown, true gives option2 and false gives option1. The panel is read anew on each
    // call, so a new question needs a new call.
    std::shared_ptr<DisplayObject> option(bool right) const {
        auto shown = options();
        for (int i = 0; i < ParentCheck::OPTIONS; ++i)
            if ((shown[i] == gate().answer()) == right) return at(view, "content.option" + std::to_string(i + 1));
        return nullptr;
    }
    // Answers are taken on the press, not the click.
    void press(const DisplayObject& obj) {
        Point p = stageCentre(obj);
        rt->stage().pointerDown(p.x, p.y);
    }
    void ms(double n) { runMs(*rt, n); }
    // Past the answers' rest.
    void awaken() { ms(gate().rest() * 1000 + 50); }
    // The shake moves this value away from ParentCheck::INPUT_X and must bring it back exactly.
    double inputX() const { return at(view, "content.inputView")->x(); }

    // Declared first and so destroyed last, after the view and the bundle have let go of their
    // references.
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
        // Addends of 1 to 11 give sums of 2 to 22, inside the 0 to 98 from which the wrong answers
        // come, so a draw can hit the sum.
        int a = g.add(1), b = g.add(2);
        ASSERT_TRUE(a >= 1 && a <= 11 && b >= 1 && b <= 11) << a << " + " << b;
        ASSERT_EQ(g.gate().answer(), a + b);
        auto shown = g.options();
        // Five different values together with one match for the sum leave exactly four wrong
        // answers.
        ASSERT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 5u) << "options repeat";
        ASSERT_EQ(std::count(shown.begin(), shown.end(), a + b), 1);
        for (int v : shown) ASSERT_TRUE(v == a + b || (v >= 0 && v <= 98)) << v;
        EXPECT_EQ(textOf(g.view, "content.inputView.answerView.numTxt"), "");
    }
}

// The scripted values fit addends of 1 + floor(11r) and wrong answers of floor(99r): 0.3 gives 4,
// 0.5 gives 6 or 49, 0.99 gives 98 and 0.2 gives 19. Seven draws are used up to find four usable
// answers, and the last four values go to the shuffle. An extra or missing draw would shift all
// that follows.
TEST(ParentCheck, DrawsThatRepeatTheSumOrEachOtherAreDrawnAgain) {
    // 4 + 6; then draws of 10 (the sum), 49, 49 again, 0, 98, 10 again and 19; then the shuffle.
    Gate g(std::make_unique<SequenceRandom>(
        std::vector<double>{0.3, 0.5, 10.5 / 99, 0.5, 0.5, 0.0, 0.99, 10.5 / 99, 0.2, 0.1, 0.9, 0.4, 0.6}));
    g.open();
    EXPECT_EQ(g.add(1), 4);
    EXPECT_EQ(g.add(2), 6);
    auto shown = g.options();
    // Compared as a set, since the order on screen is the shuffle's business.
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{10, 49, 0, 98, 19}));
}

TEST(ParentCheck, TheAnswersRestThenARightAnswerCallsBackOnceASecondLater) {
    Gate g;
    g.open();
    auto right = g.option(true);
    EXPECT_NEAR(right->alpha(), ParentCheck::RESTING_ALPHA, 1e-9) << "the answers open dimmed";
    g.ms(1000);
    EXPECT_FALSE(g.gate().awake());
    EXPECT_GT(right->alpha(), 0.5);
    EXPECT_LT(right->alpha(), 0.8);
    // 2050 ms in all, just past the first rest of 2000 ms.
    g.ms(1050);
    EXPECT_TRUE(g.gate().awake());
    EXPECT_DOUBLE_EQ(right->alpha(), 1);

    g.press(*right);
    EXPECT_EQ(textOf(g.view, "content.inputView.answerView.numTxt"), std::to_string(g.gate().answer()));
    // The attempt is decided by now, so neither a wrong option, the right one again nor the back
    // button may change its outcome.
    for (int f = 0; f < 27; ++f) {  // 900 ms of presses anywhere
        g.rt->step();
        g.press(*g.option(false));
        g.press(*g.option(true));
        tapOn(*g.rt, *at(g.view, "btnBack"));
    }
    EXPECT_TRUE(g.view->visible());
    EXPECT_TRUE(g.caller.calls.empty());
    // 1050 ms since the right answer, which takes it past the one-second delay.
    g.ms(150);
    EXPECT_FALSE(g.view->visible());
    EXPECT_EQ(g.caller.calls, std::vector<std::string>{"parentCenter 7"});
    // A further two seconds would reveal a second call from the repeated presses.
    g.ms(2000);
    EXPECT_EQ(g.caller.calls.size(), 1u);
}

TEST(ParentCheck, AnyOtherFirstPressIsAWrongAnswerThatShakesTheSumAndClosesTheGate) {
    enum When { Resting, Awake };
    struct Case {
        const char* what;
        When when;
        // A function rather than a fixed point, because the place of the right answer is known
        // only once the question has been asked.
        std::function<Point(Gate&)> where;
    } cases[] = {
        {"the right answer too early", Resting, [](Gate& g) { return stageCentre(*g.option(true)); }},
        {"a wrong answer", Awake, [](Gate& g) { return stageCentre(*g.option(false)); }},
        {"beside the answers", Awake, [](Gate& g) { return stageCentre(*at(g.view, "content.txtAskParents")); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gate g;
        g.open();
        if (c.when == Awake) g.awaken();
        Point p = c.where(g);
        g.rt->stage().pointerDown(p.x, p.y);
        double widest = ParentCheck::INPUT_X;
        for (int f = 0; f < 6; ++f) {  // 200 ms of the 300 ms shake
            g.rt->step();
            widest = std::max(widest, g.inputX());
            // A right answer during the shake must not rescue the attempt, and the back button
            // must not cut it short.
            g.press(*g.option(true));
            tapOn(*g.rt, *at(g.view, "btnBack"));
        }
        EXPECT_GT(widest, 700) << "the sum swings out towards x 754";
        EXPECT_TRUE(g.view->visible()) << "the back button waits for the shake";
        // 400 ms since the press, so the 300 ms shake is over and the gate has closed.
        g.ms(200);
        EXPECT_FALSE(g.view->visible()) << "the attempt is over";
        EXPECT_DOUBLE_EQ(g.inputX(), ParentCheck::INPUT_X);
        EXPECT_TRUE(g.caller.calls.empty());
        EXPECT_DOUBLE_EQ(g.gate().rest(), 2 * ParentCheck::REST_SECONDS) << "the next opening rests longer";
    }
}

TEST(ParentCheck, TheRestDoublesWithEachWrongAnswerUpTo64sUntilARightOne) {
    Gate g;
    std::vector<double> rests;
    for (int attempt = 0; attempt < 7; ++attempt) {
        g.open();
        // Read before the press, because the wrong answer doubles it for the next opening.
        rests.push_back(g.gate().rest());
        g.press(*g.option(false));  // at once: too early, and wrong
        // Outlasts the 300 ms shake, so the gate is closed before the loop opens it again.
        g.ms(400);
    }
    EXPECT_EQ(rests, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    tapOn(*g.rt, *at(g.view, "btnBack"));  // closed already: nothing
    g.open();
    tapOn(*g.rt, *at(g.view, "btnBack"));
    EXPECT_DOUBLE_EQ(g.gate().rest(), 64) << "leaving is no answer";
    g.open();
    // One second short of the 64 s rest; the next 1100 ms carry it past the end.
    g.ms(63000);
    EXPECT_FALSE(g.gate().awake());
    g.ms(1100);
    g.press(*g.option(true));
    g.ms(1100);
    EXPECT_EQ(g.caller.calls.size(), 1u);
    // A right answer drops the rest from 64 s straight to its starting value, not down by one
    // step.
    EXPECT_DOUBLE_EQ(g.gate().rest(), ParentCheck::REST_SECONDS);
}

TEST(ParentCheck, BackLeavesWithoutCallingBackAndReopeningAsksANewQuestion) {
    Gate g;
    g.open();
    // The addends and the ordered options together, so that a sum which happens to come up twice
    // does not count as the same question.
    auto first = std::make_tuple(g.add(1), g.add(2), g.options());
    tapOn(*g.rt, *at(g.view, "btnBack"));
    EXPECT_FALSE(g.view->visible());
    // Longer than the second after which a right answer calls back.
    g.ms(1500);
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
        // On 1536x2048, k is 1.4222 and s is 1.0667: the page follows the width, the back button
        // the height.
        double k = c.w / 1080.0, s = c.h / 1920.0;
        auto content = at(g.view, "content");
        EXPECT_DOUBLE_EQ(content->scaleX(), k);
        EXPECT_DOUBLE_EQ(content->scaleY(), k);
        // Negative where the scaled page is taller than the screen: on 1536x2048 it is 2730.67
        // high and starts at -341.33, cut equally above and below. On 1080x2340 it starts at 210.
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
