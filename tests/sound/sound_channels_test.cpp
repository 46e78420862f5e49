// The channel rules, one case per row: what a sequence of requests sends to
// the audio device, and how often the "man" completion action runs. Every
// sound in these runs lasts 100 ms.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/host/Runtime.h"
#include "sound/SoundPlayControl.h"

namespace cz {
namespace {

using SPC = SoundPlayControl;

// A script of requests with the complete device log it must produce. The log is compared whole and
// in order, so an extra entry fails the row just as a missing one does.
struct Row {
    const char* name;
    std::function<void(Runtime&, int& completions)> act;
    std::vector<std::string> device;  // "event sound@channel" with loops, offset and volume where they matter
    int completions = 0;
};

// Writes an entry in the form the rows use. Loops and offset appear only on a play, and a
// completion has no volume. The stream's default precision of six digits hides rounding in
// products such as 0.6 * 2.
std::string describe(const RecordingAudioDevice::Entry& e) {
    std::ostringstream s;
    s << e.event;
    if (!e.sound.empty()) s << " " << e.sound << "@" << e.tag;
    if (e.event == "play") s << " x" << e.loops << " +" << e.offset;
    if (e.event != "complete") s << " v" << e.volume;
    return s.str();
}

// Runs frames until the virtual clock has passed `ms`.
void playFor(Runtime& rt, double ms) {
    // The end is fixed on entry and time moves by whole frames, so the run may go slightly past
    // it.
    double until = rt.clock().now() + ms;
    while (rt.clock().now() < until) rt.step();
}

TEST(SoundChannels, FollowTheirRules) {
    const std::vector<Row> rows = {
        {"music always repeats 1000 times, from its offset, at the music volume",
         [](Runtime&, int&) {
             // Nothing is playing yet, so the device sees no volume entry; the value shows up in
             // the play that follows.
             SPC::vol_bg(0.4);
             // The 5 loops give way to 1000, while the offset of 250 is kept.
             SPC::playSoundMethod("bg", "bgm1", 5, 250);
         },
         {"play bgm1@bg x1000 +250 v0.4"}},
        {"effects honour loops and offset; warn starts from the beginning",
         [](Runtime&, int&) {
             SPC::vol_game(0.5);
             SPC::playSoundMethod("games", "click", 2, 30);
             // The reverse of the music: the 100 loops are kept and the offset of 30 becomes 0.
             SPC::playSoundMethod("warn", "rain", 100, 30);
         },
         {"play click@games x2 +30 v0.5", "play rain@warn x100 +0 v0.5"}},
        {"a second sound on a channel cuts the first; other channels play on",
         [](Runtime&, int&) {
             SPC::playSoundMethod("games", "click");
             SPC::playSoundMethod("warn", "win");
             // Even the same sound starts anew: the running click is stopped first, then played
             // again, and win on warn is left alone.
             SPC::playSoundMethod("games", "click");
         },
         {"play click@games x0 +0 v1", "play win@warn x0 +0 v1", "stop click@games v1", "play click@games x0 +0 v1"}},
        {"man plays from its beginning at twice the effects volume",
         [](Runtime&, int&) {
             SPC::vol_game(0.6);
             // 0.6 doubled is 1.2, so the volume sent to the device can exceed 1. The offset of
             // 500 is dropped.
             SPC::playSoundMethod("man", "dance1", 1, 500);
         },
         {"play dance1@man x1 +0 v1.2"}},
        {"an unknown channel plays nothing; stopping one stops man",
         [](Runtime&, int&) {
             SPC::playSoundMethod("voice", "click");
             SPC::playSoundMethod("man", "dance1");
             // Play and stop treat an unknown name differently: the play above is ignored, but a
             // stop falls through to man.
             SPC::stopSoundMethod("voice");
         },
         {"play dance1@man x0 +0 v2", "stop dance1@man v2"}},
        {"channels before their first sound can be stopped and set",
         [](Runtime&, int&) {
             // With no playback on a channel, stopping it or changing its volume must not reach
             // the device, hence the empty log.
             for (const char* c : {"bg", "games", "warn", "man"}) SPC::stopSoundMethod(c);
             SPC::mute(0.5);
             SPC::vol_bg(0.3);
             SPC::vol_game(0.3);
         },
         {}},
        {"while muted, requests are dropped and nothing is cut; coming back restores at the mute factor",
         [](Runtime&, int&) {
             SPC::playSoundMethod("warn", "rain");
             // Without an argument the playing sounds go to volume 0, but they keep running.
             SPC::mute();
             SPC::playSoundMethod("warn", "win");
             // Dropped for good, not queued: no play of bgm1 appears once the sound is back.
             SPC::playSoundMethod("bg", "bgm1");
             // A factor above 0 ends the muting. Rain returns at 0.23, while the click that
             // follows starts at its full channel volume of 1.
             SPC::mute(0.23);
             EXPECT_FALSE(SPC::muted());
             SPC::playSoundMethod("games", "click");
         },
         {"play rain@warn x0 +0 v1", "volume rain@warn v0", "volume rain@warn v0.23", "play click@games x0 +0 v1"}},
        {"resume brings each playback back at its channel's volume and takes requests again",
         [](Runtime&, int&) {
             SPC::vol_bg(0.2);
             SPC::vol_game(0.4);
             SPC::playSoundMethod("bg", "bgm1");
             SPC::playSoundMethod("man", "dance1");
             SPC::mute();
             // Unlike mute(0.23), this gives each playback its own level again: 0.2 for the music
             // and 2 * 0.4 = 0.8 for man.
             SPC::resume();
             EXPECT_FALSE(SPC::muted());
             SPC::playSoundMethod("games", "click");
         },
         {"play bgm1@bg x1000 +0 v0.2", "play dance1@man x0 +0 v0.8", "volume bgm1@bg v0", "volume dance1@man v0",
          "volume bgm1@bg v0.2", "volume dance1@man v0.8", "play click@games x0 +0 v0.4"}},
        {"the effects volume reaches games and warn at once, man at its next start",
         [](Runtime&, int&) {
             SPC::playSoundMethod("games", "click");
             SPC::playSoundMethod("warn", "rain");
             SPC::playSoundMethod("man", "dance1");
             // The running dance1 gets no volume entry and is later stopped at its old volume of
             // 2; dance2 then starts at 2 * 0.5 = 1.
             SPC::vol_game(0.5);
             SPC::playSoundMethod("man", "dance2");
         },
         {"play click@games x0 +0 v1", "play rain@warn x0 +0 v1", "play dance1@man x0 +0 v2", "volume click@games v0.5",
          "volume rain@warn v0.5", "stop dance1@man v2", "play dance2@man x0 +0 v1"}},
        {"the music volume reaches only the music",
         [](Runtime&, int&) {
             SPC::playSoundMethod("bg", "bgm2");
             SPC::playSoundMethod("games", "click");
             SPC::vol_bg(0.2);
         },
         {"play bgm2@bg x1000 +0 v1", "play click@games x0 +0 v1", "volume bgm2@bg v0.2"}},
        {"without the effects sign only the music plays",
         [](Runtime&, int&) {
             // Blocks games, warn and man alike, so the three requests below leave no entry and
             // only bgm1 is heard.
             SPC::setGameSSign(false);
             for (const char* c : {"games", "warn", "man"}) SPC::playSoundMethod(c, "click");
             SPC::playSoundMethod("bg", "bgm1");
         },
         {"play bgm1@bg x1000 +0 v1"}},
        {"man calls its completion when it plays out",
         [](Runtime& rt, int& n) {
             SPC::playSoundMethod("man", "dance1", 1, 0, [&n] { ++n; });
             // Twice the length of the sound, so the completion falls well inside the run.
             playFor(rt, 200);
         },
         {"play dance1@man x1 +0 v2", "complete dance1@man"},
         1},
        {"a stopped man never calls its completion",
         [](Runtime& rt, int& n) {
             SPC::playSoundMethod("man", "dance1", 1, 0, [&n] { ++n; });
             SPC::stopSoundMethod("man");
             // Gives a completion that wrongly survived the stop the time to show itself.
             playFor(rt, 200);
         },
         {"play dance1@man x1 +0 v2", "stop dance1@man v2"},
         0},
        {"a new man replaces the pending completion",
         [](Runtime& rt, int& n) {
             // Adds 100 so that a wrong call can be told apart: the count would be 100 or 101
             // instead of 1.
             SPC::playSoundMethod("man", "dance1", 1, 0, [&n] { n += 100; });
             SPC::playSoundMethod("man", "dance2", 1, 0, [&n] { ++n; });
             playFor(rt, 200);
         },
         {"play dance1@man x1 +0 v2", "stop dance1@man v2", "play dance2@man x1 +0 v2", "complete dance2@man"},
         1},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RuntimeSetup setup;
        auto device = std::make_unique<RecordingAudioDevice>([](const std::string&) { return 100.0; });
        // Taken before the device moves into the setup. The runtime owns it from then on, so the
        // pointer is good only while rt lives, and the log is read inside the loop.
        auto* recorded = device.get();
        setup.audio = std::move(device);
        // Each row gets a new runtime. The channel calls are static, yet rows that set no volume
        // expect 1 after earlier rows changed it, so the sound state has to start afresh with
        // every runtime.
        Runtime rt(std::move(setup));
        int completions = 0;
        row.act(rt, completions);
        std::vector<std::string> seen;
        for (auto& e : recorded->entries()) seen.push_back(describe(e));
        EXPECT_EQ(seen, row.device);
        EXPECT_EQ(completions, row.completions);
    }
}

// The completion action of a song that can no longer complete is let go, with
// whatever it holds (a scene that is gone must not be kept alive by it).
TEST(SoundChannels, LetGoOfACompletionThatCanNoLongerRun) {
    // One way for a pending completion to become impossible, applied while the song is playing.
    struct Case {
        const char* name;
        std::function<void(Runtime&)> then;
    };
    const std::vector<Case> cases = {
        {"the song is stopped", [](Runtime&) { SPC::stopSoundMethod("man"); }},
        {"the song plays out", [](Runtime& rt) { playFor(rt, 200); }},
        {"another song replaces it", [](Runtime&) { SPC::playSoundMethod("man", "dance2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeSetup setup;
        setup.audio = std::make_unique<RecordingAudioDevice>([](const std::string&) { return 100.0; });
        Runtime rt(std::move(setup));
        auto held = std::make_shared<int>(0);
        std::weak_ptr<int> watch = held;
        // The action captures a copy of the pointer, so it shares ownership of the value.
        SPC::playSoundMethod("man", "dance1", 0, 0, [held] { ++*held; });
        // From here on the stored action is the only owner, and the weak pointer tells whether it
        // still exists.
        held.reset();
        // Makes sure the channel really holds the action, or the check at the end would pass for
        // nothing.
        ASSERT_FALSE(watch.expired());
        c.then(rt);
        // The runtime is still alive here, so the release must come from the channel and not from
        // the teardown.
        EXPECT_TRUE(watch.expired());
    }
}

}  // namespace
}  // namespace cz
