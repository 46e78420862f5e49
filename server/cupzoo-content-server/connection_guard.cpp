/*
 * Limits TLS connections per client address, and the bytes and time a client may take to send a
 * request. OpenSSL's callbacks drive it: a handshake's start opens a record, incoming record
 * headers add to its byte count, and freeing the session forgets it. The server calls
 * requestRead() once a request is in and requestAnswered() after the reply, which pauses and
 * restarts both limits. A watchdog thread cuts connections past their deadline. The records and
 * the counts per client are shared between threads under mutex_.
 */
#include "connection_guard.hpp"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>

namespace cupzoo::content {
namespace {

using Clock = std::chrono::steady_clock;

// Slots for our data in every TLS session and context, made once per process.
int sessionSlot(CRYPTO_EX_free* onFree) {
    // The slot keeps the free callback of the first call only, so the callers all pass the same
    // onFree.
    static const int slot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, onFree);
    return slot;
}
int contextSlot() {
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

// The peer's address without its port: every connection from one address is one client.
std::string clientOf(int socket) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    // Peers whose address cannot be read share the empty name, and so count as one client.
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* address = peer.ss_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(&peer)->sin_addr);
    return inet_ntop(peer.ss_family, address, text, sizeof text) ? text : "";
}

}  // namespace

ConnectionGuard::ConnectionGuard(const ServerLimits& limits) : limits_(limits), watchdog_([this] { watch(); }) {}

ConnectionGuard::~ConnectionGuard() {
    {
        // Setting the flag under the lock keeps it from falling between watch()'s test and its
        // wait, where the wake-up would be lost.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    watchdog_.join();
}

// onInfo() finds the guard through the context's slot, onMessage() through its callback argument.
// Both, and each record, hold a plain pointer, so the guard must outlive the context's sessions.
void ConnectionGuard::attach(SSL_CTX& context) {
    sessionSlot(&ConnectionGuard::onFree);
    SSL_CTX_set_ex_data(&context, contextSlot(), this);
    SSL_CTX_set_info_callback(&context, &ConnectionGuard::onInfo);
    SSL_CTX_set_msg_callback(&context, &ConnectionGuard::onMessage);
    SSL_CTX_set_msg_callback_arg(&context, this);
}

ConnectionGuard::Connection* ConnectionGuard::connectionOf(const SSL* session) {
    return session ? static_cast<Connection*>(SSL_get_ex_data(session, sessionSlot(&onFree))) : nullptr;
}

void ConnectionGuard::onInfo(const SSL* session, int where, int) {
    // Only the first handshake of a session opens a connection, not a renegotiation.
    if (!(where & SSL_CB_HANDSHAKE_START) || connectionOf(session)) return;
    auto* guard = static_cast<ConnectionGuard*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(session), contextSlot()));
    // The callback gets the session as const, but keeping our data on it is what the slot is for.
    if (guard) guard->open(const_cast<SSL*>(session));
}

void ConnectionGuard::onMessage(int sent, int, int type, const void* data, std::size_t length, SSL* session,
                                void* guard) {
    // Only headers of incoming records count; a TLS record header is 5 bytes long, with the
    // payload's length in its last two.
    if (sent || type != SSL3_RT_HEADER || length < 5) return;
    Connection* connection = connectionOf(session);
    if (!connection) return;
    const auto* header = static_cast<const unsigned char*>(data);
    // Length bytes 0x01 and 0x2C mean 256 + 44 = 300 bytes of payload, counted as 305 with the
    // header.
    static_cast<ConnectionGuard*>(guard)->received(*connection, 5 + (std::size_t(header[3]) << 8 | header[4]));
}

void ConnectionGuard::onFree(void*, void* connection, CRYPTO_EX_DATA*, int, long, void*) {
    // The slot is empty for a session that was refused or never recorded, so there is nothing to
    // forget.
    if (auto* c = static_cast<Connection*>(connection)) c->guard->forget(c);
}

