#include "content_service.hpp"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace cupzoo::content {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file, const std::string& what) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("cannot read " + what + " '" + file.string() + "'");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::ordered_json loadConfig(const fs::path& file) {
    auto config = nlohmann::ordered_json::parse(readFile(file, "configuration"), nullptr, false);
    if (!config.is_object()) {
        throw std::runtime_error("configuration '" + file.string() + "' is not a JSON object");
    }
    return config;
}

// What is wrong with a configuration request, or nothing. The client always sends all
// four values; `orien` is empty when the app declares no orientation.
std::string requestProblem(const httplib::Request& request) {
    if (!request.has_param("version")) return "missing parameter version";
    if (request.get_param_value("version") != "2") return "unsupported version, expected 2";
    for (const char* name : {"app_id", "platform", "orien", "_cache"}) {
        if (!request.has_param(name)) return std::string("missing parameter ") + name;
    }
    return {};
}

// The address the client used to reach the service, so that the bundle link works under
// whichever name and port it came in on. A Host header with anything but address
// characters is not trusted into the reply.
std::string requestAuthority(const httplib::Request& request) {
    const std::string host = request.get_header_value("Host");
    const bool plain = !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
    return plain ? host : request.local_addr + ":" + std::to_string(request.local_port);
}

// Shutting the socket down, rather than closing it, leaves the descriptor to httplib: its
// reply then fails to write (httplib ignores SIGPIPE) and it closes the connection as after
// any broken write.
void dropConnection(const httplib::Request& request) { shutdown(SSL_get_fd(request.ssl), SHUT_RDWR); }

void answerFault(httplib::Response& response, const std::string& option) {
    response.status = 500;
    response.set_content("failure asked for by " + option + "\n", "text/plain");
}

}  // namespace

ContentService::ContentService(ServiceOptions options)
    : options_(std::move(options)),
      config_(loadConfig(options_.configFile)),
      bundle_(readFile(options_.bundleFile, "bundle")),
      drops_(options_.dropConnections),
      configFailures_(options_.failConfig),
      bundleFailures_(options_.failBundle),
      delay_(options_.delay) {}

void ContentService::attach(httplib::SSLServer& server) {
    server.Get("/appinfo/getinfo/", [this](const httplib::Request& request, httplib::Response& response) {
        answerConfig(request, response);
    });
    server.Get(R"(/bundle\.zip)", [this](const httplib::Request& request, httplib::Response& response) {
        answerBundle(request, response);
    });
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("Cup Zoo content service\n", "text/plain");
    });
}

httplib::Server::HandlerResponse ContentService::beforeRouting(const httplib::Request& request,
                                                               httplib::Response& response) {
    if (drops_.take()) {
        dropConnection(request);
        response.status = kDroppedStatus;
        return httplib::Server::HandlerResponse::Handled;
    }
    delay_.wait();
    return httplib::Server::HandlerResponse::Unhandled;
}

void ContentService::answerConfig(const httplib::Request& request, httplib::Response& response) {
    if (const std::string problem = requestProblem(request); !problem.empty()) {
        response.status = 400;
        response.set_content(problem + "\n", "text/plain");
        return;
    }
    if (configFailures_.take()) return answerFault(response, "--fail-config");

    nlohmann::ordered_json reply = config_;
    reply["resURL"] = "https://" + requestAuthority(request) + "/bundle.zip";
    std::string body = reply.dump();
    if (options_.invalidJson) body.resize(body.size() / 2);
    response.set_header("Cache-Control", "no-store");
    response.set_content(body, "application/json");
}

void ContentService::answerBundle(const httplib::Request&, httplib::Response& response) {
    if (bundleFailures_.take()) return answerFault(response, "--fail-bundle");

    // A whole response with half the archive: the download succeeds and the client is left
    // with a zip whose central directory is missing.
    const std::size_t size = options_.truncateBundle ? bundle_.size() / 2 : bundle_.size();
    // Sent from the one copy loaded at start, a piece at a time: a request costs no copy of its own.
    response.set_content_provider(size, "application/zip",
                                  [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      constexpr std::size_t kPiece = 64 * 1024;
                                      return sink.write(bundle_.data() + offset, std::min(length, kPiece));
                                  });
}

}  // namespace cupzoo::content
