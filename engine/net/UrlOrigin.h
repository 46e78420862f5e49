// Where an http or https address goes: its scheme and host, read strictly. An
// address with credentials before the host ("https://a@b/"), a backslash, a
// space or control character or any byte outside ASCII has no origin here:
// clients and people read such addresses differently.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cz {

struct UrlOrigin {
    std::string scheme;  // "http" or "https"
    std::string host;    // lower case, without a final dot; an IPv6 address keeps its brackets
    int port = 0;        // as written, or the scheme's own
};

std::optional<UrlOrigin> originOf(std::string_view url);

}  // namespace cz
