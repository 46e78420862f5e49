/*
 * Binds three symbols to their classes; ElephantScene creates its blocks through this library, so
 * SpringBlock must be registered before.
 */
#include "ElephantModule.h"

#include "ElephantScene.h"
#include "engine/host/Runtime.h"

namespace cz {

void installElephantScene(Runtime& rt) {
    SymbolLibrary& library = rt.library();
    library.registerClass<ElephantScene>(ElephantScene::SYMBOL);
    library.registerClass<SpringBlock>(SpringBlock::SYMBOL);
    library.registerClass<PowerBar>(PowerBar::SYMBOL);
}

}  // namespace cz
