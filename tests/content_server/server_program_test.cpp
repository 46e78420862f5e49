/*
 * Runs the real server executable as a child process and judges it from outside, by its output,
 * exit status and replies over HTTPS. The port is chosen at run time, so the first test must read
 * the announcement line before it can connect. The second gives unusable settings and expects an
 * exit with a complaint and no announcement.
 */
#include "child_process.hpp"
#include "service_fixture.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace cupzoo::content::test {
namespace {

using namespace std::chrono_literals;

// Port 0 lets the system pick a free port.
const std::vector<std::string> kLoopbackTls = {"--listen",       "127.0.0.1:0", "--cert",
                                               CUPZOO_TEST_CERT, "--key",       CUPZOO_TEST_KEY};

TEST(ServerProgram, AnnouncesItsPortLogsEachRequestAndStopsOnSignal) {
    // The signal ends the process, so each one gets a new child.
    for (const int stopSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(stopSignal));
        ChildProcess program(CUPZOO_SERVER_PROGRAM, kLoopbackTls);
        const auto announcement = program.readLine(10s);
        ASSERT_TRUE(announcement) << program.err();
        const std::string prefix = "listening on https://127.0.0.1:";
        ASSERT_TRUE(announcement->starts_with(prefix)) << *announcement;
        const int port = std::stoi(announcement->substr(prefix.size()));
        // stoi stops at the first character that is not a digit; building the line again from the
        // number shows that nothing followed the port.
        ASSERT_EQ(prefix + std::to_string(port), *announcement);

        httplib::SSLClient client("127.0.0.1", port);
        client.set_ca_cert_path(CUPZOO_TEST_CERT);
        client.enable_server_certificate_verification(true);
        client.set_read_timeout(5);
        const auto config = client.Get(kConfigTarget);
        ASSERT_TRUE(config) << httplib::to_string(config.error());
        EXPECT_EQ(config->status, 200) << "the defaults are the build tree's content";
        const auto missing = client.Get("/missing");
        ASSERT_TRUE(missing) << httplib::to_string(missing.error());

        // The log puts a space where the address has its question mark, and a dash where there is
        // no query.
        const std::string query = kConfigTarget.substr(kConfigTarget.find('?') + 1);
        EXPECT_EQ(program.readLine(5s), "GET /appinfo/getinfo/ " + query + " 200");
        EXPECT_EQ(program.readLine(5s), "GET /missing - 404");

        program.signal(stopSignal);
        EXPECT_EQ(program.waitForExit(10s), 0) << program.err();
    }
}

TEST(ServerProgram, RefusesToStartWithoutUsableSettings) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string complaint;
    };
    auto with = [](std::vector<std::string> extra) {
        std::vector<std::string> args = kLoopbackTls;
        // Extras go after the defaults, so the last case below passes --cert twice and expects the
        // second to count.
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    // Status 2 goes with a faulty command line, 1 with a file that cannot be used.
    const Case cases[] = {
        {with({"--fail-config"}), 2, "--fail-config needs a value"},
        {with({"--bogus"}), 2, "'--bogus'"},
        {{"--listen", "127.0.0.1:0"}, 2, "--cert"},
        {with({"--config", "/nonexistent/config.json"}), 1, "/nonexistent/config.json"},
        {with({"--bundle", "/nonexistent/bundle.zip"}), 1, "/nonexistent/bundle.zip"},
        {with({"--cert", "/nonexistent/cert.pem"}), 1, "/nonexistent/cert.pem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complaint);
        ChildProcess program(CUPZOO_SERVER_PROGRAM, c.args);
        EXPECT_EQ(program.waitForExit(10s), c.status);
        EXPECT_NE(program.err().find(c.complaint), std::string::npos) << program.err();
        EXPECT_EQ(program.out(), "") << "nothing may claim to listen";
    }
}

}  // namespace
}  // namespace cupzoo::content::test
