/*
 * Ties symbols to classes, so creating a registered symbol yields its scene or clip.
 */
#include "WorkshopModule.h"

#include "TransferClip.h"
#include "WorkshopScene.h"
#include "engine/host/Runtime.h"

namespace cz {

void installWorkshop(Runtime& rt) {
    SymbolLibrary& library = rt.library();
    library.registerClass<WorkshopScene>(WorkshopScene::SYMBOL);
    // Capturing the row by reference works because the table is static.
    for (const TransferRow& row : transferTable())
        library.registerClass(row.symbol, [&row] { return std::make_shared<TransferClip>(row); });
}

}  // namespace cz
