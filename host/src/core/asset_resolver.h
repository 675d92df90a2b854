// Which embedded file answers a request path of the private origin.
#pragma once

#include <string>
#include <string_view>

#include "asset_table.h"
#include "result.h"

namespace kestrine::core {

// Longer request paths are refused outright; no route of the client comes near it.
inline constexpr std::size_t kMaxRequestPathBytes = 4096;

enum class Lookup { Exact, ShellFallback };

struct Resolved {
  const Asset* asset;  // never null
  Lookup how;
};

// "%5B" -> "[". Fails on a "%" not followed by two hex digits, on a decoded NUL and on bytes
// that are not UTF-8.
[[nodiscard]] Result<std::string> percent_decode(std::string_view text);

// Strips one trailing "/", percent-decodes, then tries the key, key + ".html", key + "/index.html",
// and finally the shell page "/index.html", which lets the client's router take any address.
// Fails for malformed paths and when even the shell page is missing.
[[nodiscard]] Result<Resolved> resolve(const AssetTable& table, std::string_view request_path);

}  // namespace kestrine::core
