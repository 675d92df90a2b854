/*
 * Parses minisign key and signature files and verifies signatures with libsodium. Both parsers
 * split the text into lines, base64-decode the relevant lines and cut the bytes into fixed fields.
 * verify_minisign then checks the key id, the file signature and the global signature, in that
 * order. decode_base64 and verify_minisign first call ensure_sodium, which initialises the library
 * once per process.
 */
#include "minisign_signature.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <sodium.h>

namespace kestrine::core {

namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// Splits at '\n', drops one trailing '\r' from each line and discards trailing empty lines, so
// "a\r\nb\n\n" yields "a" and "b"; empty lines in the middle are kept, and empty input yields no
// lines.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

Result<void> ensure_sodium() {
  // The static runs sodium_init once per process and remembers its result, so a failed
  // initialisation keeps failing.
  static const int initialised = sodium_init();
  if (initialised < 0) return fail("libsodium could not be initialised");
  return {};
}

// libsodium 1.0.18 reads every byte from 0x80 up as a base64 digit, so the alphabet is checked
// here first.
bool is_base64_alphabet(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
  });
}

std::string hex(const MinisignKeyId& id) {
  // Minisign prints key ids as the little-endian number they are.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    // Each byte gives two digits, high nibble first; walking the array backwards prints the last
    // byte first.
    text.push_back(kDigits[*it >> 4]);
    text.push_back(kDigits[*it & 0xF]);
  }
  return text;
}

}  // namespace

Result<std::string> decode_base64(std::string_view text) {
  if (auto ready = ensure_sodium(); !ready) return ready.error();
  if (!is_base64_alphabet(text)) return fail("not valid base64");
  // Room for every complete four-character group plus three bytes; for 12 characters that is 12
  // bytes, and length then says how many were written.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return fail("not valid base64");
  }
  bytes.resize(length);
  return bytes;
}

Result<MinisignPublicKey> parse_minisign_public_key(std::string_view file_text) {
  const std::vector<std::string_view> lines = lines_of(file_text);
  std::string_view key_line;
  // One line is taken as the bare key; two lines need the untrusted comment first.
  if (lines.size() == 1) {
    key_line = lines[0];
  } else if (lines.size() == 2 && starts_with(lines[0], kUntrustedPrefix)) {
    key_line = lines[1];
  } else {
    return fail("the public key is not a minisign public key");
  }
  Result<std::string> raw = decode_base64(key_line);
  // The decoded key is 42 bytes: the two-byte "Ed" tag, the eight-byte key id, then the 32-byte
  // Ed25519 key.
  if (!raw || raw->size() != 2 + 8 + 32 || raw->compare(0, 2, "Ed") != 0) {
    return fail("the public key is not a minisign Ed25519 public key");
  }
  MinisignPublicKey key{};
  std::memcpy(key.key_id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

Result<MinisignSignature> parse_minisign_signature(std::string_view file_text) {
  const std::vector<std::string_view> lines = lines_of(file_text);
  if (lines.size() != 4 || !starts_with(lines[0], kUntrustedPrefix) ||
      !starts_with(lines[2], kTrustedPrefix)) {
    return fail("the signature is not a minisign signature");
  }
  Result<std::string> raw = decode_base64(lines[1]);
  // The signature line decodes to 74 bytes: two-byte algorithm tag, eight-byte key id, 64-byte
  // signature.
  if (!raw || raw->size() != 2 + 8 + 64) return fail("the signature line is malformed");
  MinisignSignature signature{};
  if (raw->compare(0, 2, "Ed") == 0) {
    signature.algorithm = MinisignAlgorithm::Legacy;
  } else if (raw->compare(0, 2, "ED") == 0) {
    signature.algorithm = MinisignAlgorithm::Prehashed;
  } else {
    return fail("the signature uses an unknown algorithm");
  }
  std::memcpy(signature.key_id.data(), raw->data() + 2, 8);
  std::memcpy(signature.signature.data(), raw->data() + 10, 64);
  // The comment is kept exactly as written after the prefix, since the global signature covers
  // these bytes.
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));

  Result<std::string> global = decode_base64(lines[3]);
  if (!global || global->size() != 64) return fail("the global signature line is malformed");
  std::memcpy(signature.global_signature.data(), global->data(), 64);
  return signature;
}

Result<void> verify_minisign(const MinisignPublicKey& key, const MinisignSignature& signature,
                             std::string_view data) {
  if (auto ready = ensure_sodium(); !ready) return ready;
  // Comparing key ids first gives a clearer error than a plain signature mismatch when another key
  // signed the file.
  if (signature.key_id != key.key_id) {
    return fail("the signature was made with the key " + hex(signature.key_id) +
                ", not with the trusted key " + hex(key.key_id));
  }

  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  int verdict = -1;
  if (signature.algorithm == MinisignAlgorithm::Prehashed) {
    // crypto_generichash_BYTES_MAX makes a 64-byte BLAKE2b digest, which is what the prehashed
    // signature covers.
    std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash(digest.data(), digest.size(), bytes, data.size(), nullptr, 0);
    verdict = crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(),
                                          key.key.data());
  } else {
    verdict = crypto_sign_verify_detached(signature.signature.data(), bytes, data.size(),
                                          key.key.data());
  }
  if (verdict != 0) return fail("the signature does not match the file");

  // The global signature covers the 64 signature bytes followed directly by the trusted comment's
  // bytes, with no separator.
  std::vector<unsigned char> global_message(signature.signature.begin(), signature.signature.end());
  global_message.insert(global_message.end(), signature.trusted_comment.begin(),
                        signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global_message.data(),
                                  global_message.size(), key.key.data()) != 0) {
    return fail("the trusted comment's signature does not match");
  }
  return {};
}

}  // namespace kestrine::core
