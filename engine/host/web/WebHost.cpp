#include "WebHost.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <random>

#include "FetchHttpClient.h"
#include "WebAudioDevice.h"
#include "WebBridge.h"
#include "WebCanvas.h"
#include "WebLinkOpener.h"
#include "engine/host/FramePacer.h"
#include "engine/host/GameStart.h"
#include "engine/host/Runtime.h"
#include "engine/host/ScriptRunner.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/DisplayRenderer.h"

namespace cz {

namespace {

// The running page's game: everything the browser's callbacks reach.
class WebGame {
public:
    WebGame(HostOptions options, GameHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {}

    bool start() {
        canvas_ = WebCanvas::page();
        RuntimeSetup setup;
        setup.stageWidth = canvas_->width();
        setup.stageHeight = canvas_->height();
        if (options_.held)
            setup.clock = std::make_unique<VirtualClock>();
        else
            setup.clock = std::make_unique<RealClock>();
        setup.random = std::make_unique<SeededRandom>(options_.seedGiven ? options_.seed : std::random_device{}());
        setup.audio = std::make_unique<WebAudioDevice>();
        setup.links = std::make_unique<WebLinkOpener>();
        setup.platform = options_.platform;
        http_ = std::make_unique<FetchHttpClient>();
        runtime_ = std::make_unique<Runtime>(std::move(setup));
        runtime_->setHttpClient(http_.get());
        renderer_ = std::make_unique<DisplayRenderer>(webFonts());
        renderer_->installTextMeasurer(*canvas_);
        // Snapshots of paintings come from the bakes of the renderer that draws them on the page.
        runtime_->setDrawer(std::make_unique<CanvasDrawer>(canvas_->createOffscreen(1, 1), *renderer_));
        root_ = startGame(*runtime_, options_, hooks_, std::cerr);
        if (!root_) return false;
        pacer_ = std::make_unique<FramePacer>(runtime_->frameMs(), FramePacer::Clock::now());
        due_ = FramePacer::Clock::now();
        return true;
    }

    // One animation frame of the page: a game frame when one is due.
    void animationFrame() {
        if (options_.held || FramePacer::Clock::now() < due_) return;
        pacedFrame();
    }

    // The page is being hidden, after which it gets no animation frames: the
    // deactivate just posted is delivered now, in a frame of its own, so that
    // the game mutes while the page is away rather than when it returns.
    void hidden() {
        if (!options_.held) pacedFrame();
    }

    // One game frame and its picture.
    void frame() {
        auto start = FramePacer::Clock::now();
        runtime_->step();
        const Stage& stage = runtime_->stage();
        if (stage.stageWidth() != canvas_->width() || stage.stageHeight() != canvas_->height())
            canvas_->resizePage(stage.stageWidth(), stage.stageHeight());
        renderer_->render(runtime_->stage(), *canvas_);
        canvas_->sweepPictures();
        cz_frame_done(std::chrono::duration<double, std::milli>(FramePacer::Clock::now() - start).count());
    }

    Runtime& runtime() { return *runtime_; }
    const MovieClipPtr& root() const { return root_; }

private:
    void pacedFrame() {
        frame();
        due_ = pacer_->next(FramePacer::Clock::now());
    }

    HostOptions options_;
    GameHooks hooks_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<FetchHttpClient> http_;  // outlives the runtime's downloads
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<DisplayRenderer> renderer_;
    MovieClipPtr root_;
    std::unique_ptr<FramePacer> pacer_;
    FramePacer::Clock::time_point due_;
};

// The page's one game, for the browser's callbacks, which carry no context.
std::unique_ptr<WebGame> theGame;
bool running = false;

void fontsReady() {
    if (!theGame->start()) {
        std::cerr << "cupzoo: the game cannot start" << std::endl;
        return;
    }
    running = true;
    emscripten_set_main_loop([] { theGame->animationFrame(); }, 0, false);
}

}  // namespace

Fonts webFonts() {
    return Fonts({
        {"sans", "/fonts/DejaVuSans.woff2", "fonts-dejavu-core"},
        {"sans-bold", "/fonts/DejaVuSans-Bold.woff2", "fonts-dejavu-core"},
        {"cjk", "/fonts/wqy-microhei.woff2", "fonts-wqy-microhei"},
    });
}

int runBrowser(const HostOptions& options, const GameHooks& hooks) {
    Fonts fonts = webFonts();
    if (std::string missing = fonts.missing(); !missing.empty()) {
        std::cerr << "cupzoo: " << missing << std::endl;
        return 2;
    }
    theGame = std::make_unique<WebGame>(options, hooks);
    std::string list;
    for (const Fonts::Entry& e : fonts.entries()) list += webFontFamily(e.file) + "\t" + e.file + "\n";
    cz_fonts_load(list.c_str(), &fontsReady);
    return 0;
}

}  // namespace cz

extern "C" {
// Pointer input from the page in canvas pixels: 0 press, 1 move, 2 release.
EMSCRIPTEN_KEEPALIVE void cz_web_pointer(int type, double x, double y) {
    if (!cz::running) return;
    static const char* kTypes[] = {cz::PointerEvent::DOWN, cz::PointerEvent::MOVE, cz::PointerEvent::UP};
    if (type >= 0 && type < 3) cz::theGame->runtime().postPointer(kTypes[type], x, y);
}
// The page's new size in device pixels (a resize or a rotation).
EMSCRIPTEN_KEEPALIVE void cz_web_resize(int width, int height) {
    if (cz::running && width > 0 && height > 0) cz::theGame->runtime().postResize(width, height);
}
// The page was hidden (0) or shown again (1).
EMSCRIPTEN_KEEPALIVE void cz_web_active(int active) {
    if (!cz::running) return;
    cz::theGame->runtime().postActivate(active != 0);
    if (!active) cz::theGame->hidden();
}
// Held pages (--held): the page runs `count` game frames now.
EMSCRIPTEN_KEEPALIVE void cz_web_advance(int count) {
    for (int i = 0; cz::running && i < count; ++i) cz::theGame->frame();
}
// The display tree as the headless runner dumps it (JSON), for the page's tests
// and tools; null before the game runs. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* cz_web_tree() {
    static std::string text;
    text = cz::running ? cz::dumpTree(*cz::theGame->root()) : "null";
    return text.c_str();
}
}
