// What a MovieClip plays: its frames, labels, and the children and data
// actions of each frame. The symbol library gives each clip it builds its own
// Timeline (which keeps the clip's timeline children between frames); a clip
// made by code has none and one empty frame.
#pragma once

#include <map>
#include <string>

namespace cz {

class MovieClip;

class Timeline {
public:
    virtual ~Timeline() = default;
    virtual int frames() const = 0;
    virtual const std::map<std::string, int>& labels() const = 0;
    // Brings the clip's timeline children to `frame`: drops (and disposes) what
    // the frame no longer has, keeps what continues, builds what is new and
    // enters the first frame of each new child clip.
    virtual void build(MovieClip& clip, int frame) = 0;
    // The frame's data actions.
    virtual void runActions(MovieClip& clip, int frame) = 0;
};

}  // namespace cz
