/*
 * Maps a request path of the private origin to an embedded file. The path is percent-decoded and
 * checked first. Then a few candidate keys are tried in the asset table, falling back to the shell
 * page.
 */
#include "asset_resolver.h"

#include <array>

#include "url_text.h"

namespace kestrine::core {

namespace {

// Returns the value of one hex digit, in either case, or -1 for any other character.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Result<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both hex digits must exist: for "%4" at the end of the text, i + 2 is not below the size, so
    // decoding fails.
    const int high = i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
    if (high < 0 || low < 0) return fail("malformed percent-encoding");
    // Worked example: "%5B" gives high 5 and low 11, so 5 * 16 + 11 = 91, which is '['.
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  // These checks run on the decoded bytes, so "%00" and encoded stray high bytes are caught too.
  if (out.find('\0') != std::string::npos) return fail("the path holds a NUL character");
  if (!is_valid_utf8(out)) return fail("the path is not UTF-8");
  return out;
}

Result<Resolved> resolve(const AssetTable& table, std::string_view request_path) {
  if (request_path.size() > kMaxRequestPathBytes) return fail("the path is too long");
  // Only one trailing slash is removed: "/docs/" becomes "/docs", which then tries "/docs",
  // "/docs.html" and "/docs/index.html".
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  Result<std::string> decoded = percent_decode(request_path);
  if (!decoded) return decoded.error();

  std::string_view key = decoded.value();
  if (key.empty()) {
    key = "index.html";
  } else if (key.starts_with('/')) {
    // Only one leading slash is removed, so "//x" is looked up as "//x".
    key.remove_prefix(1);
  }
  const std::string base = "/" + std::string(key);
  const std::array<std::string, 3> tries = {base, base + ".html", base + "/index.html"};
  for (const std::string& path : tries) {
    if (const Asset* asset = table.find(path)) return Resolved{asset, Lookup::Exact};
  }
  if (const Asset* shell = table.find("/index.html")) return Resolved{shell, Lookup::ShellFallback};
  return fail("the shell page is missing from the embedded files");
}

}  // namespace kestrine::core
