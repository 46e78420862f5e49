/*
 * Drives a complete game with random input until a set number of events has been given. The
 * constructor builds the runtime on a scripted HTTP client, start() scripts the replies and puts
 * Main on the stage, and run() repeats step(), which draws one action, posts it and lets frames
 * pass. start() must have returned true before run(), since step() reads the root clip without a
 * check. The pressed flag and the last pointer position carry over between steps, so that strokes
 * continue where they left off.
 */
#include "RandomSoak.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "app/GameInstall.h"
#include "engine/events/Event.h"
#include "services/ExternalResManager.h"

namespace cz::soak {

namespace {

constexpr const char* kService = "https://soak.test";
const char* const kScreens[] = {"start",  "game1",  "game2",  "sgame1", "sgame2",
                                "sgame3", "sgame4", "sgame5", "sgame6", "empty"};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

RandomSoak::RandomSoak(const SoakOptions& options) : options_(options), random_(options.seed) {
    RuntimeSetup setup;
    // The game gets a generator of its own from the same seed, so its draws do not shift the
    // sequence that random_ gives the input.
    setup.random = std::make_unique<SeededRandom>(options.seed);
    setup.platform.appId = "air.com.brindle.cupzoo";
    setup.platform.orientation = "portrait";
    setup.platform.service = kService;
    rt_ = std::make_unique<Runtime>(std::move(setup));
    rt_->setHttpClient(&http_);
}

RandomSoak::~RandomSoak() {
    // The clips go before the runtime that made them. http_ is declared ahead of rt_, so it is
    // still there while the runtime shuts down.
    root_.reset();
    rt_.reset();
}

bool RandomSoak::start(std::string& error) {
    // With exceptions off, a missing or malformed file parses to a discarded value, which
    // is_object() turns down below.
    auto config = nlohmann::json::parse(readFile(options_.content + "/config.json"), nullptr, false);
    const std::string bundle = readFile(options_.content + "/bundle.zip");
    if (!config.is_object() || bundle.empty()) {
        error = "no built content in " + options_.content;
        return false;
    }
    // Points the game at the scripted address, so the bundle request is answered from memory.
    config["resURL"] = std::string(kService) + "/bundle.zip";
    http_.reply(std::string(kService) + "/bundle.zip", FakeHttpClient::ok(bundle).inSteps(3));
    http_.reply(std::string(kService) + "/appinfo/", FakeHttpClient::ok(config.dump()));
    http_.reply(std::string(kService) + "/", FakeHttpClient::ok("ok"));

    if (!rt_->library().loadDirectory(options_.library)) {
        error = rt_->library().errorText();
        return false;
    }
    installGame(*rt_);
    root_ = rt_->library().instantiate("Main");
    if (!root_) {
        error = "no symbol Main";
        return false;
    }
    root_->setName("root");
    rt_->stage().addChild(root_);
    root_->constructFirstFrame();
    return true;
}

void RandomSoak::run() {
    while (events_ < options_.events) step();
    // The last event may leave the pointer down; release it, then let 60 frames play out what the
    // input set off.
    if (pressed_) pointer(PointerEvent::UP);
    frames(60);
}

void RandomSoak::step() {
    auto game = root_->getChild<MovieClip>("game");
    // Counted before the action is drawn, so a jump is booked on the screen it leaves.
    screens_[game ? game->currentLabel() : "(none)"]++;
    // One roll picks the action by thresholds: 1% jump, 0.5% deactivate, 0.5% resize, 0.2% parent
    // area, 7.8% idle frames. With the pointer up, the next 30% press and the remaining 60% hover;
    // with it down, 45% release and 45% drag.
    const double roll = random(0, 1);
    if (roll < 0.01) {
        jump();
    } else if (roll < 0.015) {
        rt_->postActivate(false);
        frames(int(random(1, 30)));
        rt_->postActivate(true);
    } else if (roll < 0.02) {
        rt_->postResize(int(random(240, 2400)), int(random(240, 2400)));
    } else if (roll < 0.022) {
        auto& manager = ExternalResManager::getInstance();
        if (chance(0.5))
            manager.showParentCenter();
        else
            manager.showMoreApps();
    } else if (roll < 0.1) {
        frames(int(random(1, 40)));
    } else if (!pressed_ && roll < 0.4) {
        // Up to 20 units outside the stage, so that presses off the edge occur too.
        x_ = random(-20, rt_->stage().stageWidth() + 20);
        y_ = random(-20, rt_->stage().stageHeight() + 20);
        pointer(PointerEvent::DOWN);
    } else if (pressed_ && roll < 0.55) {
        pointer(PointerEvent::UP);
    } else {
        // Mostly short strokes, as a finger moves; now and then a leap.
        const double reach = chance(0.9) ? 40 : 600;
        x_ += random(-reach, reach);
        y_ += random(-reach, reach);
        pointer(PointerEvent::MOVE);
    }
    ++events_;
    // In three cases out of ten no frame follows, so several events can pile up before the same
    // frame.
    frames(chance(0.7) ? 1 : 0);
}

void RandomSoak::pointer(const char* type) {
    rt_->postPointer(type, x_, y_);
    // A move leaves the state as it was. Going through std::string compares the text of the types,
    // not their addresses.
    pressed_ = type == std::string(PointerEvent::DOWN) || (pressed_ && type != std::string(PointerEvent::UP));
}

// Any screen, as the veil's jump would show it, with an animal chosen as the carousel would.
void RandomSoak::jump() {
    auto game = root_->getChild<MovieClip>("game");
    if (!game) return;
    // Set before the jump, so that the new screen finds it. The cast cuts the fraction off, which
    // gives 1 to 6.
    root_->props().set("doid", int(random(1, 7)));
    game->gotoAndStop(kScreens[int(random(0, std::size(kScreens)))]);
}

bool RandomSoak::online() const { return ExternalResManager::getInstance().isResReady; }

void RandomSoak::frames(int n) {
    for (int i = 0; i < n; ++i) rt_->step();
}

}  // namespace cz::soak
