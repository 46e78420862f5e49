/*
 * Runs the game on a stage of a chosen size and turns a test's calls into frames and pointer
 * events. The constructor loads the library and installs the shell before it creates `Main`, then
 * steps five frames, so a test starts on a fitted game clip. Of the pointer helpers only drag
 * steps frames; after the others the test moves time on itself.
 */
#include "GameRun.h"

#include <stdexcept>

#include "shell/GameModule.h"

namespace cz::testing {

namespace {
RuntimeSetup stageOf(int width, int height) {
    RuntimeSetup setup;
    setup.stageWidth = width;
    setup.stageHeight = height;
    return setup;
}
}  // namespace

GameRun::GameRun(int stageWidth, int stageHeight) : rt(stageOf(stageWidth, stageHeight)) {
    if (!rt.library().loadDirectory("assets/library")) throw std::runtime_error(rt.library().errorText());
    installShell(rt);  // the carousel and the popup with it
    root = rt.library().create("Main");
    root->setName("root");
    rt.stage().addChild(root);
    frames(5);  // the game clip is fitted to the stage after 100 ms
}

MovieClip& GameRun::game() const { return *root->getChild<MovieClip>("game"); }

DisplayObjectPtr GameRun::screen() const { return game().getChildAt(0); }

void GameRun::frames(int n) {
    for (int i = 0; i < n; ++i) rt.step();
}

void GameRun::goTo(const std::string& label) { game().gotoAndStop(label); }

// The label is checked before each step, so a screen already showing costs no frame. The check
// after the loop covers the last step; with a limit of 0 it is the only one.
bool GameRun::runUntilScreen(const std::string& label, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (game().currentLabel() == label) return true;
        rt.step();
    }
    return game().currentLabel() == label;
}

Point GameRun::toStage(double x, double y) const { return game().localToGlobal({x, y}); }

void GameRun::press(double x, double y) {
    Point p = toStage(x, y);
    rt.stage().pointerDown(p.x, p.y);
}

void GameRun::move(double x, double y) {
    Point p = toStage(x, y);
    rt.stage().pointerMove(p.x, p.y);
}

void GameRun::release(double x, double y) {
    Point p = toStage(x, y);
    rt.stage().pointerUp(p.x, p.y);
}

// With dx = 100 and 4 steps the pointer goes to x + 25, 50, 75 and 100, one frame after each.
// Dividing last makes the final move land on x + dx, where the release happens.
void GameRun::drag(double x, double y, double dx, int steps) {
    press(x, y);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        move(x + dx * i / steps, y);
        frames(1);
    }
    release(x + dx, y);
}

// The bounds are already in stage pixels, so the centre must not go through toStage. No frame
// passes between press and release.
void GameRun::tapOn(const DisplayObject& obj) {
    Rect b = obj.stageBounds();
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    rt.stage().pointerDown(x, y);
    rt.stage().pointerUp(x, y);
}

RecordingAudioDevice& GameRun::audio() { return dynamic_cast<RecordingAudioDevice&>(rt.audio()); }

int GameRun::count(const std::string& event, const std::string& sound, const std::string& channel) {
    int n = 0;
    for (auto& e : audio().entries()) n += e.event == event && e.sound == sound && e.tag == channel;
    return n;
}

}  // namespace cz::testing
