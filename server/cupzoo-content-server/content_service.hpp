#pragma once

#include "fault_budget.hpp"
#include "interruptible_delay.hpp"
#include "service_options.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace cupzoo::content {

// The routes of the content service and the faults it plays on them:
//   GET /appinfo/getinfo/  the configuration reply, its resURL pointing back at this service
//   GET /bundle.zip        the resource bundle
//   GET /                  the network probe
// Configuration and bundle are read once, at construction, so a bad file stops the
// service before it listens rather than surfacing as a reply.
class ContentService {
public:
    // Throws std::runtime_error naming the file that cannot be read or parsed.
    explicit ContentService(ServiceOptions options);

    // Registers the routes on `server`, which must not outlive this.
    void attach(httplib::SSLServer& server);

    // The faults played before a request reaches its route; the server's pre-routing
    // handler calls it. Dropping a connection needs the TLS session of the request.
    httplib::Server::HandlerResponse beforeRouting(const httplib::Request& request, httplib::Response& response);

    // Lets every delayed reply go at once and delays no more, so that the server can stop.
    void cancelDelays() { delay_.interrupt(); }

    // Status that a dropped request carries into the request log; nothing is sent.
    static constexpr int kDroppedStatus = 444;

private:
    void answerConfig(const httplib::Request& request, httplib::Response& response);
    void answerBundle(const httplib::Request& request, httplib::Response& response);

    ServiceOptions options_;
    nlohmann::ordered_json config_;  // keeps the file's key order in the reply
    std::string bundle_;
    FaultBudget drops_;
    FaultBudget configFailures_;
    FaultBudget bundleFailures_;
    InterruptibleDelay delay_;
};

}  // namespace cupzoo::content
