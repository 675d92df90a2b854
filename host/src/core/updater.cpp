/*
 * Runs one update attempt from the running build's changeset to an installed package. run_update
 * checks its settings, fetches and parses the manifest and picks this platform's release.
 * download_verify_install then checks the package address, downloads, verifies the signature and
 * stamp, and installs. Each failure returns one of the fixed page messages, prefixed with the
 * detail where the message ends in a colon.
 */
#include "updater.h"

#include "minisign_signature.h"
#include "release_stamp.h"
#include "updater_manifest.h"

namespace kestrine::core {

namespace {

Error prefixed(std::string_view prefix, const Error& error) {
  return fail(std::string(prefix) + error.message);
}

// Any 2xx status; callers treat 204 separately.
bool is_success(long status) { return status >= 200 && status < 300; }

// The setting is the base64 of the whole public-key file, so the key line inside is base64 again
// and decoded a second time by the parser.
Result<MinisignPublicKey> configured_key(std::string_view setting) {
  if (setting.empty()) return fail("no public key is configured");
  Result<std::string> file = decode_base64(setting);
  if (!file) return fail("the public key setting is not base64");
  return parse_minisign_public_key(*file);
}

// The manifest carries the signature file itself in base64, decoded here and then parsed.
Result<MinisignSignature> published_signature(std::string_view manifest_text) {
  Result<std::string> file = decode_base64(manifest_text);
  if (!file) return fail("the published signature is not base64");
  return parse_minisign_signature(*file);
}

Result<void> download_verify_install(const PlatformRelease& release, const MinisignPublicKey& key,
                                     const ExpectedRelease& expected, PlainHttp plain_http,
                                     UpdateTransport& transport, UpdateInstaller& installer) {
  if (auto allowed = check_update_address(release.url, plain_http); !allowed) return allowed;
  // The signature is parsed before downloading, so a malformed one costs no download.
  Result<MinisignSignature> signature = published_signature(release.signature);
  if (!signature) return signature.error();

  Result<HttpAnswer> download = transport.get(release.url, "application/octet-stream",
                                              kMaxPackageBytes);
  if (!download) return download.error();
  // A 204 carries no package, so it fails even though it is 2xx.
  if (!is_success(download->status) || download->status == 204) {
    return fail("the download answered with status " + std::to_string(download->status));
  }
  if (auto verified = verify_minisign(key, *signature, download->body); !verified) return verified;
  // Only now is the trusted comment known to come from the release key.
  Result<ReleaseStamp> stamp = parse_release_stamp(signature->trusted_comment);
  if (!stamp) return stamp.error();
  // Only a build matching the announced changeset and this platform, and newer than the running
  // one, reaches the installer.
  if (auto expected_build = check_release_stamp(*stamp, expected); !expected_build) return expected_build;
  return installer.install(download->body);
}

}  // namespace

Result<InstalledUpdate> run_update(std::uint32_t current_changeset, const UpdaterSettings& settings,
                                   UpdateTransport& transport, UpdateInstaller& installer) {
  // Changeset 0 marks an unstamped build, which could not tell older builds from newer ones.
  if (current_changeset == 0) return fail(std::string(kUpdateNotStamped));

  Result<MinisignPublicKey> key = configured_key(settings.public_key);
  if (!key) return prefixed(kUpdaterCouldNotStart, key.error());
  if (settings.endpoint.empty()) return prefixed(kUpdaterCouldNotStart, fail("no update endpoint is configured"));
  const std::string endpoint = fill_endpoint(settings.endpoint, settings.platform);
  if (auto allowed = check_update_address(endpoint, settings.plain_http); !allowed) {
    return prefixed(kUpdaterCouldNotStart, allowed.error());
  }

  Result<HttpAnswer> answer = transport.get(endpoint, "application/json", kMaxManifestBytes);
  if (!answer) return prefixed(kUpdateManifestUnreadable, answer.error());
  // A 204 from the manifest endpoint means nothing newer; it is checked before the general status
  // test so it is not reported as an error.
  if (answer->status == 204) return fail(std::string(kNoNewerBuild));
  if (!is_success(answer->status)) {
    return prefixed(kUpdateManifestUnreadable,
                    fail("the server answered with status " + std::to_string(answer->status)));
  }
  Result<ReleaseManifest> manifest = parse_release_manifest(answer->body);
  if (!manifest) return prefixed(kUpdateManifestUnreadable, manifest.error());

  // An older or equal manifest version, like a manifest without this platform's entry below, gives
  // the same no-newer-build message.
  if (is_newer(manifest->version, current_changeset) == Newer::No) return fail(std::string(kNoNewerBuild));
  // The platform key is "target-arch", for example "linux-x86_64".
  const std::string platform = std::string(settings.platform.target) + "-" +
                               std::string(settings.platform.arch);
  const auto release = manifest->platforms.find(platform);
  if (release == manifest->platforms.end()) return fail(std::string(kNoNewerBuild));

  const ExpectedRelease expected{.announced_changeset = changeset_of(manifest->version).value(),
                                 .running_changeset = current_changeset,
                                 .target = settings.platform.target,
                                 .arch = settings.platform.arch};
  if (auto installed = download_verify_install(release->second, *key, expected,
                                               settings.plain_http, transport, installer);
      !installed) {
    // Every failure inside download_verify_install, installation included, carries the
    // not-installed prefix.
    return prefixed(kUpdateNotInstalled, installed.error());
  }
  return InstalledUpdate{manifest->version};
}

}  // namespace kestrine::core
