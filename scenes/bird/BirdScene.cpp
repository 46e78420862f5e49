/*
 * Runs the bird's round of walking, eating and surprises. A food tap stores the item in eatAim,
 * which locks out other food and ground taps until the meal ends. On each frame ontick asks
 * BirdWalk what to do, moves the landscape or the bird, and calls approach until the food is
 * within reach. From there the poses' "hit" and "over" events and the ends of tweens lead from
 * arrive through niaoIN, eated and eatBack to played, which clears eatAim and sets the bird
 * walking again.
 */
#include "BirdScene.h"

#include "FoodKinds.h"
#include "engine/host/Runtime.h"
#include "game/ButtonSound.h"
#include "game/StopAll.h"
#include "sound/SoundPlayControl.h"

namespace cz {

namespace {
Point centreOf(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
}  // namespace

void BirdScene::ready() {
    piao1Hint->setVisible(false);
    Stage& stage = Runtime::current()->stage();
    Point p = globalToLocal({0, 0});
    Point q = globalToLocal({double(stage.stageWidth()), double(stage.stageHeight())});
    Rect ground = rect->getBounds(this);
    // The bounds are taken in the scene's coordinates, like p and q, so that they can be compared.
    // Ground from 0 to 3000 under a view from 0 to 1000 gives a range of -2000 to 0.
    range = BirdWalk::Range::covering(ground.x, ground.right(), p.x, q.x);
    home = {niao->x(), niao->y()};
    con->stop();
    after(FIRST_WALK_MS, [this] { adde(); });
    std::vector<int> kinds = FoodKinds::atSetUp(Runtime::current()->random());
    for (int n = bt.first(); n <= bt.last(); ++n) {
        MovieClip& item = *bt.at(n);
        listenForTaps(item);
        item.gotoAndStop(kinds[size_t(n - 1)]);
    }
    listenForTaps(*piao1);
    listenForTaps(*piao2);
    setUpFrame();
}

void BirdScene::adde() {
    onPress(*rect, [this](PointerEvent& e) { bgdown(e); });
    onFrame([this] { ontick(); });
}

void BirdScene::listenForTaps(MovieClip& item) {
    if (floating(item))
        taps[&item] = onPress(item, [this, &item](PointerEvent& e) { piaodown(item, e); });
    else
        taps[&item] = onPress(item, [this, &item](PointerEvent&) { btdown(item); });
}

void BirdScene::pop(MovieClip& item) {
    item.setScale(POP_SCALE);
    tween(item, POP_SECONDS, {{Prop::scale, 1}});
}

// A bird already walking toward the food needs no new order, since eatAim alone makes ontick bring
// it there. The two other cases, facing away and still standing, start the movement here.
void BirdScene::btdown(MovieClip& item) {
    if (eatAim) return;
    ars->setVisible(false);
    playButtonSound();
    pop(item);
    eatAim = &item;
    double dx = globalToLocal(item.localToGlobal({0, 0})).x - niao->x();
    if (walk.facesAwayFrom(dx)) {
        turnToward(dx);
    } else if (walk.standing()) {
        walk.startRight();
        con->gotoAndStop("walk");
    }
}

void BirdScene::piaodown(MovieClip& item, const PointerEvent& e) {
    if (eatAim) return;
    piao2Hint->setVisible(false);
    playButtonSound();
    item.stop();
    pop(item);
    eatAim = &item;
    double dx = centreOf(item.getBounds(this)).x - niao->x();
    if (walk.facesAwayFrom(dx)) {
        turnToward(dx);
    } else if (walk.standing()) {
        // Ahead of a bird that has not walked yet: it walks that way, with no target.
        eatAim = nullptr;
        bgdown(e);
    }
}

void BirdScene::bgdown(const PointerEvent& e) {
    if (eatAim) return;
    playButtonSound();
    double dx = globalToLocal({e.stageX, e.stageY}).x - niao->x();
    switch (walk.toGround(dx)) {
        case BirdWalk::Steer::Turn:
            turn();
            break;
        case BirdWalk::Steer::Walk:
            con->gotoAndStop("walk");
            break;
        case BirdWalk::Steer::None:
            break;
    }
}

void BirdScene::turnToward(double dx) {
    walk.turnToward(dx);
    turn();
}

void BirdScene::turn() {
    con->gotoAndStop("turn");
    mv().gotoAndPlay(1);
    // turned() flips the facing, so a second call for one turn would undo it. The earlier listener
    // is dropped before a new one is set.
    turnOver.disconnect();
    turnOver = listen(mv(), "over", [this] { turned(); });
}

void BirdScene::turned() {
    turnOver.disconnect();
    walk.turned();
    con->gotoAndStop("walk");
    niao->setScaleX(-niao->scaleX());
}

void BirdScene::ontick() {
    double x = bg->x();
    bool foodAhead = eatAim && walk.ahead(centreOf(eatAim->getBounds(this)).x - niao->x());
    switch (walk.step(x, range, foodAhead)) {
        case BirdWalk::Frame::Scrolled:
            bg->setX(x);
            if (eatAim) approach();
            break;
        case BirdWalk::Frame::WalkedOn:
            // step returns WalkedOn only when foodAhead was true, so eatAim is set here and
            // approach can use it without a check.
            niao->setX(niao->x() + walk.birdStep());
            approach();
            break;
        case BirdWalk::Frame::TurnAtEnd:
            turn();
            break;
        case BirdWalk::Frame::Held:
        case BirdWalk::Frame::Standing:
            break;
    }
}

void BirdScene::approach() {
    Point c = centreOf(eatAim->getBounds(this));
    if (BirdWalk::reached(c.x, niao->x())) arrive(c);
}

void BirdScene::arrive(Point c) {
    // Puts the bird exactly 200 from the food. With food at 490 and the bird at 300, the distance
    // of 190 counts as reached and the bird moves to 290.
    niao->setX(BirdWalk::standOff(c.x, niao->x()));
    walk.hold();
    con->gotoAndStop("hold");
    if (floating(*eatAim)) return niaoIN();
    // The beak is there on the "hold" pose only, so that pose is set first. Its position is
    // converted to bg's coordinates, in which the food's y is given: food at 500 and a beak at 420
    // lower the bird by 80.
    Point beak = bg->globalToLocal(zui.get()->localToGlobal({0, 0}));
    TweenOptions bent;
    bent.onComplete = [this] { niaoIN(); };
    meal = tween(*niao, BEND_SECONDS, {{Prop::y, niao->y() + eatAim->y() - beak.y}}, bent);
}

void BirdScene::niaoIN() {
    SoundPlayControl::playSoundMethod("games", "bird");
    con->gotoAndStop(floating(*eatAim) ? "eat2" : "eat");
    mealHit = listen(mv(), "hit", [this] { hitted(); });
    mealOver = listen(mv(), "over", [this] { eated(); });
}

void BirdScene::hitted() {
    mealHit.disconnect();
    eatAim->setVisible(false);
}

void BirdScene::eated() {
    mealOver.disconnect();
    TweenOptions back;
    back.onComplete = [this] { eatBack(); };
    meal = tween(*niao, HOME_SECONDS, {{Prop::x, home.x}, {Prop::y, home.y}}, back);
}

void BirdScene::eatBack() {
    con->gotoAndStop(FoodKinds::effectAfter(eatAim->currentFrame(), floating(*eatAim)));
    mv().gotoAndPlay(1);
    mealOver = listen(mv(), "over", [this] { played(); });
}

void BirdScene::played() {
    mealOver.disconnect();
    MovieClip& item = *eatAim;
    // Food takes no taps while it grows, so its listener goes now and growed sets a new one. The
    // reference item stays usable after eatAim is cleared below.
    taps[&item].disconnect();
    item.setVisible(true);
    item.setScale(0);
    item.gotoAndStop(FoodKinds::draw(Runtime::current()->random()));
    TweenOptions grown;
    grown.onComplete = [this, &item] { growed(item); };
    tween(item, REGROW_SECONDS, {{Prop::scale, 1}}, grown);
    eatAim = nullptr;
    con->gotoAndStop("walk");
    walk.walkOn();
    if (++eatcount == WIN_MEALS) win();
}

void BirdScene::growed(MovieClip& item) {
    // After the win, or on the way out, food grows back but takes no taps.
    if (won || leaving()) return;
    listenForTaps(item);
    if (floating(item)) item.play();
}

void BirdScene::win() {
    won = true;
    niao->gotoAndStop(1);
    con->gotoAndStop(1);
    PlayScene::win(niao.ptr(), 1);
}

void BirdScene::onback() {
    stopAll(*this);
    PlayScene::onback();
}

// A search that starts at 0 can match only at the front, so this tests a prefix: "piao1" gives 0
// and true, "bt5" gives no match and false.
bool BirdScene::floating(const MovieClip& item) const { return item.name().rfind("piao", 0) == 0; }

MovieClip& BirdScene::mv() const { return *con->getChild<MovieClip>("mv"); }

}  // namespace cz
