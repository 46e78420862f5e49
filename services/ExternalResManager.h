// Everything the app fetches from the maker's web service. Started once by the
// root clip: it waits for the network overlay's "NetworkOK", fetches the
// configuration, then the resource bundle it names, and is ready once both are
// in; from then on the promotion bar, the showcase and the parent center take
// their data from it. It is also the way into the parent area: both entries go
// through the parent gate, and before the bundle is ready they show the
// network overlay instead. Nothing fetched is kept between runs.
//
// A download that fails (no reply, an HTTP error status, a bundle that does not
// load) is tried again 10 s later, without end: the configuration while no
// reply has been read, the bundle afterwards; meanwhile the overlay shows its
// wait view, and only a download that succeeded shows its final figures. A
// reply that cannot be used (not a JSON object, no bundle address, or one that
// isAcceptedBundleAddress refuses) is not tried again by itself: nothing is
// pending and the overlay shows its service error, whose retry button asks
// for the configuration again.
//
// One per run, reached through getInstance (a runtime service). Call from the
// frame loop's thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ExternalResManagerConfig.h"
#include "engine/display/MovieClip.h"
#include "engine/net/HttpClient.h"

namespace cz {

class Runtime;
class ResourceBundle;
class NetworkMonitor;

class ExternalResManager {
public:
    static constexpr const char* CONFIG_URL =
        "/appinfo/getinfo/?version=2&orien=#ORIEN#&app_id=#APP_ID#&platform=#PLATFORM#&_cache=#CACHE#";
    static constexpr const char* PLATFORM = "huawei";
    static constexpr double RETRY_MS = 10000;
    static constexpr unsigned TICKER_FPS = 24;
    static constexpr int CROSS_PROMO_COUNT = 5;

    static ExternalResManager& getInstance();
    // Lets the shell start the manager with the root clip.
    static void install(Runtime& rt);

    void init(const std::shared_ptr<Container>& container);

    // The next page of promotion entries: always `count` of them while there
    // are any, repeating when the list is shorter.
    std::vector<PromoEntry> getCrossPromoConfig(int count = CROSS_PROMO_COUNT);
    // The reply's own values; empty of their type before a reply, or when it lacked them.
    const nlohmann::json& getCoversConfig() const { return config_.reply["covers"]; }
    const nlohmann::json& getAppsConfig() const { return config_.reply["apps"]; }
    const nlohmann::json& getParentMessageConfig() const { return config_.reply["parentMessage"]; }
    const std::string& getRateURL() const { return config_.reply["rate"].get_ref<const std::string&>(); }
    const nlohmann::json& getMovieSetting() const { return config_.reply["movieSetting"]; }
    const nlohmann::json& getMoviesConfig() const { return config_.reply["movies"]; }

    void showParentCenter();
    void showMoreApps();

    bool isResReady = false;

    int loadStep() const { return loadStep_; }
    const std::string& configURL() const { return configURL_; }
    const std::shared_ptr<Sprite>& content() const { return content_; }
    const std::shared_ptr<MovieClip>& resMc() const { return resMc_; }
    // A download or a retry is under way.
    bool busy() const;

private:
    void onNetworkOK();
    void requestConfig();
    void requestBundle();
    std::shared_ptr<HttpDownload> request(HttpRequest req, void (ExternalResManager::*done)(HttpDownload&));
    void configLoaded(HttpDownload& download);
    void bundleLoaded(HttpDownload& download);
    bool takeBundle(const std::shared_ptr<ResourceBundle>& bundle);
    void showDone(const HttpDownload& download);
    void failed();
    void retryLater();
    void askAgain();
    void enter(std::string area);
    void gatePassed(std::string area);

    std::shared_ptr<Container> container_;
    std::shared_ptr<HttpDownload> bundleDownload_;
    std::shared_ptr<Sprite> content_;
    std::shared_ptr<HttpDownload> configDownload_;
    RemoteConfig config_ = RemoteConfig::none();
    int loadStep_ = 0;
    std::string configURL_;
    std::shared_ptr<MovieClip> resMc_;
    int cpCount_ = 0;

    std::shared_ptr<ResourceBundle> bundle_;  // the clips of resMc and the panels use its library
    std::shared_ptr<NetworkMonitor> overlay_;
    std::string caFile_;
    Connection networkOk_, retry_;
    std::vector<Connection> listening_;  // on the running download
};

}  // namespace cz
