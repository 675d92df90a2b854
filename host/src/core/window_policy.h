// What happens when the page asks for a new window or navigates its main frame: nothing ever opens
// inside the application; web and mail addresses go to the system's default handler.
#pragma once

#include <string_view>

namespace kestrine::core {

enum class ExternalAction { OpenWithSystem, Drop };

// For a new-window request (window.open, target=_blank): http, https and mailto go to the system
// opener, every other scheme is dropped. The new window itself is always refused.
[[nodiscard]] ExternalAction new_window_action(std::string_view url);

enum class Navigation { Allow, Refuse };

// A main-frame navigation stays in the app only on the private origin; anything else is refused
// (and handed to new_window_action by the caller).
[[nodiscard]] Navigation main_frame_navigation(std::string_view url);

}  // namespace kestrine::core
