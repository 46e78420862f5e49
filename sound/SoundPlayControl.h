// The game's four sound channels. Every screen plays through these static
// operations; each channel holds at most one playback, and starting a sound on
// a channel cuts off what it was playing:
//   "bg"    music, always repeated 1000 times, at the music volume;
//   "games" short effects, at the effects volume;
//   "warn"  jingles and ambience beside "games", at the effects volume;
//   "man"   the dance song, at twice the effects volume, with a completion action.
// Offsets are honoured on "bg" and "games" only.
//
// The state is per run (a runtime service), so every test starts with fresh
// channels. Call from the frame loop's thread only, while a Runtime is current.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace cz {

class SoundPlayControl {
public:
    static void playSoundMethod(const std::string& channel, const std::string& sound, int loops = 0, int offsetMs = 0,
                                std::function<void()> completion = {});
    // "bg", "games" and "warn" stop those channels; any other name stops "man".
    static void stopSoundMethod(const std::string& channel);
    // Sets every current playback to `factor`; 0 also drops all play requests until the next non-zero mute.
    static void mute(double factor = 0);
    // Unmutes: every current playback back at its channel's volume, requests taken again.
    static void resume();
    static void vol_bg(double volume);
    static void vol_game(double volume);
    // Effects allowed; while off, requests on "games", "warn" and "man" are dropped.
    static void setGameSSign(bool allowed);

    static bool muted();
    static double bgvol();
    static double gamevol();
    // The channel's latest playback; an idle one before its first sound. Unknown names give "man".
    static std::shared_ptr<Playback> playback(const std::string& channel);

    // The per-run state behind the static operations.
    struct State;
};

}  // namespace cz
