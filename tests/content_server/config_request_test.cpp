/*
 * Starts the service and checks its replies over HTTP. The configuration tests cover which queries
 * are accepted and how the bundle's address is rewritten; the route tests cover the bundle
 * download, the probe at "/" and paths that must not exist. Expected contents come from the built
 * files, so the tests hold when that content changes.
 */
#include "service_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace cupzoo::content::test {
namespace {

TEST(ConfigRequest, AnswersOnlyVersionTwoWithAllFourValues) {
    struct Case {
        std::string query;
        int status;
        std::string complaint;  // part of the 400 body
    };
    // The order of the values does not matter. An empty orien is accepted but a missing one is
    // not, while version must be exactly 2. With no query at all, version is the first thing
    // missed.
    const Case cases[] = {
        {"version=2&orien=portrait&app_id=a&platform=huawei&_cache=0.5", 200, ""},
        {"version=2&orien=&app_id=a&platform=huawei&_cache=0.5", 200, ""},
        {"_cache=0.5&platform=huawei&app_id=a&orien=portrait&version=2", 200, ""},
        {"orien=portrait&app_id=a&platform=huawei&_cache=0.5", 400, "version"},
        {"version=1&orien=portrait&app_id=a&platform=huawei&_cache=0.5", 400, "version"},
        {"version=&orien=portrait&app_id=a&platform=huawei&_cache=0.5", 400, "version"},
        {"version=2&app_id=a&platform=huawei&_cache=0.5", 400, "orien"},
        {"version=2&orien=portrait&platform=huawei&_cache=0.5", 400, "app_id"},
        {"version=2&orien=portrait&app_id=a&_cache=0.5", 400, "platform"},
        {"version=2&orien=portrait&app_id=a&platform=huawei", 400, "_cache"},
        {"", 400, "version"},
    };
    const RunningService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // The slash before the query belongs to the path; without it the route test below expects
        // 404.
        const auto reply = service.get("/appinfo/getinfo/?" + c.query);
        // A false reply means the exchange itself failed, so there is no status or body to look
        // at.
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        EXPECT_EQ(reply->status, c.status);
        if (c.status == 200) {
            EXPECT_TRUE(nlohmann::json::accept(reply->body));
        }
        // For accepted queries the complaint is empty, which find() matches in any body.
        EXPECT_NE(reply->body.find(c.complaint), std::string::npos) << reply->body;
    }
}

TEST(ConfigRequest, PointsTheBundleAtTheAddressTheRequestCameIn) {
    const nlohmann::json source = nlohmann::json::parse(readFile(builtContent().configFile));
    const RunningService service;
    // One running service is asked under both names, so the address in the reply has to follow the
    // request and cannot be fixed at startup.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        const auto reply = service.get(kConfigTarget, host);
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        ASSERT_EQ(reply->status, 200);
        EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");

        nlohmann::json config = nlohmann::json::parse(reply->body);
        EXPECT_EQ(config["resURL"], "https://" + host + ":" + std::to_string(service.port()) + "/bundle.zip");
        // With the rewritten address checked, the file's own value is put back so that one
        // comparison covers the remaining keys.
        config["resURL"] = source["resURL"];
        EXPECT_EQ(config, source) << "every other key is the configuration file's own";
    }
}

TEST(Routes, ServeTheWholeBundleWithItsLength) {
    const std::string bundle = readFile(builtContent().bundleFile);
    // Makes sure the reference is a real archive; otherwise two equally broken copies would pass
    // as equal.
    ASSERT_TRUE(opensAsZip(bundle));
    const RunningService service;

    const auto reply = service.get("/bundle.zip");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "application/zip");
    EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(bundle.size()));
    // Compared inside EXPECT_TRUE so that a mismatch does not print the binary bundle.
    EXPECT_TRUE(reply->body == bundle);
}

TEST(Routes, AnswerTheProbeAndNoOtherPath) {
    const RunningService service;
    struct Case {
        std::string target;
        int status;
    };
    // "/bundleXzip" would be served if the dot in the route were read as a pattern for any
    // character, and "/bundle.zip.bak" if matching the start of the path were enough.
    for (const Case& c : {Case{"/", 200}, Case{"/appinfo/getinfo", 404}, Case{"/bundleXzip", 404},
                          Case{"/bundle.zip.bak", 404}, Case{"/robots.txt", 404}}) {
        SCOPED_TRACE(c.target);
        const auto reply = service.get(c.target);
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        EXPECT_EQ(reply->status, c.status);
    }
}

}  // namespace
}  // namespace cupzoo::content::test
