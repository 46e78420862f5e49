#include "ScenesModule.h"

#include "dog/DogModule.h"
#include "elephant/ElephantModule.h"
#include "rabbit/RabbitModule.h"

namespace cz {

void installScenes(Runtime& rt) {
    installElephantScene(rt);
    installDogScene(rt);
    installRabbitScene(rt);
}

}  // namespace cz
