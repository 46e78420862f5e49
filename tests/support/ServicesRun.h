// The online services in one process as the shell starts them: the services'
// part of the real library, a bare root clip on a stage of the given size,
// ScreenSolution recorded, the promotion bar made and added through the shell's
// hook and the resource manager started with the root. HTTP goes to a scripted
// client; the content is the build's configuration reply and bundle.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/host/Runtime.h"
#include "engine/net/FakeHttpClient.h"
#include "game/PanelParts.h"
#include "game/ScreenSolution.h"
#include "game/ServicesHook.h"
#include "services/CrossPromo.h"
#include "services/ExternalResManager.h"
#include "services/NetworkMonitor.h"
#include "services/ServicesModule.h"
#include "tests/support/RunHarness.h"

namespace cz::test {

inline const std::string kService = "https://svc.test";
inline const std::string kConfigPrefix = kService + "/appinfo/getinfo/";
inline const std::string kBundlePrefix = kService + "/cupzoo/";

inline std::string readContent(const std::string& file) {
    std::ifstream in(std::filesystem::path(CUPZOO_CONTENT_DIR) / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The build's configuration reply with its bundle on the service, as the service sends it.
inline const std::string& contentConfig() {
    static const std::string text = [] {
        auto config = nlohmann::json::parse(readContent("config.json"));
        config["resURL"] = kBundlePrefix + "bundle.zip";
        return config.dump();
    }();
    return text;
}
inline const std::string& contentBundle() {
    static const std::string bytes = readContent("bundle.zip");
    return bytes;
}

inline PlatformInfo testPlatform() {
    PlatformInfo p;
    p.appId = "air.com.brindle.cupzoo";
    p.orientation = "portrait";
    p.service = kService;
    return p;
}

// The scripted client, a base so that it is made before the runtime and
// outlives it: the runtime's monitor and downloads use it.
struct ScriptedHttp {
    FakeHttpClient http;
};

struct ServicesRun : ScriptedHttp, RunHarness {
    explicit ServicesRun(int width = 1080, int height = 1920, PlatformInfo platform = testPlatform())
        : ServicesRun(setupOf(width, height, std::move(platform))) {}
    explicit ServicesRun(RuntimeSetup setup) : RunHarness(std::move(setup)) {
        rt->setHttpClient(&http);
        http.setClock(&rt->clock());
        loaded = rt->library().loadDirectory("assets/library/services");
        installServices(*rt);
    }
    static RuntimeSetup setupOf(int width, int height, PlatformInfo platform) {
        RuntimeSetup setup;
        setup.stageWidth = width;
        setup.stageHeight = height;
        setup.platform = std::move(platform);
        return setup;
    }

    // What the root's start-up does 500 ms after launch, and the title screen showing the bar.
    void start() {
        root = std::make_shared<MovieClip>();
        root->setName("root");
        rt->stage().addChild(root);
        auto& screen = ScreenSolution::getInstance();
        screen.init(1080, 1920);
        screen.update(rt->stage().stageWidth(), rt->stage().stageHeight());
        ServicesHook::getInstance().createPromoBar(*root);
        ServicesHook::getInstance().startResources(*root);
        ServicesHook::getInstance().showPromoBar();
    }

    // Replies for the probe, the configuration and the bundle, in that order.
    void serveAll(const std::string& config = contentConfig()) {
        http.reply(kService + "/", FakeHttpClient::ok("ok"));
        http.reply(kConfigPrefix, FakeHttpClient::ok(config).inSteps(2));
        http.reply(kBundlePrefix, FakeHttpClient::ok(contentBundle()).inSteps(4));
    }

    ExternalResManager& manager() const { return ExternalResManager::getInstance(); }
    std::shared_ptr<NetworkMonitor> overlay() const { return NetworkMonitor::getInstance(); }
    std::shared_ptr<CrossPromo> bar() const { return CrossPromo::getInstance(); }

    std::vector<std::string> requestsTo(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& url : http.urls())
            if (url.starts_with(prefix)) out.push_back(url);
        return out;
    }

    ::testing::AssertionResult ready() {
        return until([this] { return manager().isResReady; });
    }

    std::shared_ptr<MovieClip> root;
    bool loaded = false;
};

template <class T = DisplayObject>
std::shared_ptr<T> part(const DisplayObjectPtr& parent, const std::string& path) {
    return findPartAs<T>(parent, path);
}

}  // namespace cz::test
