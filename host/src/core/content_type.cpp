/*
 * Picks a Content-Type from the last extension of the file name, looked up in a fixed table sorted
 * by extension.
 */
#include "content_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace kestrine::core {

std::string_view content_type(std::string_view path) {
  // The binary search below needs these entries to stay in alphabetical order of extension.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kTypes = {{
      {"css", "text/css; charset=utf-8"},
      {"gif", "image/gif"},
      {"htm", "text/html; charset=utf-8"},
      {"html", "text/html; charset=utf-8"},
      {"ico", "image/x-icon"},
      {"jpeg", "image/jpeg"},
      {"jpg", "image/jpeg"},
      {"js", "text/javascript; charset=utf-8"},
      {"json", "application/json"},
      {"map", "application/json"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"mp3", "audio/mpeg"},
      {"mp4", "video/mp4"},
      {"otf", "font/otf"},
      {"png", "image/png"},
      {"svg", "image/svg+xml"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain; charset=utf-8"},
      {"wasm", "application/wasm"},
      {"wav", "audio/wav"},
      {"webm", "video/webm"},
      {"webp", "image/webp"},
      {"woff", "font/woff"},
      {"woff2", "font/woff2"},
  }};
  const auto name_start = path.find_last_of('/');
  // Only the part after the last slash is used, so a dot in a folder name, as in "/v1.2/readme",
  // is not read as an extension.
  const std::string_view name = name_start == std::string_view::npos ? path : path.substr(name_start + 1);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string extension(name.substr(dot + 1));
  // Lowercasing makes "/assets/App.CSS" match "css" and get "text/css; charset=utf-8".
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto it = std::lower_bound(kTypes.begin(), kTypes.end(), extension,
                                   [](const auto& entry, const std::string& key) { return entry.first < key; });
  // A name ending in "." gives an empty extension, which matches no entry and falls back to
  // octet-stream.
  return it != kTypes.end() && it->first == extension ? it->second : "application/octet-stream";
}

}  // namespace kestrine::core
