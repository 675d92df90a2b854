// Request paths of the private origin against a small table: a path either fails or resolves to a
// file of the table whose bytes come back whole, and percent-encoding any text decodes back to it.
#include <string>

#include "core/asset_fixture.h"
#include "core/asset_resolver.h"
#include "core/url_text.h"
#include "fuzz_check.h"

namespace kestrine::core {
namespace {

// The table is built once, on first use, and shared by every fuzz input. The expected bytes for
// each path come from AssetFixture::content_of.
const AssetFixture& client() {
  static const AssetFixture fixture({"/index.html", "/circles.html", "/help/[topic].html", "/join/[token].html",
                                     "/(tabs)/index.html", "/settings/index.html", "/assets/main.js",
                                     "/caf\xC3\xA9.html"});
  return fixture;
}

// Every byte is escaped, including letters, with uppercase hex digits: "a/" becomes "%61%2F". The
// decoder therefore sees only escapes and never plain characters.
std::string percent_encode_all(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  return out;
}

// The properties checked are these. A request longer than kMaxRequestPathBytes always fails. Any
// success names an asset that the table finds again by its own path. A shell fallback lands only
// on /index.html. The asset decompresses to exactly the fixture's content.
void check_resolve(std::string_view request) {
  const AssetTable table = client().table();
  const Result<Resolved> resolved = resolve(table, request);
  if (request.size() > kMaxRequestPathBytes) FUZZ_CHECK(!resolved);
  if (!resolved) return;
  const Asset* asset = resolved->asset;
  FUZZ_CHECK(asset != nullptr);
  FUZZ_CHECK(table.find(asset->path) == asset);
  if (resolved->how == Lookup::ShellFallback) FUZZ_CHECK(asset->path == "/index.html");
  const Result<std::string> bytes = decompress(*asset);
  FUZZ_CHECK(bytes && *bytes == AssetFixture::content_of(asset->path));
}

// Any decoded result must be valid UTF-8 with no NUL. Fully encoding the input and decoding it
// back must succeed exactly when the input itself is valid UTF-8 without a NUL, and must then give
// the input back unchanged.
void check_percent_decode(std::string_view text) {
  const Result<std::string> decoded = percent_decode(text);
  if (decoded) FUZZ_CHECK(is_valid_utf8(*decoded) && decoded->find('\0') == std::string::npos);
  const bool decodable = is_valid_utf8(text) && text.find('\0') == std::string_view::npos;
  const Result<std::string> round_trip = percent_decode(percent_encode_all(text));
  FUZZ_CHECK(round_trip.ok() == decodable);
  if (round_trip) FUZZ_CHECK(*round_trip == text);
}

}  // namespace
}  // namespace kestrine::core

// The same bytes go through both checks, and the function always returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = kestrine::fuzz::as_text(data, size);
  kestrine::core::check_resolve(text);
  kestrine::core::check_percent_decode(text);
  return 0;
}
