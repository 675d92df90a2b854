/*
 * Looks up embedded assets in a table sorted by path and unpacks their Brotli bytes into a buffer
 * of the recorded size.
 */
#include "asset_table.h"

#include <algorithm>

#include <brotli/decode.h>

namespace kestrine::core {

const Asset* AssetTable::find(std::string_view path) const {
  // The binary search holds only if the table is sorted by path with the same ordering as this
  // comparison.
  const auto it = std::lower_bound(assets_.begin(), assets_.end(), path,
                                   [](const Asset& asset, std::string_view key) { return asset.path < key; });
  return it != assets_.end() && it->path == path ? &*it : nullptr;
}

Result<std::string> decompress(const Asset& asset) {
  std::string bytes(asset.size, '\0');
  // Brotli's one-shot call fails if the output would not fit in this buffer. The size check below
  // also rejects output shorter than the recorded size.
  std::size_t decoded_size = bytes.size();
  const auto status = BrotliDecoderDecompress(asset.compressed.size(),
                                              reinterpret_cast<const std::uint8_t*>(asset.compressed.data()),
                                              &decoded_size, reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != asset.size) {
    return fail("the embedded file " + std::string(asset.path) + " is damaged");
  }
  return bytes;
}

}  // namespace kestrine::core
