// Wires the host's command handlers into the dispatcher: the place where the page's commands are
// registered by name: secure storage in the given store, the signed updater, and the two
// title-bar window commands.
#pragma once

#include "core/command_dispatcher.h"
#include "core/credential_store.h"
#include "shell/restart_request.h"

class QWidget;

namespace kestrine::app {

// Registers secure_get, secure_set, secure_delete, update_now, start_dragging and toggle_maximize.
// A successful update_now asks `restart` to start the installed build. The store, the window and
// the restart request must outlive the dispatcher.
[[nodiscard]] core::Result<void> register_commands(core::CommandDispatcher& dispatcher,
                                                   core::CredentialStore& store,
                                                   QWidget& main_window,
                                                   shell::RestartRequest& restart);

}  // namespace kestrine::app
