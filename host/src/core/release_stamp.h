// The signed description of a published build, carried in its minisign trusted comment:
// "kestrine changeset=912 target=linux arch=x86_64".
//
// The manifest is only as trustworthy as the download origin, but the release key's global
// signature covers the trusted comment. Checking the stamp against the manifest and the running
// build is what stops an origin from offering an older signed build, or one for another platform,
// as the newer one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "result.h"

namespace kestrine::core {

inline constexpr std::string_view kReleaseStampWord = "kestrine";

struct ReleaseStamp {
  std::uint32_t changeset;
  std::string target;  // "linux", "windows", ...
  std::string arch;    // "x86_64", ...
};

// Reads "kestrine changeset=N target=T arch=A": the first word, then space-separated key=value
// pairs in any order, each of the three exactly once. Other keys are left for later releases.
[[nodiscard]] Result<ReleaseStamp> parse_release_stamp(std::string_view trusted_comment);

[[nodiscard]] std::string format_release_stamp(const ReleaseStamp& stamp);

struct ExpectedRelease {
  std::uint32_t announced_changeset;  // from the manifest's version
  std::uint32_t running_changeset;
  std::string_view target;
  std::string_view arch;
};

// Succeeds only for the build the manifest announced, made for this platform, and newer than the
// running one; otherwise the reason, in words the page can show.
[[nodiscard]] Result<void> check_release_stamp(const ReleaseStamp& stamp, const ExpectedRelease& expected);

}  // namespace kestrine::core
