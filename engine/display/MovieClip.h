// A Sprite with a timeline: frames numbered from 1, labels, keyframed children
// built by the symbol library, data frame actions and frame scripts.
//
// Entering a frame (by playing or by a jump) first drops the timeline children
// that the new frame no longer has (they are removed and disposed), then builds
// the new ones — each new clip enters its own first frame, actions included —
// and last runs the frame's actions: the library's data actions, then the
// scripts added with addFrameScript, in the order they were added. A jump to the
// frame the clip is already on changes nothing and runs nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sprite.h"

namespace cz {

struct SymbolDef;
struct ActionDef;
class SymbolLibrary;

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

    const std::shared_ptr<const SymbolDef>& symbol() const { return symbol_; }

    // Library and frame loop only.
    void attachSymbol(std::shared_ptr<const SymbolDef> def, SymbolLibrary* library);
    void constructFirstFrame();
    void advance();  // one frame of playing: next frame, wrapping to 1 after the last
    void dispose() override;

private:
    struct Slot;  // a child placed by the timeline
    void enterFrame(int frame);
    void buildFrame(int frame);
    void runActions(int frame);
    void runActionList(const std::vector<ActionDef>& list);
    int resolve(const std::string& label) const;

    std::shared_ptr<const SymbolDef> symbol_;
    SymbolLibrary* library_ = nullptr;
    int currentFrame_ = 0;  // 0 until the first frame is built
    bool playing_ = true;
    int jumpDepth_ = 0;
    int handlerDepth_ = 0;
    std::map<int, std::vector<std::function<void()>>> scripts_;
    std::vector<Slot> slots_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace cz
