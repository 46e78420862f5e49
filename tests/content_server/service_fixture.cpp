/*
 * Gives the tests a service on loopback with the test certificate, a client that verifies it, and
 * helpers to compare what was served with the files on disk.
 */
#include "service_fixture.hpp"

#include <zip.h>

#include <fstream>
#include <iterator>

namespace cupzoo::content::test {
namespace {

ServerSettings loopbackSettings(const ServiceOptions& options, const ServerLimits& limits) {
    ServerSettings settings;
    settings.limits = limits;
    settings.port = 0;
    settings.certFile = CUPZOO_TEST_CERT;
    settings.keyFile = CUPZOO_TEST_KEY;
    settings.service = options;
    return settings;
}

}  // namespace

// Replaces the two content paths and keeps the fault switches as given.
ServiceOptions builtContent(ServiceOptions faults) {
    faults.configFile = std::filesystem::path(CUPZOO_CONTENT_DIR) / "config.json";
    faults.bundleFile = std::filesystem::path(CUPZOO_CONTENT_DIR) / "bundle.zip";
    return faults;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool opensAsZip(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the bytes with the caller, so they must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) {
        // Only a successful open takes over the source; after a failed one it must be freed here.
        if (source) zip_source_free(source);
        return false;
    }
    // Closes the archive without writing and frees its source too.
    zip_discard(archive);
    return true;
}

RunningService::RunningService(const ServiceOptions& options, const ServerLimits& limits)
    : server_(loopbackSettings(options, limits), discard_) {}

httplib::Result RunningService::get(const std::string& target, const std::string& host,
                                    const httplib::Headers& headers) const {
    httplib::SSLClient client(host, port());
    client.set_ca_cert_path(CUPZOO_TEST_CERT);
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    return client.Get(target, headers);
}

}  // namespace cupzoo::content::test
