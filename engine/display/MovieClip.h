// A Sprite with a timeline: frames numbered from 1, labels, the children and
// data actions its Timeline gives each frame, and frame scripts added by code.
//
// Entering a frame (by playing or by a jump) first has the timeline drop the
// children that the new frame no longer has (they are removed and disposed),
// then build the new ones — each new clip enters its own first frame, actions
// included — and last runs the frame's actions: the timeline's data actions,
// then the scripts added with addFrameScript, in the order they were added. A
// jump to the frame the clip is already on changes nothing and runs nothing.
//
// The first entry of frame 1 is the clip's construction: after its children
// are built `childrenBuilt` runs, and after the frame's data actions `ready`
// runs, each once in the clip's life, before the frame's scripts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sprite.h"
#include "Timeline.h"

namespace cz {

class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;
    const char* typeName() const override { return "MovieClip"; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    // The label of the current frame or, failing that, of the nearest labelled frame before it.
    std::string currentLabel() const;
    // The label placed exactly on the current frame, or empty.
    std::string currentFrameLabel() const;
    bool isPlaying() const { return playing_; }
    // Frame number of a label, or 0 when the clip has no such label.
    int frameOfLabel(const std::string& label) const;
    bool hasLabel(const std::string& label) const { return frameOfLabel(label) > 0; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame() { gotoAndStop(currentFrame_ + 1); }
    void prevFrame() { gotoAndStop(currentFrame_ - 1); }

    // Scripts run each time the frame is entered, after its data actions.
    void addFrameScript(int frame, std::function<void()> fn);
    void addFrameScript(const std::string& label, std::function<void()> fn);

    Timeline* timeline() const { return timeline_.get(); }
    void setTimeline(std::unique_ptr<Timeline> timeline) { timeline_ = std::move(timeline); }

    // Library and frame loop only.
    void constructFirstFrame();
    void advance();  // one frame of playing: next frame, wrapping to 1 after the last
    void dispose() override;

protected:
    virtual void childrenBuilt() {}
    virtual void ready() {}

private:
    void enterFrame(int frame);
    void runActions(int frame);
    int resolve(const std::string& label) const;

    std::unique_ptr<Timeline> timeline_;
    int currentFrame_ = 0;  // 0 until the first frame is built
    bool playing_ = true;
    bool built_ = false, readied_ = false;
    int jumpDepth_ = 0;
    std::map<int, std::vector<std::function<void()>>> scripts_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace cz
