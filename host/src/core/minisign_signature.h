// Minisign public keys and detached signatures, checked with libsodium's Ed25519.
//
// A signature covers the file's bytes: directly in the legacy form ("Ed"), or their BLAKE2b-512
// digest in the prehashed form ("ED"). A second, global signature covers the first signature
// followed by the trusted comment, so the comment cannot be swapped either.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "result.h"

namespace kestrine::core {

using MinisignKeyId = std::array<std::uint8_t, 8>;

struct MinisignPublicKey {
  MinisignKeyId key_id;
  std::array<std::uint8_t, 32> key;
};

enum class MinisignAlgorithm { Legacy, Prehashed };

struct MinisignSignature {
  MinisignAlgorithm algorithm;
  MinisignKeyId key_id;
  std::array<std::uint8_t, 64> signature;
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature;
};

// Reads a public-key file's text ("untrusted comment: ..." then the base64 key line); the key line
// alone is accepted too.
[[nodiscard]] Result<MinisignPublicKey> parse_minisign_public_key(std::string_view file_text);

// Reads a signature file's four lines: untrusted comment, signature, trusted comment, global
// signature.
[[nodiscard]] Result<MinisignSignature> parse_minisign_signature(std::string_view file_text);

// Succeeds only when both signatures were made by the key over these bytes.
[[nodiscard]] Result<void> verify_minisign(const MinisignPublicKey& key,
                                           const MinisignSignature& signature,
                                           std::string_view data);

// Standard base64 (with padding) to bytes; fails on anything else.
[[nodiscard]] Result<std::string> decode_base64(std::string_view text);

}  // namespace kestrine::core
