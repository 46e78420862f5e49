/*
 * Ties symbol names in the runtime's library to C++ classes: the three button symbols share
 * SquashButton, while each of the other three gets a class of its own.
 */
#include "CarouselModule.h"

#include "Carousel.h"
#include "DoneEffect.h"
#include "SquashButton.h"
#include "WinPopup.h"
#include "engine/host/Runtime.h"

namespace cz {

void installCarouselAndPopup(Runtime& rt) {
    auto& library = rt.library();
    library.registerClass<m8474_138>("m8474_138");
    library.registerClass<m9121_79>("m9121_79");
    library.registerClass<DoneEffect>("元件5复制3_87");
    library.registerClass<SquashButton>("carousel_backButton");
    library.registerClass<SquashButton>("popup_againButton");
    library.registerClass<SquashButton>("popup_animalsButton");
}

}  // namespace cz
