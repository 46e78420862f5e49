/*
 * Ties both classes to their symbols; the scene's init() creates its rocks by symbol and throws
 * without their class.
 */
#include "MonkeyModule.h"

#include "MonkeyScene.h"
#include "engine/host/Runtime.h"

namespace cz {

void installMonkeyScene(Runtime& rt) {
    SymbolLibrary& library = rt.library();
    library.registerClass<MonkeyScene>(MonkeyScene::SYMBOL);
    library.registerClass<Rock>(Rock::SYMBOL);
}

}  // namespace cz
