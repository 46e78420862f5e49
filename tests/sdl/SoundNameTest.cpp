// Which sound names the mixer device turns into file paths.
#include "engine/audio/SoundName.h"

#include <gtest/gtest.h>

namespace cz {
namespace {

TEST(SoundName, PlainStemsPassAndAnythingThatCouldLeaveTheFolderDoesNot) {
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        {"bgm1", true},
        {"kick_3-b", true},
        {"Sound 2 (loop)", true},
        {"v1.2", true},
        {"开场_100", true},  // library names are used as they stand
        {"", false},
        {"..", false},
        {"../bgm1", false},
        {"a..b", false},
        {".hidden", false},
        {"sub/bgm1", false},
        {"/etc/passwd", false},
        {"sub\\bgm1", false},
        {"C:bgm1", false},
        {" bgm1", false},
        {"bgm1 ", false},
        {"bgm1\n", false},
        {std::string("bg\0m1", 5), false},
        {"bgm1*", false},
        {std::string(201, 'a'), false},
        {std::string(200, 'a'), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.name << '"');
        EXPECT_EQ(isSafeSoundName(c.name), c.safe);
    }
}

}  // namespace
}  // namespace cz
