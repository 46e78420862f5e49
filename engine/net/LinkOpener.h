// Opening an address outside the app. Every external link of the game goes
// through one opener, which accepts only web and app-store addresses.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cz {

// http, https and the app stores' schemes, with something after the scheme,
// in well-formed UTF-8 without any control character, space of any kind or
// invisible format character (bidirectional controls, zero-width spaces).
bool isOpenableLink(const std::string& url);

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when the address is refused or could not be handed on.
    virtual bool open(const std::string& url) = 0;
};

// Records the requests (one JSON line each: time and link) instead of opening them.
class RecordingLinkOpener : public LinkOpener {
public:
    explicit RecordingLinkOpener(std::ostream* log = nullptr, const class Clock* clock = nullptr)
        : log_(log), clock_(clock) {}
    bool open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::ostream* log_;
    const Clock* clock_;
    std::vector<std::string> opened_;
};

// Hands the address to the desktop's opener (xdg-open), started directly, without a shell.
class DesktopLinkOpener : public LinkOpener {
public:
    ~DesktopLinkOpener() override;
    bool open(const std::string& url) override;

private:
    void reap();  // collects openers that have exited
    std::vector<int> children_;
};

}  // namespace cz
