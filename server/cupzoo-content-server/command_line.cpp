/*
 * Turns the program's arguments into ServerSettings. parseCommandLine() fills in defaults, walks
 * the arguments once from left to right, and checks the rules that span several options only after
 * the walk, so options may come in any order. The helpers above it check single values and throw
 * UsageError with a text that names the option. A help switch ends the walk at once, without the
 * final checks.
 */
#include "command_line.hpp"

#include <arpa/inet.h>

#include <charconv>
#include <limits>

namespace cupzoo::content {
namespace {

// The whole text must be a number within the range. from_chars takes no leading space or plus sign
// and reports overflow as an error; "80x" stops at the x and fails the end test, "-1" parses but
// fails the range test, and an empty text is an error.
int parseNumber(const std::string& option, const std::string& text, int max) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
        throw UsageError(option + " takes a whole number from 0 to " + std::to_string(max) + ", not '" + text + "'");
    }
    return value;
}

// The service presents a development certificate and plays faults on request, so it
// listens on the loopback interface, unless it serves the page to play on other devices
// of the network, and then plays no faults.
bool isLoopback(const std::string& host) {
    in_addr address{};
    return host == "localhost" ||
           (inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127);
}

bool isIpv4(const std::string& host) {
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

void parseListen(const std::string& text, ServerSettings& settings) {
    const auto colon = text.rfind(':');
    const std::string host = colon == std::string::npos ? std::string() : text.substr(0, colon);
    // A text without a colon has an empty host, which fails both tests, so the port below is cut
    // out only when there is a colon.
    if (!isLoopback(host) && !isIpv4(host)) {
        throw UsageError("--listen takes HOST:PORT with a loopback or IPv4 address such as 127.0.0.1:8443, not '" +
                         text + "'");
    }
    settings.host = host;
    settings.port = parseNumber("--listen", text.substr(colon + 1), 65535);
}

// Each count or delay is a fault only above zero, so "--delay-ms 0" does not bar serving to other
// devices.
bool playsFaults(const ServiceOptions& s) {
    return s.failConfig > 0 || s.failBundle > 0 || s.dropConnections > 0 || s.delay.count() > 0 || s.invalidJson ||
           s.truncateBundle;
}

}  // namespace

std::optional<ServerSettings> parseCommandLine(std::span<const std::string> args) {
    ServerSettings settings;
    // A reference into the result, so what is written to service is returned with settings.
    ServiceOptions& service = settings.service;
    // Set before the walk so that --config and --bundle replace them; when an option is repeated,
    // the last value wins.
    service.configFile = CUPZOO_DEFAULT_CONFIG;
    service.bundleFile = CUPZOO_DEFAULT_BUNDLE;
    constexpr int kMaxCount = std::numeric_limits<int>::max();
    // Ten minutes.
    constexpr int kMaxDelayMs = 600'000;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Moves i onto the value, and the loop's own step then goes past it. `option` still refers
        // to the name, so it can be passed along with value() in one call. An option at the very
        // end throws here.
        const auto value = [&]() -> const std::string& {
            if (i + 1 == args.size()) throw UsageError(option + " needs a value");
            return args[++i];
        };
        if (option == "--help" || option == "-h") {
            return std::nullopt;
        } else if (option == "--listen") {
            parseListen(value(), settings);
        } else if (option == "--cert") {
            settings.certFile = value();
        } else if (option == "--key") {
            settings.keyFile = value();
        } else if (option == "--web") {
            settings.webDir = value();
        } else if (option == "--config") {
            service.configFile = value();
        } else if (option == "--bundle") {
            service.bundleFile = value();
        } else if (option == "--fail-config") {
            service.failConfig = parseNumber(option, value(), kMaxCount);
        } else if (option == "--fail-bundle") {
            service.failBundle = parseNumber(option, value(), kMaxCount);
        } else if (option == "--drop-connections") {
            service.dropConnections = parseNumber(option, value(), kMaxCount);
        } else if (option == "--delay-ms") {
            service.delay = std::chrono::milliseconds(parseNumber(option, value(), kMaxDelayMs));
        } else if (option == "--invalid-json") {
            service.invalidJson = true;
        } else if (option == "--truncate-bundle") {
            service.truncateBundle = true;
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    // These two have no default, and an empty value counts as not given.
    if (settings.certFile.empty() || settings.keyFile.empty()) {
        throw UsageError("--cert and --key are required");
    }
    // An address beyond loopback needs --web and no fault switch. The check waits until here
    // because either may follow --listen on the command line.
    if (!isLoopback(settings.host) && (settings.webDir.empty() || playsFaults(service))) {
        throw UsageError("--listen takes a loopback HOST:PORT such as 127.0.0.1:8443, not '" + settings.host + ":" +
                         std::to_string(settings.port) + "'; another address only with --web and no fault switch");
    }
    return settings;
}

// The default paths are joined to the text as neighbouring string literals, so both macros must
// expand to literals.
std::string usageText() {
    return "usage: cupzoo-content-server --cert FILE --key FILE [options]\n"
           "  --listen HOST:PORT      address to serve on (default 127.0.0.1:8443; port 0\n"
           "                          picks a free one); other than loopback only with\n"
           "                          --web and no fault switch (play from a tablet)\n"
           "  --web DIR               also serve the game's page from DIR (build/web/page)\n"
           "  --config FILE           configuration reply (default " CUPZOO_DEFAULT_CONFIG
           ")\n"
           "  --bundle FILE           resource bundle (default " CUPZOO_DEFAULT_BUNDLE
           ")\n"
           "faults, for tests:\n"
           "  --fail-config N         answer the first N configuration requests with 500\n"
           "  --fail-bundle N         answer the first N bundle requests with 500\n"
           "  --drop-connections N    close the connection of the first N requests unanswered\n"
           "  --delay-ms N            wait N ms before every reply\n"
           "  --invalid-json          send a configuration reply that is not valid JSON\n"
           "  --truncate-bundle       send only the first half of the bundle\n";
}

}  // namespace cupzoo::content
