// The window commands the page's own title bar uses on macOS: start dragging the window with the
// pointer that is down, and toggle maximisation.
#pragma once

#include "core/command_dispatcher.h"

class QWidget;

namespace kestrine::shell {

// Both run on the main thread. The window must outlive the dispatcher.
[[nodiscard]] core::Result<void> register_window_commands(core::CommandDispatcher& dispatcher,
                                                          QWidget& window);

}  // namespace kestrine::shell
