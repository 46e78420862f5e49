/*
 * Runs the two actions back to back within the caller's own call, skipping whichever one is empty.
 */
#include "AdmobController.h"

#include "engine/host/Runtime.h"

namespace cz {

AdmobController& AdmobController::getInstance() { return Runtime::current()->service<AdmobController>(); }

void AdmobController::showInter(const std::function<void()>& before, const std::function<void()>& after) {
    if (before) before();
    if (after) after();
}

}  // namespace cz
