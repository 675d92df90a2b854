// Installs a verified Linux build, which is published as the bare executable: it replaces the file
// at the install path in one rename, so a failure at any step leaves the old file as it was.
#pragma once

#include <filesystem>

#include "core/updater.h"

namespace kestrine::os::linux_os {

class ExecutableInstaller final : public core::UpdateInstaller {
 public:
  explicit ExecutableInstaller(std::filesystem::path target);

  [[nodiscard]] core::Result<void> install(std::string_view package) override;

 private:
  std::filesystem::path target_;
};

// Where the running program's executable lives, read before any update replaces it.
[[nodiscard]] core::Result<std::filesystem::path> running_executable();

}  // namespace kestrine::os::linux_os
