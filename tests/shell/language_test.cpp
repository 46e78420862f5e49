// The two language conventions and the pictures that follow them.
#include <gtest/gtest.h>

#include "game/GameData.h"
#include "tests/support/GameRun.h"

namespace cz {
namespace {

TEST(Language, RootAndGameDataEachFollowTheirOwnRule) {
    struct Row {
        const char* code;
        int root, lang;
    };
    // The root takes 1 for any Chinese code and 2 otherwise. GameData takes 2 for zh-CN, 3 for
    // zh-TW and 1 for the rest, so zh-HK gives 1 and 1. Case is ignored.
    for (Row r : {Row{"en", 2, 1}, Row{"fr-FR", 2, 1}, Row{"zh-CN", 1, 2}, Row{"ZH-cn", 1, 2}, Row{"zh-TW", 1, 3},
                  Row{"zh-HK", 1, 1}, Row{"zh", 1, 1}}) {
        SCOPED_TRACE(r.code);
        test::GameRun run(1080, 1920, r.code);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(run.root->props().number("language"), r.root);
        run.ms(600);
        EXPECT_EQ(GameData::lang(), r.lang);
        // Each row builds a new runtime, so a stage pointer kept from the previous row would fail
        // here.
        EXPECT_EQ(GameData::stage(), &run.rt->stage());

        // The pictures pick their frame when they first show.
        for (auto [symbol, frame] : {std::pair{"元件32_102", r.root}, std::pair{"m4583_741", r.lang}}) {
            // For zh-TW the first picture must stop on frame 1 and the second on frame 3.
            auto picture = run.rt->library().instantiate(symbol);
            run.game().addChild(picture);
            picture->constructFirstFrame();
            EXPECT_EQ(picture->currentFrame(), frame) << symbol;
            EXPECT_FALSE(picture->isPlaying()) << symbol;
        }
    }
}

}  // namespace
}  // namespace cz
