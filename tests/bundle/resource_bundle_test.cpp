// The resource bundle loader: a good bundle's pictures and panels, a table of
// malformed bundles each refused with its reason, and every bound at and just
// past its limit.
#include <gtest/gtest.h>

#include <functional>

#include "BundleFiles.h"
#include "engine/display/Bitmap.h"
#include "services/bundle/ResourceBundle.h"
#include "tests/engine/HostileLibraries.h"

namespace cz::test {
namespace {

constexpr Argb kRed = 0xFFE05040, kBlue = 0xFF3070D0;

// The pictures are listed b before a, so that a loader which sorted the names would fail the check
// for manifest order. The library order matters too: parts.json defines the gate_button that
// gate.json uses, and the LibraryOutOfOrder case swaps the two to show the refusal.
const std::string kManifest = R"({"format": 1,
  "pictures": {"thumb_b": "pictures/b.png", "thumb_a": "pictures/a.png"},
  "library": ["panels/parts.json", "panels/gate.json"]})";

// The gate panel uses a button symbol from the file before it; both show bundle pictures.
const std::string kParts = R"({"symbols": {"gate_button": {"items": [{"bitmap": "thumb_a", "name": "face"}]}}})";
// Three ways to reach a picture: through a symbol from another library file, directly with its own
// position and smoothing, and by a name the manifest does not list, which must give an empty
// Bitmap and no fault.
const std::string kGate = R"({"symbols": {"ParentCheck": {"items": [
  {"symbol": "gate_button", "name": "btn"},
  {"bitmap": "thumb_b", "name": "pic", "x": 10, "smoothing": false},
  {"bitmap": "not_in_bundle", "name": "blank"}]}}})";

// Other tests count on this list's shape: the manifest comes first, there are five files, and the
// pictures measure 4 x 3 and 2 x 2. A change here needs the limits table and the NoManifest case
// changed with it.
Files goodFiles() {
    return {{"manifest.json", kManifest},
            {"pictures/a.png", pngOf(4, 3, kRed)},
            {"pictures/b.png", pngOf(2, 2, kBlue)},
            {"panels/parts.json", kParts},
            {"panels/gate.json", kGate}};
}

// The other four files stay good, so a refusal can only come from the manifest given.
std::string withManifest(const std::string& manifest) { return zipOf(with(goodFiles(), "manifest.json", manifest)); }
std::string withGate(const std::string& panel) { return zipOf(with(goodFiles(), "panels/gate.json", panel)); }

// Gives null for a null parent, a parent that is no Container, a missing child or a child of
// another type. Calls can therefore be nested, and one check on the final result covers the whole
// path.
template <class T = DisplayObject>
std::shared_ptr<T> childOf(const DisplayObjectPtr& parent, const std::string& name) {
    auto* c = dynamic_cast<Container*>(parent.get());
    return c ? std::dynamic_pointer_cast<T>(c->getChildByName(name)) : nullptr;
}

// Follows the good bundle from the loader to the screen objects: first the root, which shows the
// pictures under their names, then a panel built from the library files.
TEST(ResourceBundle, GivesItsPicturesByNameAndPanelsThatShowThem) {
    auto loaded = ResourceBundle::load(zipOf(goodFiles()));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ResourceBundle& bundle = *loaded.bundle;

    EXPECT_EQ(bundle.pictureNames(), (std::vector<std::string>{"thumb_b", "thumb_a"})) << "manifest order";
    auto root = bundle.root();
    ASSERT_EQ(root->numChildren(), 2);
    auto a = childOf<Bitmap>(root, "thumb_a");
    ASSERT_TRUE(a && a->bitmapData());
    EXPECT_EQ(a->bitmapData()->width(), 4);
    EXPECT_EQ(a->bitmapData()->height(), 3);
    // The last column and row of the 4 x 3 picture, so a picture cut short or with its sides
    // swapped would show.
    EXPECT_EQ(a->bitmapData()->getPixel32(3, 2), kRed);
    // Compares pointers: the Bitmap on the root and the lookup by name share one BitmapData and
    // hold no copies.
    EXPECT_EQ(a->bitmapData(), bundle.picture("thumb_a"));
    EXPECT_EQ(bundle.picture("thumb_b")->getPixel32(0, 0), kBlue);
    EXPECT_EQ(bundle.picture("nothing"), nullptr);

    auto gate = bundle.createPanel("ParentCheck");
    ASSERT_TRUE(gate);
    // Two levels down: "btn" is a gate_button from parts.json, and "face" is the Bitmap inside it.
    auto face = childOf<Bitmap>(childOf(gate, "btn"), "face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->bitmapData(), bundle.picture("thumb_a"));
    auto pic = childOf<Bitmap>(gate, "pic");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->bitmapData(), bundle.picture("thumb_b"));
    EXPECT_FALSE(pic->smoothing());
    EXPECT_EQ(pic->x(), 10);
    auto blank = childOf<Bitmap>(gate, "blank");
    ASSERT_TRUE(blank) << "an unknown picture still places its Bitmap";
    EXPECT_EQ(blank->bitmapData(), nullptr);
    // A panel name that no library file defines gives null, unlike an unknown picture, which still
    // places its object.
    EXPECT_EQ(bundle.createPanel("GameCenter"), nullptr);
}

