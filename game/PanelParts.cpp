/*
 * Looks up named parts with findPart and acts on those that exist, so a missing part is skipped
 * while the others are still handled. fitToScreen reads the metrics ScreenSolution last recorded
 * and registers nothing, so it has to be called again after a resize.
 */
#include "PanelParts.h"

#include "ButtonSound.h"
#include "GameData.h"
#include "ScreenSolution.h"
#include "engine/display/TextField.h"

namespace cz::panel {

void setText(const std::shared_ptr<DisplayObject>& root, const std::string& path, const std::string& text) {
    if (auto field = findPartAs<TextField>(root, path)) field->setText(text);
}

void showLanguage(const std::shared_ptr<DisplayObject>& clip) {
    if (auto mc = std::dynamic_pointer_cast<MovieClip>(clip)) mc->gotoAndStop(GameData::lang());
}

void onClick(DisplayObject& view, const std::shared_ptr<DisplayObject>& button, std::function<void()> fn) {
    if (!button) return;
    soundOnPress(view, *button);
    view.listen(*button, PointerEvent::CLICK, [fn = std::move(fn)] { fn(); });
}

void fitToScreen(const std::shared_ptr<DisplayObject>& view, const std::string& button, double x, double y) {
    auto& screen = ScreenSolution::getInstance();
    // Both sizes stay 0 until the first ScreenSolution::update; fitting before that would shrink
    // the background to nothing.
    if (!view || screen.curW <= 0 || screen.curH <= 0) return;
    if (auto bg = findPart(view, "bg")) {
        bg->setWidth(screen.curW);
        bg->setHeight(screen.curH);
    }
    if (auto content = findPart(view, "content")) content->setScale(screen.curW / screen.sw);
    if (auto bar = findPart(view, "bar")) {
        bar->setScaleX(screen.curW / screen.sw);
        bar->setScaleY(screen.scale);
    }
    if (auto corner = findPart(view, button)) {
        corner->setScale(screen.scale);
        // On a 960 high stage with a 1920 high design the scale is 0.5, so x = 100 lands at 50.
        corner->setPosition(x * screen.scale, y * screen.scale);
    }
}

}  // namespace cz::panel
