/*
 * Scrolls the rocks and background by the monkey's speed while the monkey itself stays near one
 * height. Releasing a press on the monkey starts a jump; a press on the background walks it toward
 * the pointer. Each frame ontick() walks, slides the rocks and, in flight, scrolls, adds gravity
 * and, once the rise is over, looks for a landing. land() or the ground ends a flight, and
 * checkBan() starts a fall when a walk leaves the rock. `nowban_` is the rock stood on, null in
 * the air and on the ground.
 */
#include "MonkeyScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/display/Sprite.h"
#include "engine/host/Runtime.h"
#include "game/ButtonSound.h"
#include "sound/SoundPlayControl.h"

namespace cz {

namespace {
// The fall timer's two states besides a start time.
constexpr int TIME_NEXT_CHECK = -1;    // start timing at the next check
constexpr int NOT_UNTIL_FALLING = -2;  // do not time until the next fall begins
constexpr double SETTLE_SECONDS = 1;   // back to ground level
constexpr double DIP = 50, DIP_SECONDS = 0.5;
constexpr double FRUIT_SPREAD = 240, FRUIT_Y = -116;
constexpr double SLIDE_MIN = 3, SLIDE_RANGE = 5, SLIDE_FIRST = 2;
constexpr double ON_SCREEN_MARGIN = 100;
constexpr double BANANA_LIFT = 10;
constexpr double SHOW_WIN_SECONDS = 1;
}  // namespace

void MonkeyScene::init() {
    Runtime& rt = *Runtime::current();
    monkey_ = hou.ptr();
    Point p0 = globalToLocal({0, 0});
    Point p1 = globalToLocal({double(rt.stage().stageWidth()), 0});
    tmin_ = p0.x + monkey_->width() / 2;
    tmax_ = p1.x - monkey_->width() / 2;

    rockContainer_ = std::make_shared<Sprite>();
    rockContainer_->setName("rockContainer");
    rockContainer_->setMouseEnabled(false);
    rockContainer_->setMouseChildren(false);
    addChild(rockContainer_);
    // Added after the rock container, so that the monkey is drawn in front of the rocks.
    addChild(monkey_);
    monkey_->gotoAndPlay("hold");
    // The resting height, kept on the clip: landing on a rock or on the ground tweens the monkey
    // back to it.
    monkey_->props().set("py", monkey_->y());

    for (int i = 0; i < POOL; ++i) {
        auto rock = rt.library().createAs<Rock>(Rock::SYMBOL);
        if (!rock) throw PartError("symbol '" + symbolName() + "': no class Rock for 'ROCK'");
        rock->setState(0);
        pre_rocks_.push_back(rock);
        auto fruit = rt.library().create("GUO");
        fruit->props().set("state", 0);
        pre_guos_.push_back(fruit);
    }
    baseHeight_ = BASE_HEIGHT;
    gap_ = Climb::ROCK_GAP;
    min_ = p0.x + EDGE_ROOM;
    max_ = p1.x - EDGE_ROOM;
    // 1 + r rounds to 1 or 2 at even odds; addnew() overrides the choice for the first and the
    // last rock.
    for (int i = 0; i < 3; ++i) addnew(rounded(1, 1));

    for (const auto& slot : ding->children()) slot->setVisible(false);

    houPress_ = onPress(*monkey_, [this](PointerEvent&) { ondown(); });
    bgPress_ = onPress(*bg, [this](PointerEvent& e) { bgdown(e); });
    onFrame([this] { ontick(); });
    setUpFrame();

    vx_ = 0;
    climb_ = Climb{};
    checkTime_ = TIME_NEXT_CHECK;
    guoFrame_ = 0;
}

// Places the next rock of the pool, one gap_ above the last: with a gap of 800, the third rock
// stands 1600 above baseHeight_. Both a long enough climb and a landing call this, and once the
// pool is used up it does nothing.
void MonkeyScene::addnew(int kind) {
    if (ceng_ >= POOL) return;
    auto& rock = pre_rocks_[size_t(ceng_)];
    if (ceng_ == 0) kind = Rock::STILL;
    if (ceng_ == POOL - 1) kind = Rock::TOP;
    rock->setKind(kind);
    rock->setPosition(min_ + (max_ - min_) * random(), baseHeight_ - ceng_ * gap_);
    ++ceng_;
    rock->setState(0);
    rock->setSpeedx(SLIDE_FIRST);
    nowrocks_.push_back(rock);
    rockContainer_->addChild(rock);
    if (kind == Rock::STILL) {
        // A rock takes at most one fruit and both pools hold POOL entries, so this index stays in
        // range.
        auto& fruit = pre_guos_[nowguos_.size()];
        rock->addChild(fruit);
        // Cycles through frames 1 to 5: 0 gives 1, and 5 gives 1 again.
        guoFrame_ = guoFrame_ % 5 + 1;
        fruit->gotoAndStop(guoFrame_);
        fruit->setPosition(-FRUIT_SPREAD + 2 * FRUIT_SPREAD * random(), FRUIT_Y);
        rock->setGuo(fruit);
        nowguos_.push_back(fruit);
    } else if (kind == Rock::SLIDING) {
        rock->setSpeedx(SLIDE_MIN + SLIDE_RANGE * random());
    }
}

void MonkeyScene::ondown() {
    if (flying_) return;
    monkey_->gotoAndPlay("dun");
    // Dropping an earlier listener keeps one release from starting the jump twice.
    jumpRelease_.disconnect();
    jumpRelease_ = listen(Runtime::current()->stage(), PointerEvent::UP, [this] { up(); });
}

void MonkeyScene::up() {
    jumpRelease_.disconnect();
    // A jump from the ground while the rocks still settle back starts from
    // ground level: the settle would hold them still under the climb.
    if (settle_.connected()) {
        settle_.disconnect();
        rockContainer_->setY(0);
    }
    playButtonSound();
    // The jump leaves the rock: while the monkey is still near its surface, a
    // walking step would otherwise count as walking off its edge and stop the
    // jump where it is.
    nowban_ = nullptr;
    flying_ = true;
    vy_ = -JUMP_SPEED;
    ay_ = GRAVITY;
    monkey_->gotoAndPlay("big_jump");
}

void MonkeyScene::bgdown(PointerEvent& e) {
    // On a sliding rock move() sets the monkey's x from the rock every frame, which would undo any
    // walking step.
    if (!flying_ && nowban_ && nowban_->kind() == Rock::SLIDING) return;
    walkRelease_.disconnect();
    walkRelease_ = listen(Runtime::current()->stage(), PointerEvent::UP, [this] { stageUp(); });
    vx_ = globalToLocal({e.stageX, e.stageY}).x < monkey_->x() ? -WALK : WALK;
}

void MonkeyScene::stageUp() {
    walkRelease_.disconnect();
    vx_ = 0;
}

void MonkeyScene::ontick() {
    if (vx_ != 0) {
        double pointerX = globalToLocal(Runtime::current()->stage().pointerPosition()).x;
        // Within one step of the pointer the walk ends, so it does not run past a pointer held
        // still.
        if (std::abs(monkey_->x() - pointerX) > WALK) {
            monkey_->setX(std::clamp(monkey_->x() + vx_, tmin_, tmax_));
            checkBan();
        } else {
            vx_ = 0;
        }
    }
    move();
    if (!flying_) return;

    // Speed is positive downward, so a rise gives a positive d, which moves the world down.
    double d = -vy_;
    double bgY = bg->y();
    if (climb_.step(d, vy_ > 0, bgY)) addnew(rounded(1, 1));
    // The first falling frame after a landing arms the timer, and check() then stamps the time;
    // the rise does not count toward the cry.
    if (vy_ > 0 && checkTime_ == NOT_UNTIL_FALLING) checkTime_ = TIME_NEXT_CHECK;
    bg->setY(bgY);
    // The rocks take the whole move even where climb_ held the background at its top.
    rockContainer_->setY(rockContainer_->y() + d);

    // The background's y grows with the climb, so dropping under GROUND means that the monkey has
    // come down to the ground.
    if (bg->y() < GROUND) {
        bg->setY(GROUND);
        monkey_->gotoAndPlay("hold");
        tween(*monkey_, SETTLE_SECONDS, {{Prop::y, monkey_->props().number("py")}});
        flying_ = false;
        settle_ = tween(*rockContainer_, SETTLE_SECONDS, {{Prop::y, 0}});
        vy_ = 0;
        ay_ = 0;
        nowban_ = nullptr;
        walkedOff_ = nullptr;
        if (soundPlaying_) {
            checkTime_ = NOT_UNTIL_FALLING;
            soundPlaying_ = false;
            SoundPlayControl::stopSoundMethod("warn");
        }
    }
    vy_ += ay_;
    // Landings are looked for only from the top of the jump on, so a rising monkey passes through
    // the rocks above it.
    if (vy_ >= 0) check();
}

void MonkeyScene::move() {
    double height = Runtime::current()->stage().stageHeight();
    for (auto& rock : nowrocks_) {
        if (rock->kind() != Rock::SLIDING) continue;
        double screenY = rock->localToGlobal({0, 0}).y;
        // Rocks more than the margin above or below the screen stand still until they come near
        // again.
        if (screenY < -ON_SCREEN_MARGIN || screenY > height + ON_SCREEN_MARGIN) continue;
        rock->setX(rock->x() + rock->speedx());
        if (rock->x() < min_ || rock->x() > max_) {
            // Putting the rock back on the limit before turning it keeps it from being found
            // outside again and reversing each frame.
            rock->setX(rock->x() < min_ ? min_ : max_);
            rock->setSpeedx(-rock->speedx());
        }
    }
    // Carries the monkey at the offset it landed with: a rock at x 300 and an offset of 40 put it
    // at 340.
    if (!flying_ && nowban_ && nowban_->kind() == Rock::SLIDING) monkey_->setX(nowban_->x() + localx_);
}

double MonkeyScene::bottom() const { return monkey_->getBounds(this).bottom(); }

double MonkeyScene::topOf(Rock& rock) const { return rock.con->getBounds(this).y; }

Point MonkeyScene::houIn(const DisplayObject& space) const {
    return space.globalToLocal(monkey_->localToGlobal({0, 0}));
}

// Times the fall and looks for a rock under the monkey. The first check of a fall only stamps the
// time; later ones start the cry once CRY_AFTER_MS has passed. The test for NOT_UNTIL_FALLING is
// needed because that marker is -2, which taken as a start time would look like a very long fall.
void MonkeyScene::check() {
    if (checkTime_ == TIME_NEXT_CHECK) {
        checkTime_ = nowMs();
    } else if (nowMs() - checkTime_ > CRY_AFTER_MS && !soundPlaying_ && checkTime_ != NOT_UNTIL_FALLING) {
        soundPlaying_ = true;
        SoundPlayControl::playSoundMethod("warn", "hou2");
    }
    // Landing adds rocks: walk the rocks placed before this check.
    for (size_t i = 0, n = nowrocks_.size(); i < n; ++i) {
        // Walked off at its edge, the monkey is still within its landing reach
        // (280 from its middle, 230 for standing): it would land on it again.
        if (nowrocks_[i] == walkedOff_) continue;
        Rock& rock = *nowrocks_[i];
        double b = bottom(), top = topOf(rock);
        double x = houIn(rock).x;
        // The feet may be up to 10 above the top or less than LAND_REACH below it, so a fall that
        // moves some way past the surface in one frame still lands.
        if (std::abs(b - top) < LAND_REACH && x > -LAND_HALF_WIDTH && x < LAND_HALF_WIDTH && b >= top - 10) {
            land(rock);
            if (rock.kind() == Rock::TOP) return;
        }
    }
}

// Ends the flight on `rock`: both dip together and come back, then a further rock is added and any
// fruit in touch is taken. On the top rock the win starts instead.
void MonkeyScene::land(Rock& rock) {
    flying_ = false;
    walkedOff_ = nullptr;
    monkey_->gotoAndPlay("drop");
    SoundPlayControl::playSoundMethod("games", "hou1");
    // Read before the monkey is moved onto the rock: the rock's second tween uses this height to
    // end STAND_ABOVE below where the monkey was. With the container at y 1000 and the monkey at
    // 500, m.y is -500.
    Point m = houIn(*rockContainer_);
    double localx = houIn(rock).x;
    monkey_->setY(rockContainer_->y() + rock.y() - STAND_ABOVE);
    auto self = rock.shared_from_this();
    sequence({SequenceStep::tween(self, DIP_SECONDS, {{Prop::y, rock.y() + DIP}}),
              SequenceStep::tween(self, DIP_SECONDS, {{Prop::y, m.y + STAND_ABOVE}})});
    sequence({SequenceStep::tween(monkey_, DIP_SECONDS, {{Prop::y, monkey_->y() + DIP}}),
              SequenceStep::tween(monkey_, DIP_SECONDS, {{Prop::y, monkey_->props().number("py")}})});
    if (rock.kind() == Rock::TOP) {
        if (auto banana = rock.bana.get()) banana->setVisible(false);
        gameover();
        nowban_ = nullptr;
        return;
    }
    nowban_ = std::static_pointer_cast<Rock>(self);
    if (rock.kind() == Rock::SLIDING) localx_ = localx;
    addnew(rounded(1, 1));
    pickUp(rock);
    checkTime_ = NOT_UNTIL_FALLING;
    soundPlaying_ = false;
    SoundPlayControl::stopSoundMethod("warn");
}

// Takes the rock's fruit if the monkey touches it. Landing and each walking step on the rock call
// this, so a fruit out of reach at the landing can still be walked to.
void MonkeyScene::pickUp(Rock& rock) {
    auto fruit = rock.guo();
    if (!fruit || !fruit->hitTestObject(*monkey_)) return;
    int kind = fruit->currentFrame();
    fruit->setVisible(false);
    // Without its fruit the rock cannot be counted again at the next step.
    rock.setGuo(nullptr);
    ++dingCount_;
    if (auto slot = ding->getChild<MovieClip>("ty" + std::to_string(dingCount_))) {
        slot->gotoAndStop(kind);
        slot->setVisible(true);
    }
}

// Called after each walking step: still on the rock, it tries for the fruit; past the edge, it
// starts a fall from rest.
void MonkeyScene::checkBan() {
    if (!nowban_) return;
    Rock& rock = *nowban_;
    double b = bottom(), top = topOf(rock);
    if (std::abs(b - top) >= LAND_REACH) return;
    double x = houIn(rock).x;
    if (x > -STAND_HALF_WIDTH && x < STAND_HALF_WIDTH && b >= top - 10) {
        pickUp(rock);
        return;
    }
    // It stands on the rock no more: further walking steps in the air must not
    // stop its fall again.
    walkedOff_ = std::exchange(nowban_, nullptr);
    flying_ = true;
    vy_ = 0;
    ay_ = GRAVITY;
}

void MonkeyScene::gameover() {
    // The tick goes on until showwin(), so sliding rocks keep moving during the pause.
    endPlay(true);
    // The banana takes the slot after the last fruit: with three fruits it goes to "ty4".
    ++dingCount_;
    if (auto slot = ding->getChild<MovieClip>("ty" + std::to_string(dingCount_))) {
        slot->gotoAndStop(BANANA_FRAME);
        slot->setVisible(true);
        slot->setPosition(0, slot->y() - BANANA_LIFT);
    }
    monkey_->gotoAndStop(1);
    delay(SHOW_WIN_SECONDS, [this] { showwin(); });
}

void MonkeyScene::showwin() {
    // The tick stops before the popup gets the monkey, so that ontick() no longer works on it
    // there.
    stopTicking();
    handToPopup(monkey_, 1);
}

}  // namespace cz
