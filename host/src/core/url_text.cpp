/*
 * Reads URL text byte by byte. It extracts a lower-cased scheme, matches the private origin
 * without regard to case but with a boundary check after it, and validates UTF-8 by decoding each
 * multi-byte sequence and checking the resulting code point.
 */
#include "url_text.h"

#include <cctype>

#include "app_identity.h"

namespace kestrine::core {

namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> url_scheme(std::string_view url) {
  if (url.empty() || !is_alpha(url.front())) return std::nullopt;
  std::string scheme;
  for (char c : url) {
    // A ':' after a run of valid scheme characters ends the scheme, so "a:" gives "a"; text that
    // never reaches a ':' gives nothing.
    if (c == ':') return scheme;
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    scheme.push_back(lower(c));
  }
  return std::nullopt;
}

bool is_private_origin(std::string_view url) {
  if (url.size() < kPrivateOrigin.size() ||
      !equals_ignoring_case(url.substr(0, kPrivateOrigin.size()), kPrivateOrigin)) {
    return false;
  }
  const std::string_view rest = url.substr(kPrivateOrigin.size());
  // The origin must end exactly here, so the same origin followed by a port such as ":8080" or by
  // more host text is refused.
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      extra = 1;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      extra = 2;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      extra = 3;
      code = byte & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, which must be inside the text; a two-byte lead
    // in the final position fails.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms decode below their length's minimum: 0xC0 0x80 gives 0, which is under 0x80,
    // and fails.
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace kestrine::core
