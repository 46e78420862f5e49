// The veil's two events, plain and not bubbling.
#pragma once

#include "engine/events/Event.h"

namespace cz {

class DarkEvent : public Event {
public:
    // The veil has just become fully opaque: switch the screen now.
    static constexpr const char* DARK_OVER = "dark over";
    // The veil has fully opened and left the stage.
    static constexpr const char* LIGHT_OVER = "light over";

    explicit DarkEvent(std::string type) : Event(std::move(type), false) {}
};

}  // namespace cz
