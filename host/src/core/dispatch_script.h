// The script that hands a deep link to the page as a "ks-deep-link" DOM event.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrine::core {

// The text as a JSON string literal: quotes, backslashes and control characters escaped, and
// U+2028/U+2029 too so the literal stays valid in any script; other non-ASCII is kept as UTF-8.
// Nothing when the text is not valid UTF-8.
[[nodiscard]] std::optional<std::string> json_string_literal(std::string_view text);

// window.dispatchEvent(new CustomEvent('ks-deep-link', { detail: "<link>" })); with "" standing in
// for a link that cannot be serialised.
[[nodiscard]] std::string dispatch_script(std::string_view link);

}  // namespace kestrine::core
