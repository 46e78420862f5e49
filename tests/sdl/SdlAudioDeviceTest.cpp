// The SDL_mixer device on SDL's dummy driver, which consumes sound at the real
// rate without a sound card: what plays, when it completes, and what is refused.
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "AudioTestKit.h"

namespace cz {
namespace {
using namespace test;
using namespace std::chrono_literals;

// Each test makes its own device after SetUp has chosen the driver, because SDL reads the choice
// when audio is opened. The folder and the log are fixture members, so they outlive a device local
// to the test body, which still writes to the log on later plays.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        useAudioDriver("dummy");
        // The sounds sit one level below the scratch folder, which leaves room for a file outside
        // them that a refused name would reach.
        std::filesystem::create_directory(scratch.path() / "sounds");
    }
    std::string sounds() const { return (scratch.path() / "sounds").string(); }
    void sound(const std::string& name, double ms) { writeWav(scratch.path() / "sounds" / (name + ".wav"), ms); }
    int logLines() const {
        std::string s = log.str();
        return int(std::count(s.begin(), s.end(), '\n'));
    }

    ScratchFolder scratch;
    std::ostringstream log;
};

bool isSilent(const std::shared_ptr<Playback>& p) { return dynamic_cast<SilentPlayback*>(p.get()) != nullptr; }

TEST_F(SdlAudioDeviceTest, CompletesOnceThroughPollAfterThePlayHasEnded) {
    sound("tone", 200);
    SdlAudioDevice device(sounds(), log);
    ASSERT_TRUE(device.isOpen()) << log.str();

    auto p = device.play("tone", 0, 1, 1, "fx");
    ASSERT_FALSE(isSilent(p));
    // Attached after the play has started, yet no event is missed, since completion is dispatched
    // only by poll.
    CompletionCount done(*p);
    Millis took = pollUntil(
        device, [&] { return done.count > 0; }, 1500ms);
    EXPECT_EQ(done.count, 1);
    EXPECT_GE(took.count(), 150);  // the mixer runs a buffer (23 ms) ahead of the sound
    EXPECT_LE(took.count(), 400);

    // The mixer's thread only records the end: nothing is dispatched until the loop polls.
    auto q = device.play("tone", 0, 1, 1, "fx");
    CompletionCount later(*q);
    // 350 ms outlasts the 200 ms tone and the mixer's buffer, so the end is already recorded while
    // the count is still 0.
    std::this_thread::sleep_for(350ms);
    EXPECT_EQ(later.count, 0);
    device.poll(0);
    EXPECT_EQ(later.count, 1);
    // Another 60 ms of polls would expose a second dispatch of either end.
    pollUntil(
        device, [] { return false; }, 60ms);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(later.count, 1);
    EXPECT_TRUE(p->finished());
    EXPECT_EQ(log.str(), "");
}

TEST_F(SdlAudioDeviceTest, AStoppedPlaybackNeverCompletes) {
    sound("tone", 150);
    sound("blip", 40);
    SdlAudioDevice device(sounds(), log);
    ASSERT_TRUE(device.isOpen()) << log.str();

    // Stopped while it plays.
    auto p = device.play("tone", 0, 1, 1, "");
    CompletionCount pDone(*p);
    pollUntil(
        device, [] { return false; }, 30ms);
    p->stop();
    // Stopped after the mixer finished it but before the loop heard of it.
    auto q = device.play("blip", 0, 1, 1, "");
    CompletionCount qDone(*q);
    // The 40 ms blip ends during this sleep with no poll, so its completion is still waiting when
    // stop is called and must be dropped.
    std::this_thread::sleep_for(150ms);
    q->stop();
    // Polling goes on past the point where the 150 ms tone would have ended by itself, so a late
    // completion would be counted.
    pollUntil(
        device, [] { return false; }, 300ms);
    EXPECT_EQ(pDone.count, 0);
    EXPECT_EQ(qDone.count, 0);
    EXPECT_TRUE(p->stopped());
    EXPECT_FALSE(p->finished());

    // The channels they held are free again and report their next plays.
    auto r = device.play("blip", 0, 1, 1, "");
    CompletionCount rDone(*r);
    pollUntil(
        device, [&] { return rDone.count > 0; }, 1000ms);
    EXPECT_EQ(rDone.count, 1);
}

