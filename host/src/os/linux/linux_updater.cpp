/*
 * Runs one update of the Linux build. update_linux_build gives core::run_update two things: a
 * libcurl transport and an installer that replaces the executable at the install target. It also
 * describes this build by the core version, the "linux" target, this processor's name and an
 * "executable" bundle type.
 */
#include "os/linux/linux_updater.h"

#include "core/app_identity.h"
#include "os/linux/curl_transport.h"
#include "os/linux/executable_installer.h"

namespace kestrine::os::linux_os {

// The name is fixed at compile time, so each binary asks only for its own processor's release. A
// processor not listed here stops the build instead of fetching the wrong release.
std::string_view build_arch() {
#if defined(__x86_64__)
  return "x86_64";
#elif defined(__aarch64__)
  return "aarch64";
#elif defined(__i386__)
  return "i686";
#else
#error "unknown processor: name it for the release endpoint"
#endif
}

core::Result<core::InstalledUpdate> update_linux_build(std::uint32_t current_changeset,
                                                       const LinuxUpdaterSettings& settings) {
  // The plain_http setting goes both to the transport and to the core settings below, so both
  // sides see the same choice.
  CurlTransport transport({.ca_file = settings.ca_file, .plain_http = settings.plain_http});
  ExecutableInstaller installer(settings.install_target);
  const core::UpdaterSettings updater{
      .endpoint = settings.endpoint,
      .public_key = settings.public_key,
      .platform = {.current_version = core::kVersion,
                   .target = "linux",
                   .arch = build_arch(),
                   .bundle_type = "executable"},
      .plain_http = settings.plain_http,
  };
  return core::run_update(current_changeset, updater, transport, installer);
}

}  // namespace kestrine::os::linux_os
