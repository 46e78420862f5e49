/*
 * Cuts an address from left to right into scheme, authority, host and port, and gives nullopt at
 * the first part that does not fit. The authority "Abc.:8443" gives host "abc" and port 8443.
 */
#include "UrlOrigin.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace cz {

std::optional<UrlOrigin> originOf(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c >= 0x7f || c == '\\'; }))
        return std::nullopt;
    const size_t mark = url.find("://");
    if (mark == std::string_view::npos) return std::nullopt;
    UrlOrigin out;
    for (char c : url.substr(0, mark)) out.scheme += char(std::tolower(static_cast<unsigned char>(c)));
    if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
    std::string_view authority = url.substr(mark + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Looked for in the authority only, so an '@' in the path or query is accepted.
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host = authority, port;
    // A bracketed IPv6 host has colons of its own, so the port is looked for after the bracket.
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
        if (!rest.empty()) port = rest.substr(1);
    } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.ends_with('.')) host.remove_suffix(1);
    if (host.empty()) return std::nullopt;
    for (char c : host) out.host += char(std::tolower(static_cast<unsigned char>(c)));

    out.port = out.scheme == "https" ? 443 : 80;
    // A colon with nothing after it keeps the scheme's port.
    if (!port.empty()) {
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), out.port);
        // from_chars stops at the first character that is no digit, so "80a" parses as 80 and is
        // refused by the end check; "-1" parses and fails the range.
        if (error != std::errc() || end != port.data() + port.size() || out.port < 1 || out.port > 65535)
            return std::nullopt;
    }
    return out;
}

}  // namespace cz
