// The Cup Zoo page's program: the game in a browser. The page passes the
// options it allows (the service is the page's own origin) as arguments; the
// library and app.json are packaged at /library and /app.json.
#include <iostream>

#include "GameInstall.h"
#include "engine/host/HostOptions.h"
#include "engine/host/web/WebHost.h"

int main(int argc, char** argv) {
    cz::HostOptions options;
    options.library = "/library";
    options.platform.manufacturer = "Browser";
    options.platform.os = "Web";
    std::string error;
    bool help = false;
    if (!cz::loadPackageMetadata("/app.json", options.platform, error) ||
        !cz::parseHostOptions(argc, argv, options, error, help)) {
        std::cerr << "cupzoo: " << error << std::endl;
        return 2;
    }
    cz::GameHooks hooks;
    hooks.install = cz::installGame;
    return cz::runBrowser(options, hooks);
}
