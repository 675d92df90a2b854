// A small asset table for tests: each file's content is derived from its path and compressed the
// way the embedder does it.
#pragma once

#include <brotli/encode.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/asset_table.h"

namespace kestrine::core {

// Keeps the sorted paths, their compressed bytes and the Asset records together for the fixture's
// lifetime; copying is deleted.
class AssetFixture {
 public:
  explicit AssetFixture(std::vector<std::string> paths) : paths_(std::move(paths)) {
    // Sorted first, so the records come out in path order whatever order the caller used.
    std::sort(paths_.begin(), paths_.end());
    compressed_.reserve(paths_.size());
    for (const std::string& path : paths_) compressed_.push_back(compress(content_of(path)));
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      // The recorded size is the uncompressed length, regenerated from the path.
      assets_.push_back(Asset{paths_[i], compressed_[i], content_of(paths_[i]).size()});
    }
  }
  AssetFixture(const AssetFixture&) = delete;
  AssetFixture& operator=(const AssetFixture&) = delete;

  [[nodiscard]] AssetTable table() const { return AssetTable(assets_); }

  // Deterministic, so a test can rebuild the expected bytes from the path alone; the 50 numbered
  // lines give the compressor repeated text to shrink.
  static std::string content_of(std::string_view path) {
    std::string content = "<!-- " + std::string(path) + " -->\n";
    for (int i = 0; i < 50; ++i) content += "line " + std::to_string(i) + " of " + std::string(path) + "\n";
    return content;
  }

 private:
  static std::string compress(const std::string& bytes) {
    // Sized to Brotli's worst case for the input, then cut to the size the encoder reports back.
    std::string out(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
    std::size_t size = out.size();
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                          reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                          reinterpret_cast<std::uint8_t*>(out.data()));
    out.resize(size);
    return out;
  }

  std::vector<std::string> paths_;
  std::vector<std::string> compressed_;
  std::vector<Asset> assets_;
};

}  // namespace kestrine::core
