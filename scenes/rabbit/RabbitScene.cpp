#include "RabbitScene.h"

#include "engine/host/Runtime.h"
#include "shell/DarkScene.h"
#include "shell/GameRoot.h"
#include "shell/ScreenEdges.h"
#include "shell/WinPopup.h"
#include "sound/SoundPlayControl.h"

namespace cz {

namespace {
constexpr int HIT_FRAME = 2;  // of a face's `con`

void stopAll(MovieClip& clip) {
    clip.stop();
    for (auto& child : clip.children())
        if (auto c = std::dynamic_pointer_cast<MovieClip>(child)) stopAll(*c);
}

MovieClip* conOf(const MovieClip& clip) { return clip.getChild<MovieClip>("con").get(); }
}  // namespace

RabbitScene::RabbitScene() {
    addFrameScript(1, [this] { init(); });
}

MovieClip* RabbitScene::con() const { return mv_ ? conOf(*mv_) : nullptr; }

void RabbitScene::init() {
    mv_ = getChild<MovieClip>("mv");
    goodmc_ = getChild<MovieClip>("goodmc");
    xiaoMc_ = getChild<MovieClip>("xiaoMc");
    btback_ = getChildByName("btback");
    if (!mv_ || !goodmc_ || !xiaoMc_ || !btback_) return;
    mv_->stop();
    xiaoMc_->stop();
    xiaoMc_->setVisible(false);

    light_ =
        owned(*this, DarkScene::getInstanse()->addEventListener(DarkEvent::LIGHT_OVER, [this](Event&) { onLight(); }));
    Runtime& rt = *Runtime::current();
    Stage& stage = rt.stage();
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
        presses_[i] = owned(*this, face->addEventListener(PointerEvent::DOWN, [this, i](Event&) { ondown(i); }));
        overs_[i] = owned(*this, face->addEventListener("over", [this, f = face.get()](Event&) { resetmc(*f); }));
    }
    placeAtLeftEdge(*btback_);
    back_ = owned(*this, btback_->addEventListener(PointerEvent::CLICK, [this](Event&) { onback(); }));
    if (MovieClip* c = con()) c->stop();
}

void RabbitScene::onLight() {
    light_.disconnect();
    Runtime& rt = *Runtime::current();
    tick_ = owned(*this, rt.enterFrame().addEventListener(Event::ENTER_FRAME, [this](Event&) { onTick(); }));
    time_ = rt.clock().now();
    SoundPlayControl::stopSoundMethod("bg");
    songStarted_ = startSong();
}

bool RabbitScene::startSong() {
    // The channels drop requests while the game is muted (in the background);
    // the song is asked for again each frame until it plays, since its end is
    // what ends the game.
    auto before = SoundPlayControl::playback("man");
    std::weak_ptr<DisplayObject> self = weak_from_this();
    SoundPlayControl::playSoundMethod("man", "dance" + std::to_string(dance::song(Runtime::current()->random())), 1, 0,
                                      [self] {
                                          auto scene = std::static_pointer_cast<RabbitScene>(self.lock());
                                          if (scene && !scene->isDisposed()) scene->musicover();
                                      });
    return SoundPlayControl::playback("man") != before;
}

void RabbitScene::onTick() {
    if (!songStarted_) songStarted_ = startSong();
    double now = Runtime::current()->clock().now();
    if (now - time_ < LAUNCH_MS) return;
    time_ = now;
    for (auto& face : faces_)
        if (face->props().number("state") == FREE) {
            launch(*face);
            return;
        }
}

void RabbitScene::launch(MovieClip& face) {
    face.props().set("state", SHOWING);
    Point p = dance::placeFace(area_, Runtime::current()->random());
    face.setPosition(p.x, p.y);
    face.gotoAndPlay(1);
}

void RabbitScene::ondown(int index) {
    MovieClip& face = *faces_[index];
    dance::Tap tap = dance::judge(face.currentFrame());
    if (tap == dance::Tap::Nothing) return;
    if (tap != dance::Tap::Late)
        if (MovieClip* c = conOf(face)) c->gotoAndStop(HIT_FRAME);
    face.stop();
    // Further taps on the stopped face count again, but its reset stays the first one's.
    if (!resets_[index].connected()) resets_[index] = afterMs(*this, RESET_MS, [this, &face] { resetmc(face); });
    if (tap == dance::Tap::Early) {
        SoundPlayControl::playSoundMethod("games", "wrong");
        return;
    }
    praiseAt(tap == dance::Tap::InTime ? static_cast<const DisplayObject&>(face) : *xiaoMc_);
    danceOnce();
}

void RabbitScene::praiseAt(const DisplayObject& place) {
    goodmc_->setPosition(place.x(), place.y());
    goodmc_->setVisible(true);
    goodmc_->gotoAndPlay(1);
}

void RabbitScene::danceOnce() {
    Random& random = Runtime::current()->random();
    mv_->gotoAndStop("dance" + std::to_string(dance::move(random)));
    if (MovieClip* c = con()) c->gotoAndPlay(1);
    SoundPlayControl::playSoundMethod("games", "kick" + std::to_string(dance::kick(random)));
}

void RabbitScene::resetmc(MovieClip& face) {
    face.gotoAndStop(1);
    face.props().set("state", FREE);
}

void RabbitScene::stopFaces() {
    for (int i = 0; i < FACES; ++i) {
        if (!faces_[i]) continue;
        faces_[i]->stop();
        faces_[i]->setVisible(false);
        presses_[i].disconnect();
        overs_[i].disconnect();
        resets_[i].disconnect();
    }
}

void RabbitScene::musicover() {
    stopFaces();
    tick_.disconnect();
    mv_->gotoAndStop("done");
    if (MovieClip* c = con()) finale_ = owned(*this, c->addEventListener("over", [this](Event&) { wined(); }));
    btback_->setVisible(false);
    back_.disconnect();
}

void RabbitScene::wined() {
    finale_.disconnect();
    SoundPlayControl::playSoundMethod("bg", "bgm2");
    showwin();
}

void RabbitScene::showwin() {
    mv_->gotoAndStop(1);
    stopAll(*mv_);
    if (auto* game = gameClip(*this))
        if (auto popup = game->getChild<m9121_79>("winMc")) popup->show(mv_, 1);
}

void RabbitScene::onback() {
    back_.disconnect();
    stopAll(*mv_);
    stopFaces();
    tick_.disconnect();
    light_.disconnect();
    DarkScene::getInstanse()->darkThen(*this, [this] { onD22(); });
    SoundPlayControl::stopSoundMethod("man");
    SoundPlayControl::stopSoundMethod("warn");
}

void RabbitScene::onD22() {
    SoundPlayControl::playSoundMethod("bg", "bgm2");
    if (auto* game = gameClip(*this)) game->gotoAndStop("game1");
}

}  // namespace cz
