#include "ScenesModule.h"

#include "bird/BirdModule.h"
#include "dog/DogModule.h"
#include "frog/FrogModule.h"
#include "rabbit/RabbitModule.h"

namespace cz {

void installScenes(Runtime& rt) {
    installDogScene(rt);
    installRabbitScene(rt);
    installFrogScene(rt);
    installBirdScene(rt);
}

}  // namespace cz
