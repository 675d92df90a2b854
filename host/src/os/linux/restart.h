// Starting the installed build in place of this process. Called at the very end of main(), after
// the program has shut down in order, so that the single-instance lock and socket are free again
// when the new build starts and asks for them.
#pragma once

#include <filesystem>

#include "core/result.h"

namespace kestrine::os::linux_os {

// Replaces the process image with the executable (same process id, no arguments, same
// environment). Returns only when that fails.
[[nodiscard]] core::Result<void> exec_installed_build(const std::filesystem::path& executable);

}  // namespace kestrine::os::linux_os
