// The run's language and stage, static for the whole game. `lang` is 1 for
// English and every language that is not Chinese, 2 for simplified ("zh-cn")
// and 3 for traditional Chinese ("zh-tw"). The root clip keeps its own,
// coarser `language` (1 for any "zh" code, else 2); a code such as "zh-hk"
// is Chinese for the root but English here, and each screen uses the one
// named for it.
#pragma once

#include <string>

namespace cz {

class Stage;

class GameData {
public:
    static constexpr int LANG_EN = 1, LANG_ZH_CN = 2, LANG_ZH_TW = 3;

    // Stores the stage and sets `lang` from the platform's language code.
    static void init(Stage& stage);
    static int lang();
    static Stage* stage();

    static int langOfCode(const std::string& code);
    // The root's convention: 1 for any Chinese code, 2 otherwise.
    static int rootLanguageOfCode(const std::string& code);

    struct State;
};

}  // namespace cz
