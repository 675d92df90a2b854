/*
 * Drives run_update, the whole check, download, verify and install path, through in-memory fakes.
 * FakeTransport answers URLs from a map and records every request, and FakeInstaller records the
 * packages it is handed or refuses them. The RunUpdate fixture publishes a manifest for a version
 * and minisign signature, serves a package, and runs the update for a given running changeset. It
 * folds the result into one string, so each test compares the exact user-facing message for
 * success and for each way the update stops.
 */
#include "core/updater.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "../support/minisign_fixture.h"

namespace kestrine::core {
namespace {

using testing::MinisignKeys;
using testing::SignatureForm;
using testing::to_base64;

// update() fills {{target}} and {{arch}} from its platform settings, linux and x86_64, which gives
// kManifestUrl, the address publish writes its answer under.
constexpr std::string_view kEndpoint = "https://dl.example/builds/desktop/updater/{{target}}-{{arch}}.json";
constexpr std::string_view kManifestUrl = "https://dl.example/builds/desktop/updater/linux-x86_64.json";
constexpr std::string_view kPackageUrl = "https://dl.example/kestrine-889";
// Starts with the ELF magic so the package looks like an executable.
const std::string kPackage = "\x7f" "ELF the new build";
// The stamp signed into a release's trusted comment: changeset 889 for linux x86_64, the same
// platform update() reports.
const ReleaseStamp kStamp889{889, "linux", "x86_64"};

class FakeTransport : public UpdateTransport {
 public:
  // The last two arguments are ignored. Every URL is recorded before the lookup, so tests can
  // check what was asked even when it fails. An unknown URL fails like a connection error, and
  // tests later find that text inside the updater's message.
  Result<HttpAnswer> get(std::string_view url, std::string_view, std::size_t) override {
    requested.emplace_back(url);
    const auto it = answers.find(url);
    if (it == answers.end()) return fail("could not connect to " + std::string(url));
    return it->second;
  }
  // std::less<> lets find take the string_view URL without building a std::string.
  std::map<std::string, HttpAnswer, std::less<>> answers;
  std::vector<std::string> requested;
};

class FakeInstaller : public UpdateInstaller {
 public:
  Result<void> install(std::string_view package) override {
    // Lets a test see an installer failure come through in the update's message.
    if (refuse) return fail("no room left on the device");
    installed.emplace_back(package);
    return {};
  }
  bool refuse = false;
  std::vector<std::string> installed;
};

class RunUpdate : public ::testing::Test {
 protected:
  // Built once and shared by every test in the suite; other_keys_ signs with a key the updater is
  // not configured with.
  static void SetUpTestSuite() {
    keys_ = new MinisignKeys();
    other_keys_ = new MinisignKeys();
  }
  static void TearDownTestSuite() {
    delete keys_;
    delete other_keys_;
  }

  // Serves, at the manifest address, a manifest announcing the version with one platform entry
  // whose signature field is the signature file in base64. insert_or_assign replaces any earlier
  // answer, so a test can republish inside a loop.
  void publish(std::string_view version, const std::string& signature_file,
               std::string_view url = kPackageUrl, std::string_view platform = "linux-x86_64") {
    transport_.answers.insert_or_assign(
        std::string(kManifestUrl),
        HttpAnswer{200, R"({"version": ")" + std::string(version) + R"(", "platforms": {")" +
                            std::string(platform) + R"(": {"url": ")" + std::string(url) +
                            R"(", "signature": ")" + to_base64(signature_file) + R"("}}})"});
  }
  void serve_package(std::string body) {
    transport_.answers.insert_or_assign(std::string(kPackageUrl), HttpAnswer{200, std::move(body)});
  }

  // Every call reports current version 1.0.0 for linux x86_64 with plain http refused. The
  // argument is the running build's changeset, so 888 against a published 889 means an update is
  // due, and 0 means the build is unstamped.
  Result<InstalledUpdate> update(std::uint32_t changeset) {
    const UpdaterSettings settings{
        .endpoint = endpoint_,
        .public_key = public_key_,
        .platform = {.current_version = "1.0.0", .target = "linux", .arch = "x86_64", .bundle_type = "executable"},
        .plain_http = PlainHttp::Refused,
    };
    return run_update(changeset, settings, transport_, installer_);
  }

  // Success becomes "installed " plus the version, so success and every failure compare as one
  // string.
  std::string message_of(std::uint32_t changeset) {
    Result<InstalledUpdate> result = update(changeset);
    return result.ok() ? "installed " + result->version : result.error().message;
  }

