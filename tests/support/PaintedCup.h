// A painted animal made by hand, for tests of what the play scenes show of it:
// a cup clip whose parts are named by their part keys, each holding its
// painting shape `sp`, as the workshop hands it over in root `animal`.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "engine/display/Bitmap.h"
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

// A cup with a painted part for each key, handed over as `root`'s `animal`.
struct PaintedAnimal {
    std::shared_ptr<MovieClip> cup = std::make_shared<MovieClip>();
    std::map<std::string, std::shared_ptr<Shape>> parts;

    PaintedAnimal(MovieClip& root, std::initializer_list<const char*> keys) {
        for (const char* key : keys) parts[key] = paintPart(*cup, key);
        root.props().set("animal", std::static_pointer_cast<DisplayObject>(cup));
    }
};

// Whether `shape` lies masked in a clip below `holder`: a move clip there wears it.
inline bool wornBy(const Shape& shape, const DisplayObject& holder) {
    auto* c = dynamic_cast<const Container*>(&holder);
    return c && shape.parent() && c->contains(shape.parent()) && shape.mask();
}

// Whether `holder` wears every painted part of `animal`, naming those it lacks.
inline ::testing::AssertionResult wearsAll(const DisplayObject& holder, const PaintedAnimal& animal) {
    std::string missing;
    for (const auto& [key, sp] : animal.parts)
        if (!wornBy(*sp, holder)) missing += " " + key;
    if (missing.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << holder.name() << " lacks" << missing;
}

// Whether a snapshot clip shows a copy of its painting: a bitmap on top.
inline bool showsCopy(const Container& clip) {
    return clip.numChildren() > 0 && std::dynamic_pointer_cast<Bitmap>(clip.getChildAt(clip.numChildren() - 1));
}

}  // namespace cz::test
