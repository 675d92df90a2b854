/*
 * Checks the updater's manifest reading: how the build metadata after '+' in a version becomes a
 * 32-bit changeset, how is_newer compares only that number with the running build's changeset, and
 * which JSON bodies parse_release_manifest accepts or refuses. Each table case runs under
 * SCOPED_TRACE so a failure names its input.
 */
#include "core/updater_manifest.h"

#include <gtest/gtest.h>

namespace kestrine::core {
namespace {

// The cases pin the edges. A missing or empty suffix, any non-digit (a letter, a dot, a sign) and
// anything above 4294967295, the largest uint32, all give no changeset. 4294967296 is refused
// rather than wrapped to 0, and build metadata after a prerelease tag still counts.
TEST(Changeset, IsTheBuildMetadataReadAsAWholeNumber) {
  struct Case {
    std::string_view version;
    std::optional<std::uint32_t> changeset;
  };
  for (const auto& [version, changeset] :
       {Case{"1.0.0+912", 912u}, Case{"2.0.0", std::nullopt}, Case{"1.0.0+", std::nullopt},
        Case{"1.0.0+abc", std::nullopt}, Case{"1.0.0+12a", std::nullopt},
        Case{"1.0.0+4294967295", 4294967295u}, Case{"1.0.0+4294967296", std::nullopt},
        Case{"1.0.0+99999999999999999999999", std::nullopt}, Case{"1.0.0-beta+7", 7u},
        Case{"1.0.0+7.1", std::nullopt}, Case{"1.0.0+-7", std::nullopt}}) {
    SCOPED_TRACE(version);
    EXPECT_EQ(changeset_of(version), changeset);
  }
}

// Newer is decided only by the changeset: 0.1.0+889 beats 888 though its version is lower, and
// 9.0.0+887 does not. A version with no readable changeset is never newer, and the last case shows
// the comparison holds at the top of the range, 4294967295 over 4294967294.
TEST(Changeset, OnlyAGreaterChangesetIsNewerWhateverTheVersion) {
  struct Case {
    std::string_view version;
    std::uint32_t current;
    Newer newer;
  };
  for (const auto& [version, current, newer] :
       {Case{"1.0.0+888", 888, Newer::No}, Case{"1.0.0+889", 888, Newer::Yes},
        Case{"0.1.0+889", 888, Newer::Yes}, Case{"2.0.0", 888, Newer::No},
        Case{"9.0.0+887", 888, Newer::No}, Case{"1.0.0+abc", 888, Newer::No},
        Case{"1.0.0+4294967296", 888, Newer::No}, Case{"1.0.0+4294967295", 4294967294, Newer::Yes}}) {
    SCOPED_TRACE(version);
    EXPECT_EQ(is_newer(version, current), newer);
  }
}

// The body mirrors the published manifest: version, notes, pub_date and a platforms map keyed
// target-arch, with each entry holding a download url and a signature string.
TEST(ReleaseManifest, ReadsThePublishedFormat) {
  const Result<ReleaseManifest> manifest = parse_release_manifest(R"({
    "version": "1.0.0+889", "notes": "Fixes", "pub_date": "2026-12-01T10:00:00Z",
    "platforms": {
      "linux-x86_64": {"url": "https://dl.example/kestrine", "signature": "c2ln"},
      "windows-x86_64": {"url": "https://dl.example/kestrine.msi", "signature": "c2lnMg=="}
    }})");
  ASSERT_TRUE(manifest.ok()) << manifest.error().message;
  EXPECT_EQ(manifest->version, "1.0.0+889");
  EXPECT_EQ(manifest->notes, "Fixes");
  EXPECT_EQ(manifest->pub_date, "2026-12-01T10:00:00Z");
  ASSERT_EQ(manifest->platforms.size(), 2u);
  EXPECT_EQ(manifest->platforms.at("linux-x86_64").url, "https://dl.example/kestrine");
  EXPECT_EQ(manifest->platforms.at("linux-x86_64").signature, "c2ln");
}

// Each body breaks one rule: not JSON or not an object, a missing or non-string version, a version
// that is not three plain numbers (two parts, a leading zero) or has an empty '+' suffix, no
// platforms map, a platform entry without a signature, or a platform given as a bare string.
TEST(ReleaseManifest, RefusesBodiesThatAreNotAManifest) {
  for (std::string_view body :
       {"", "<html>Not found</html>", "[]", R"({"platforms": {}})",
        R"({"version": 3, "platforms": {}})", R"({"version": "latest", "platforms": {}})",
        R"({"version": "1.0", "platforms": {}})", R"({"version": "01.0.0", "platforms": {}})",
        R"({"version": "1.0.0+", "platforms": {}})", R"({"version": "1.0.0+888"})",
        R"({"version": "1.0.0+888", "platforms": {"linux-x86_64": {"url": "https://x"}}})",
        R"({"version": "1.0.0+888", "platforms": {"linux-x86_64": "https://x"}})"}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(parse_release_manifest(body).ok());
  }
}

}  // namespace
}  // namespace kestrine::core
