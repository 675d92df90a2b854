/*
 * Registers the page's update_now command. Its handler reads currentChangeset, passes it to the
 * runner and, once the update is installed, requests the restart before answering null; any
 * failure along the way becomes the command's error.
 */
#include "updater_command.h"

#include "command_arguments.h"

namespace kestrine::core {

Result<void> register_update_command(CommandDispatcher& dispatcher, UpdateRunner run,
                                     RestartRequest restart) {
  // Both callbacks are checked here so the handler never calls an empty std::function.
  if (!run || !restart) return fail("update_now needs a runner and a restart");
  return dispatcher.register_handler(
      "update_now",
      [run = std::move(run), restart = std::move(restart)](
          const nlohmann::json& args) -> Result<nlohmann::json> {
        Result<std::uint32_t> changeset = u32_argument("update_now", args, "currentChangeset");
        if (!changeset) return changeset.error();
        Result<InstalledUpdate> installed = run(*changeset);
        if (!installed) return installed.error();
        // The restart ends the event loop before this answer can reach the page.
        restart();
        return nlohmann::json(nullptr);
      });
}

}  // namespace kestrine::core
