// A headless script as the runner parses it before anything runs.
#include <cstdint>
#include <ostream>
#include <string>

#include "BuildAll.h"
#include "engine/host/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::ostream quiet(nullptr);
    static cz::ScriptRunner runner(cz::fuzz::runtime(), std::make_shared<cz::MovieClip>(), quiet);
    runner.check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
