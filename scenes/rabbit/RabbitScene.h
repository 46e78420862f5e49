// The rabbit's play scene at its "sgame" label (symbol m9753_204): a dance to
// one song. It starts when the veil that brought it has opened: the song plays
// on "man" and is the game's clock. A face comes up each second where one is
// free (five at most); a tap on a face is judged by the frame its animation has
// reached (too early, in time, late but good, or nothing), and a good one makes
// the dancer `mv` do a dance move with a kick. The song's end ends the game:
// the faces go, the dancer plays its finale "done", then goes to the popup.
//
// The scene's origin is the dancer's place; faces are made by code on top of
// the scene's art, each with its `state` (0 free, 1 showing).
#pragma once

#include <array>
#include <memory>

#include "DanceRules.h"
#include "scenes/frame/PlayScene.h"

namespace cz {

class RabbitScene : public PlayScene {
public:
    static constexpr const char* SYMBOL = "m9753_204";
    static constexpr int FACES = 5;
    static constexpr double LAUNCH_MS = 1000;  // at most one face a second
    static constexpr double RESET_MS = 500;    // a hit face waits this long before it is free again
    static constexpr int FREE = 0, SHOWING = 1;

    RabbitScene() : PlayScene(RABBIT) {}

    const std::array<std::shared_ptr<MovieClip>, FACES>& faces() const { return faces_; }
    const dance::FaceArea& area() const { return area_; }

private:
    void ready() override;
    void onLight();
    bool startSong();
    void onTick();
    void launch(MovieClip& face);
    void ondown(int index);
    void praiseAt(const DisplayObject& place);
    void danceOnce();
    // The face is free again: at frame 1, stopped; on its reset after a tap and on its "over".
    void resetmc(MovieClip& face);
    void musicover();
    void wined();
    void showwin();
    void stopFaces();
    void onback() override;

    Part<MovieClip> mv{this, "mv"};
    OptionalPart<MovieClip> con{this, "mv.con"};  // the move of the dancer's label
    Part<MovieClip> goodmc{this, "goodmc"};
    Part<MovieClip> xiaoMc{this, "xiaoMc"};

    std::array<std::shared_ptr<MovieClip>, FACES> faces_;
    std::array<Connection, FACES> overs_, resets_;
    dance::FaceArea area_;
    int time_ = 0;
    bool songStarted_ = false;
    Connection light_, finale_;
};

}  // namespace cz
