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

int bind(httplib::Server& http, const ServerSettings& settings) {
    if (settings.port == 0) return http.bind_to_any_port(settings.host);
    return http.bind_to_port(settings.host, settings.port) ? settings.port : -1;
}

}  // namespace

ContentServer::ContentServer(const ServerSettings& settings, std::ostream& log)
    : log_(log), service_(settings.service), http_(settings.certFile.c_str(), settings.keyFile.c_str()) {
    if (!http_.is_valid()) {
        throw std::runtime_error("cannot load certificate '" + settings.certFile.string() + "' with key '" +
                                 settings.keyFile.string() + "'");
    }
    service_.attach(http_);
    if (!settings.webDir.empty()) servePage(settings.webDir);
    // An idle kept-alive connection holds up stopping for this long.
    http_.set_keep_alive_timeout(1);
    http_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        writeLog(request.method + ' ' + request.path + ' ' + queryOf(request) + ' ' + std::to_string(response.status));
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
