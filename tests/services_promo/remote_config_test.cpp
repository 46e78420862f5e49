// Reading the remote configuration: the application id sent to the store's
// service, paging of the promotion entries, and replies that are broken or
// lack what the game reads.
#include <gtest/gtest.h>

#include "services/ExternalResManagerConfig.h"

namespace cz {
namespace {

// Only a leading "air." with something after it is cut. "airx.cupzoo" stays whole because no dot
// follows "air", and a bare "air." stays because cutting it would leave an empty id.
TEST(StoreAppId, DropsOnlyThePackagingPrefix) {
    struct Case {
        const char* runtimeId;
        const char* sent;
    };
    for (auto c : {Case{"air.com.brindle.cupzoo", "com.brindle.cupzoo"},
                   Case{"com.brindle.cupzoo", "com.brindle.cupzoo"},  // three letters and a dot, but no prefix
                   Case{"airx.cupzoo", "airx.cupzoo"}, Case{"air.", "air."}, Case{"", ""}})
        EXPECT_EQ(storeAppId(c.runtimeId), c.sent) << c.runtimeId;
}

// The text must parse back to the same double and never use exponent notation, so 1e-4 comes out
// as 0.0001. 0.30000000000000004 needs all 17 digits, since 0.3 reads back as a different double.
TEST(CacheValue, IsPlainDecimalWithTheFewestDigitsThatReadBack) {
    struct Case {
        double value;
        const char* text;
    };
    for (auto c : {Case{0, "0"}, Case{0.5, "0.5"}, Case{0.41, "0.41"}, Case{0.30000000000000004, "0.30000000000000004"},
                   Case{1e-4, "0.0001"}, Case{0.00001234, "0.00001234"},
                   Case{0x1p-53, "0.00000000000000011102230246251565"}, Case{0.9999999999999999, "0.9999999999999999"}})
        EXPECT_EQ(decimalFraction(c.value), c.text) << c.text;
}

// Entry i of a page is (page * 5 + i) % length. An empty list has to be handled before that
// remainder is taken, and gives empty pages.
TEST(PromoPage, WrapsRoundAndRepeatsAShortList) {
    struct Case {
        size_t length;
        std::vector<std::vector<size_t>> pages;
    };
    // With 7 entries, page 2 starts at 10 % 7 = 3 and runs 3, 4, 5, 6, 0. With 3 entries, page 1
    // starts at 5 % 3 = 2, so entries repeat within one page.
    for (const auto& c : {
             Case{7, {{0, 1, 2, 3, 4}, {5, 6, 0, 1, 2}, {3, 4, 5, 6, 0}}},
             Case{3, {{0, 1, 2, 0, 1}, {2, 0, 1, 2, 0}}},
             Case{12, {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 0, 1, 2}}},
             Case{1, {{0, 0, 0, 0, 0}}},
             Case{0, {{}, {}}},
         })
        for (size_t page = 0; page < c.pages.size(); ++page)
            EXPECT_EQ(promoPage(c.length, page, 5), c.pages[page]) << "length " << c.length << " page " << page;
}

TEST(RemoteConfigReply, RejectsWhatNamesNoUsableBundle) {
    // In order: empty text, a cut-off object, valid JSON that is no object, then objects whose
    // resURL is missing, a number or empty.
    for (const char* text : {"", "{\"resURL\": \"https://x/b.zip\"", "[1, 2]", "\"text\"", "null", "{\"thumbs\": []}",
                             "{\"resURL\": 7}", "{\"resURL\": \"\"}"})
        EXPECT_FALSE(parseRemoteConfig(text)) << text;
}

TEST(RemoteConfigReply, RejectsNestingDeeperThanJsonIsRead) {
    // The address is usable and the brackets balance, so the depth of 100000 alone must cause the
    // refusal.
    EXPECT_FALSE(parseRemoteConfig(R"({"resURL": "https://x/b.zip", "movies": )" + std::string(100000, '[') +
                                   std::string(100000, ']') + "}"));
}

// The whole host is compared, without regard to case, and the port may differ. Plain http passes
// only in the row whose service is itself plain http.
TEST(BundleAddress, IsTakenOverHttpsFromTheServicesOwnHostOnly) {
    struct Case {
        const char* resURL;
        const char* service;
        bool accepted;
    };
    // A host that merely starts with the service's name fails, as does one where that name stands
    // before an "@" as user info. Port 99999 exceeds 65535, and an empty service setting accepts
    // nothing.
    for (auto c : {
             Case{"https://svc.test/cupzoo/bundle.zip", "https://svc.test", true},
             Case{"HTTPS://SVC.test:8443/b.zip", "https://svc.test/", true},
             Case{"https://127.0.0.1:9/b.zip", "https://127.0.0.1:8443", true},
             Case{"https://[::1]/b.zip", "https://[::1]:8443", true},
             Case{"http://svc.test/b.zip", "https://svc.test", false},
             Case{"http://127.0.0.1:8080/b.zip", "http://127.0.0.1:8080", true},
             Case{"https://127.0.0.1/b.zip", "http://127.0.0.1:8080", true},
             Case{"https://elsewhere.example/b.zip", "https://svc.test", false},
             Case{"https://svc.test.elsewhere.example/b.zip", "https://svc.test", false},
             Case{"https://svc.test@elsewhere.example/b.zip", "https://svc.test", false},
             Case{"https://elsewhere.example\\@svc.test/b.zip", "https://svc.test", false},
             Case{"https://svc.test /b.zip", "https://svc.test", false},
             Case{"ftp://svc.test/b.zip", "https://svc.test", false},
             Case{"//svc.test/b.zip", "https://svc.test", false},
             Case{"https://svc.test:99999/b.zip", "https://svc.test", false},
             Case{"https://svc.test/b.zip", "", false},
         }) {
        EXPECT_EQ(isAcceptedBundleAddress(c.resURL, c.service), c.accepted) << c.resURL << " from " << c.service;
    }
}

TEST(RemoteConfigReply, CopiesEachEntrysLinkFromItsInfoRecord) {
    // "ghost" has no info record and "b" has one without a link, so both stay in the list with an
    // empty link.
    auto config = parseRemoteConfig(R"({
        "resURL": "https://x/b.zip",
        "thumbs": [ {"id": "a", "view": "va"}, {"id": "b", "view": "vb"}, {"id": "ghost", "view": "vg"},
                    {"id": "a"}, {"view": "vx"}, 42 ],
        "info": { "a": {"link": "market://a"}, "b": {"name": "no link"} } })");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->thumbs.size(), 3u);  // entries without a text id and view are left out
    EXPECT_EQ(config->thumbs[0].link, "market://a");
    EXPECT_EQ(config->thumbs[1].link, "");
    EXPECT_EQ(config->thumbs[2].link, "");
    // The link is also written into the JSON reply, so code reading the raw entries finds it there
    // too.
    EXPECT_EQ(config->reply["thumbs"][0]["link"], "market://a");
    EXPECT_EQ(config->resURL, "https://x/b.zip");
}

TEST(RemoteConfigReply, MissingOrWrongTypedKeysReadAsEmpty) {
    auto config = parseRemoteConfig(R"({ "resURL": "https://x/b.zip", "thumbs": {"id": "a"}, "info": [],
        "covers": "none", "apps": 3, "parentMessage": [], "rate": {}, "movies": {}, "extra": 1 })");
    // Only resURL decides whether a reply is refused; wrong types elsewhere are replaced by empty
    // values.
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->thumbs.empty());
    // Indexing a const JSON object requires the key to exist, so even movieSetting, absent from
    // the input, must have been filled in.
    const auto& r = config->reply;
    EXPECT_EQ(r["covers"], nlohmann::json::array());
    EXPECT_EQ(r["apps"], nlohmann::json::array());
    EXPECT_EQ(r["parentMessage"], nlohmann::json::object());
    EXPECT_EQ(r["rate"], "");
    EXPECT_EQ(r["movieSetting"], nlohmann::json::object());
    EXPECT_EQ(r["movies"], nlohmann::json::array());
    EXPECT_EQ(r["extra"], 1);  // other keys are kept as they came
}

}  // namespace
}  // namespace cz