// The expected time is what the offset leaves of the first play plus the whole length for each
// further loop: s300 from 200 with 2 loops gives 100 + 300 = 400. An offset past the end leaves 0
// for the first play, so s100 from 150 with 2 loops gives 0 + 100.
TEST_F(SdlAudioDeviceTest, OffsetsAndLoopsSetTheTimeToCompletion) {
    sound("s300", 300);
    sound("s100", 100);
    struct Case {
        const char* sound;
        double offset;
        int loops;
        double expectedMs;
    } cases[] = {
        {"s300", 0, 1, 300},   {"s300", 0, 0, 300},    // 0 plays once, like 1
        {"s300", 200, 1, 100},                         // starts 200 ms in
        {"s300", 200, 2, 400},                         // the rest of the first play, then the whole sound
        {"s100", 0, 3, 300},   {"s100", 150, 2, 100},  // past the end: the first play is used up
        {"s300", 500, 1, 0},                           // nothing left: completes at the next poll
    };
    SdlAudioDevice device(sounds(), log);
    ASSERT_TRUE(device.isOpen()) << log.str();
    struct Running {
        std::shared_ptr<Playback> playback;
        // Held by pointer because a CompletionCount can be neither copied nor moved, while the
        // vector moves its elements as it grows.
        std::unique_ptr<CompletionCount> done;
        // Below 0 until the completion is first seen, so the time is stamped once.
        double at = -1;
    };
    std::vector<Running> running;
    for (auto& c : cases) {
        auto p = device.play(c.sound, c.offset, c.loops, 1, "");
        running.push_back({p, std::make_unique<CompletionCount>(*p)});
    }
    auto start = std::chrono::steady_clock::now();
    pollUntil(
        device,
        [&] {
            bool all = true;
            // No early exit: every playback is looked at after each poll, or the end of a short
            // one would be stamped late.
            for (auto& r : running) {
                if (r.done->count && r.at < 0) r.at = Millis(std::chrono::steady_clock::now() - start).count();
                all = all && r.done->count;
            }
            return all;
        },
        1500ms);
    for (size_t i = 0; i < running.size(); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].sound << " from " << cases[i].offset << " x" << cases[i].loops);
        EXPECT_EQ(running[i].done->count, 1);
        // For 400 ms the window is 340 to 520. For 0 ms the lower bound is -60, so only the upper
        // one, 120, tells anything.
        EXPECT_GE(running[i].at, cases[i].expectedMs - 60);
        EXPECT_LE(running[i].at, cases[i].expectedMs + 120);
    }
}

TEST_F(SdlAudioDeviceTest, ACompletionListenerMayPlayAgain) {
    sound("blip", 60);
    SdlAudioDevice device(sounds(), log);
    ASSERT_TRUE(device.isOpen()) << log.str();
    int ends = 0;
    std::shared_ptr<Playback> current;
    std::vector<Connection> listening;
    // A std::function, so that the listener can call it again. Ends 1 and 2 start another play
    // from inside the dispatch, replacing current while its event is still being delivered; the
    // third does not, so there are three plays in all.
    std::function<void()> start = [&] {
        current = device.play("blip", 0, 1, 1, "");
        listening.push_back(current->addEventListener(Event::SOUND_COMPLETE, [&](Event&) {
            if (++ends < 3) start();
        }));
    };
    start();
    pollUntil(
        device, [&] { return ends >= 3; }, 1500ms);
    EXPECT_EQ(ends, 3);
}

TEST_F(SdlAudioDeviceTest, AMissingSoundIsReportedOnceByNameAndNeverCompletes) {
    SdlAudioDevice device(sounds(), log);
    ASSERT_TRUE(device.isOpen()) << log.str();
    auto a = device.play("nothing", 0, 1, 1, "");
    auto b = device.play("nothing", 0, 1, 1, "");
    auto c = device.play("else", 0, 1, 1, "");
    EXPECT_TRUE(isSilent(a) && isSilent(b) && isSilent(c));
    EXPECT_EQ(logLines(), 2) << log.str();
    EXPECT_NE(log.str().find("'nothing'"), std::string::npos);
    EXPECT_NE(log.str().find("'else'"), std::string::npos);
    CompletionCount done(*a);
    pollUntil(
        device, [] { return false; }, 50ms);
    EXPECT_EQ(done.count, 0);
}

TEST_F(SdlAudioDeviceTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Every one of these would find a file if it were joined to the folder's path.
    writeWav(scratch.path() / "outside.wav", 50);
    std::filesystem::create_directory(scratch.path() / "sounds" / "sub");
    writeWav(scratch.path() / "sounds" / "sub" / "inner.wav", 50);
    sound(".hidden", 50);
    SdlAudioDevice device(sounds(), log);
    ASSERT_TRUE(device.isOpen()) << log.str();
    std::vector<std::string> names = {"../outside", "sub/inner", ".hidden", scratch.str() + "/outside", "sub\\inner"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto p = device.play(name, 0, 1, 1, "");
        EXPECT_TRUE(isSilent(p));
        // The log grows across the loop, so the full quoted name is searched for, which the
        // refusal of an earlier name cannot match.
        EXPECT_NE(log.str().find("refused the sound name '" + name + "'"), std::string::npos) << log.str();
    }
}

TEST_F(SdlAudioDeviceTest, PlaybacksOutliveTheirDevice) {
    sound("tone", 500);
    auto device = std::make_unique<SdlAudioDevice>(sounds(), log);
    ASSERT_TRUE(device->isOpen()) << log.str();
    auto p = device->play("tone", 0, 1, 2.5, "");
    EXPECT_FALSE(isSilent(p));
    EXPECT_DOUBLE_EQ(p->volume(), 2.5);
    device.reset();
    // The device is gone by now, yet the playback must still take these calls without reaching
    // into it.
    p->setVolume(0.5);
    p->stop();
    EXPECT_TRUE(p->stopped());
}

// A plain TEST, as the fixture would select the dummy driver.
TEST(SdlAudioDeviceWithoutSound, IsSilentAfterOneLine) {
    useAudioDriver("no-such-driver");
    ScratchFolder scratch;
    writeWav(scratch.path() / "tone.wav", 50);
    std::ostringstream log;
    SdlAudioDevice device(scratch.str(), log);
    EXPECT_FALSE(device.isOpen());
    auto p = device.play("tone", 0, 1, 1, "");
    // No file has this name, so a device that still looked sounds up would log a second line.
    device.play("other", 0, 1, 1, "");
    device.setMasterVolume(0.5);
    device.poll(100);
    EXPECT_TRUE(isSilent(p));
    std::string s = log.str();
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << s;
    EXPECT_NE(s.find("no sound device"), std::string::npos) << s;
}

}  // namespace
}  // namespace cz
