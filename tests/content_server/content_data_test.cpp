// Checks the shipped configuration reply against what the game reads from it, so that a
// slip in content/config.json shows here rather than as a silent gap in the parent area.
#include "service_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

namespace cupzoo::content::test {
namespace {

using nlohmann::json;

// Parses anew on each call and reads the source folder, not the build tree's copy that
// builtContent names. json::parse throws on bad syntax and also on empty text, which is what
// readFile gives for a missing file, so either one fails the calling test.
json shippedConfig() { return json::parse(readFile(std::filesystem::path(CUPZOO_CONTENT_SOURCE) / "config.json")); }

// An empty text passes, so a caller that needs at least one character checks that itself.
bool allOf(std::string_view text, int (*accepted)(int)) {
    // Characters go through unsigned char because the <cctype> functions are undefined for
    // negative values.
    return std::all_of(text.begin(), text.end(), [&](unsigned char c) { return accepted(c) != 0; });
}

// A store page of a made-up app, or a page on example.com (or one of its subdomains).
bool isExampleAddress(std::string_view address) {
    constexpr std::string_view store = "market://details?id=com.example.";
    if (address.starts_with(store)) {
        const std::string_view app = address.substr(store.size());
        return !app.empty() && allOf(app, islower);
    }
    constexpr std::string_view web = "https://";
    if (!address.starts_with(web)) return false;
    const std::string_view rest = address.substr(web.size());
    // Without a slash, find returns npos and the whole rest becomes the host. The path is then
    // empty, which is accepted.
    const std::string_view host = rest.substr(0, rest.find('/'));
    const std::string_view path = rest.substr(host.size());
    const bool exampleHost = host == "example.com" || host.ends_with(".example.com");
    return exampleHost && allOf(path, [](int c) { return (islower(c) || c == '/') ? 1 : 0; });
}

// The link opener takes store and web addresses only, and the content names no real site.
void expectOpenableAddress(const json& value, const std::string& where) {
    SCOPED_TRACE(where);
    // Ends only this helper, so the calling test goes on to its next address.
    ASSERT_TRUE(value.is_string());
    EXPECT_TRUE(isExampleAddress(value.get<std::string>())) << value;
}

TEST(ConfigurationData, HasEveryKeyWithItsType) {
    const json config = shippedConfig();
    const std::pair<const char*, json::value_t> keys[] = {
        {"thumbs", json::value_t::array},  {"info", json::value_t::object},
        {"resURL", json::value_t::string}, {"covers", json::value_t::array},
        {"apps", json::value_t::array},    {"parentMessage", json::value_t::object},
        {"rate", json::value_t::string},   {"movieSetting", json::value_t::object},
        {"movies", json::value_t::array},
    };
    for (const auto& [key, type] : keys) {
        SCOPED_TRACE(key);
        // Must come before the lookup below, since operator[] on a const object needs the key to
        // exist.
        ASSERT_TRUE(config.contains(key));
        EXPECT_EQ(config[key].type(), type);
    }
}

TEST(ConfigurationData, EveryPromotionEntryHasAPictureNameAndAStoreLink) {
    const json config = shippedConfig();
    ASSERT_GE(config["thumbs"].size(), 7u) << "a page of five must show without repeats";
    std::set<std::string> ids;
    std::set<std::string> views;
    for (const json& thumb : config["thumbs"]) {
        const std::string id = thumb.at("id");
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id";
        EXPECT_TRUE(views.insert(thumb.at("view").get<std::string>()).second) << "duplicate view";
        ASSERT_TRUE(config["info"].contains(id));
        expectOpenableAddress(config["info"][id]["link"], "info." + id);
    }
}

TEST(ConfigurationData, EveryShowcaseAndParentAddressCanBeOpened) {
    const json config = shippedConfig();
    ASSERT_FALSE(config["covers"].empty());
    for (const json& cover : config["covers"]) {
        // The parser stores whole numbers from zero up as unsigned, so 3 passes while -3 and 1.5
        // fail.
        EXPECT_TRUE(cover.at("frame").is_number_unsigned() || cover.at("frame").is_string());
        expectOpenableAddress(cover.at("link"), "cover " + cover.at("frame").dump());
    }
    std::set<std::string> names;
    for (const json& app : config["apps"]) {
        const std::string name = app.at("name");
        EXPECT_TRUE(names.insert(name).second) << "duplicate app " << name;
        expectOpenableAddress(app.at("link"), "app " + name);
    }
    ASSERT_FALSE(config["parentMessage"].empty());
    for (const auto& [button, address] : config["parentMessage"].items()) {
        // "btnMore" passes; "btnmore" fails on its fourth letter and "btnMore2" on its digit. The
        // length test has to precede the read of button[3].
        EXPECT_TRUE(button.starts_with("btn") && button.size() > 3 && isupper(button[3]) && allOf(button, isalpha))
            << "not a button's instance name: " << button;
        expectOpenableAddress(address, "parentMessage." + button);
    }
    expectOpenableAddress(config["rate"], "rate");
}

}  // namespace
}  // namespace cupzoo::content::test
