/*
 * Keeps the language and stage in a runtime service, so they belong to the current run. Until
 * `init` is called, the language reads as English and the stage as null.
 */
#include "GameData.h"

#include <algorithm>
#include <cctype>

#include "engine/host/Runtime.h"

namespace cz {

struct GameData::State {
    int lang = LANG_EN;
    Stage* stage = nullptr;
};

namespace {
GameData::State& state() { return Runtime::current()->service<GameData::State>(); }

std::string lower(std::string s) {
    // `tolower` is undefined for negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

void GameData::init(Stage& stage) {
    state().stage = &stage;
    state().lang = langOfCode(Runtime::current()->platform().language);
}

int GameData::lang() { return state().lang; }
Stage* GameData::stage() { return state().stage; }

// Matches anywhere in the code, ignoring case: "zh-CN" gives 2, but "zh-Hans-CN" contains neither
// form and gives 1.
int GameData::langOfCode(const std::string& code) {
    std::string c = lower(code);
    if (c.find("zh-cn") != std::string::npos) return LANG_ZH_CN;
    if (c.find("zh-tw") != std::string::npos) return LANG_ZH_TW;
    return LANG_EN;
}

int GameData::rootLanguageOfCode(const std::string& code) {
    return lower(code).find("zh") != std::string::npos ? 1 : 2;
}

}  // namespace cz
