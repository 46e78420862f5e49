/*
 * Fills a runtime's symbol library with the classes its clips are built from. installShell first
 * runs the sound and the carousel installers, then registers the remaining symbols itself. Some
 * names come from a class's SYMBOL constant and others are written out here, so a renamed symbol
 * has to be changed in whichever place holds it.
 */
#include "GameModule.h"

#include "ButtonBar.h"
#include "CarouselModule.h"
#include "GameClip.h"
#include "GameLanguagePicture.h"
#include "Main.h"
#include "PaintHint.h"
#include "PressCatcher.h"
#include "RootLanguagePicture.h"
#include "SceneStandIn.h"
#include "SplashScreen.h"
#include "SquashButton.h"
#include "TitleScreen.h"
#include "WorkshopStandIn.h"
#include "engine/host/Runtime.h"
#include "sound/SoundModule.h"

namespace cz {

void installShell(Runtime& rt) {
    installSound(rt);
    installCarouselAndPopup(rt);
    SymbolLibrary& library = rt.library();
    library.registerClass<Main>("Main");
    library.registerClass<game_1>("game_1");
    library.registerClass<BrindleLoading2_2>("BrindleLoading2_2");
    library.registerClass<TitleScreen>(TitleScreen::SYMBOL);
    library.registerClass<RootLanguagePicture>(RootLanguagePicture::SYMBOL);
    library.registerClass<m4583_741>("m4583_741");
    library.registerClass<m6570_194>("m6570_194");
    library.registerClass<m4935_197>("m4935_197");
    library.registerClass<m6177_174>("m6177_174");
    library.registerClass<WorkshopStandIn>(WorkshopStandIn::SYMBOL);
    library.registerClass<SceneStandIn>(SceneStandIn::SYMBOL);
    // These buttons need no class of their own, so SquashButton is registered once under each
    // symbol.
    for (const char* button : {"shell_btBack", "shell_btNext", "shell_btWin", "shell_btPlay"})
        library.registerClass<SquashButton>(button);
}

}  // namespace cz
