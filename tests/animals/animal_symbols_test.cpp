// The finished animals are the shared art of the carousel, the title, the popup,
// the craft sets and the play scenes, which all address their parts by key. These
// tests load the whole library, as the game does, and check each animal's parts,
// its idle loop and its size.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/host/Runtime.h"

namespace {

struct Animal {
    int number;
    const char* body;
    std::vector<std::string> parts;  // every part key, the body included
};

void PrintTo(const Animal& a, std::ostream* os) { *os << "animal" << a.number; }

const std::vector<Animal> kAnimals = {
    {1, "hst", {"hst", "h1a", "h1b", "h2a", "h2b", "h3", "h4a", "h4b"}},
    {2, "hst", {"hst", "h1", "h2a", "h2b"}},
    {3, "hst", {"hst", "h1a", "h1b", "h3a", "h3b"}},
    {4, "h6", {"h6", "h1", "h2"}},
    {5, "hst", {"hst", "h1a", "h1b", "h4a", "h4b", "h5a", "h5b"}},
    {6, "hst", {"hst", "h1", "h2", "h3a", "h3b", "h4m", "h4n"}},
};

std::string nameOf(const Animal& a, const std::string& suffix = "") {
    return "animal" + std::to_string(a.number) + suffix;
}

std::vector<std::string> childrenOf(const Animal& a) {
    auto names = a.parts;
    names.push_back("face");
    return names;
}

struct Pose {
    double x, y, scaleX, scaleY, rotation;
};

Pose poseOf(const cz::DisplayObject& o) { return {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation()}; }

void expectSamePose(const Pose& a, const Pose& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-6) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6) << what;
    EXPECT_NEAR(a.scaleX, b.scaleX, 1e-6) << what;
    EXPECT_NEAR(a.scaleY, b.scaleY, 1e-6) << what;
    EXPECT_NEAR(a.rotation, b.rotation, 1e-6) << what;
}

class AnimalSymbols : public ::testing::TestWithParam<Animal> {
protected:
    void SetUp() override { ASSERT_TRUE(rt.library().loadDirectory("assets/library")) << rt.library().errorText(); }
    cz::Runtime rt;
};

// Each part is an instance of its own symbol under its key, so code can find it by
// name and other art can place the same outline by symbol name.
TEST_P(AnimalSymbols, FinishedAnimalHoldsEachPartUnderItsKey) {
    const Animal& a = GetParam();
    auto animal = rt.library().create(nameOf(a));
    ASSERT_TRUE(animal);
    for (auto& key : a.parts) {
        ASSERT_TRUE(rt.library().has(nameOf(a, "_" + key))) << key;
        auto part = animal->getChildByName(key);
        ASSERT_TRUE(part) << nameOf(a) << " has no " << key;
        EXPECT_EQ(part->symbolName(), nameOf(a, "_" + key));
        EXPECT_FALSE(part->getBounds(part.get()).isEmpty()) << key << " draws nothing";
    }
    auto face = animal->getChildByName("face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->symbolName(), nameOf(a, "_face"));
}

// A part glued to the cup touches the body; one placed off it floats in the air.
TEST_P(AnimalSymbols, EveryPartTouchesTheBody) {
    const Animal& a = GetParam();
    auto animal = rt.library().create(nameOf(a));
    ASSERT_TRUE(animal);
    auto body = animal->getChildByName(a.body);
    ASSERT_TRUE(body);
    cz::Rect cup = body->getBounds(animal.get());
    for (auto& key : a.parts) {
        if (key == a.body) continue;
        auto part = animal->getChildByName(key);
        ASSERT_TRUE(part) << key;
        EXPECT_TRUE(part->getBounds(animal.get()).intersects(cup)) << key << " does not meet the cup";
    }
}

// The animal stands on its origin at the cup's bottom centre and fits a card.
TEST_P(AnimalSymbols, StandsOnItsOriginAtASensibleSize) {
    const Animal& a = GetParam();
    auto animal = rt.library().create(nameOf(a));
    ASSERT_TRUE(animal);
    cz::Rect all = animal->getBounds(animal.get());
    ASSERT_FALSE(all.isEmpty());
    EXPECT_GT(all.height, 250);
    EXPECT_LT(all.height, 700);
    EXPECT_LT(all.width, 700);
    EXPECT_LT(all.x, 0);
    EXPECT_GT(all.right(), 0);
    EXPECT_NEAR(all.bottom(), 0, 30) << "feet and rim end near the origin";

    cz::Rect cup = animal->getChildByName(a.body)->getBounds(animal.get());
    EXPECT_NEAR(cup.bottom(), 0, 8);
    EXPECT_NEAR(cup.x + cup.width / 2, 0, 2) << "the cup is centred on the origin";
    EXPECT_NEAR(cup.height, 300, 30);
    EXPECT_NEAR(cup.width, 260, 30);
}

// The idle loop keeps the same part objects on every frame (a rebuilt part would
// drop whatever code put into it, such as a painting) and starts and ends in the
// finished animal's pose, so it loops without a jump.
TEST_P(AnimalSymbols, IdleLoopsTheSamePartsFromTheStandingPose) {
    const Animal& a = GetParam();
    auto standing = rt.library().create(nameOf(a));
    auto idle = rt.library().create(nameOf(a, "_idle"));
    ASSERT_TRUE(standing && idle);
    ASSERT_GT(idle->totalFrames(), 1);

    std::vector<cz::DisplayObjectPtr> first;
    for (auto& key : childrenOf(a)) {
        auto part = idle->getChildByName(key);
        ASSERT_TRUE(part) << nameOf(a, "_idle") << " has no " << key;
        EXPECT_EQ(part->symbolName(), standing->getChildByName(key)->symbolName()) << key;
        expectSamePose(poseOf(*part), poseOf(*standing->getChildByName(key)), key + " at frame 1");
        first.push_back(part);
    }
    bool moved = false;
    for (int f = 2; f <= idle->totalFrames(); ++f) {
        idle->gotoAndStop(f);
        auto names = childrenOf(a);
        for (size_t i = 0; i < names.size(); ++i) {
            auto part = idle->getChildByName(names[i]);
            ASSERT_EQ(part, first[i]) << names[i] << " was rebuilt at frame " << f;
            auto p = poseOf(*part), rest = poseOf(*standing->getChildByName(names[i]));
            moved = moved || std::abs(p.y - rest.y) > 0.5 || std::abs(p.rotation - rest.rotation) > 0.5 ||
                    std::abs(p.scaleY - rest.scaleY) > 0.005;
        }
    }
    EXPECT_TRUE(moved) << "the idle never moves";
    for (auto& key : childrenOf(a))
        expectSamePose(poseOf(*idle->getChildByName(key)), poseOf(*standing->getChildByName(key)),
                       key + " at the last frame");
}

INSTANTIATE_TEST_SUITE_P(SixAnimals, AnimalSymbols, ::testing::ValuesIn(kAnimals),
                         [](const auto& info) { return "animal" + std::to_string(info.param.number); });

// Other screens stand the animals on the shared shadow and show the blank cup.
TEST(AnimalCommon, SharedPiecesExist) {
    cz::Runtime rt;
    ASSERT_TRUE(rt.library().loadDirectory("assets/library")) << rt.library().errorText();
    for (const char* name : {"animals_shadow", "animals_cup", "animals_cup_silhouette"}) {
        auto clip = rt.library().create(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->getBounds(clip.get()).isEmpty()) << name;
    }
}

}  // namespace
