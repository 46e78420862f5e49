/*
 * Translates SDL events into pointer, activation and resize posts to the runtime. Mouse and finger
 * share one pointer: whichever goes down first holds it until released, and the other's events are
 * dropped meanwhile. Window events either go through the activity tracker, which filters out
 * repeats, or update the remembered stage size, by which later pointer positions are scaled.
 */
#include "SdlInput.h"

#include "engine/events/Event.h"
#include "engine/host/Runtime.h"

namespace cz {

// The window must already be open, since its drawable size is read here.
SdlInput::SdlInput(SdlWindow& window, Runtime& runtime)
    : window_(window), runtime_(runtime), stage_(window.drawableSize()) {}

Point SdlInput::fromWindow(double x, double y) const {
    PixelSize points = window_.windowSize();
    // A window 540 points wide over a stage of 1080 pixels gives a factor of 2, so x = 100 becomes
    // 200. A window size of zero uses 1, to avoid dividing by zero.
    double sx = points.width > 0 ? double(stage_.width) / points.width : 1;
    double sy = points.height > 0 ? double(stage_.height) / points.height : 1;
    return {x * sx, y * sy};
}

void SdlInput::activity(std::optional<bool> change) {
    // Hiding a window that is already minimised leaves the combined state as it was, so nothing is
    // posted.
    if (change) runtime_.postActivate(*change);
}

void SdlInput::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_HIDDEN:
            activity(activity_.setHidden(true));
            break;
        case SDL_WINDOWEVENT_SHOWN:
            activity(activity_.setHidden(false));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            activity(activity_.setMinimised(true));
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            activity(activity_.setMinimised(false));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            PixelSize now = window_.drawableSize();
            // A size of zero is ignored, which keeps the last usable stage size, and an unchanged
            // size is not posted again.
            if (now.width > 0 && now.height > 0 && (now.width != stage_.width || now.height != stage_.height)) {
                stage_ = now;
                runtime_.postResize(now.width, now.height);
            }
            window_.invalidate();
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            window_.invalidate();
            break;
        default:
            break;
    }
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            activity(activity_.setMinimised(true));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            activity(activity_.setMinimised(false));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A press ignored while a finger was down leaves mouseDown_ false, so its later
            // release is dropped here too and no UP arrives without its DOWN.
            if (down == mouseDown_ || fingerDown_) break;
            mouseDown_ = down;
            Point p = fromWindow(e.button.x, e.button.y);
            runtime_.postPointer(down ? PointerEvent::DOWN : PointerEvent::UP, p.x, p.y);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            Point p = fromWindow(e.motion.x, e.motion.y);
            runtime_.postPointer(PointerEvent::MOVE, p.x, p.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_ || mouseDown_) break;
                fingerDown_ = true;
                // Motion and release are matched against this id, so a second finger can neither
                // move nor lift the pointer.
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            // Finger positions are fractions of the window.
            double x = e.tfinger.x * stage_.width, y = e.tfinger.y * stage_.height;
            const char* type = e.type == SDL_FINGERDOWN ? PointerEvent::DOWN
                               : e.type == SDL_FINGERUP ? PointerEvent::UP
                                                        : PointerEvent::MOVE;
            if (e.type == SDL_FINGERUP) fingerDown_ = false;
            runtime_.postPointer(type, x, y);
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace cz
