/*
 * Builds a script that raises a 'ks-deep-link' window event with a link as its detail. The link is
 * escaped into a JSON string literal that is also valid JavaScript source.
 */
#include "dispatch_script.h"

#include <cstdio>

#include "url_text.h"

namespace kestrine::core {

std::optional<std::string> json_string_literal(std::string_view text) {
  // Text that is not valid UTF-8 is refused as a whole, not escaped byte by byte.
  if (!is_valid_utf8(text)) return std::nullopt;
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      // U+2028 and U+2029 are encoded as the bytes E2 80 A8 and E2 80 A9. They are escaped because
      // JavaScript source can treat them as line terminators.
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      // Other bytes, multi-byte UTF-8 included, are copied as they are.
      out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('"');
  return out;
}

std::string dispatch_script(std::string_view link) {
  // A link refused by json_string_literal still raises the event, with an empty string as its
  // detail.
  return "window.dispatchEvent(new CustomEvent('ks-deep-link', { detail: " +
         json_string_literal(link).value_or("\"\"") + " }));";
}

}  // namespace kestrine::core
