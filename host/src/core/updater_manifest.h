// The release manifest the update endpoint publishes, and which published build is newer.
//
// Builds are compared by changeset, never by version: the changeset travels in the build metadata
// of the manifest's version, so "1.0.0+912" is the build stamped 912.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "result.h"

namespace kestrine::core {

struct PlatformRelease {
  std::string url;
  std::string signature;  // base64 of the package's minisign signature file
};

struct ReleaseManifest {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::map<std::string, PlatformRelease, std::less<>> platforms;  // "linux-x86_64", ...
};

[[nodiscard]] Result<ReleaseManifest> parse_release_manifest(std::string_view body);

// The changeset in a semantic version's build metadata: decimal digits only, at most 4294967295.
[[nodiscard]] std::optional<std::uint32_t> changeset_of(std::string_view version);

// A changeset written alone: decimal digits only, at most 4294967295.
[[nodiscard]] std::optional<std::uint32_t> parse_changeset(std::string_view digits);

enum class Newer { Yes, No };

[[nodiscard]] Newer is_newer(std::string_view published_version, std::uint32_t current_changeset);

}  // namespace kestrine::core
