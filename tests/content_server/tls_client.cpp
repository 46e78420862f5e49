#include "tls_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace cupzoo::content::test {
namespace {

sockaddr_in address(const std::string& host, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    inet_pton(AF_INET, host.c_str(), &a.sin_addr);
    return a;
}

}  // namespace

TlsClient::TlsClient(int port, const std::string& from) {
    std::signal(SIGPIPE, SIG_IGN);  // writing to a connection the service has cut is what these clients do
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in source = address(from, 0), target = address("127.0.0.1", port);
    timeval wait{3, 0};  // no handshake step waits longer
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (bind(socket_, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(socket_, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0)
        return;
    context_ = SSL_CTX_new(TLS_client_method());
    // TLS 1.3 sends session tickets after the handshake, which a waiting reader would take
    // for a reply; 1.2 sends nothing the service did not mean.
    SSL_CTX_set_max_proto_version(context_, TLS1_2_VERSION);
    SSL* session = SSL_new(context_);
    SSL_set_fd(session, socket_);
    if (SSL_connect(session) == 1)
        session_ = session;
    else
        SSL_free(session);
}

TlsClient::~TlsClient() {
    if (session_) SSL_free(session_);
    if (context_) SSL_CTX_free(context_);
    if (socket_ >= 0) close(socket_);
}

bool TlsClient::send(std::string_view bytes) {
    if (!session_) return false;
    pollfd closed{socket_, POLLIN, 0};
    if (::poll(&closed, 1, 0) == 1) {  // a reply or the end: either way the service is done reading
        char peek;
        if (SSL_peek(session_, &peek, 1) <= 0) return false;
    }
    return SSL_write(session_, bytes.data(), int(bytes.size())) == int(bytes.size());
}

bool TlsClient::closedWithin(std::chrono::milliseconds limit) {
    if (!session_) return true;
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, int(left.count())) != 1) return false;
        char buffer[4096];
        const int got = SSL_read(session_, buffer, sizeof buffer);
        if (got <= 0) return true;
        received.append(buffer, std::size_t(got));
    }
}

}  // namespace cupzoo::content::test
