// cupzoo-content-server: the HTTPS content service for local play and tests.
#include "command_line.hpp"
#include "content_server.hpp"

#include <pthread.h>
#include <csignal>

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace cupzoo::content;

    // Blocked before any thread starts, so every thread inherits the mask and the signals
    // wait for sigwait below instead of killing the process mid-reply.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::optional<ServerSettings> settings;
    try {
        settings = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "cupzoo-content-server: " << error.what() << '\n' << usageText();
        return 2;
    }
    if (!settings) {
        std::cout << usageText();
        return 0;
    }

    try {
        ContentServer server(*settings, std::cout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    } catch (const std::exception& error) {
        std::cerr << "cupzoo-content-server: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