// One broken bundle and the reason expected for it.
struct Malformed {
    // Becomes part of the gtest test name, so it holds only letters and digits and is not used
    // twice in the table.
    const char* name;
    // A function, so that the bundle is built when its own test runs. The large cases then cost
    // nothing while the tests are being registered, and a failure recorded by zipOf or pngOf lands
    // in the right test.
    std::function<std::string()> bytes;
    std::string message;  // a part of the error
};

class MalformedBundleTest : public ::testing::TestWithParam<Malformed> {};

// A refusal means all three at once: not ok, no bundle handed out, and an error that contains the
// expected reason.
TEST_P(MalformedBundleTest, IsRefusedWithItsReason) {
    auto loaded = ResourceBundle::load(GetParam().bytes());
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.bundle, nullptr);
    EXPECT_NE(loaded.error.find(GetParam().message), std::string::npos) << loaded.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedBundleTest,
    ::testing::Values(
        Malformed{"Empty", [] { return std::string(); }, "not a zip archive"},
        Malformed{"NotAZip", [] { return std::string("PK but not really a zip archive at all"); }, "not a zip archive"},
        Malformed{"Truncated",
                  [] {
                      // A zip keeps its central directory at the end, so the first half alone has
                      // none and cannot be opened as an archive.
                      auto z = zipOf(goodFiles());
                      return z.substr(0, z.size() / 2);
                  },
                  "not a zip archive"},
        Malformed{"DamagedEntry", [] { return patched(zipOf(goodFiles(), true), "\"format\": 1", "\"format\": 2"); },
                  "manifest.json cannot be unpacked: CRC error"},
        Malformed{"NoManifest",
                  [] {
                      Files f = goodFiles();
                      // Relies on goodFiles() listing manifest.json first.
                      f.erase(f.begin());
                      return zipOf(f);
                  },
                  "no manifest.json"},
        Malformed{"ManifestNotJson", [] { return withManifest(R"({"format": 1,)"); }, "manifest.json: not valid JSON"},
        Malformed{"ManifestNotAnObject", [] { return withManifest("[1]"); }, "manifest.json: expected an object"},
        Malformed{
            "DuplicateKey",
            [] { return withManifest(R"({"format": 1, "pictures": {"a": "pictures/a.png", "a": "pictures/b.png"}})"); },
            "key 'a' appears twice"},
        Malformed{"DeeplyNestedManifest",
                  [] {
                      // The 100000 opening and closing braces balance, so the text is valid JSON
                      // and depth is its only fault. The error must come from the limit of 64
                      // levels.
                      std::string deep;
                      for (int i = 0; i < 100000; ++i) deep += "{\"a\": ";
                      return withManifest(deep + "1" + std::string(100000, '}'));
                  },
                  "manifest.json: nested deeper than 64 levels"},
        Malformed{"OtherFormat", [] { return withManifest(R"({"format": 2})"); }, "format: expected 1"},
        Malformed{"PicturesNotAnObject",
                  [] { return withManifest(R"({"format": 1, "pictures": ["pictures/a.png"]})"); },
                  "pictures: expected"},
        Malformed{"LibraryNotAList", [] { return withManifest(R"({"format": 1, "library": "panels/gate.json"})"); },
                  "library: expected"},
        Malformed{"MissingPicture",
                  [] { return withManifest(R"({"format": 1, "pictures": {"a": "pictures/none.png"}})"); },
                  "picture 'a': no file 'pictures/none.png' in the bundle"},
        Malformed{"PathUp",
                  [] { return withManifest(R"({"format": 1, "pictures": {"a": "pictures/../pictures/a.png"}})"); },
                  "not a plain relative path"},
        Malformed{"AbsolutePath", [] { return withManifest(R"({"format": 1, "library": ["/etc/passwd"]})"); },
                  "library file: '/etc/passwd' is not a plain relative path"},
        Malformed{"EntryOutsideTheBundle", [] { return zipOf(with(goodFiles(), "../evil.json", "{}")); },
                  "entry '../evil.json': not a plain relative path"},
        Malformed{"DuplicateEntry", [] { return patched(zipOf(goodFiles()), "pictures/b.png", "pictures/a.png"); },
                  "two entries have the same name"},
        Malformed{"PictureNotPng", [] { return zipOf(with(goodFiles(), "pictures/a.png", "GIF89a")); },
                  "picture 'thumb_a': not a PNG picture"},
        Malformed{
            "LibraryFault",
            [] { return zipOf(with(goodFiles(), "panels/gate.json", R"({"symbols": {"x": {"frames": "many"}}})")); },
            "library file 'panels/gate.json' does not load: panels/gate.json: symbol 'x'"},
        // Hand-made panels that crashed or froze every online start: refused, so the download counts as failed.
        Malformed{"PanelThatContainsItself",
                  [] { return withGate(R"({"symbols": {"ParentCheck": {"items": [{"symbol": "ParentCheck"}]}}})"); },
                  "symbol 'ParentCheck': contains itself: ParentCheck -> ParentCheck"},
        Malformed{"PanelThatExpands", [] { return withGate(hostile::expansion(3, 10)); },
                  "the panels hold 2113 objects; the limit is 2000"},
        Malformed{"PanelNestingAMillionLevels", [] { return withGate(hostile::deepProps(1000000)); },
                  "panels/gate.json: nested deeper than 64 levels"},
        Malformed{"PanelOfALongWidePath", [] { return withGate(hostile::longPath(40000, 500)); },
                  "shapes[0].width: expected a number from 0 to 100"},
        Malformed{"LibraryOutOfOrder",
                  [] { return withManifest(R"({"format": 1, "library": ["panels/gate.json", "panels/parts.json"]})"); },
                  "no symbol 'gate_button'"}),
    [](const auto& info) { return std::string(info.param.name); });

