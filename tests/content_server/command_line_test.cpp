/*
 * Checks parseCommandLine without starting a service. One full command line must land in the right
 * settings, a table of bad ones must each raise a UsageError that names the problem, and a request
 * for help must give an empty result even when required options are absent.
 */
#include "command_line.hpp"

#include <gtest/gtest.h>

namespace cupzoo::content {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOption) {
    // The numbers differ from option to option, so a value stored in the wrong field shows up. The
    // last two options are switches and take no value.
    const auto settings = parseCommandLine(Args{"--listen",
                                                "localhost:9001",
                                                "--cert",
                                                "c.pem",
                                                "--key",
                                                "k.pem",
                                                "--config",
                                                "x.json",
                                                "--bundle",
                                                "y.zip",
                                                "--fail-config",
                                                "3",
                                                "--fail-bundle",
                                                "4",
                                                "--drop-connections",
                                                "5",
                                                "--delay-ms",
                                                "250",
                                                "--invalid-json",
                                                "--truncate-bundle"});
    // Must stop the test on failure, since the lines below dereference the result.
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->host, "localhost");
    EXPECT_EQ(settings->port, 9001);
    EXPECT_EQ(settings->certFile, "c.pem");
    EXPECT_EQ(settings->keyFile, "k.pem");
    const ServiceOptions& service = settings->service;
    EXPECT_EQ(service.configFile, "x.json");
    EXPECT_EQ(service.bundleFile, "y.zip");
    EXPECT_EQ(service.failConfig, 3);
    EXPECT_EQ(service.failBundle, 4);
    EXPECT_EQ(service.dropConnections, 5);
    EXPECT_EQ(service.delay, std::chrono::milliseconds(250));
    EXPECT_TRUE(service.invalidJson);
    EXPECT_TRUE(service.truncateBundle);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    struct Case {
        Args extra;
        std::string complaint;
    };
    // Each complaint is a part of the expected message. An address without a colon counts as a
    // wrong host, and 65536 is one above the highest port. A switch with "=yes" attached is an
    // unknown option as a whole.
    const Case cases[] = {
        {{"--listen", "0.0.0.0:8443"}, "loopback"},
        {{"--listen", "192.168.1.10:8443"}, "loopback"},
        {{"--listen", "example.com:8443"}, "loopback"},
        {{"--listen", "8443"}, "loopback"},
        {{"--listen", "127.0.0.1:"}, "--listen"},
        {{"--listen", "127.0.0.1:65536"}, "65535"},
        {{"--listen", "127.0.0.1:80x"}, "'80x'"},
        {{"--fail-config", "-1"}, "--fail-config"},
        {{"--fail-bundle", "two"}, "--fail-bundle"},
        {{"--delay-ms", "600001"}, "--delay-ms"},
        {{"--drop-connections"}, "--drop-connections needs a value"},
        {{"--invalid-json=yes"}, "unknown option '--invalid-json=yes'"},
    };
    for (const Case& c : cases) {
        // The certificate and key are given, so a complaint can only come from the extra
        // arguments. These go last, which leaves --drop-connections at the end with no value to
        // take.
        Args args{"--cert", "c.pem", "--key", "k.pem"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        // Labels the case by its last argument, so `extra` must not be empty.
        SCOPED_TRACE(c.extra.back());
        try {
            parseCommandLine(args);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            // Only UsageError is caught; an exception of another type leaves the loop and fails
            // the test.
            EXPECT_NE(std::string(error.what()).find(c.complaint), std::string::npos) << error.what();
        }
    }
}

TEST(CommandLine, HelpNeedsNothingElse) {
    // Neither line has --cert or --key. The second shows that help also wins when it follows
    // another option.
    EXPECT_FALSE(parseCommandLine(Args{"--help"}));
    EXPECT_FALSE(parseCommandLine(Args{"--delay-ms", "5", "-h"}));
}

}  // namespace
}  // namespace cupzoo::content
