// Small, allocation-light readings of URL text: the scheme, and whether a URL is on our origin.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrine::core {

// The scheme of an absolute URL, lower-cased ("HTTPS://x" gives "https"), or nothing when the text
// does not start with a valid scheme followed by ":".
[[nodiscard]] std::optional<std::string> url_scheme(std::string_view url);

// True when the URL's origin is exactly the private origin the page is served from.
[[nodiscard]] bool is_private_origin(std::string_view url);

// True when the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
[[nodiscard]] bool is_valid_utf8(std::string_view text);

}  // namespace kestrine::core
