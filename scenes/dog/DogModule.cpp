#include "DogModule.h"

#include "DogScene.h"
#include "engine/host/Runtime.h"
#include "shell/SquashButton.h"

namespace cz {

void installDogScene(Runtime& rt) {
    SymbolLibrary& library = rt.library();
    library.registerClass<DogScene>("m2114_618");
    for (const char* button : {"dog_btHoop", "dog_btSpin", "dog_btBall", "dog_btDrum", "dog_btJump"})
        library.registerClass<SquashButton>(button);
}

}  // namespace cz
