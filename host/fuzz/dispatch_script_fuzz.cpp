// A deep link's text inside the dispatch script. The script is read back with a strict decoder of
// JavaScript string literals, written here apart from the encoder: the literal must decode to the
// link exactly and be followed by the script's fixed ending, so no link can end the string early or
// add code. It must hold no raw control character, line or paragraph separator, and must read as
// the same text as JSON too.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/dispatch_script.h"
#include "core/url_text.h"
#include "fuzz_check.h"

namespace kestrine::core {
namespace {

constexpr std::string_view kScriptStart = "window.dispatchEvent(new CustomEvent('ks-deep-link', { detail: ";
constexpr std::string_view kScriptEnd = " }));";

void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<char16_t> hex4(std::string_view text) {
  if (text.size() < 4) return std::nullopt;
  char16_t unit = 0;
  for (char c : text.substr(0, 4)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    unit = static_cast<char16_t>(unit * 16 + digit);
  }
  return unit;
}

struct Decoded {
  std::string text;     // as UTF-8
  std::size_t length;   // of the literal, quotes included
};

// A double-quoted literal at the start of `source`, with the escapes JSON has. Raw line
// terminators (U+2028 and U+2029 included) and other raw control characters are refused, as are
// lone surrogates, which have no UTF-8 form.
std::optional<Decoded> decode_js_string(std::string_view source) {
  if (source.empty() || source.front() != '"') return std::nullopt;
  Decoded decoded{{}, 0};
  std::size_t i = 1;
  std::optional<char16_t> high_surrogate;
  while (i < source.size()) {
    const auto byte = static_cast<unsigned char>(source[i]);
    const bool is_unicode_escape = byte == '\\' && i + 1 < source.size() && source[i + 1] == 'u';
    if (high_surrogate && !is_unicode_escape) return std::nullopt;
    if (byte == '"') {
      decoded.length = i + 1;
      return decoded;
    }
    if (byte < 0x20) return std::nullopt;
    if (source.substr(i, 3) == "\xE2\x80\xA8" || source.substr(i, 3) == "\xE2\x80\xA9") return std::nullopt;
    if (byte != '\\') {
      decoded.text += source[i++];
      continue;
    }
    if (i + 1 >= source.size()) return std::nullopt;
    const char escape = source[i + 1];
    i += 2;
    switch (escape) {
      case '"': decoded.text += '"'; continue;
      case '\\': decoded.text += '\\'; continue;
      case '/': decoded.text += '/'; continue;
      case 'b': decoded.text += '\b'; continue;
      case 'f': decoded.text += '\f'; continue;
      case 'n': decoded.text += '\n'; continue;
      case 'r': decoded.text += '\r'; continue;
      case 't': decoded.text += '\t'; continue;
      case 'u': break;
      default: return std::nullopt;
    }
    const std::optional<char16_t> unit = hex4(source.substr(i));
    if (!unit) return std::nullopt;
    i += 4;
    if (high_surrogate) {
      if (*unit < 0xDC00 || *unit > 0xDFFF) return std::nullopt;
      append_utf8(decoded.text, 0x10000 + ((*high_surrogate - 0xD800) << 10) + (*unit - 0xDC00));
      high_surrogate.reset();
    } else if (*unit >= 0xD800 && *unit <= 0xDBFF) {
      high_surrogate = unit;
    } else if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
      return std::nullopt;
    } else {
      append_utf8(decoded.text, *unit);
    }
  }
  return std::nullopt;
}

void check_literal(std::string_view text) {
  const std::optional<std::string> literal = json_string_literal(text);
  FUZZ_CHECK(literal.has_value() == is_valid_utf8(text));
  if (!literal) {
    FUZZ_CHECK(dispatch_script(text) == std::string(kScriptStart) + "\"\"" + std::string(kScriptEnd));
    return;
  }
  const std::optional<Decoded> decoded = decode_js_string(*literal);
  FUZZ_CHECK(decoded && decoded->length == literal->size() && decoded->text == text);

  const nlohmann::json as_json = nlohmann::json::parse(*literal, nullptr, /*allow_exceptions=*/false);
  FUZZ_CHECK(as_json.is_string() && as_json.get_ref<const std::string&>() == text);
}

void check_script(std::string_view text) {
  const std::string script = dispatch_script(text);
  FUZZ_CHECK(script.starts_with(kScriptStart));
  const std::string_view rest = std::string_view(script).substr(kScriptStart.size());
  const std::optional<Decoded> detail = decode_js_string(rest);
  FUZZ_CHECK(detail.has_value());
  FUZZ_CHECK(rest.substr(detail->length) == kScriptEnd);
  FUZZ_CHECK(detail->text == (is_valid_utf8(text) ? text : ""));
}

}  // namespace
}  // namespace kestrine::core

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = kestrine::fuzz::as_text(data, size);
  kestrine::core::check_literal(text);
  kestrine::core::check_script(text);
  return 0;
}
