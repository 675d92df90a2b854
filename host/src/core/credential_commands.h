// The page's three secure storage commands, answered from the OS credential store.
//
//   secure_get    {key}         -> the stored text, or null when nothing is stored
//   secure_set    {key, value}  -> null; an existing entry is overwritten
//   secure_delete {key}         -> null; deleting a missing entry succeeds
//
// Arguments that are missing or not text fail before the store is asked; store failures carry the
// store's own text. Values never reach a log.
#pragma once

#include "command_dispatcher.h"
#include "credential_store.h"

namespace kestrine::core {

// The store must outlive the dispatcher. Handlers run on worker threads, each call going to the
// store; the store is shared between concurrent calls.
[[nodiscard]] Result<void> register_credential_commands(CommandDispatcher& dispatcher,
                                                        CredentialStore& store);

}  // namespace kestrine::core
