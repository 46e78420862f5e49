// The second step of the workshop: the pieces freed by cutting wait beside
// the cup, and the child drags each onto a slot of its group (Slots), where
// it is glued. Only the first half of the pieces is offered at first; the
// rest grows in once those are glued. A second after the last piece is glued,
// the cup's finishing layer `dd` shows and painting begins.
//
// A piece keeps its home `px`, `py`, `initScalex`, `initScaley` and
// `initRotation` on itself; a slot keeps `done`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"

namespace cz {

class WorkshopScene;

class Assembly {
public:
    static constexpr double SHIFT = 1200;  // how far the sheets and the cup slide as the board changes
    static constexpr double RISE = 500;    // how far the pieces rise with it
    static constexpr double DIM = 0.2;     // the cup's open slots while a piece is dragged

    Assembly(WorkshopScene& scene, std::function<void()> glued);

    // A second after the last part is cut: the sheets slide away and the cup comes in.
    void boardChange();

    int total() const { return total_; }
    int hide() const { return hide_; }
    int count() const { return count_; }

private:
    struct Piece {
        std::vector<std::shared_ptr<MovieClip>> aims;  // its slots
        std::shared_ptr<MovieClip> rotated;            // the slot it last turned to
        Connection press;
    };

    void setUpBoard();
    void drag(const std::shared_ptr<MovieClip>& piece, const Event& e);
    void follow(const Event& e);
    void drop();
    bool glue(MovieClip& piece, MovieClip& slot);
    void growIn();

    WorkshopScene& scene_;
    std::function<void()> glued_;
    int total_ = 0, hide_ = 0, count_ = 0;
    std::map<const MovieClip*, Piece> pieces_;
    std::shared_ptr<MovieClip> dragAim_;
    std::vector<std::shared_ptr<MovieClip>> nowaims_;
    Connection move_, up_;
};

}  // namespace cz