void ConnectionGuard::open(SSL* session) {
    const int socket = SSL_get_fd(session);
    std::string client = clientOf(socket);
    const std::lock_guard lock(mutex_);
    // Creates a count of 0 for a new client. With a limit of 2, a third connection finds 2 here
    // and is refused, leaving the count as it was.
    int& open = perClient_[client];
    if (open >= limits_.connectionsPerClient) {
        // Reached when the limit itself is zero or less; the entry just made is removed so that
        // refused clients leave none behind.
        if (open == 0) perClient_.erase(client);
        shutdown(socket, SHUT_RDWR);  // the handshake fails and the library closes the connection
        return;
    }
    ++open;
    auto connection = std::make_unique<Connection>();
    connection->guard = this;
    connection->socket = socket;
    connection->client = std::move(client);
    connection->deadline = Clock::now() + limits_.requestDeadline;
    // The session gets a plain pointer while connections_ owns the record; moving the unique_ptr
    // does not move the record, so the pointer stays good.
    SSL_set_ex_data(session, sessionSlot(&onFree), connection.get());
    connections_.emplace(connection.get(), std::move(connection));
    // The watchdog may be sleeping with no deadline at all, so it has to look again.
    changed_.notify_all();
}

void ConnectionGuard::received(Connection& connection, std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    if (!connection.reading) return;
    connection.bytes += bytes;
    // The count runs over the whole request, and exactly maxRequestBytes is still allowed.
    if (connection.bytes > limits_.maxRequestBytes) cut(connection);
}

void ConnectionGuard::requestRead(const SSL* session) {
    const std::lock_guard lock(mutex_);
    // No wake-up is needed: if the watchdog wakes for the old deadline, it passes over a
    // connection that is not reading.
    if (Connection* connection = connectionOf(session)) connection->reading = false;
}

void ConnectionGuard::requestAnswered(const SSL* session) {
    const std::lock_guard lock(mutex_);
    Connection* connection = connectionOf(session);
    if (!connection) return;
    // The next request on the same connection starts with a fresh count and a full deadline, and
    // the watchdog is woken to take that deadline in.
    connection->reading = true;
    connection->bytes = 0;
    connection->deadline = Clock::now() + limits_.requestDeadline;
    changed_.notify_all();
}

void ConnectionGuard::end(const SSL* session) {
    const std::lock_guard lock(mutex_);
    if (Connection* connection = connectionOf(session)) cut(*connection);
}

void ConnectionGuard::forget(Connection* connection) {
    const std::lock_guard lock(mutex_);
    auto it = connections_.find(connection);
    if (it == connections_.end()) return;
    // The count goes down before the erase below, which destroys the record and its client name.
    // Entries at zero are removed so that the map holds only clients with open connections.
    if (--perClient_[connection->client] <= 0) perClient_.erase(connection->client);
    connections_.erase(it);
}

// Callers hold mutex_. Shutting the socket down makes the library's reads and writes on it end;
// the record stays, and still counts for its client, until the session is freed.
void ConnectionGuard::cut(Connection& connection) {
    if (connection.cut) return;
    connection.cut = true;
    shutdown(connection.socket, SHUT_RDWR);
}

// Each round cuts what is overdue and finds the nearest deadline left: with 3 and 8 seconds to go,
// it sleeps for 3. Waiting releases the lock, and an early wake-up only causes another round.
void ConnectionGuard::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        auto next = Clock::time_point::max();
        const auto now = Clock::now();
        for (auto& [key, connection] : connections_) {
            if (!connection->reading || connection->cut) continue;
            if (connection->deadline <= now)
                cut(*connection);
            else
                next = std::min(next, connection->deadline);
        }
        // No connection is being timed, so it sleeps until a change is announced.
        if (next == Clock::time_point::max())
            changed_.wait(lock);
        else
            changed_.wait_until(lock, next);
    }
}

}  // namespace cupzoo::content
