/*
 * Registers the rabbit's scene class in the runtime's library under its symbol.
 */
#include "RabbitModule.h"

#include "RabbitScene.h"
#include "engine/host/Runtime.h"

namespace cz {

void installRabbitScene(Runtime& rt) { rt.library().registerClass<RabbitScene>(RabbitScene::SYMBOL); }

}  // namespace cz
