/*
 * Binds the dog's symbol to its scene class and five button symbols to the one SquashButton class
 * they share.
 */
#include "DogModule.h"

#include "DogScene.h"
#include "engine/host/Runtime.h"
#include "game/SquashButton.h"

namespace cz {

void installDogScene(Runtime& rt) {
    SymbolLibrary& library = rt.library();
    library.registerClass<DogScene>(DogScene::SYMBOL);
    for (const char* button : {"dog_btHoop", "dog_btSpin", "dog_btBall", "dog_btDrum", "dog_btJump"})
        library.registerClass<SquashButton>(button);
}

}  // namespace cz
