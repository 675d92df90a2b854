// update_now on Linux: the release for linux-<arch>, fetched with libcurl and installed by
// replacing the executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/updater.h"

namespace kestrine::os::linux_os {

struct LinuxUpdaterSettings {
  std::string_view endpoint;    // a build setting
  std::string_view public_key;  // a build setting: base64 of the minisign public-key file
  std::filesystem::path install_target;
  std::optional<std::filesystem::path> ca_file;  // tests only
  core::PlainHttp plain_http = core::PlainHttp::Refused;
};

// The processor name the release endpoint uses for this build.
[[nodiscard]] std::string_view build_arch();

[[nodiscard]] core::Result<core::InstalledUpdate> update_linux_build(
    std::uint32_t current_changeset, const LinuxUpdaterSettings& settings);

}  // namespace kestrine::os::linux_os
