/*
 * Moves a clip from frame to frame. Playing, jumps and first construction all meet in enterFrame,
 * which records the frame, has the timeline build its children and then calls runActions.
 * Callbacks on that path may jump again or dispose the clip, so the steps check currentFrame_ and
 * isDisposed as they go. The label overloads resolve to a number first and do nothing more when
 * that is 0.
 */
#include "MovieClip.h"

#include <algorithm>
#include <iostream>

namespace cz {

namespace {
// Jumps nested deeper than this are frame scripts chasing each other; they stop here.
constexpr int kMaxJumpDepth = 32;

// A clip made by code has no timeline, and no labels.
const std::map<std::string, int>& labelsOf(const Timeline* timeline) {
    static const std::map<std::string, int> none;
    return timeline ? timeline->labels() : none;
}
}  // namespace

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const { return timeline_ ? timeline_->frames() : 1; }

int MovieClip::frameOfLabel(const std::string& label) const {
    const auto& labels = labelsOf(timeline_.get());
    auto it = labels.find(label);
    return it == labels.end() ? 0 : it->second;
}

std::string MovieClip::currentFrameLabel() const {
    for (auto& [label, f] : labelsOf(timeline_.get()))
        if (f == currentFrame_) return label;
    return {};
}

std::string MovieClip::currentLabel() const {
    std::string best;
    // Labels on 1, 5 and 9 with the clip on 7 give the one on 5; of two on the same frame, the
    // strict > keeps the first in name order.
    int bestFrame = 0;
    for (auto& [label, f] : labelsOf(timeline_.get()))
        if (f <= currentFrame_ && f > bestFrame) {
            best = label;
            bestFrame = f;
        }
    return best;
}

void MovieClip::constructFirstFrame() {
    if (currentFrame_ == 0) enterFrame(1);
}

int MovieClip::resolve(const std::string& label) const {
    int f = frameOfLabel(label);
    if (f == 0) std::cerr << "[engine] '" << symbolName() << "' has no frame label '" << label << "'\n";
    return f;
}

void MovieClip::gotoAndStop(int frame) {
    // Set before the frame is entered, so a script run by that entry can still call play() and
    // have it last.
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame);
}

void MovieClip::gotoAndStop(const std::string& label) {
    if (int f = resolve(label)) gotoAndStop(f);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = resolve(label)) gotoAndPlay(f);
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) { scripts_[frame].push_back(std::move(fn)); }

void MovieClip::addFrameScript(const std::string& label, std::function<void()> fn) {
    if (int f = resolve(label)) addFrameScript(f, std::move(fn));
}

void MovieClip::advance() {
    if (!playing_ || isDisposed() || totalFrames() <= 1) return;
    // Of 10 frames, 9 leads to 9 % 10 + 1 = 10, and 10 to 0 + 1 = 1.
    enterFrame(currentFrame_ % totalFrames() + 1);
}

void MovieClip::enterFrame(int frame) {
    if (isDisposed() || jumpDepth_ >= kMaxJumpDepth) return;
    // A script may drop the last outside reference; this one keeps the clip alive until jumpDepth_
    // is restored.
    auto keep = shared_from_this();
    ++jumpDepth_;
    currentFrame_ = frame;
    if (timeline_) timeline_->build(*this, frame);
    if (!built_ && !isDisposed()) {
        // Set before the call, so a jump made inside childrenBuilt cannot call it again.
        built_ = true;
        childrenBuilt();
    }
    // A jump made while building (by a child's script) has already run its frame.
    if (currentFrame_ == frame) runActions(frame);
    --jumpDepth_;
}

void MovieClip::runActions(int frame) {
    if (timeline_ && !isDisposed()) timeline_->runActions(*this, frame);
    if (!readied_ && !isDisposed()) {
        readied_ = true;
        ready();
    }
    auto sc = scripts_.find(frame);
    if (sc == scripts_.end()) return;
    auto scripts = sc->second;  // a script may add scripts
    for (auto& fn : scripts) {
        // Only disposal ends the loop: after a script that jumps, the rest of this frame's scripts
        // still run.
        if (isDisposed()) return;
        fn();
    }
}

void MovieClip::dispose() {
    if (isDisposed()) return;
    playing_ = false;
    Sprite::dispose();
}

}  // namespace cz
