// A child tapping at random over the parent gate and whatever opens it (the
// promotion items and the parent button of the title's bar, on an Android
// device where the items reach the store): 200 seeded runs of 1000 taps each,
// at random places of the screen and a random while apart (mostly quick, now
// and then a pause of up to 4 s); the gate answers presses, so how long a
// finger stays down does not matter. A run gets through when a
// store page or the parent center opens. A parent reading the gate gets
// through with one right answer (cross_promo_test.cpp, online_chain_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "bundle_packer.hpp"
#include "engine/render/PngWriter.h"
#include "engine/time/Clock.h"
#include "services/ParentCenter.h"
#include "tests/support/ParentArea.h"

namespace cz::test {
namespace {

namespace fs = std::filesystem;

// The content bundle with its pictures shrunk to a few pixels: the panels and
// the names are the same, and 200 runs do not spend their time decoding art.
const std::string& lightBundle() {
    static const std::string bytes = [] {
        fs::path dir = fs::temp_directory_path() / ("cupzoo-light-bundle-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(CUPZOO_SOURCE_DIR) / "content/bundle", dir / "src", fs::copy_options::recursive);
        auto manifest = nlohmann::json::parse(std::ifstream(dir / "src/manifest.json"));
        fs::create_directories(dir / "src/pictures");
        for (auto& [name, file] : manifest["pictures"].items())
            EXPECT_TRUE(
                writePng(BitmapData(4, 4, false, 0xff808080), (dir / "src" / file.get<std::string>()).string()).ok());
        cupzoo::bundle::packFolder(dir / "src", dir / "bundle.zip");
        std::ifstream in(dir / "bundle.zip", std::ios::binary);
        std::string zip{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fs::remove_all(dir);
        return zip;
    }();
    return bytes;
}

struct TappingChild {
    explicit TappingChild(unsigned seed) : taps(seed) {}

    // Frames cover `ms` at once: the clock jumps, then one frame runs.
    void wait(double ms) {
        double frame = run->rt->frameMs();
        if (ms > frame) static_cast<VirtualClock&>(run->rt->clock()).advance(ms - frame);
        run->frames(1);
    }
    double between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(taps); }
    void tap() {
        Stage& stage = run->rt->stage();
        double x = between(0, stage.stageWidth()), y = between(0, stage.stageHeight());
        stage.pointerDown(x, y);
        stage.pointerUp(x, y);
        wait(between(0, 1) < 0.75 ? between(100, 700) : between(700, 4000));
    }
    bool through() const {
        auto center = ParentCenter::getInstance().view();
        return !linksOpened(*run->rt).empty() || (center && center->visible());
    }

    std::unique_ptr<ServicesRun> run;
    std::mt19937 taps;
};

TEST(ParentGate, RandomTapsGetThroughInFewerThanOneRunOfAHundred) {
    constexpr int kRuns = 200, kTaps = 1000;
    int through = 0;
    for (unsigned seed = 1; seed <= kRuns; ++seed) {
        TappingChild child(seed);
        PlatformInfo android = testPlatform();
        android.manufacturer = "Android";
        RuntimeSetup setup = ServicesRun::setupOf(1080, 1920, android);
        setup.random = std::make_unique<SeededRandom>(seed);
        child.run = std::make_unique<ServicesRun>(std::move(setup));
        child.run->start();
        child.run->http.reply(kService + "/", FakeHttpClient::ok("ok"));
        child.run->http.reply(kConfigPrefix, FakeHttpClient::ok(contentConfig()));
        child.run->http.reply(kBundlePrefix, FakeHttpClient::ok(lightBundle()));
        ASSERT_TRUE(child.run->ready());
        child.run->frames(30);  // the items pop in
        for (int i = 0; i < kTaps && !child.through(); ++i) child.tap();
        through += child.through();
    }
    EXPECT_LT(through * 100, kRuns) << through << " of " << kRuns << " runs got through";
}

}  // namespace
}  // namespace cz::test
