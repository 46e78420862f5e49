#include "LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/time/Clock.h"

extern char** environ;

namespace cz {

namespace {

// The next code point of well-formed UTF-8 at `i`, moving `i` past it; -1 for
// anything else (a stray byte, an overlong form, a surrogate, past U+10FFFF).
long nextCodePoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    unsigned lead = byte(i);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0) return -1;
    long cp = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned b = byte(i + size_t(k));
        if ((b >> 6) != 2) return -1;
        cp = (cp << 6) | (b & 0x3f);
    }
    static const long least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return -1;
    i += size_t(extra) + 1;
    return cp;
}

// Characters that do not show as themselves in an address: control characters,
// every kind of space and line break, and the invisible format characters,
// bidirectional controls among them, that make one address look like another.
bool hidden(long cp) {
    static const std::pair<long, long> ranges[] = {
        {0x0000, 0x0020},   {0x007f, 0x00a0},   {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},
        {0x06dd, 0x06dd},   {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x1680, 0x1680},
        {0x180e, 0x180e},   {0x2000, 0x200f},   {0x2028, 0x202f},   {0x205f, 0x2064},   {0x2066, 0x206f},
        {0x3000, 0x3000},   {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
        {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001}, {0xe0020, 0xe007f},
    };
    return std::any_of(std::begin(ranges), std::end(ranges), [cp](auto r) { return cp >= r.first && cp <= r.second; });
}

}  // namespace

bool isOpenableLink(const std::string& url) {
    static const char* schemes[] = {"http://",      "https://",     "market://",
                                    "appmarket://", "itms-apps://", "itms-appss://"};
    if (url.size() > 4096) return false;
    for (size_t i = 0; i < url.size();) {
        long cp = nextCodePoint(url, i);
        if (cp < 0 || hidden(cp)) return false;
    }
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
