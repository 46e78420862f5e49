/*
 * Starts the service in this process with chosen faults switched on and checks what a client sees
 * of them. Counted faults are used up in the order requests arrive, so the steps of a sequence are
 * sent one after another and each expected status depends on the steps before it. Faults set by a
 * flag or a delay stay on from one request to the next. Every test builds its own service, so no
 * counts carry over between tests.
 */
#include "service_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

namespace cupzoo::content::test {
namespace {

using namespace std::chrono_literals;

const std::string kBundleTarget = "/bundle.zip";
// Has the path of a configuration request but only the version parameter, and is answered 400.
const std::string kMalformedConfigTarget = "/appinfo/getinfo/?version=2";

struct Step {
    std::string target;
    std::optional<int> status;  // none: the connection closes without a reply
};

void expectReplies(const RunningService& service, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i + 1) + " " + steps[i].target);
        // A fresh connection per step means that a dropped one cannot spoil the next.
        const auto reply = service.get(steps[i].target);
        if (steps[i].status) {
            // Stops the sequence here, because the later steps rely on the counts this one should
            // have left.
            ASSERT_TRUE(reply) << httplib::to_string(reply.error());
            EXPECT_EQ(reply->status, *steps[i].status);
        } else {
            EXPECT_FALSE(reply) << "answered with " << reply->status;
        }
    }
}

// The 400 and the page at "/" use up no failure. The two configuration failures go to the second
// and fifth requests and the single bundle failure to the third; later requests get 200.
TEST(FaultSwitches, FailuresHitTheFirstWellFormedRequestsOfTheirKind) {
    ServiceOptions faults;
    faults.failConfig = 2;
    faults.failBundle = 1;
    const RunningService service(builtContent(faults));
    expectReplies(service, {
                               {kMalformedConfigTarget, 400},
                               {kConfigTarget, 500},
                               {kBundleTarget, 500},
                               {"/", 200},
                               {kConfigTarget, 500},
                               {kBundleTarget, 200},
                               {kConfigTarget, 200},
                               {kConfigTarget, 200},
                               {kBundleTarget, 200},
                           });
}

// Drops are counted over all targets and come first: requests one and two close without a reply,
// and the one configuration failure is still there for request three.
TEST(FaultSwitches, DroppedRequestsGetNoReplyAndUseNoFailure) {
    ServiceOptions faults;
    faults.dropConnections = 2;
    faults.failConfig = 1;
    const RunningService service(builtContent(faults));
    expectReplies(service, {
                               {kConfigTarget, std::nullopt},
                               {"/", std::nullopt},
                               {kConfigTarget, 500},
                               {kConfigTarget, 200},
                               {"/", 200},
                           });
}

TEST(FaultSwitches, InvalidJsonIsAnsweredAsJsonThatDoesNotParse) {
    ServiceOptions faults;
    faults.invalidJson = true;
    const RunningService service(builtContent(faults));
    // Asks twice to show that this fault, unlike the counted ones, does not run out.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto reply = service.get(kConfigTarget);
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
        EXPECT_FALSE(reply->body.empty());
        EXPECT_FALSE(nlohmann::json::accept(reply->body)) << reply->body;
    }
}

TEST(FaultSwitches, TruncatedBundleArrivesWholeButIsNoZip) {
    ServiceOptions faults;
    faults.truncateBundle = true;
    const RunningService service(builtContent(faults));
    const std::string bundle = readFile(builtContent().bundleFile);

    const auto reply = service.get(kBundleTarget);
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    // The length announced is that of the shortened body, so the client sees a complete reply and
    // only the zip check can tell.
    EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(reply->body.size()));
    EXPECT_GT(reply->body.size(), 0u);
    EXPECT_LT(reply->body.size(), bundle.size());
    EXPECT_TRUE(bundle.starts_with(reply->body));
    EXPECT_FALSE(opensAsZip(reply->body));
}

TEST(FaultSwitches, DelayHoldsBackEveryReply) {
    ServiceOptions faults;
    faults.delay = 300ms;
    const RunningService service(builtContent(faults));
    // "/" is wrapped in std::string because a braced list in a range-for needs elements of one
    // type.
    for (const std::string& target : {kConfigTarget, kBundleTarget, std::string("/")}) {
        SCOPED_TRACE(target);
        const auto start = std::chrono::steady_clock::now();
        const auto reply = service.get(target);
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        EXPECT_EQ(reply->status, 200);
        // Only a lower bound is checked, so a slow machine cannot fail this.
        EXPECT_GE(std::chrono::steady_clock::now() - start, faults.delay);
    }
}

TEST(FaultSwitches, StoppingCutsALongDelayShort) {
    ServiceOptions faults;
    faults.delay = 60s;
    RunningService service(builtContent(faults));
    // The client gives up reading after five seconds, so a delay that is not cut short would show
    // as an error below.
    auto reply = std::async(std::launch::async, [&] { return service.get("/"); });
    std::this_thread::sleep_for(200ms);  // the request is waiting out its delay by now

    const auto start = std::chrono::steady_clock::now();
    service.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    ASSERT_EQ(reply.wait_for(3s), std::future_status::ready);
    const auto result = reply.get();
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200) << "a request already taken is still answered";
}

}  // namespace
}  // namespace cupzoo::content::test
