/*
 * Runs the dance from the opened veil to the popup. ready() builds the pool of faces and waits for
 * LIGHT_OVER; onLight() then starts the frame tick and the song. Each tick may launch one free
 * face, a tap goes through ondown() to praise and a dance move, and a face returns to the pool
 * through resetmc(). The song's end calls musicover(), which stops the faces and leads through the
 * finale to showwin(). The `state` property is what onTick() and the resets share to tell free
 * faces from showing ones.
 */
#include "RabbitScene.h"

#include "engine/host/Runtime.h"
#include "game/DarkScene.h"
#include "game/PartPath.h"
#include "game/StopAll.h"
#include "sound/SoundPlayControl.h"

namespace cz {

namespace {
constexpr int HIT_FRAME = 2;  // of a face's `con`

// A face's art, there from its second frame on.
std::shared_ptr<MovieClip> conOf(MovieClip& face) { return findPartAs<MovieClip>(face.shared_from_this(), "con"); }
}  // namespace

void RabbitScene::ready() {
    mv->stop();
    xiaoMc->stop();
    xiaoMc->setVisible(false);

    light_ = listen(*DarkScene::getInstanse(), DarkEvent::LIGHT_OVER, [this] { onLight(); });
    Runtime& rt = *Runtime::current();
    Stage& stage = rt.stage();
    // The corners are converted to scene coordinates, but the height is passed on in stage units.
    area_ =
        dance::faceArea(globalToLocal({0, 0}), globalToLocal({double(stage.stageWidth()), double(stage.stageHeight())}),
                        stage.stageHeight());
    for (int i = 0; i < FACES; ++i) {
        auto face = rt.library().create("FACE");
        if (!face) return;
        faces_[i] = face;
        addChild(face);
        face->stop();
        face->props().set("state", FREE);
        onPress(*face, [this, i](PointerEvent&) { ondown(i); });
        overs_[i] = listen(*face, "over", [this, f = face.get()] { resetmc(*f); });
    }
    setUpFrame();
    if (auto c = con.get()) c->stop();
}

void RabbitScene::onLight() {
    // One opening of the veil starts one game, so the listener goes before anything else is set
    // up.
    light_.disconnect();
    onFrame([this] { onTick(); });
    // Counting from here puts the first face a full LAUNCH_MS after the start.
    time_ = nowMs();
    SoundPlayControl::stopSoundMethod("bg");
    songStarted_ = startSong();
}

bool RabbitScene::startSong() {
    // The channels drop requests while the game is muted (in the background);
    // the song is asked for again each frame until it plays, since its end is
    // what ends the game.
    auto before = SoundPlayControl::playback("man");
    // The sound's end may come after the scene is gone, so the callback holds a weak reference and
    // checks it.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    SoundPlayControl::playSoundMethod("man", "dance" + std::to_string(dance::song(Runtime::current()->random())), 1, 0,
                                      [self] {
                                          auto scene = std::static_pointer_cast<RabbitScene>(self.lock());
                                          if (scene && !scene->isDisposed()) scene->musicover();
                                      });
    // A playback on "man" that differs from the earlier one shows that the request was taken; an
    // unchanged one makes onTick() ask again.
    return SoundPlayControl::playback("man") != before;
}

void RabbitScene::onTick() {
    // This stands before the time check below, so that the retry happens on each frame and not
    // once a second.
    if (!songStarted_) songStarted_ = startSong();
    int now = nowMs();
    if (now - time_ < LAUNCH_MS) return;
    // The second is used up even when no face is free: with time_ at 5000 and all faces showing at
    // 6000, the next try comes at 7000 or later.
    time_ = now;
    for (auto& face : faces_)
        if (face->props().number("state") == FREE) {
            launch(*face);
            return;
        }
}

void RabbitScene::launch(MovieClip& face) {
    // Marked before it plays, so that the next tick passes over it until resetmc() frees it.
    face.props().set("state", SHOWING);
    Point p = dance::placeFace(area_, Runtime::current()->random());
    face.setPosition(p.x, p.y);
    face.gotoAndPlay(1);
}

void RabbitScene::ondown(int index) {
    MovieClip& face = *faces_[index];
    dance::Tap tap = dance::judge(face.currentFrame());
    if (tap == dance::Tap::Nothing) return;
    // A late tap leaves the face's art as it is; early and timely ones both show the hit frame.
    if (tap != dance::Tap::Late)
        if (auto c = conOf(face)) c->gotoAndStop(HIT_FRAME);
    // Stopping also holds the current frame, so a further tap on this face gets the same
    // judgement.
    face.stop();
    // Further taps on the stopped face count again, but its reset stays the first one's.
    if (!resets_[index].connected()) resets_[index] = after(RESET_MS, [this, &face] { resetmc(face); });
    if (tap == dance::Tap::Early) {
        SoundPlayControl::playSoundMethod("games", "wrong");
        return;
    }
    // A timely tap is praised where the face is, a late one at the hidden xiaoMc, which serves
    // only as a position.
    praiseAt(tap == dance::Tap::InTime ? static_cast<const DisplayObject&>(face) : *xiaoMc);
    danceOnce();
}

void RabbitScene::praiseAt(const DisplayObject& place) {
    goodmc->setPosition(place.x(), place.y());
    goodmc->setVisible(true);
    goodmc->gotoAndPlay(1);
}

void RabbitScene::danceOnce() {
    Random& random = Runtime::current()->random();
    mv->gotoAndStop("dance" + std::to_string(dance::move(random)));
    // `con` belongs to the label just shown, so it is looked up after the jump.
    if (auto c = con.get()) c->gotoAndPlay(1);
    SoundPlayControl::playSoundMethod("games", "kick" + std::to_string(dance::kick(random)));
}

void RabbitScene::resetmc(MovieClip& face) {
    face.gotoAndStop(1);
    face.props().set("state", FREE);
}

// Dropping both connections keeps a pending reset or an "over" from freeing a face once the game
// has ended. Slots that were never filled are passed over.
void RabbitScene::stopFaces() {
    for (int i = 0; i < FACES; ++i) {
        if (!faces_[i]) continue;
        faces_[i]->stop();
        faces_[i]->setVisible(false);
        overs_[i].disconnect();
        resets_[i].disconnect();
    }
}

void RabbitScene::musicover() {
    stopFaces();
    endPlay();
    // The jump comes before the lookup of `con`, so that the listener sits on the finale's clip
    // and not on the last move's.
    mv->gotoAndStop("done");
    if (auto c = con.get()) finale_ = listen(*c, "over", [this] { wined(); });
}

void RabbitScene::wined() {
    // A finale that reports "over" again must not open the popup a second time.
    finale_.disconnect();
    showwin();
}

void RabbitScene::showwin() {
    // The dancer is put back to its first frame and its clips are stopped before the popup
    // receives it.
    mv->gotoAndStop(1);
    stopAll(*mv);
    // The popup's hand-over starts the carousel's music, "bgm2", as the frame's table says.
    handToPopup(mv.ptr(), 1);
}

void RabbitScene::onback() {
    stopAll(*mv);
    PlayScene::onback();
}

}  // namespace cz
