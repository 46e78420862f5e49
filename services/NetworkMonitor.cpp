#include "NetworkMonitor.h"

#include <algorithm>
#include <cmath>

#include "ExternalResManagerConfig.h"
#include "RunClip.h"
#include "engine/display/TextField.h"
#include "engine/host/Runtime.h"
#include "game/ScreenSolution.h"
#include "game/SquashButton.h"

namespace cz {

namespace {

constexpr const char* kViews[] = {"hintView", "waitView", "loadingProgressView"};

std::string wholeNumber(double v) { return std::to_string(std::llround(v)); }

void setText(Container* view, const char* name, std::string text) {
    if (auto field = view ? view->getChild<TextField>(name) : nullptr) field->setText(std::move(text));
}

}  // namespace

std::shared_ptr<NetworkMonitor> NetworkMonitor::getInstance() {
    return runClip<NetworkMonitor>("NetworkMonitor", "networkMonitor");
}

void NetworkMonitor::install(Runtime& rt) {
    rt.library().registerClass<NetworkMonitor>("NetworkMonitor");
    for (const char* button : {"svc_btn_close", "svc_btn_retry"}) rt.library().registerClass<SquashButton>(button);
}

NetworkMonitor::NetworkMonitor() {
    addFrameScript(1, [this] { init(); });
}

void NetworkMonitor::init() {
    stop();
    setVisible(false);
    showOnly("waitView");
    auto progress = getChild<Container>("loadingProgressView");
    setText(progress.get(), "loadedTxt", "");
    setText(progress.get(), "totalTxt", "");
    setText(progress.get(), "progressTxt", "0%");
    if (auto close = getChildByName("btnClose")) listen(*close, PointerEvent::CLICK, [this](Event&) { hide(); });
    listen(*this, Event::ADDED_TO_STAGE, [this](Event&) { enteredTree(); });
}

void NetworkMonitor::enteredTree() {
    if (entered_) return;
    entered_ = true;
    Runtime& rt = *Runtime::current();
    const PlatformInfo& platform = rt.platform();
    UrlMonitor::Options options;
    options.intervalMs = PROBE_INTERVAL_MS;
    options.caFile = platform.caFile;
    monitor_ = std::make_unique<UrlMonitor>(serviceBase(platform.service) + "/", rt.timers(), rt.http(), options);
    listen(*monitor_, UrlMonitor::STATUS, [this](Event&) { statusReported(); });
    monitor_->start();

    auto self = std::static_pointer_cast<NetworkMonitor>(shared_from_this());
    ScreenSolution::getInstance().addListener(&NetworkMonitor::onResize, self);
    if (auto hint = getChild<Container>("hintView"))
        if (auto button = hint->getChildByName("retryBtn"))
            listen(*button, PointerEvent::CLICK, [this](Event&) { retry(); });
    layout();
}

void NetworkMonitor::statusReported() {
    if (networkOk_ || !monitor_) return;
    if (!monitor_->available()) {
        showOnly("hintView");
        return;
    }
    networkOk_ = true;
    checkTimer_.disconnect();
    monitor_->stop();
    showOnly("loadingProgressView");
    dispatchEvent(NETWORK_OK);
}

void NetworkMonitor::retry() {
    showOnly("waitView");
    checkTimer_.disconnect();
    checkTimer_ = afterMs(*this, RETRY_WAIT_MS, [this] { showOnly("hintView"); });
}

void NetworkMonitor::serviceUnusable() {
    checkTimer_.disconnect();
    showOnly("hintView");
}

void NetworkMonitor::showOnly(const char* view) {
    for (const char* name : kViews)
        if (auto part = getChildByName(name)) part->setVisible(std::string_view(name) == view);
}

void NetworkMonitor::setProgress(double loaded, double total) {
    auto view = getChild<Container>("loadingProgressView");
    int percent = 0;
    if (total > 0) percent = std::clamp(Random::roundHalfUp(loaded / total * 100), 0, 100);
    setText(view.get(), "loadedTxt", wholeNumber(loaded));
    setText(view.get(), "totalTxt", total > 0 ? "/" + wholeNumber(total) : std::string());
    setText(view.get(), "progressTxt", std::to_string(percent) + "%");
    if (auto bar = view ? view->getChild<MovieClip>("progressBar") : nullptr) bar->gotoAndStop(std::max(percent, 1));
}

void NetworkMonitor::layout() {
    const ScreenSolution& screen = ScreenSolution::getInstance();
    double s = screen.scale;
    if (auto close = getChildByName("btnClose")) {
        close->setScale(s);
        close->setPosition(90 * s, 86 * s);
    }
    if (auto bg = getChildByName("bg")) {
        bg->setWidth(screen.curW);
        bg->setHeight(screen.curH);
        bg->setPosition(0.5 * screen.curW, 0.5 * screen.curH);
    }
    for (const char* name : kViews)
        if (auto part = getChildByName(name)) {
            part->setScale(s);
            part->setPosition(0.5 * screen.curW, 0.5 * screen.curH);
        }
}

}  // namespace cz
