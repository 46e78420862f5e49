#include "ParentCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/host/Runtime.h"
#include "game/PanelParts.h"
#include "game/ScreenSolution.h"

namespace cz {

namespace {
constexpr double kPassDelaySeconds = 1.0;
constexpr double kShakeLegSeconds = 0.1;
constexpr int kLargestOption = 98;  // wrong options are drawn from 0 to this
constexpr double kBackOffset = 64;
}  // namespace

ParentCheck& ParentCheck::getInstance() { return Runtime::current()->service<ParentCheck>(); }

std::shared_ptr<DisplayObject> ParentCheck::part(const std::string& path) const { return findPart(view_, path); }

void ParentCheck::init(const std::shared_ptr<MovieClip>& view) {
    view_ = view;
    if (!view_) return;
    view_->setVisible(false);
    if (auto back = part("btnBack")) view_->listen(*back, PointerEvent::CLICK, [this] { hide(); });
    PropertyBag none;
    layout(none);
    panel::showLanguage(part("content.txtAskParents"));
    for (int i = 0; i < OPTIONS; ++i)
        if (auto option = part("content.option" + std::to_string(i + 1)))
            view_->listen(*option, PointerEvent::DOWN, [this, i] { onOption(i); });
    ScreenSolution::getInstance().addListener(&ParentCheck::layout, shared_from_this());
}

void ParentCheck::layout(PropertyBag&) {
    auto& screen = ScreenSolution::getInstance();
    if (!view_ || screen.curW <= 0 || screen.curH <= 0) return;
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
    while (int(options.size()) < OPTIONS) {
        int v = random.below(kLargestOption + 1);
        if (std::find(options.begin(), options.end(), v) == options.end()) options.push_back(v);
    }
    for (int i = OPTIONS - 1; i > 0; --i) std::swap(options[i], options[random.below(i + 1)]);
    for (int i = 0; i < OPTIONS; ++i) {
        shown_[i] = options[i];
        panel::setText(view_, "content.option" + std::to_string(i + 1) + ".numTxt", std::to_string(options[i]));
    }
    view_->setVisible(true);
}

void ParentCheck::hide() {
    if (view_) view_->setVisible(false);
}

void ParentCheck::takeInput(bool on) {
    if (view_) view_->setMouseChildren(on);
}

void ParentCheck::onOption(int index) {
    if (!view_->mouseChildren()) return;
    takeInput(false);
    if (shown_[index] == answer_) {
        panel::setText(view_, "content.inputView.answerView.numTxt", std::to_string(answer_));
        pending_ = delayed(*view_, kPassDelaySeconds, [this] { passed(); });
    } else {
        shake();
    }
}

void ParentCheck::passed() {
    hide();
    takeInput(true);
    if (callback_) callback_();
}

void ParentCheck::shake() {
    auto input = part("content.inputView");
    if (!input) {
        ask();
        return;
    }
    TweenOptions o;
    o.ease = ease::quadOut;
    o.repeat = 2;  // out, back, out
    o.yoyo = true;
    o.onComplete = [this] { ask(); };
    pending_ = tweenTo(*view_, input, kShakeLegSeconds, {{Prop::x, SHAKE_X}}, o);
}

}  // namespace cz
