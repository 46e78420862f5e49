#include "ScenesModule.h"

#include "dog/DogModule.h"
#include "rabbit/RabbitModule.h"

namespace cz {

void installScenes(Runtime& rt) {
    installDogScene(rt);
    installRabbitScene(rt);
}

}  // namespace cz
