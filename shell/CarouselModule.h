// Installs the carousel, the finished-animal popup and the completion effect
// in a runtime: their classes for the library symbols the game clip places.
#pragma once

namespace cz {

class Runtime;
void installCarouselAndPopup(Runtime& rt);

}  // namespace cz
