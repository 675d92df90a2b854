#include "commands.h"

namespace kestrine::app {

// Nothing is registered yet: until the credential store, the updater and the window commands are
// wired here, the page's calls of them are refused as unavailable.
void register_commands(core::CommandDispatcher&) {}

}  // namespace kestrine::app
