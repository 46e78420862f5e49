// Events carried by dispatchers. An event is dispatched to a target and, when it
// bubbles, to the target's ancestors up to the stage. Listeners see `target`
// (where it was dispatched) and `currentTarget` (whose listener runs now).
#pragma once

#include <string>

namespace cz {

class EventDispatcher;

class Event {
public:
    // Engine event types, named as the display platform names them.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediateStopped() const { return stoppedNow_; }

    template <class T>
    T* as() {
        return dynamic_cast<T*>(this);
    }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool stopped_ = false, stoppedNow_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

// Pointer input: mouse and touch alike. Coordinates are in stage pixels and in
// the current target's own space.
class PointerEvent : public Event {
public:
    static constexpr const char* DOWN = "mouseDown";
    static constexpr const char* MOVE = "mouseMove";
    static constexpr const char* UP = "mouseUp";
    static constexpr const char* CLICK = "click";

    PointerEvent(std::string type, double stageX, double stageY)
        : Event(std::move(type), true), stageX(stageX), stageY(stageY) {}

    double stageX, stageY;
    double localX = 0, localY = 0;  // filled for each current target
};

}  // namespace cz
