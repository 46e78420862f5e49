/*
 * Binds two symbol names to their C++ classes, so that the library can build them.
 */
#include "BirdModule.h"

#include "BirdScene.h"
#include "IceBlock.h"
#include "engine/host/Runtime.h"

namespace cz {

void installBirdScene(Runtime& rt) {
    rt.library().registerClass<BirdScene>(BirdScene::SYMBOL);
    rt.library().registerClass<IceBlock>(IceBlock::SYMBOL);
}

}  // namespace cz
