// The network overlay: a full-screen clip that watches whether the maker's web
// service answers, and what the user sees when they ask for the parent area
// too early. Its probe states: waiting (the wait view, until the first report),
// unreachable (the hint with its retry button; a press shows the wait view for
// 5 s, then the hint again), reachable (the progress view; final: the probe
// stops and "NetworkOK" is sent, once). Once reachable, a download that failed
// shows the wait view until the next one reports progress, and a reply the
// game cannot use shows the service error with words in the three languages;
// its retry button shows the wait view and sends SERVICE_RETRY, on which the
// resource manager asks the service again. Visibility is separate: the
// resource manager shows and hides the overlay, the close button hides it;
// closing stops neither the probe nor the downloads.
//
// Its probe starts when it first enters the display tree. One per run, reached
// through getInstance (made from the library symbol on first use).
#pragma once

#include <array>
#include <memory>

#include "engine/display/TextField.h"
#include "engine/net/UrlMonitor.h"
#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class Runtime;

class NetworkMonitor : public Screen {
public:
    static constexpr const char* SYMBOL = "NetworkMonitor";
    static constexpr const char* NETWORK_OK = "NetworkOK";
    static constexpr const char* SERVICE_RETRY = "serviceRetry";
    static constexpr double RETRY_WAIT_MS = 5000;
    static constexpr double PROBE_INTERVAL_MS = 5000;

    static std::shared_ptr<NetworkMonitor> getInstance();
    static void install(Runtime& rt);

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Byte counts of the running download, shown in the progress view. With an
    // unknown total (0) only the loaded bytes show, at 0 %.
    void setProgress(double loaded, double total);
    // The running download failed: the wait view until the next one reports.
    void downloadFailed();
    // The service answered with something the game cannot use.
    void serviceError();

    const UrlMonitor* monitor() const { return monitor_.get(); }

private:
    void ready() override;
    void enteredTree();
    void statusReported();
    void retry();
    void retryService();
    // The four views, of which one shows at a time.
    std::array<DisplayObject*, 4> views() const;
    void showOnly(const DisplayObject& view);
    void layout();

    Part<DisplayObject> bg{this, "bg"};
    Part<SquashButton> btnClose{this, "btnClose"};
    Part<DisplayObject> hintView{this, "hintView"};
    Part<SquashButton> retryBtn{this, "hintView.retryBtn"};
    Part<DisplayObject> waitView{this, "waitView"};
    Part<DisplayObject> errorView{this, "errorView"};
    Part<MovieClip> errorTxt{this, "errorView.errorTxt"};
    Part<SquashButton> errorRetryBtn{this, "errorView.retryBtn"};
    Part<DisplayObject> loadingProgressView{this, "loadingProgressView"};
    Part<TextField> loadedTxt{this, "loadingProgressView.loadedTxt"};
    Part<TextField> totalTxt{this, "loadingProgressView.totalTxt"};
    Part<TextField> progressTxt{this, "loadingProgressView.progressTxt"};
    Part<MovieClip> progressBar{this, "loadingProgressView.progressBar"};

    std::unique_ptr<UrlMonitor> monitor_;
    Connection checkTimer_;
    bool entered_ = false, networkOk_ = false;
};

}  // namespace cz
