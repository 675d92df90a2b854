/*
 * Registers the page's commands in a fixed order: credential commands, then update_now, then the
 * window commands. It stops at the first group that fails and returns that failure, so later
 * groups stay unregistered. The executable's path is read once, here, and used both as the
 * installer's target and as the build to restart into.
 */
#include "app/commands.h"

#include "core/credential_commands.h"
#include "core/updater_command.h"
#include "os/linux/executable_installer.h"
#include "os/linux/linux_updater.h"
#include "shell/window_commands.h"
#include "updater_settings.h"

namespace kestrine::app {

core::Result<void> register_commands(core::CommandDispatcher& dispatcher,
                                     core::CredentialStore& store, QWidget& main_window,
                                     shell::RestartRequest& restart) {
  if (auto stored = core::register_credential_commands(dispatcher, store); !stored) return stored;

  // Read now: once an update has replaced the file, /proc/self/exe names a deleted one. Should it
  // be unknown, the installer refuses to install anywhere.
  core::Result<std::filesystem::path> found = os::linux_os::running_executable();
  // A failed lookup becomes an empty path, which is then given to both the installer and the
  // restart request.
  const std::filesystem::path executable = found ? *found : std::filesystem::path();

  // This captures the path by value and runs only when the dispatcher handles update_now, with the
  // changeset taken from the request. The endpoint, key and plain-HTTP policy come from the
  // updater settings, and no extra CA file is passed.
  auto run = [executable](std::uint32_t changeset) {
    return os::linux_os::update_linux_build(changeset, {.endpoint = kUpdateEndpoint,
                                                        .public_key = kUpdatePublicKey,
                                                        .install_target = executable,
                                                        .ca_file = std::nullopt,
                                                        .plain_http = kUpdatePlainHttp});
  };
  // `restart` is captured by reference, which is why it must outlive the dispatcher.
  auto restart_into_new_build = [&restart, executable] { restart.request(executable); };
  if (auto update = core::register_update_command(dispatcher, std::move(run),
                                                  std::move(restart_into_new_build));
      !update) {
    return update;
  }
  // The window commands are registered last, and their result becomes the whole call's result.
  return shell::register_window_commands(dispatcher, main_window);
}

}  // namespace kestrine::app
