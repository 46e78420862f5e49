/*
 * Looks up parts of a panel by dotted path and sets their text or language frame; a part that is
 * absent or of another type is passed over without an error.
 */
#include "ParentCenterParts.h"

#include "engine/display/TextField.h"
#include "shell/GameData.h"

namespace cz::panel {

std::shared_ptr<DisplayObject> findPart(const std::shared_ptr<DisplayObject>& root, const std::string& path) {
    std::shared_ptr<DisplayObject> at = root;
    size_t from = 0;
    while (at && from <= path.size()) {
        size_t dot = path.find('.', from);
        // For "content.option1" the first round takes "content", the second starts at 8 and takes
        // "option1". A missing child makes the result null and ends the walk.
        std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        auto container = std::dynamic_pointer_cast<Container>(at);
        at = container ? container->getChildByName(name) : nullptr;
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return at;
}

void setText(const std::shared_ptr<DisplayObject>& root, const std::string& path, const std::string& text) {
    if (auto field = findPartAs<TextField>(root, path)) field->setText(text);
}

void showLanguage(const std::shared_ptr<DisplayObject>& clip) {
    if (auto mc = std::dynamic_pointer_cast<MovieClip>(clip)) mc->gotoAndStop(GameData::lang());
}

}  // namespace cz::panel