  static MinisignKeys* keys_;
  static MinisignKeys* other_keys_;
  std::string endpoint_{kEndpoint};
  // Reading keys_ here works because gtest constructs each fixture only after SetUpTestSuite has
  // run.
  std::string public_key_ = keys_->public_key_setting();
  FakeTransport transport_;
  FakeInstaller installer_;
};

MinisignKeys* RunUpdate::keys_ = nullptr;
MinisignKeys* RunUpdate::other_keys_ = nullptr;

// Changeset 0 ends the update with kUpdateNotStamped before any request is made.
TEST_F(RunUpdate, AnUnstampedBuildAsksNobody) {
  EXPECT_EQ(message_of(0), kUpdateNotStamped);
  EXPECT_TRUE(transport_.requested.empty());
}

// Both signature forms must verify. installed is cleared each round so the second check sees only
// its own install, while requested keeps growing and its first entry shows the manifest is fetched
// first.
TEST_F(RunUpdate, InstallsANewerSignedBuildInEitherSignatureForm) {
  for (SignatureForm form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    installer_.installed.clear();
    publish("1.0.0+889", keys_->sign_release(kPackage, kStamp889, form));
    serve_package(kPackage);
    EXPECT_EQ(message_of(888), "installed 1.0.0+889");
    EXPECT_EQ(installer_.installed, std::vector<std::string>{kPackage});
  }
  EXPECT_EQ(transport_.requested.front(), kManifestUrl);
}

// Each way of having nothing to install gives kNoNewerBuild and installs nothing: a changeset
// equal to or below 888, none at all or one past the uint32 range, a manifest with only another
// platform's entry, and a 204 answer with an empty body.
TEST_F(RunUpdate, NothingNewerIsPublished) {
  const std::string signature = keys_->sign(kPackage);
  serve_package(kPackage);
  for (std::string_view version : {"1.0.0+888", "1.0.0+887", "2.0.0", "1.0.0+abc", "1.0.0+4294967296"}) {
    SCOPED_TRACE(version);
    publish(version, signature);
    EXPECT_EQ(message_of(888), kNoNewerBuild);
  }
  publish("1.0.0+889", signature, kPackageUrl, "windows-x86_64");
  EXPECT_EQ(message_of(888), kNoNewerBuild);
  transport_.answers.insert_or_assign(std::string(kManifestUrl), HttpAnswer{204, ""});
  EXPECT_EQ(message_of(888), kNoNewerBuild);
  EXPECT_TRUE(installer_.installed.empty());
}

// With no answer registered, the fake's connection failure is passed through after the manifest
// prefix; a 500 and a non-JSON 200 each get their own reason.
TEST_F(RunUpdate, AManifestThatCannotBeReadIsSaidSo) {
  EXPECT_EQ(message_of(888), "The update manifest could not be read: could not connect to " +
                                 std::string(kManifestUrl));
  transport_.answers.insert_or_assign(std::string(kManifestUrl), HttpAnswer{500, "oops"});
  EXPECT_EQ(message_of(888), "The update manifest could not be read: the server answered with status 500");
  transport_.answers.insert_or_assign(std::string(kManifestUrl), HttpAnswer{200, "<html></html>"});
  EXPECT_EQ(message_of(888), "The update manifest could not be read: the answer is not a JSON object");
  EXPECT_TRUE(installer_.installed.empty());
}

// Settings are checked before any request: an empty or non-base64 key, a key that is not a
// minisign Ed25519 public key, an empty endpoint, and an http endpoint, whose message quotes the
// address after {{target}} is filled in.
TEST_F(RunUpdate, AnUnusableConfigurationStopsBeforeTheNetwork) {
  struct Case {
    std::string endpoint, public_key, message;
  };
  for (const auto& [endpoint, public_key, message] : {
           Case{std::string(kEndpoint), "", "The updater could not start: no public key is configured"},
           Case{std::string(kEndpoint), "not base64!", "The updater could not start: the public key setting is not base64"},
           Case{std::string(kEndpoint), to_base64("untrusted comment: x\nRWQ\n"),
                "The updater could not start: the public key is not a minisign Ed25519 public key"},
           Case{"", keys_->public_key_setting(), "The updater could not start: no update endpoint is configured"},
           Case{"http://dl.example/{{target}}.json", keys_->public_key_setting(),
                "The updater could not start: \"http://dl.example/linux.json\" is not an https address"},
       }) {
    SCOPED_TRACE(message);
    endpoint_ = endpoint;
    public_key_ = public_key;
    EXPECT_EQ(message_of(888), message);
  }
  EXPECT_TRUE(transport_.requested.empty());
}

