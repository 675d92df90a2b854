// The page's update_now command: {currentChangeset} -> one of the updater's five messages, or a
// restart into the installed build.
#pragma once

#include <cstdint>
#include <functional>

#include "command_dispatcher.h"
#include "updater.h"

namespace kestrine::core {

// Runs the whole update for a checked changeset (see run_update).
using UpdateRunner = std::function<Result<InstalledUpdate>(std::uint32_t current_changeset)>;
// Ends the program in order and starts the installed build; called once an update is in place.
using RestartRequest = std::function<void()>;

// A changeset outside 0..4294967295 (or missing, or not a number) is refused before the update runs.
[[nodiscard]] Result<void> register_update_command(CommandDispatcher& dispatcher, UpdateRunner run,
                                                   RestartRequest restart);

}  // namespace kestrine::core
