/*
 * Fills the panel of further apps from the configuration and runs its rotating cover picture.
 * init() copies the covers, apps and rate address out of the resource manager, arranges the app
 * entries, and gives the buttons' actions to the scroller that moves the page. show() and hide()
 * attach and detach slide() from the ticker, which fades from one cover to the next. curCoverId_
 * is shared between the two halves: slide() advances it, showCover() displays it and
 * openCoverLink() opens its link.
 */
#include "GameCenter.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "ExternalResManager.h"
#include "engine/host/Runtime.h"
#include "engine/timeline/JsonReader.h"
#include "engine/timeline/LibraryLimits.h"
#include "game/PanelParts.h"
#include "game/ScreenSolution.h"
#include "game/Ticker.h"

namespace cz {

namespace {
constexpr double kFadedOut = 0.2;  // at or below this the next cover takes over
constexpr double kFadedIn = 0.9;   // at or above this the cover stands
constexpr double kCloseX = 60, kCloseY = 64;

void openLink(const std::string& url) { Runtime::current()->links().open(url); }

// The reply is data from outside: a value of another type reads as empty.
std::string textAt(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

GameCenter& GameCenter::getInstance() { return Runtime::current()->service<GameCenter>(); }

// Looks for "linux" in the lower-cased system name. The answer decides what can be tapped: if
// true, an entry's "dl" button and the cover's download button; if false, the whole entry and also
// the cover itself.
bool GameCenter::isAndroid() {
    std::string os = Runtime::current()->platform().os;
    std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return os.find("linux") != std::string::npos;
}

void GameCenter::init(const std::shared_ptr<MovieClip>& view) {
    view_ = view;
    if (!view_) return;
    view_->setVisible(false);
    readConfig();

    PropertyBag none;
    layout(none);
    panel::onClick(*view_, findPart(view_, "btnClose"), [this] { hide(); });

    curCoverId_ = 0;
    step_ = STEP_WAIT;
    times_ = WAIT_MS;
    showCover();

    panel::showLanguage(findPart(view_, "content.rateView.doulike"));
    auto rate = findPart(view_, "content.rateView.btnRate");
    panel::showLanguage(rate);
    bool android = isAndroid();
    std::vector<Link> links = buildGrid(android);
    links.push_back({rate, [this] { openLink(rate_); }});
    if (!android) links.push_back({findPart(view_, "content.covers"), [this] { openCoverLink(); }});
    auto download = findPart(view_, "content.rightTree.btnDownload");
    panel::showLanguage(download);
    links.push_back({download, [this] { openCoverLink(); }});

    auto apps = findPart(view_, "content.apps");
    // This has to follow buildGrid(), which moves and removes entries and so settles the height
    // that the rate view is placed under.
    if (auto rateView = findPart(view_, "content.rateView"); rateView && apps)
        rateView->setY(apps->y() + apps->height());

    ScreenSolution::getInstance().addListener(&GameCenter::layout, shared_from_this());
    auto content = findPart(view_, "content");
    if (!content) return;
    double curH = ScreenSolution::getInstance().curH;
    // The content is measured after the grid and the rate view have their final places. On a
    // screen 1000 high, content of 1600 gives -600 as the far end, while content of 700 gives 0
    // and leaves no distance to scroll.
    slideCtrller_ = SlideCtrller::create(content, "y", 0, std::min(0.0, curH - content->height()), 0);
    // The links are in the page: they open on the scroller's taps only.
    for (auto& link : links) slideCtrller_->onTap(*view_, link.button, std::move(link.open));
}

void GameCenter::readConfig() {
    auto& manager = ExternalResManager::getInstance();
    covers_.clear();
    for (auto& c : manager.getCoversConfig()) {
        if (!c.is_object()) continue;
        Cover cover;
        if (auto f = c.find("frame"); f != c.end()) {
            // A frame number that no clip can have is none: showing that cover jumps nowhere.
            if (f->is_number())
                cover.frame = int(wholeNumber(*f, 1, limits::kMaxFrames).value_or(0));
            else if (f->is_string())
                cover.label = f->get<std::string>();
        }
        cover.link = textAt(c, "link");
        covers_.push_back(std::move(cover));
    }
    apps_.clear();
    for (auto& a : manager.getAppsConfig()) {
        if (!a.is_object()) continue;
        App app{textAt(a, "name"), textAt(a, "link")};
        if (!app.name.empty()) apps_.push_back(std::move(app));
    }
    rate_ = manager.getRateURL();
}

// Places the configured entries two to a row and removes every other entry
// clip; gives the button that opens each placed entry's app. An app the panel
// has no entry clip for takes no place in the grid.
std::vector<GameCenter::Link> GameCenter::buildGrid(bool android) {
    std::vector<Link> links;
    auto apps = findPartAs<Container>(view_, "content.apps");
    if (!apps) return links;
    std::set<std::string> shown;
    int placed = 0;
    for (auto& app : apps_) {
        auto entry = apps->getChildByName(app.name);
        // The order of the two tests matters: a name without a clip is not entered in shown, and a
        // name listed twice fails the insert the second time, so neither uses up a grid place.
        if (!entry || !shown.insert(app.name).second) continue;
        // The remainder picks the column and the whole division the row: entries 0 and 1 share the
        // first row, entry 2 starts the next at (0, ROW_Y) and entry 3 stands at (COLUMN_X,
        // ROW_Y).
        entry->setPosition(placed % 2 ? COLUMN_X : 0, (placed / 2) * ROW_Y);
        ++placed;
        panel::showLanguage(findPart(entry, "desc"));
        auto dl = findPart(entry, "dl");
        panel::showLanguage(dl);
        links.push_back({android ? dl : entry, [link = app.link] { openLink(link); }});
    }
    // Counting down keeps the remaining indexes valid, because a removal shifts only the children
    // behind it.
    for (int i = apps->numChildren() - 1; i >= 0; --i)
        if (!shown.count(apps->getChildAt(i)->name())) apps->removeChildAt(i);
    return links;
}

void GameCenter::layout(PropertyBag&) { panel::fitToScreen(view_, "btnClose", kCloseX, kCloseY); }

void GameCenter::show() {
    if (!view_) return;
    if (slideCtrller_) slideCtrller_->reset();
    view_->setVisible(true);
    // The covers turn only while the panel is shown. Step, remaining wait and opacity are kept
    // over hide(), so the rotation goes on from where it stopped.
    Ticker::getInstance().addListener(&GameCenter::slide, shared_from_this());
}

void GameCenter::hide() {
    if (view_) view_->setVisible(false);
    Ticker::getInstance().removeListener(&GameCenter::slide, this);
}

void GameCenter::showCover() {
    auto covers = findPartAs<MovieClip>(view_, "content.covers");
    if (!covers || covers_.empty()) return;
    const Cover& cover = covers_[curCoverId_];
    // A label takes precedence over a frame number. If the clip lacks the label, or the cover has
    // neither, the picture stays on its current frame, but the cover's link still applies.
    if (!cover.label.empty()) {
        if (covers->hasLabel(cover.label)) covers->gotoAndStop(cover.label);
    } else if (cover.frame > 0) {
        covers->gotoAndStop(cover.frame);
    }
    covers->stop();
}

void GameCenter::openCoverLink() const {
    if (curCoverId_ < int(covers_.size())) openLink(covers_[curCoverId_].link);
}

void GameCenter::slide(PropertyBag& tick) {
    auto covers = findPart(view_, "content.covers");
    if (!covers || covers_.empty()) return;
    double dt = tick.number("dt");
    // dt counts in milliseconds, so the opacity changes by 1 per second: a tick of 40 ms moves it
    // by 0.04. Fading out from 1 to 0.2 takes about 0.8 s and fading in from 0 to 0.9 about 0.9 s;
    // the rest is a jump to the end value.
    switch (step_) {
        case STEP_WAIT:
            times_ -= int(dt);
            if (times_ <= 0) step_ = STEP_FADE_OUT;
            break;
        case STEP_FADE_OUT:
            covers->setAlpha(covers->alpha() - dt / 1000);
            if (covers->alpha() <= kFadedOut) {
                covers->setAlpha(0);
                // The cover is exchanged while its opacity is 0, so the change of frame isn't
                // seen. The index wraps to 0 after the last cover, and a single cover fades out
                // and back in as itself.
                curCoverId_ = (curCoverId_ + 1) % int(covers_.size());
                showCover();
                step_ = STEP_FADE_IN;
            }
            break;
        case STEP_FADE_IN:
            covers->setAlpha(covers->alpha() + dt / 1000);
            if (covers->alpha() >= kFadedIn) {
                covers->setAlpha(1);
                times_ = WAIT_MS;
                step_ = STEP_WAIT;
            }
            break;
    }
}

}  // namespace cz