// Every case announces 889 against 888, so the refusal comes from verification. Only the start of
// the message is compared because the wrong-key message goes on after "the key ".
TEST_F(RunUpdate, NothingIsInstalledWhenThePackageIsNotTheSignedOne) {
  struct Case {
    std::string name, signature_file, served, message_start;
  };
  // Differs from kPackage only in the case of its last letter.
  const std::string tampered = "\x7f" "ELF the new builD";
  for (const auto& [name, signature_file, served, message_start] : {
           Case{"another key", other_keys_->sign(kPackage), kPackage,
                "The update could not be installed: the signature was made with the key "},
           Case{"tampered file", keys_->sign(kPackage), tampered,
                "The update could not be installed: the signature does not match the file"},
           Case{"not a signature", "just text", kPackage,
                "The update could not be installed: the signature is not a minisign signature"},
       }) {
    SCOPED_TRACE(name);
    publish("1.0.0+889", signature_file);
    serve_package(served);
    EXPECT_EQ(message_of(888).rfind(message_start, 0), 0u) << message_of(888);
  }
  EXPECT_TRUE(installer_.installed.empty());
}

TEST_F(RunUpdate, DownloadAndInstallFailuresAreSaidSo) {
  // An http package URL is refused before it is fetched, so only the manifest request was made.
  publish("1.0.0+889", keys_->sign(kPackage), "http://dl.example/kestrine-889");
  EXPECT_EQ(message_of(888),
            "The update could not be installed: \"http://dl.example/kestrine-889\" is not an https address");
  EXPECT_EQ(transport_.requested.size(), 1u);

  // Republishing with the default https URL and no package served gives the transport's connection
  // error, then a 404 gives its status.
  publish("1.0.0+889", keys_->sign(kPackage));
  EXPECT_EQ(message_of(888), "The update could not be installed: could not connect to " + std::string(kPackageUrl));
  transport_.answers.insert_or_assign(std::string(kPackageUrl), HttpAnswer{404, "gone"});
  EXPECT_EQ(message_of(888), "The update could not be installed: the download answered with status 404");

  // With a valid stamped signature and the package served, only the installer's refusal remains,
  // and its message is passed through unchanged.
  publish("1.0.0+889", keys_->sign_release(kPackage, kStamp889));
  serve_package(kPackage);
  installer_.refuse = true;
  EXPECT_EQ(message_of(888), "The update could not be installed: no room left on the device");
}

// The manifest is not signed, so an origin could announce an old signed build as newer; the
// signature's trusted comment is, and must name the announced build for this platform.
TEST_F(RunUpdate, OnlyTheAnnouncedBuildForThisPlatformIsInstalled) {
  struct Case {
    std::string name, trusted_comment, message;
  };
  const std::string refused = "The update could not be installed: ";
  // The comment is read as key=value pairs after the kestrine word. Their order does not matter
  // and unknown keys are ignored, but the changeset must equal the announced 889, not merely
  // exceed 888, and target and arch must match linux-x86_64. An empty comment or another leading
  // word is refused.
  for (const auto& [name, trusted_comment, message] : {
           Case{"matches and newer", "kestrine changeset=889 target=linux arch=x86_64", "installed 1.0.0+889"},
           Case{"keys in another order, and one we do not know", "kestrine arch=x86_64 channel=beta changeset=889 target=linux",
                "installed 1.0.0+889"},
           Case{"an older build", "kestrine changeset=700 target=linux arch=x86_64",
                refused + "the signed build is changeset 700, but the manifest announced 889"},
           Case{"the running build", "kestrine changeset=888 target=linux arch=x86_64",
                refused + "the signed build is changeset 888, but the manifest announced 889"},
           Case{"a later build than announced", "kestrine changeset=890 target=linux arch=x86_64",
                refused + "the signed build is changeset 890, but the manifest announced 889"},
           Case{"another target", "kestrine changeset=889 target=windows arch=x86_64",
                refused + "the signed build is for windows-x86_64, not for linux-x86_64"},
           Case{"another architecture", "kestrine changeset=889 target=linux arch=aarch64",
                refused + "the signed build is for linux-aarch64, not for linux-x86_64"},
           Case{"minisign's own comment", "",
                refused + "the signature's trusted comment does not describe a Kestrine build"},
           Case{"a comment that is not ours", "kestrel changeset=889 target=linux arch=x86_64",
                refused + "the signature's trusted comment does not describe a Kestrine build"},
       }) {
    SCOPED_TRACE(name);
    installer_.installed.clear();
    publish("1.0.0+889", keys_->sign(kPackage, SignatureForm::Prehashed, trusted_comment));
    serve_package(kPackage);
    EXPECT_EQ(message_of(888), message);
    // A success installs exactly once; any refusal installs nothing.
    EXPECT_EQ(installer_.installed.size(), message.starts_with("installed") ? 1u : 0u);
  }
}

}  // namespace
}  // namespace kestrine::core
