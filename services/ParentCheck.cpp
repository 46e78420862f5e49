/*
 * Runs a gate that asks for a sum and calls back once it is answered rightly. ask() draws the
 * question and starts the rest; phase_ goes from Resting to Awake by a timer and to Answered on
 * the first press, which pagePressed judges. right() and wrong() turn input off and leave the
 * ending to pending_: passed() hides the gate and calls back, while the end of the shake only
 * hides it. strikes_ outlives an opening and sets the length of the next rest.
 */
#include "ParentCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/host/Runtime.h"
#include "game/ButtonSound.h"
#include "game/PanelParts.h"
#include "game/ScreenSolution.h"

namespace cz {

namespace {
constexpr double kPassDelaySeconds = 1.0;
constexpr double kShakeLegSeconds = 0.1;
constexpr int kLargestOption = 98;  // wrong options are drawn from 0 to this
constexpr double kBackOffset = 64;
const std::string kOption = "option";

std::string optionPath(int i) { return "content." + kOption + std::to_string(i + 1); }
}  // namespace

ParentCheck& ParentCheck::getInstance() { return Runtime::current()->service<ParentCheck>(); }

std::shared_ptr<DisplayObject> ParentCheck::part(const std::string& path) const { return findPart(view_, path); }

void ParentCheck::init(const std::shared_ptr<MovieClip>& view) {
    view_ = view;
    if (!view_) return;
    view_->setVisible(false);
    panel::onClick(*view_, part("btnBack"), [this] { hide(); });
    PropertyBag none;
    layout(none);
    panel::showLanguage(part("content.txtAskParents"));
    // Every press on the page is an answer, so the page listens, not the options.
    if (auto page = part("content")) view_->listen(*page, PointerEvent::DOWN, [this](Event& e) { pagePressed(e); });
    for (int i = 0; i < OPTIONS; ++i)
        if (auto option = part(optionPath(i))) soundOnPress(*view_, *option);
    ScreenSolution::getInstance().addListener(&ParentCheck::layout, shared_from_this());
}

void ParentCheck::layout(PropertyBag&) {
    auto& screen = ScreenSolution::getInstance();
    if (!view_ || screen.curW <= 0 || screen.curH <= 0) return;
    // The page is scaled by width alone and centred, so its height may overhang. A 1024 x 768 page
    // on a 2048 x 1152 screen gets k = 2 and y = -192.
    double k = screen.curW / screen.sw;
    if (auto content = part("content")) {
        content->setScale(k);
        content->setPosition((screen.curW - screen.sw * k) / 2, (screen.curH - screen.sh * k) / 2);
    }
    if (auto back = part("btnBack")) {
        back->setScale(screen.scale);
        back->setPosition(kBackOffset * screen.scale, kBackOffset * screen.scale);
    }
}

void ParentCheck::ask() {
    if (!view_) return;
    // An ending still pending from the last opening would hide this one. Cutting it off also skips
    // its cleanup, so input and the sum's position are restored here.
    pending_.disconnect();
    takeInput(true);
    if (auto input = part("content.inputView")) input->setX(INPUT_X);
    panel::setText(view_, "content.inputView.answerView.numTxt", "");

    Random& random = Runtime::current()->random();
    int a = random.roundedChoice(1, 10);
    int b = random.roundedChoice(1, 10);
    panel::setText(view_, "content.inputView.add1", std::to_string(a));
    panel::setText(view_, "content.inputView.add2", std::to_string(b));
    answer_ = a + b;

    std::vector<int> options{answer_};
    // Repeated values are drawn again, so just one option is right. With 99 values for five places
    // there is always a free one.
    while (int(options.size()) < OPTIONS) {
        int v = random.below(kLargestOption + 1);
        if (std::find(options.begin(), options.end(), v) == options.end()) options.push_back(v);
    }
    // The answer went in first; without this shuffle it would always be option1.
    for (int i = OPTIONS - 1; i > 0; --i) std::swap(options[i], options[random.below(i + 1)]);
    for (int i = 0; i < OPTIONS; ++i) {
        shown_[i] = options[i];
        panel::setText(view_, optionPath(i) + ".numTxt", std::to_string(options[i]));
    }
    view_->setVisible(true);
    startRest();
}

// No strikes give 2 s, three give 16 s, and from five on the limit of 64 s holds.
double ParentCheck::rest() const { return std::min(REST_SECONDS * std::pow(2.0, strikes_), LONGEST_REST_SECONDS); }

void ParentCheck::startRest() {
    endRest();
    phase_ = Phase::Resting;
    double seconds = rest();
    for (int i = 0; i < OPTIONS; ++i) {
        auto option = part(optionPath(i));
        if (!option) continue;
        option->setAlpha(RESTING_ALPHA);
        TweenOptions steady;
        steady.ease = ease::linear;
        resting_.push_back(tweenTo(*view_, option, seconds, {{Prop::alpha, 1}}, steady));
    }
    // The phase, not the brightness, decides whether a press can pass; this timer has the length
    // of the fade so that both end together.
    resting_.push_back(delayed(*view_, seconds, [this] { phase_ = Phase::Awake; }));
}

void ParentCheck::endRest() {
    // A wake timer left over from an earlier opening would end the next rest too soon.
    for (auto& c : resting_) c.disconnect();
    resting_.clear();
}

// Keeps strikes_, so closing and reopening the gate does not shorten the rest.
void ParentCheck::hide() {
    endRest();
    phase_ = Phase::Hidden;
    if (view_) view_->setVisible(false);
}

void ParentCheck::takeInput(bool on) {
    if (view_) view_->setMouseChildren(on);
}

// The option (0-based) that a press landed on, or -1 for the rest of the page.
int ParentCheck::optionAt(const Event& e) const {
    auto page = part("content");
    // The press may hit something inside an option, such as its number, so this climbs to the
    // direct child of the page and compares that name.
    for (auto* hit = dynamic_cast<DisplayObject*>(e.target()); hit && page; hit = hit->parent())
        if (hit->parent() == page.get()) {
            for (int i = 0; i < OPTIONS; ++i)
                if (hit->name() == kOption + std::to_string(i + 1)) return i;
            return -1;
        }
    return -1;
}

void ParentCheck::pagePressed(Event& e) {
    // Once answered, further presses are ignored: one opening takes one answer.
    if (phase_ != Phase::Resting && phase_ != Phase::Awake) return;
    int option = optionAt(e);
    if (phase_ == Phase::Awake && option >= 0 && shown_[size_t(option)] == answer_)
        right();
    else
        wrong();
}

void ParentCheck::right() {
    phase_ = Phase::Answered;
    endRest();
    takeInput(false);
    strikes_ = 0;
    panel::setText(view_, "content.inputView.answerView.numTxt", std::to_string(answer_));
    pending_ = delayed(*view_, kPassDelaySeconds, [this] { passed(); });
}

void ParentCheck::passed() {
    // Hiding comes before the callback, so a callback that opens the gate again does not have it
    // closed under it.
    hide();
    takeInput(true);
    if (callback_) callback_();
}

void ParentCheck::wrong() {
    phase_ = Phase::Answered;
    endRest();
    takeInput(false);
    ++strikes_;
    auto closed = [this] {
        hide();
        takeInput(true);
        if (auto input = part("content.inputView")) input->setX(INPUT_X);
    };
    auto input = part("content.inputView");
    // Without a sum to shake, the gate still closes, at once.
    if (!input) return closed();
    TweenOptions o;
    o.ease = ease::quadOut;
    // The three legs of 0.1 s end at SHAKE_X, which is why closed moves the sum back after hiding
    // the gate.
    o.repeat = 2;  // out, back, out
    o.yoyo = true;
    o.onComplete = closed;
    pending_ = tweenTo(*view_, input, kShakeLegSeconds, {{Prop::x, SHAKE_X}}, o);
}

}  // namespace cz
