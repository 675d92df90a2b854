// What the update endpoint publishes: the release manifest, and the minisign files in it. The
// whole input is read as a manifest, a signature file, a public-key file and base64; a manifest's
// platform signatures are read as the updater reads them and checked against a package.
//
// Checked: a build is newer exactly when its changeset is greater; the changeset is the build
// metadata's number; base64 is read only in its one standard spelling; a download address the
// product takes is also taken by a test build; and a signature that verifies carries the trusted
// comment it was made with, so a swapped comment never passes; a release stamp that reads is
// written back to text that reads as the same stamp, and passes the check only for the build it
// names.
#include <string>

#include <sodium.h>

#include "core/minisign_signature.h"
#include "core/release_stamp.h"
#include "core/updater_address.h"
#include "core/updater_manifest.h"
#include "fuzz_check.h"

namespace kestrine::core {
namespace {

// Made once with `minisign -G -W`; its secret key was thrown away. The seed corpus holds its
// signatures (both forms) of kPackage with kTrustedComment.
constexpr std::string_view kPublicKeyFile =
    "untrusted comment: minisign public key 829BE3ABB9614A3\n"
    "RWSjFJa7Or4pCBcvs+O2GTgei3uBF5bQoXZNwPrGdWxM5R4x5wtYni1V\n";
constexpr std::string_view kPackage = "kestrine fuzz package";
constexpr std::string_view kTrustedComment = "kestrine 1.0.0+889";

const MinisignPublicKey& trusted_key() {
  static const MinisignPublicKey key = parse_minisign_public_key(kPublicKeyFile).value();
  return key;
}

std::string to_base64(std::string_view bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating NUL
  return text;
}

void check_base64(std::string_view text) {
  const Result<std::string> bytes = decode_base64(text);
  if (bytes) FUZZ_CHECK(to_base64(*bytes) == text);
}

void check_signature_file(std::string_view text) {
  const Result<MinisignSignature> signature = parse_minisign_signature(text);
  if (!signature) return;
  if (verify_minisign(trusted_key(), *signature, kPackage)) FUZZ_CHECK(signature->trusted_comment == kTrustedComment);
}

void check_changeset(std::string_view version) {
  const std::optional<std::uint32_t> changeset = changeset_of(version);
  if (!changeset) {
    FUZZ_CHECK(is_newer(version, 0) == Newer::No);
    return;
  }
  std::string_view digits = version.substr(version.find('+') + 1);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  FUZZ_CHECK(digits == std::to_string(*changeset));
  FUZZ_CHECK(is_newer(version, *changeset) == Newer::No);
  if (*changeset > 0) FUZZ_CHECK(is_newer(version, *changeset - 1) == Newer::Yes);
}

void check_release_stamp(std::string_view comment) {
  const Result<ReleaseStamp> stamp = parse_release_stamp(comment);
  if (!stamp) return;
  const Result<ReleaseStamp> again = parse_release_stamp(format_release_stamp(*stamp));
  FUZZ_CHECK(again.ok() && again->changeset == stamp->changeset && again->target == stamp->target &&
             again->arch == stamp->arch);
  const ExpectedRelease same{stamp->changeset, stamp->changeset == 0 ? 0 : stamp->changeset - 1, stamp->target,
                             stamp->arch};
  FUZZ_CHECK(check_release_stamp(*stamp, same).ok() == (stamp->changeset > 0));
  const ExpectedRelease later{stamp->changeset, stamp->changeset, stamp->target, stamp->arch};
  FUZZ_CHECK(!check_release_stamp(*stamp, later).ok());
}

void check_manifest(std::string_view text) {
  const Result<ReleaseManifest> manifest = parse_release_manifest(text);
  if (!manifest) return;
  FUZZ_CHECK(!manifest->version.empty());
  check_changeset(manifest->version);
  for (const auto& [platform, release] : manifest->platforms) {
    if (check_update_address(release.url, PlainHttp::Refused)) {
      FUZZ_CHECK(check_update_address(release.url, PlainHttp::LoopbackOnly).ok());
    }
    check_base64(release.signature);
    if (const Result<std::string> file = decode_base64(release.signature)) check_signature_file(*file);
  }
}

}  // namespace
}  // namespace kestrine::core

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrine::core;
  const std::string_view text = kestrine::fuzz::as_text(data, size);
  check_manifest(text);
  check_changeset(text);
  check_signature_file(text);
  check_release_stamp(text);
  check_base64(text);
  (void)parse_minisign_public_key(text);
  return 0;
}
