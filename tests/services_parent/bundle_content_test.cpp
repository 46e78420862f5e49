// The bundle's art against the configuration reply it is served with: every
// name the reply gives has its picture, entry clip, cover frame or button in
// the bundle, and no picture a panel shows is missing.
#include <gtest/gtest.h>

#include "engine/display/Bitmap.h"
#include "services/GameCenter.h"
#include "services/ParentCenter.h"
#include "services/ParentCheck.h"
#include "tests/support/ParentArea.h"

namespace cz::test {
namespace {

struct Content {
    Runtime rt;
    std::shared_ptr<ResourceBundle> bundle = contentBundleLoaded();
    nlohmann::json config = nlohmann::json::parse(contentConfig());
};

// Bitmaps below `obj` on each frame of each clip, and the names of the ones without a picture.
void missingPictures(const std::shared_ptr<DisplayObject>& obj, const std::string& path,
                     std::vector<std::string>& out) {
    if (auto bitmap = std::dynamic_pointer_cast<Bitmap>(obj); bitmap && !bitmap->bitmapData()) out.push_back(path);
    auto clip = std::dynamic_pointer_cast<MovieClip>(obj);
    int frames = clip ? clip->totalFrames() : 1;
    for (int f = 1; f <= frames; ++f) {
        if (clip) clip->gotoAndStop(f);
        if (auto c = std::dynamic_pointer_cast<Container>(obj))
            for (auto& k : c->children()) missingPictures(k, path + "/" + std::to_string(f) + ":" + k->name(), out);
    }
}

TEST(BundleContent, EveryPromotionPictureIsInTheBundleAtTheBarsSize) {
    Content c;
    ASSERT_TRUE(c.bundle);
    ASSERT_GE(c.config["thumbs"].size(), 6u) << "enough entries for the bar to page";
    for (auto& thumb : c.config["thumbs"]) {
        auto view = thumb["view"].get<std::string>();
        auto picture = c.bundle->picture(view);
        ASSERT_TRUE(picture) << view;
        EXPECT_EQ(picture->width(), 140) << view;
        EXPECT_EQ(picture->height(), 140) << view;
        EXPECT_TRUE(c.bundle->root()->getChildByName(view)) << view;
    }
}

TEST(BundleContent, EveryNameOfTheReplyHasItsPartInThePanels) {
    Content c;
    ASSERT_TRUE(c.bundle);
    auto showcase = c.bundle->createPanel(GameCenter::PANEL);
    ASSERT_TRUE(showcase);
    auto covers = findPartAs<MovieClip>(showcase, "content.covers");
    ASSERT_TRUE(covers);
    for (auto& cover : c.config["covers"]) {
        if (cover["frame"].is_number())
            EXPECT_LE(cover["frame"].get<int>(), covers->totalFrames());
        else
            EXPECT_TRUE(covers->hasLabel(cover["frame"].get<std::string>()));
    }
    for (auto& app : c.config["apps"]) {
        auto name = app["name"].get<std::string>();
        for (auto part : {"desc", "dl"}) {
            auto clip = findPartAs<MovieClip>(showcase, "content.apps." + name + "." + part);
            ASSERT_TRUE(clip) << name << "." << part;
            EXPECT_EQ(clip->totalFrames(), 3) << name << "." << part << ": one frame per language";
        }
    }

    auto center = c.bundle->createPanel(ParentCenter::PANEL);
    auto page = findPartAs<MovieClip>(center, "content.contentView");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->totalFrames(), 3);
    for (int frame = 1; frame <= 3; ++frame) {
        page->gotoAndStop(frame);
        for (auto& [name, address] : c.config["parentMessage"].items())
            EXPECT_TRUE(page->getChildByName(name)) << name << " on frame " << frame;
    }
}

TEST(BundleContent, NoPanelShowsAMissingPicture) {
    Content c;
    ASSERT_TRUE(c.bundle);
    for (auto name : {ParentCheck::PANEL, ParentCenter::PANEL, GameCenter::PANEL}) {
        auto panel = c.bundle->createPanel(name);
        ASSERT_TRUE(panel) << name;
        std::vector<std::string> missing;
        missingPictures(panel, name, missing);
        EXPECT_TRUE(missing.empty()) << missing.front();
    }
}

}  // namespace
}  // namespace cz::test
