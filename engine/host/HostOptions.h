// What both hosts take from the command line, the environment and app.json.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/Platform.h"

namespace cz {

struct HostOptions {
    bool headless = false;
    std::string script;
    std::string library;  // folder of the asset library
    std::string root = "Main";
    int width = 1080, height = 1920;  // headless stage; the window's default is 540 x 960
    bool sizeGiven = false;
    bool fullscreen = false;
    long long quitAfterFrames = -1;  // window host: quit after N frames
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string outDir = ".";
    std::string soundLog, linkLog;
    std::string soundDir;  // built WAV files
    double shotScale = 1;
    bool realtime = false;
    bool held = false;  // browser host: a virtual clock, frames advanced by the page
    PlatformInfo platform;
};

// Parses argv into options over the defaults (library and sound folders of the
// build, app.json, then the environment: CUPZOO_SERVICE, CUPZOO_CA). False with
// a message on a usage fault; `help` set when --help was asked.
bool parseHostOptions(int argc, char** argv, HostOptions& out, std::string& error, bool& help);

const char* hostUsage();

}  // namespace cz
