/*
 * Replaces this process with the installed executable through execv, passing only its path as
 * argv[0].
 */
#include "os/linux/restart.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace kestrine::os::linux_os {

core::Result<void> exec_installed_build(const std::filesystem::path& executable) {
  std::string program = executable.string();
  char* const argv[] = {program.data(), nullptr};
  ::execv(program.c_str(), argv);
  // This line runs only when execv failed, so errno still holds the reason.
  return core::fail("could not start " + program + ": " + std::strerror(errno));
}

}  // namespace kestrine::os::linux_os
