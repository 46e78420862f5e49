// The whole game from the real library, driven frame by frame: the root `Main`
// on a stage of a given size, fitted to it, with pointer input in design units
// (stage pixels mapped through the game clip's fitting) and the sound log.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/host/Runtime.h"

namespace cz::testing {

class GameRun {
public:
    explicit GameRun(int stageWidth = 1080, int stageHeight = 1920);

    Runtime rt;
    std::shared_ptr<MovieClip> root;
    MovieClip& game() const;
    // The screen clip the game clip shows now (its bottom child).
    DisplayObjectPtr screen() const;

    void frames(int n);
    // Jumps the game clip to a screen, as a screen change does under the veil.
    void goTo(const std::string& label);
    // Frames until the game clip shows `label`; false if it did not within `limit` frames.
    bool runUntilScreen(const std::string& label, int limit = 40);

    // Pointer input at design coordinates.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // Press, one frame, move by dx in `steps` frames, release where the pointer is.
    void drag(double x, double y, double dx, int steps = 4);
    // A press and release at the centre of an object.
    void tapOn(const DisplayObject& obj);

    // Requests of one kind ("play", "stop") for a sound on a channel, so far.
    int count(const std::string& event, const std::string& sound, const std::string& channel);

private:
    Point toStage(double x, double y) const;
    RecordingAudioDevice& audio();
};

}  // namespace cz::testing
