/*
 * Starts a game in strict order: the install hook registers classes before the root symbol is
 * instantiated, and the root joins the stage before its first frame is constructed.
 */
#include "GameStart.h"

#include "Runtime.h"

namespace cz {

MovieClipPtr startGame(Runtime& rt, const HostOptions& o, const GameHooks& hooks, std::ostream& err) {
    if (!rt.library().loadDirectory(o.library)) {
        err << rt.library().errorText();
        return nullptr;
    }
    if (hooks.install) hooks.install(rt);
    auto root = rt.library().instantiate(o.root);
    if (!root) {
        err << "cupzoo: no symbol '" << o.root << "' in " << o.library << "\n";
        return nullptr;
    }
    root->setName("root");
    rt.stage().addChild(root);
    root->constructFirstFrame();
    return root;
}

}  // namespace cz
