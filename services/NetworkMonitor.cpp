/*
 * Probes the service address at an interval and shows one of four views for the outcome. ready()
 * sets the starting state, the first entry into the display tree creates the probe, and the first
 * good report stops it and sends NETWORK_OK. From then on callers choose the view through
 * setProgress, downloadFailed and serviceError. Whether the clip itself is visible is kept apart
 * from which view shows.
 */
#include "NetworkMonitor.h"

#include <algorithm>
#include <cmath>

#include "ExternalResManagerConfig.h"
#include "RunClip.h"
#include "engine/host/Runtime.h"
#include "game/PanelParts.h"
#include "game/ScreenSolution.h"

namespace cz {

namespace {

std::string wholeNumber(double v) { return std::to_string(std::llround(v)); }

}  // namespace

std::shared_ptr<NetworkMonitor> NetworkMonitor::getInstance() {
    return runClip<NetworkMonitor>(SYMBOL, "networkMonitor");
}

void NetworkMonitor::install(Runtime& rt) {
    rt.library().registerClass<NetworkMonitor>(SYMBOL);
    for (const char* button : {"svc_btn_close", "svc_btn_retry"}) rt.library().registerClass<SquashButton>(button);
}

void NetworkMonitor::ready() {
    stop();
    setVisible(false);
    showOnly(*waitView);
    loadedTxt->setText("");
    totalTxt->setText("");
    progressTxt->setText("0%");
    panel::showLanguage(errorTxt.ptr());
    onClick(btnClose, [this] { hide(); });
    listen(*this, Event::ADDED_TO_STAGE, [this] { enteredTree(); });
}

void NetworkMonitor::enteredTree() {
    // The clip can enter the stage more than once; a second pass would replace the probe and add
    // the click handlers again.
    if (entered_) return;
    entered_ = true;
    Runtime& rt = *Runtime::current();
    const PlatformInfo& platform = rt.platform();
    UrlMonitor::Options options;
    options.intervalMs = PROBE_INTERVAL_MS;
    options.caFile = platform.caFile;
    monitor_ = std::make_unique<UrlMonitor>(serviceBase(platform.service) + "/", rt.timers(), rt.http(), options);
    listen(*monitor_, UrlMonitor::STATUS, [this] { statusReported(); });
    monitor_->start();

    onResize([this] { layout(); });
    onClick(retryBtn, [this] { retry(); });
    onClick(errorRetryBtn, [this] { retryService(); });
    layout();
}

void NetworkMonitor::statusReported() {
    // A report that arrives after success must not send NETWORK_OK again or replace a progress or
    // error view.
    if (networkOk_ || !monitor_) return;
    if (!monitor_->available()) {
        showOnly(*hintView);
        return;
    }
    networkOk_ = true;
    // A retry timer still running would put the hint over the progress view.
    checkTimer_.disconnect();
    monitor_->stop();
    showOnly(*loadingProgressView);
    dispatchEvent(NETWORK_OK);
}

// Starts no probe of its own: the monitor keeps its interval, and the wait view stands until the
// timer ends or a report comes first.
void NetworkMonitor::retry() {
    showOnly(*waitView);
    checkTimer_.disconnect();
    checkTimer_ = after(RETRY_WAIT_MS, [this] { showOnly(*hintView); });
}

void NetworkMonitor::retryService() {
    showOnly(*waitView);
    dispatchEvent(SERVICE_RETRY);
}

void NetworkMonitor::downloadFailed() { showOnly(*waitView); }

void NetworkMonitor::serviceError() {
    checkTimer_.disconnect();
    showOnly(*errorView);
}

std::array<DisplayObject*, 4> NetworkMonitor::views() const {
    return {&*hintView, &*waitView, &*loadingProgressView, &*errorView};
}

void NetworkMonitor::showOnly(const DisplayObject& view) {
    for (DisplayObject* part : views()) part->setVisible(part == &view);
}

void NetworkMonitor::setProgress(double loaded, double total) {
    int percent = 0;
    // 1 byte of 8 is 12.5 and shows as 13 %; more bytes than the total stay at 100 %.
    if (total > 0) percent = std::clamp(Random::roundHalfUp(loaded / total * 100), 0, 100);
    loadedTxt->setText(wholeNumber(loaded));
    totalTxt->setText(total > 0 ? "/" + wholeNumber(total) : std::string());
    progressTxt->setText(std::to_string(percent) + "%");
    // Frames count from 1, so 0 % and 1 % share the first frame.
    progressBar->gotoAndStop(std::max(percent, 1));
    showOnly(*loadingProgressView);
}

void NetworkMonitor::layout() {
    const ScreenSolution& screen = ScreenSolution::getInstance();
    double s = screen.scale;
    btnClose->setScale(s);
    btnClose->setPosition(90 * s, 86 * s);
    bg->setWidth(screen.curW);
    bg->setHeight(screen.curH);
    bg->setPosition(0.5 * screen.curW, 0.5 * screen.curH);
    for (DisplayObject* part : views()) {
        part->setScale(s);
        part->setPosition(0.5 * screen.curW, 0.5 * screen.curH);
    }
}

}  // namespace cz
