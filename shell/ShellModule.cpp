/*
 * Registers the shell's classes with a runtime's symbol library, which links a symbol's name to
 * the C++ class for it. Each screen or clip class supplies its own name through SYMBOL, so a
 * renamed symbol is changed in the class and this list follows. SquashButton is the exception, as
 * it serves several symbols.
 */
#include "ShellModule.h"

#include "ButtonBar.h"
#include "CarouselScreen.h"
#include "DoneEffect.h"
#include "GameClip.h"
#include "GameLanguagePicture.h"
#include "Main.h"
#include "PaintHint.h"
#include "PressCatcher.h"
#include "RootLanguagePicture.h"
#include "SplashScreen.h"
#include "TitleScreen.h"
#include "WinPopup.h"
#include "engine/host/Runtime.h"
#include "game/SquashButton.h"

namespace cz {

void installShell(Runtime& rt) {
    SymbolLibrary& library = rt.library();
    library.registerClass<Main>(Main::SYMBOL);
    library.registerClass<GameClip>(GameClip::SYMBOL);
    library.registerClass<SplashScreen>(SplashScreen::SYMBOL);
    library.registerClass<TitleScreen>(TitleScreen::SYMBOL);
    library.registerClass<RootLanguagePicture>(RootLanguagePicture::SYMBOL);
    library.registerClass<GameLanguagePicture>(GameLanguagePicture::SYMBOL);
    library.registerClass<CarouselScreen>(CarouselScreen::SYMBOL);
    library.registerClass<WinPopup>(WinPopup::SYMBOL);
    library.registerClass<DoneEffect>(DoneEffect::SYMBOL);
    library.registerClass<ButtonBar>(ButtonBar::SYMBOL);
    library.registerClass<PaintHint>(PaintHint::SYMBOL);
    library.registerClass<PressCatcher>(PressCatcher::SYMBOL);
    // The button names are spelled out because one class covers them all; a further symbol that
    // should behave as a SquashButton needs its own entry here.
    for (const char* button : {"carousel_backButton", "popup_againButton", "popup_animalsButton", "shell_btBack",
                               "shell_btNext", "shell_btPlay"})
        library.registerClass<SquashButton>(button);
}

}  // namespace cz
