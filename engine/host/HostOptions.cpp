/*
 * Turns the environment and then argv into HostOptions, in one pass from left to right. Two
 * lambdas fetch an option's value or a range-checked number and move the loop index past what they
 * consume. Later input overwrites earlier: the command line beats the environment, and the last of
 * two repeated options wins. The first fault ends the pass with a message, leaving the options
 * before it already stored.
 */
#include "HostOptions.h"

#include <cstdlib>
#include <string_view>

namespace cz {

namespace {
// Takes the whole string or nothing: the first number must end exactly at the first 'x' and the
// second at the end of the string. "1080x1920" gives 1080 and 1920; "540x" leaves the second
// number 0 and "x960" the first, so both fail the lower bound. w and h are written only on
// success.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    char* e1 = nullptr;
    char* e2 = nullptr;
    long a = std::strtol(s.c_str(), &e1, 10);
    long b = std::strtol(s.c_str() + x + 1, &e2, 10);
    if (e1 != s.c_str() + x || *e2 != '\0' || a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = int(a);
    h = int(b);
    return true;
}
}  // namespace

const char* hostUsage() {
    return "usage: cupzoo [options]\n"
           "       cupzoo --headless --script FILE [options]\n"
           "  --headless            run without a window, driven by --script\n"
           "  --script FILE         headless script (see docs/headless.md)\n"
           "  --library DIR         asset library folder\n"
           "  --root SYMBOL         root symbol (default Main)\n"
           "  --stage WxH           headless stage size (default 1080x1920)\n"
           "  --size WxH            window size (default 540x960)\n"
           "  --fullscreen          window host: fill the screen\n"
           "  --frames N            window host: quit after N frames\n"
           "  --seed N              random seed\n"
           "  --lang CODE           system language code (en, zh-CN, zh-TW, ...)\n"
           "  --manufacturer TEXT   device manufacturer string\n"
           "  --os TEXT             operating-system string\n"
           "  --service URL         content service (also CUPZOO_SERVICE)\n"
           "  --ca FILE             CA file for the service (also CUPZOO_CA)\n"
           "  --out DIR             folder for dumps and screenshots\n"
           "  --sound-log FILE      JSON lines of every sound request\n"
           "  --link-log FILE       JSON lines of every link opened\n"
           "  --scale S             headless screenshots at S times the stage size\n"
           "  --realtime            headless: pace frames to the wall clock\n"
           "  --held                browser: virtual clock, frames advanced by the page\n";
}

bool parseHostOptions(int argc, char** argv, HostOptions& o, std::string& error, bool& help) {
    help = false;
    // An empty variable counts as unset, so it does not wipe out a value already in the options.
    if (const char* s = std::getenv("CUPZOO_SERVICE"); s && *s) o.platform.service = s;
    if (const char* s = std::getenv("CUPZOO_CA"); s && *s) o.platform.caFile = s;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as it is, even one that starts with dashes, and advances i so
        // that the loop does not read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](double& out, double lo, double hi) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            out = std::strtod(v.c_str(), &end);
            // The range test is negated so that NaN, which strtod accepts and which fails both
            // comparisons, is refused too. Testing *end refuses trailing text, as in "12px".
            if (end == v.c_str() || *end || !(out >= lo && out <= hi)) {
                error = std::string(a) + ": expected a number from " + std::to_string(lo) + " to " + std::to_string(hi);
                return false;
            }
            return true;
        };
        std::string v;
        double d = 0;
        // Returns before the closing check, so "--headless --help" works without a script;
        // arguments after it are not looked at.
        if (a == "--help" || a == "-h") {
            help = true;
            return true;
        } else if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--realtime")
            o.realtime = true;
        else if (a == "--held")
            o.held = true;
        else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--library") {
            if (!value(o.library)) return false;
        } else if (a == "--root") {
            if (!value(o.root)) return false;
        } else if (a == "--stage" || a == "--size") {
            if (!value(v)) return false;
            // Both spellings fill the same width and height.
            if (!parseSize(v, o.width, o.height)) {
                error = std::string(a) + ": expected WxH, e.g. 1080x1920";
                return false;
            }
            o.sizeGiven = true;
        } else if (a == "--frames") {
            if (!number(d, 0, 1e9)) return false;
            // A fraction is dropped: 2.9 becomes 2.
            o.quitAfterFrames = (long long)d;
        } else if (a == "--seed") {
            // The upper bound stays below 2 to the 64th, about 1.845e19, so the conversion to
            // std::uint64_t cannot overflow.
            if (!number(d, 0, 1.8e19)) return false;
            o.seed = std::uint64_t(d);
            o.seedGiven = true;
        } else if (a == "--lang") {
            if (!value(o.platform.language)) return false;
        } else if (a == "--manufacturer") {
            if (!value(o.platform.manufacturer)) return false;
        } else if (a == "--os") {
            if (!value(o.platform.os)) return false;
        } else if (a == "--service") {
            if (!value(o.platform.service)) return false;
        } else if (a == "--ca") {
            if (!value(o.platform.caFile)) return false;
        } else if (a == "--out") {
            if (!value(o.outDir)) return false;
        } else if (a == "--sound-log") {
            if (!value(o.soundLog)) return false;
        } else if (a == "--link-log") {
            if (!value(o.linkLog)) return false;
        } else if (a == "--scale") {
            if (!number(o.shotScale, 0.05, 4)) return false;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    // Checked after the loop because --script may come before or after --headless.
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

}  // namespace cz
