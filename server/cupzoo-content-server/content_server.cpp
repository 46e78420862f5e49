#include "content_server.hpp"

#include <chrono>
#include <stdexcept>
#include <string>

namespace cupzoo::content {
namespace {

std::string queryOf(const httplib::Request& request) {
    const auto mark = request.target.find('?');
    if (mark == std::string::npos || mark + 1 == request.target.size()) return "-";
    return request.target.substr(mark + 1);
}

// The status that a request is refused with before anything else, or 0. The service
// answers GETs only, so a body is never read: it could be of any size.
int refusal(const httplib::Request& request, const ServerLimits& limits) {
    if (request.ranges.size() > limits.maxRanges) return 416;
    const std::string length = request.get_header_value("Content-Length");
    if ((!length.empty() && length != "0") || request.has_header("Transfer-Encoding")) return 413;
    return 0;
}

int bind(httplib::Server& http, const ServerSettings& settings) {
    if (settings.port == 0) return http.bind_to_any_port(settings.host);
    return http.bind_to_port(settings.host, settings.port) ? settings.port : -1;
}

}  // namespace

ContentServer::ContentServer(const ServerSettings& settings, std::ostream& log)
    : log_(log),
      limits_(settings.limits),
      service_(settings.service),
      guard_(settings.limits),
      http_(settings.certFile.c_str(), settings.keyFile.c_str()) {
    if (!http_.is_valid()) {
        throw std::runtime_error("cannot load certificate '" + settings.certFile.string() + "' with key '" +
                                 settings.keyFile.string() + "'");
    }
    guard_.attach(*http_.ssl_context());
    const int workers = limits_.workers;
    http_.new_task_queue = [workers] { return new httplib::ThreadPool(std::size_t(workers)); };
    service_.attach(http_);
    if (!settings.webDir.empty()) servePage(settings.webDir);
    http_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        guard_.requestRead(request.ssl);
        if (const int status = refusal(request, limits_)) {
            // The library would cut the refusal itself into the asked-for ranges. The request
            // object is the library's own, handed over as const, so clearing them is sound.
            const_cast<httplib::Request&>(request).ranges.clear();
            response.status = status;
            response.set_content(status == 416 ? "too many ranges\n" : "a request has no body here\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        return service_.beforeRouting(request, response);
    });
    // An idle kept-alive connection holds up stopping for this long.
    http_.set_keep_alive_timeout(1);
    http_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        writeLog(request.method + ' ' + request.path + ' ' + queryOf(request) + ' ' + std::to_string(response.status));
        // After a refusal the rest of what the client sends (a body, say) is not worth reading.
        if (response.status == 413 || response.status == 416)
            guard_.end(request.ssl);
        else
            guard_.requestAnswered(request.ssl);
    });

    port_ = bind(http_, settings);
    if (port_ <= 0) {
        throw std::runtime_error("cannot listen on " + settings.host + ':' + std::to_string(settings.port));
    }
    writeLog("listening on https://" + settings.host + ':' + std::to_string(port_));
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    // Stopping before the accept loop runs would be lost (the loop would then run
    // for ever), so the server counts as started only once it accepts.
    for (int i = 0; i < 5000 && !http_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The page and its files at "/", same origin as the configuration and the bundle, so
// the page fetches them with no cross-origin rules. The files' own names come first
// (index.html for "/"), the service's routes after them.
void ContentServer::servePage(const std::filesystem::path& dir) {
    if (!std::filesystem::is_regular_file(dir / "index.html") || !http_.set_mount_point("/", dir.string())) {
        throw std::runtime_error("cannot serve the page from '" + dir.string() + "': no index.html there");
    }
    static constexpr std::pair<const char*, const char*> kTypes[] = {
        {"html", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"wasm", "application/wasm"},
        {"data", "application/octet-stream"},
        {"flac", "audio/flac"},
        {"woff2", "font/woff2"},
    };
    for (auto [extension, type] : kTypes) http_.set_file_extension_and_mimetype_mapping(extension, type);
}

ContentServer::~ContentServer() { stop(); }

void ContentServer::stop() {
    service_.cancelDelays();
    http_.stop();
    if (thread_.joinable()) thread_.join();
}

void ContentServer::writeLog(const std::string& line) {
    const std::lock_guard lock(logMutex_);
    log_ << line << std::endl;
}

}  // namespace cupzoo::content
