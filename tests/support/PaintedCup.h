// A painted animal made by hand, for tests of what the play scenes show of it:
// a cup clip whose parts are named by their part keys, each holding its
// painting shape `sp`, as the workshop hands it over in root `animal`.
#pragma once

#include <memory>
#include <string>

#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"

namespace cz::test {

// A part `key` of `cup` whose painting is a red dot 100 across at (x, y), or nothing.
inline std::shared_ptr<Shape> paintPart(MovieClip& cup, const std::string& key, bool painted = true, double x = 200,
                                        double y = 300) {
    auto part = std::make_shared<MovieClip>();
    part->setName(key);
    cup.addChild(part);
    auto sp = std::make_shared<Shape>();
    part->addChild(sp);
    part->props().set("sp", std::static_pointer_cast<DisplayObject>(sp));
    if (painted) {
        sp->graphics().lineStyle(100, 0xFF0000);
        sp->graphics().moveTo(x, y);
        sp->graphics().lineTo(x, y);
    }
    return sp;
}

}  // namespace cz::test
