/*
 * Ties the frog scene's class to the symbol that stands for it.
 */
#include "FrogModule.h"

#include "FrogScene.h"
#include "engine/host/Runtime.h"

namespace cz {

void installFrogScene(Runtime& rt) { rt.library().registerClass<FrogScene>(FrogScene::SYMBOL); }

}  // namespace cz
