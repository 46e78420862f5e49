#include "LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/time/Clock.h"

extern char** environ;

namespace cz {

bool isOpenableLink(const std::string& url) {
    static const char* schemes[] = {"http://",      "https://",     "market://",
                                    "appmarket://", "itms-apps://", "itms-appss://"};
    if (url.size() > 4096) return false;
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
    std::string lower(url.size(), ' ');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* s : schemes) {
        std::string_view sv(s);
        if (lower.size() > sv.size() && lower.compare(0, sv.size(), sv) == 0) return true;
    }
    return false;
}

bool RecordingLinkOpener::open(const std::string& url) {
    bool ok = isOpenableLink(url);
    if (log_) {
        nlohmann::json j{{"t", clock_ ? clock_->now() : 0.0}, {"link", url}, {"opened", ok}};
        *log_ << j.dump() << '\n';
        log_->flush();
    }
    if (ok) opened_.push_back(url);
    return ok;
}

bool DesktopLinkOpener::open(const std::string& url) {
    if (!isOpenableLink(url)) return false;
    reap();
    // One argument, never through a shell; the opener is not waited for, so the
    // frame loop never blocks on it.
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    children_.push_back(pid);
    return true;
}

void DesktopLinkOpener::reap() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

DesktopLinkOpener::~DesktopLinkOpener() { reap(); }

}  // namespace cz
