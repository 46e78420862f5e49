// The first step of the workshop: the child picks one printed cut part at a
// time, it zooms into the middle, and the child drags the scissors along each
// of its dotted lines in turn. The scissors never leave the line (CutSegment);
// their trail erases a slit into the sheet (Trail); each finished line frees
// a piece, which slides aside. When all lines of a part are cut its pieces
// settle and the others come back; when every part is cut, the pieces fly
// away, the assembly pieces they release appear, and a second later the board
// changes. Paper scraps drop from the pointer while the child cuts (Scraps).
//
// A cut part (`cutbox.cK`) holds `bg`, `donebox` (pieces dN with `index`),
// `posbox` and `donebox2` (markers), the bands qN and the guides xN, whose
// child 0 is the drawn line and 1, 2, ... the pots in cutting order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "CutSegment.h"
#include "Scraps.h"
#include "Trail.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"

namespace cz {

class WorkshopScene;

class Cutting {
public:
    static constexpr double ZOOM = 1.58;
    static constexpr double AWAY = 3;   // parts not being cut wait at this times their home
    static constexpr double SWAY = 50;  // degrees of random turn as a part comes in

    Cutting(WorkshopScene& scene, std::function<void()> allCut);

    // Arrival: the parts fly in and can be pressed at once; scraps start falling.
    void start();

    // Parts already cut out, in the order they were finished.
    const std::vector<std::shared_ptr<MovieClip>>& finishPart() const { return finishPart_; }
    // The part being cut, or null while the child chooses.
    const std::shared_ptr<MovieClip>& cutAim() const { return cutAim_; }
    bool stroking() const { return move_.connected(); }
    bool finished(const MovieClip& part) const;

private:
    MovieClip& part(int number) const;
    static MovieClip& childOf(const MovieClip& parent, const std::string& name);
    Point pointer(const Event& e) const;  // scene space

    void arrive(MovieClip& part);
    void choose(const std::shared_ptr<MovieClip>& part);
    void zoomed();
    void startLine(int n);
    void aimAt(int potIndex);
    void press();
    void stroke(const Event& e);
    void endStroke();
    void reachPot();
    void finishLine();
    void partFinished();
    void bringBack(MovieClip& part);
    void clearing();

    WorkshopScene& scene_;
    std::function<void()> allCut_;
    int partNum_ = 0;
    std::vector<std::shared_ptr<MovieClip>> finishPart_;
    std::map<const MovieClip*, Connection> presses_;  // parts not chosen yet

    std::shared_ptr<MovieClip> cutAim_;
    int lineid_ = 0, lineNum_ = 0;
    std::shared_ptr<MovieClip> xianMc_, qxian_;
    int potid_ = 0;
    std::optional<CutSegment> segment_;  // from the pot last reached to the next
    Point preMouseP_;
    Trail trail_;
    Scraps scraps_;
    Connection grip_, move_, up_, falling_;
};

}  // namespace cz
