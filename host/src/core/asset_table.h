// The client's files, compressed with Brotli at build time and looked up by URL path.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "result.h"

namespace kestrine::core {

struct Asset {
  std::string_view path;        // absolute URL path, e.g. "/index.html"
  std::string_view compressed;  // the file's bytes after Brotli
  std::size_t size;             // the file's bytes before Brotli
};

// A read-only view over assets sorted by path (the embedder writes them sorted).
class AssetTable {
 public:
  constexpr AssetTable() = default;
  constexpr explicit AssetTable(std::span<const Asset> sorted) : assets_(sorted) {}

  [[nodiscard]] const Asset* find(std::string_view path) const;
  [[nodiscard]] std::span<const Asset> assets() const { return assets_; }

 private:
  std::span<const Asset> assets_;
};

// The file's original bytes.
[[nodiscard]] Result<std::string> decompress(const Asset& asset);

}  // namespace kestrine::core