// One limit and the outcome expected under it. The table pairs them: "At" sets the limit to
// exactly what the good bundle needs and must load, "Over" sets it one lower and must be refused.
struct Bound {
    const char* name;
    std::function<void(BundleLimits&)> set;  // given the good bundle's own figures
    std::string message;                     // empty: the bundle loads
};

// Holds the good bundle and its measurements, so the limits in the table follow the bundle when
// its contents change.
class BundleLimitTest : public ::testing::TestWithParam<Bound> {
public:
    // Built once, before the tests run. Both need kManifest, kParts and kGate, so they must stay
    // below those constants, and `bytes` must stay below `files`.
    static inline const Files files = goodFiles();
    static inline const std::string bytes = zipOf(files);
    // The sum of the contents before compression, without names or zip headers. UnpackedAt loads
    // with exactly this figure.
    static size_t unpacked() {
        size_t n = 0;
        for (auto& f : files) n += f.second.size();
        return n;
    }
    // The JSON limit holds for each file by itself: JsonAt loads with the size of the largest one,
    // although the three together are bigger.
    static size_t largestJson() { return std::max({kManifest.size(), kParts.size(), kGate.size()}); }
};

TEST_P(BundleLimitTest, HoldsAtTheLimitAndRefusesPastIt) {
    // The other limits keep their defaults, so the one set by the case alone decides the outcome.
    BundleLimits limits;
    GetParam().set(limits);
    auto loaded = ResourceBundle::load(bytes, limits);
    if (GetParam().message.empty()) {
        EXPECT_TRUE(loaded.ok()) << loaded.error;
    } else {
        EXPECT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error.find(GetParam().message), std::string::npos) << loaded.error;
    }
}

using L = BundleLimitTest;
// The pixel limit counts all pictures together: 4 * 3 + 2 * 2 = 16 loads, while 15 is refused
// although neither picture alone, with 12 and 4 pixels, is over it. The side limit looks at the
// longer side: at 3, the 4 x 3 picture fails by its width only. The setters run inside the tests,
// when the fixture's static figures are ready.
INSTANTIATE_TEST_SUITE_P(
    Limits, BundleLimitTest,
    ::testing::Values(
        Bound{"BundleBytesAt", [](BundleLimits& l) { l.maxBundleBytes = L::bytes.size(); }, ""},
        Bound{"BundleBytesOver", [](BundleLimits& l) { l.maxBundleBytes = L::bytes.size() - 1; }, "the bundle is"},
        Bound{"EntriesAt", [](BundleLimits& l) { l.maxEntries = 5; }, ""},
        Bound{"EntriesOver", [](BundleLimits& l) { l.maxEntries = 4; }, "the bundle has 5 files; the limit is 4"},
        Bound{"UnpackedAt", [](BundleLimits& l) { l.maxUnpackedBytes = L::unpacked(); }, ""},
        Bound{"UnpackedOver", [](BundleLimits& l) { l.maxUnpackedBytes = L::unpacked() - 1; }, "unpacks to more than"},
        Bound{"PictureSideAt", [](BundleLimits& l) { l.maxPictureSide = 4; }, ""},
        Bound{"PictureSideOver", [](BundleLimits& l) { l.maxPictureSide = 3; },
              "picture 'thumb_a': PNG of 4 x 3 is over"},
        Bound{"PixelsAt", [](BundleLimits& l) { l.maxPicturePixels = 4 * 3 + 2 * 2; }, ""},
        Bound{"PixelsOver", [](BundleLimits& l) { l.maxPicturePixels = 4 * 3 + 2 * 2 - 1; }, "more than 15 pixels"},
        Bound{"JsonAt", [](BundleLimits& l) { l.maxJsonBytes = L::largestJson(); }, ""},
        Bound{"JsonOver", [](BundleLimits& l) { l.maxJsonBytes = L::largestJson() - 1; }, "bytes; the limit is"},
        // The gate, its button with a picture, and two pictures.
        Bound{"ObjectsAt", [](BundleLimits& l) { l.maxObjects = 5; }, ""},
        Bound{"ObjectsOver", [](BundleLimits& l) { l.maxObjects = 4; }, "the panels hold 5 objects; the limit is 4"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cz::test
