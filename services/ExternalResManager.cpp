/*
 * Runs a chain of two downloads, configuration then resource bundle, and hands the result to the
 * panels and the promotion bar. init() connects the overlay's signals, whose first network OK
 * leads to requestConfig(); configLoaded() leads to requestBundle(), and bundleLoaded() to
 * takeBundle() and the ready state. Both downloads go through request(), which routes their events
 * to a completion method or to failed(). loadStep_ records how far the chain has come and decides
 * what a retry asks for; isResReady opens the entries to the parent area.
 */
#include "ExternalResManager.h"

#include "CrossPromo.h"
#include "GameCenter.h"
#include "NetworkMonitor.h"
#include "ParentCenter.h"
#include "ParentCheck.h"
#include "bundle/ResourceBundle.h"
#include "engine/host/Runtime.h"
#include "game/ServicesHook.h"
#include "game/Ticker.h"

namespace cz {

namespace {

constexpr size_t kMaxConfigBytes = 4u << 20;

// A download can complete and still carry an error status, so both completion methods test this
// before they read the body.
bool succeeded(const HttpDownload& d) { return d.status() >= 200 && d.status() < 300; }

}  // namespace

ExternalResManager& ExternalResManager::getInstance() { return Runtime::current()->service<ExternalResManager>(); }

void ExternalResManager::install(Runtime& rt) {
    rt.service<ServicesHook>().setResourceStarter(
        [](MovieClip& root) { getInstance().init(std::static_pointer_cast<Container>(root.shared_from_this())); });
}

void ExternalResManager::init(const std::shared_ptr<Container>& container) {
    if (container_ || !container) return;
    container_ = container;
    content_ = std::make_shared<Sprite>();
    content_->setName("externalRes");
    container_->addChild(content_);
    // Step 1 means that no configuration reply with a 2xx status has come in yet; configLoaded()
    // moves on to step 2.
    loadStep_ = 1;

    const PlatformInfo& platform = Runtime::current()->platform();
    caFile_ = platform.caFile;

    overlay_ = NetworkMonitor::getInstance();
    if (!overlay_) return;  // a library without the overlay: the chain never starts
    // Both listeners must be in place before the overlay is added to content_ at the end, since
    // adding it starts the probe whose result they wait for.
    networkOk_ = content_->listen(*overlay_, NetworkMonitor::NETWORK_OK, [this] { onNetworkOK(); });
    content_->listen(*overlay_, NetworkMonitor::SERVICE_RETRY, [this] { askAgain(); });

    // #CACHE# is deliberately left in configURL_: requestConfig() fills it with a new random
    // fraction each time, so a retry asks for a different address than the attempt before.
    std::string url = CONFIG_URL;
    url = fillPlaceholder(url, "#APP_ID#", storeAppId(platform.appId));
    url = fillPlaceholder(url, "#ORIEN#", platform.orientation);
    url = fillPlaceholder(url, "#PLATFORM#", PLATFORM);
    configURL_ = serviceBase(platform.service) + url;

    content_->addChild(overlay_);  // starts the overlay's probe
}

void ExternalResManager::onNetworkOK() {
    // The overlay may report the network again later; without this, each report would start
    // another configuration request beside the running chain.
    networkOk_.disconnect();
    requestConfig();
}

std::shared_ptr<HttpDownload> ExternalResManager::request(HttpRequest req,
                                                          void (ExternalResManager::*done)(HttpDownload&)) {
    HttpClient* client = Runtime::current()->http();
    if (!client) return nullptr;
    req.caFile = caFile_;
    auto download = client->get(req);
    // The handlers hold only this plain pointer. The callers keep the download alive in
    // configDownload_ or bundleDownload_, and the old listeners are disconnected below before that
    // assignment can release the previous download.
    HttpDownload* d = download.get();
    // One download runs at a time: the listeners of the one before go with it.
    for (auto& c : listening_) c.disconnect();
    listening_.clear();
    listening_.push_back(content_->listen(*d, HttpDownload::PROGRESS, [this, d] {
        overlay_->setProgress(double(d->bytesLoaded()), double(d->bytesTotal()));
    }));
    listening_.push_back(content_->listen(*d, Event::COMPLETE, [this, d, done] { (this->*done)(*d); }));
    listening_.push_back(content_->listen(*d, HttpDownload::IO_ERROR, [this] { failed(); }));
    return download;
}

// The download's final figures, for one that succeeded only.
void ExternalResManager::showDone(const HttpDownload& download) {
    overlay_->setProgress(double(download.bytesLoaded()), double(download.bytesTotal()));
}

void ExternalResManager::failed() {
    overlay_->downloadFailed();
    retryLater();
}

// The user's retry after an unusable reply: the configuration is asked for anew.
void ExternalResManager::askAgain() {
    // Step 2 with nothing pending and no bundle is the state an unusable reply leaves behind.
    // While a download or the retry timer is running the request is ignored, so that no second
    // chain starts.
    if (loadStep_ != 2 || isResReady || busy()) return;
    loadStep_ = 1;
    requestConfig();
}

void ExternalResManager::requestConfig() {
    HttpRequest req;
    req.url = fillPlaceholder(configURL_, "#CACHE#", decimalFraction(Runtime::current()->random().next()));
    req.maxBytes = kMaxConfigBytes;
    configDownload_ = request(req, &ExternalResManager::configLoaded);
    if (!configDownload_) failed();
}

void ExternalResManager::requestBundle() {
    HttpRequest req;
    req.url = config_.resURL;
    req.maxBytes = BundleLimits{}.maxBundleBytes;
    req.followRedirects = false;  // the bundle comes from the service's host, not from wherever it points
    bundleDownload_ = request(req, &ExternalResManager::bundleLoaded);
    if (!bundleDownload_) failed();
}

void ExternalResManager::configLoaded(HttpDownload& download) {
    if (!succeeded(download)) return failed();
    // This is set before the body is parsed. If the reply is unusable, askAgain() recognises the
    // state by it; if it is good, a later failure makes retryLater() repeat the bundle and not the
    // configuration.
    loadStep_ = 2;
    auto parsed = parseRemoteConfig(download.body());
    if (!parsed || !isAcceptedBundleAddress(parsed->resURL, Runtime::current()->platform().service)) {
        overlay_->serviceError();
        return;
    }
    showDone(download);
    config_ = std::move(*parsed);
    requestBundle();
}

void ExternalResManager::bundleLoaded(HttpDownload& download) {
    if (!succeeded(download)) return failed();
    auto loaded = ResourceBundle::load(download.body());
    if (!loaded.ok() || !takeBundle(loaded.bundle)) return failed();
    showDone(download);

    Ticker::getInstance().init(*container_, TICKER_FPS);
    isResReady = true;
    overlay_->hide();
    auto bar = CrossPromo::getInstance();
    // A bar that has no parent yet is left alone: its own stage listener builds the items when it
    // is added.
    if (bar && bar->parent()) bar->initCrosspromos();
}

bool ExternalResManager::takeBundle(const std::shared_ptr<ResourceBundle>& bundle) {
    // All three panels or none: a bundle without one of them is retried like a broken one.
    auto center = bundle->createPanel(ParentCenter::PANEL);
    auto games = bundle->createPanel(GameCenter::PANEL);
    auto gate = bundle->createPanel(ParentCheck::PANEL);
    if (!center || !games || !gate) return false;

    // Nothing of the manager's state has changed up to here, so a bundle refused above leaves
    // config_.thumbs whole for the next attempt to match with its pictures.
    bundle_ = bundle;
    resMc_ = bundle->root();
    std::vector<PromoEntry> shown;
    for (PromoEntry& entry : config_.thumbs) {
        entry.picture = bundle->picture(entry.view);
        // An entry without a picture or a store address would be a dead tile.
        if (entry.picture && !entry.link.empty()) shown.push_back(entry);
    }
    config_.thumbs = std::move(shown);

    for (auto& panel : {center, games, gate}) {
        panel->setVisible(false);
        content_->addChild(panel);
    }
    center->setName("parentCenter");
    games->setName("gameCenter");
    gate->setName("parentCheck");
    // The panels read their data from this manager's getters during init(), which works because
    // configLoaded() stored config_ before it asked for the bundle.
    ParentCheck::getInstance().init(gate);
    ParentCenter::getInstance().init(center);
    GameCenter::getInstance().init(games);
    return true;
}

void ExternalResManager::retryLater() {
    // The step is read when the timer fires, and the connection kept in retry_ makes busy() true
    // during the wait.
    retry_ = afterMs(*content_, RETRY_MS, [this] {
        if (loadStep_ == 1)
            requestConfig();
        else
            requestBundle();
    });
}

bool ExternalResManager::busy() const {
    auto pending = [](const std::shared_ptr<HttpDownload>& d) {
        return d && d->state() == HttpDownload::State::Pending;
    };
    return pending(configDownload_) || pending(bundleDownload_) || retry_.connected();
}

std::vector<PromoEntry> ExternalResManager::getCrossPromoConfig(int count) {
    std::vector<PromoEntry> page;
    // The call counter serves as the page number. With 7 entries and a count of 5, the first call
    // gives indexes 0 to 4 and the second 5, 6, 0, 1, 2. A negative count gives an empty page, yet
    // still moves the counter on.
    for (size_t i : promoPage(config_.thumbs.size(), size_t(cpCount_), size_t(std::max(count, 0))))
        page.push_back(config_.thumbs[i]);
    ++cpCount_;
    return page;
}

void ExternalResManager::showParentCenter() { enter("parentCenter"); }
void ExternalResManager::showMoreApps() { enter("gameCenter"); }

void ExternalResManager::enter(std::string area) {
    if (!isResReady) {
        if (overlay_) overlay_->show();
        return;
    }
    ParentCheck::getInstance().show(&ExternalResManager::gatePassed, this, std::tuple<std::string>(std::move(area)));
}

void ExternalResManager::gatePassed(std::string area) {
    if (area == "parentCenter")
        ParentCenter::getInstance().show();
    else
        GameCenter::getInstance().show();
}

}  // namespace cz
