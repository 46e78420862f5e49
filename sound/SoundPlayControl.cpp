/*
 * Keeps one playback per channel and decides which requests reach the audio device. A request
 * passes the mute and effects gates, then replaces its channel's playback at the stored volume.
 * The stored volumes are separate from what the playbacks are set to, which lets `resume` restore
 * them after `mute`. The "man" channel also carries a completion action, whose listener and stored
 * function must be changed together.
 */
#include "SoundPlayControl.h"

#include <utility>

#include "engine/host/Runtime.h"

namespace cz {

namespace {
// Used for "bg" in place of the caller's loop count.
constexpr int kMusicLoops = 1000;
// The dance song on "man" plays at twice the effects volume.
constexpr double kManBoost = 2;

enum class Channel { Bg, Games, Warn, Man, None };

// Unknown names become None: `playSoundMethod` drops them, while `State::slot` maps them to "man"
// for stopping and lookup.
Channel channelOf(const std::string& name) {
    if (name == "bg") return Channel::Bg;
    if (name == "games") return Channel::Games;
    if (name == "warn") return Channel::Warn;
    if (name == "man") return Channel::Man;
    return Channel::None;
}
}  // namespace

struct SoundPlayControl::State {
    struct Slot {
        // Starting with a silent playback lets the code stop a slot or set its volume without a
        // null check.
        std::shared_ptr<Playback> playback = std::make_shared<SilentPlayback>();
        std::string sound;
    };
    Slot bg, games, warn, man;
    bool muted = false;
    double bgvol = 1, gamevol = 1;
    bool gameSSign = true;
    std::function<void()> comFunc;
    Connection manWatch;  // the end of the current "man" playback

    Slot& slot(Channel c) {
        switch (c) {
            case Channel::Bg:
                return bg;
            case Channel::Games:
                return games;
            case Channel::Warn:
                return warn;
            default:
                return man;
        }
    }
};

namespace {
SoundPlayControl::State& state() { return Runtime::current()->service<SoundPlayControl::State>(); }

void start(SoundPlayControl::State::Slot& slot, const std::string& channel, const std::string& sound, double offsetMs,
           int loops, double volume) {
    // The old playback is stopped before its handle is replaced; afterwards the slot could no
    // longer reach it.
    slot.playback->stop();
    slot.sound = sound;
    slot.playback = Runtime::current()->audio().play(sound, offsetMs, loops, volume, channel);
}
}  // namespace

void SoundPlayControl::playSoundMethod(const std::string& channel, const std::string& sound, int loops, int offsetMs,
                                       std::function<void()> completion) {
    State& s = state();
    // A request dropped here or by the gates below leaves the current sound playing, and its
    // completion action is not run.
    if (s.muted) return;
    Channel c = channelOf(channel);
    if (c == Channel::None) return;
    // The effects switch doesn't hold back music.
    if (c != Channel::Bg && !s.gameSSign) return;
    switch (c) {
        case Channel::Bg:
            start(s.bg, channel, sound, offsetMs, kMusicLoops, s.bgvol);
            break;
        case Channel::Games:
            start(s.games, channel, sound, offsetMs, loops, s.gamevol);
            break;
        case Channel::Warn:
            start(s.warn, channel, sound, 0, loops, s.gamevol);
            break;
        case Channel::Man: {
            s.comFunc = std::move(completion);
            // Unhooked before `start` stops the old song, so that the old playback can't set off
            // the new action stored just above. The replaced action is discarded without being
            // run.
            s.manWatch.disconnect();
            start(s.man, channel, sound, 0, loops, kManBoost * s.gamevol);
            // The listener goes on after the playback exists, and looks the state up again when it
            // fires instead of holding a reference.
            s.manWatch = s.man.playback->addEventListener(Event::SOUND_COMPLETE, [](Event&) {
                State& st = state();
                st.manWatch.disconnect();
                // Taken out first: the action may start the next song with its own.
                if (auto done = std::exchange(st.comFunc, {})) done();
            });
            break;
        }
        case Channel::None:
            break;
    }
}

void SoundPlayControl::stopSoundMethod(const std::string& channel) {
    State& s = state();
    Channel c = channelOf(channel);
    if (c == Channel::None || c == Channel::Man) {
        // A stopped song never completes: let go of its action and of whatever it holds.
        s.manWatch.disconnect();
        s.comFunc = {};
    }
    // The stopped playback stays in the slot, so `playback` still returns it.
    auto& slot = s.slot(c);
    slot.sound.clear();
    slot.playback->stop();
}

void SoundPlayControl::mute(double factor) {
    State& s = state();
    // Only an exact 0 closes the gate. A factor of 0.3 sets all four playbacks to 0.3, "man"
    // without its boost, and lets requests through. Sounds are not stopped, and `bgvol` and
    // `gamevol` stay as they were.
    s.muted = factor == 0;
    for (auto* slot : {&s.bg, &s.games, &s.warn, &s.man}) slot->playback->setVolume(factor);
}

void SoundPlayControl::resume() {
    State& s = state();
    s.muted = false;
    s.bg.playback->setVolume(s.bgvol);
    s.games.playback->setVolume(s.gamevol);
    s.warn.playback->setVolume(s.gamevol);
    // The boost has to be applied again here: with `gamevol` at 0.4, "man" returns to 0.8.
    s.man.playback->setVolume(kManBoost * s.gamevol);
}

void SoundPlayControl::vol_bg(double volume) {
    State& s = state();
    s.bgvol = volume;
    s.bg.playback->setVolume(volume);
}

void SoundPlayControl::vol_game(double volume) {
    State& s = state();
    s.gamevol = volume;
    // "man" keeps its volume until it is started again.
    s.games.playback->setVolume(volume);
    // The new level also serves later starts on "games", "warn" and "man".
    s.warn.playback->setVolume(volume);
}

// Affects later requests only; effects already playing go on.
void SoundPlayControl::setGameSSign(bool allowed) { state().gameSSign = allowed; }
bool SoundPlayControl::muted() { return state().muted; }
double SoundPlayControl::bgvol() { return state().bgvol; }
double SoundPlayControl::gamevol() { return state().gamevol; }

// The caller shares the playback held now; a later start on the channel puts a different one in
// the slot.
std::shared_ptr<Playback> SoundPlayControl::playback(const std::string& channel) {
    return state().slot(channelOf(channel)).playback;
}

}  // namespace cz
