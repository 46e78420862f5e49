/*
 * Passes one runtime to the install function of each of the six animal scenes, so a new scene
 * needs its call added here.
 */
#include "ScenesModule.h"

#include "bird/BirdModule.h"
#include "dog/DogModule.h"
#include "elephant/ElephantModule.h"
#include "frog/FrogModule.h"
#include "monkey/MonkeyModule.h"
#include "rabbit/RabbitModule.h"

namespace cz {

void installScenes(Runtime& rt) {
    installElephantScene(rt);
    installMonkeyScene(rt);
    installDogScene(rt);
    installRabbitScene(rt);
    installFrogScene(rt);
    installBirdScene(rt);
}

}  // namespace cz
