// Which addresses the game hands to the desktop's opener: web and store
// addresses only, and none with a character that would not show as itself;
// and the web page that stands in for a store link where no store app can.
#include <gtest/gtest.h>

#include "engine/net/LinkOpener.h"
#include "engine/net/StoreWebPage.h"

namespace cz::test {
namespace {

struct LinkCase {
    // Becomes part of the test name, so it holds only letters, digits and underscores.
    const char* what;
    // A std::string, because one case carries a NUL byte that a C string would end at.
    std::string url;
    bool opened;
};

// gtest finds this by its name and argument type and prints it for a failed case, which keeps
// control characters and broken bytes of the address out of the output.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }

class LinkFilter : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkFilter, OpensOnlyPlainWebAndStoreAddresses) {
    const LinkCase& c = GetParam();
    // New for each case, so the number of recorded links is 1 or 0 and a refused link must leave
    // no trace.
    RecordingLinkOpener opener;
    EXPECT_EQ(isOpenableLink(c.url), c.opened);
    EXPECT_EQ(opener.open(c.url), c.opened);
    EXPECT_EQ(opener.opened().size(), c.opened ? 1u : 0u);
}

// Non-ASCII letters pass, so a refusal is about the character and not about its being outside
// ASCII. The nul case gives its length: 20 characters and the NUL make 21. The overlong bytes c0
// a0 would decode to 0x20, a space in two bytes; ed a0 80 would be the surrogate U+D800; e2 80
// lacks its third byte. The last case has only plain letters, so its 4120 bytes alone get it
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkFilter,
    ::testing::Values(LinkCase{"https", "https://www.example.com/privacy", true},
                      LinkCase{"http_upper_case", "HTTP://example.com/", true},
                      LinkCase{"store", "market://details?id=com.example.app", true},
                      LinkCase{"non_ascii_letters", "https://example.com/Zoo-\u00e9\u52a8\u7269", true},
                      LinkCase{"scheme_only", "https://", false}, LinkCase{"other_scheme", "file:///etc/passwd", false},
                      LinkCase{"javascript", "javascript:alert(1)", false},
                      LinkCase{"space", "https://example.com/a b", false},
                      LinkCase{"tab", "https://example.com/a\tb", false},
                      LinkCase{"newline", "https://example.com/\n--flag", false},
                      LinkCase{"nul", std::string("https://example.com/\0x", 21), false},
                      LinkCase{"delete", "https://example.com/\x7f", false},
                      LinkCase{"c1_control", "https://example.com/\u0085", false},
                      LinkCase{"no_break_space", "https://example.com/\u00a0x", false},
                      LinkCase{"ideographic_space", "https://example.com/\u3000x", false},
                      LinkCase{"right_to_left_override", "https://example.com/\u202egpj.exe", false},
                      LinkCase{"right_to_left_isolate", "https://example.com/\u2067x", false},
                      LinkCase{"zero_width_space", "https://exam\u200bple.com/", false},
                      LinkCase{"byte_order_mark", "https://example.com/\ufeff", false},
                      LinkCase{"soft_hyphen", "https://exam\u00adple.com/", false},
                      LinkCase{"tag_character", "https://example.com/\U000E0041", false},
                      LinkCase{"stray_byte", "https://example.com/\xff", false},
                      LinkCase{"overlong_space", "https://example.com/\xc0\xa0", false},
                      LinkCase{"surrogate", "https://example.com/\xed\xa0\x80", false},
                      LinkCase{"cut_short", "https://example.com/\xe2\x80", false},
                      LinkCase{"too_long", "https://example.com/" + std::string(4100, 'a'), false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StoreWebPage, IsTheStoresPageForItsLinkOrNone) {
    struct Case {
        std::string link;
        // Empty when the link has no web page to stand in for it.
        std::optional<std::string> page;
    } cases[] = {
        {"market://details?id=com.example.paperboats",
         "https://play.google.com/store/apps/details?id=com.example.paperboats"},
        {"MARKET://details?id=com.example.a_b", "https://play.google.com/store/apps/details?id=com.example.a_b"},
        {"itms-apps://apps.apple.com/app/id123", "https://apps.apple.com/app/id123"},
        {"https://example.com/app", "https://example.com/app"},
        {"market://details?id=com.example.x&referrer=y", std::nullopt},  // no plain app id
        {"market://search?q=cup", std::nullopt},
        {"appmarket://details?id=com.example.x", std::nullopt},  // no web page by package name
        {"market://details?id=", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
    };
    // Schemes match in either case, while the app id is carried over as written: MARKET with
    // com.example.a_b gives the page for that same id. An itms-apps link only changes its scheme
    // to https, and an https link comes back unchanged. The link is printed on failure to tell
    // which case it was.
    for (auto& c : cases) EXPECT_EQ(webPageOf(c.link), c.page) << c.link;
}

}  // namespace
}  // namespace cz::test
