// Ends the event loop cleanly when the desktop session or a terminal asks the process to stop
// (SIGTERM, SIGINT, SIGHUP), so the engine writes the page's storage to disk on the way out
// instead of losing what it had not flushed yet.
#pragma once

#include "core/result.h"

namespace kestrine::shell {

// Once per process, after the application object exists.
core::Result<void> quit_on_termination_signals();

}  // namespace kestrine::shell
