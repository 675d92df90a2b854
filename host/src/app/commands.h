// Wires the host's command handlers into the dispatcher: the place where the page's commands
// (secure storage, update, the window commands) are registered by name.
#pragma once

#include "core/command_dispatcher.h"

namespace kestrine::app {

void register_commands(core::CommandDispatcher& dispatcher);

}  // namespace kestrine::app
