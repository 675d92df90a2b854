// The access list: the only commands the page may call, and where a call may come from.
#pragma once

#include <array>
#include <string_view>

namespace kestrine::core {

inline constexpr std::string_view kCapabilityName = "kestrine-desktop";
inline constexpr std::string_view kCapabilityDescription = "Kestrine desktop client";

// The two window commands serve the macOS title bar: dragging the window and toggling maximisation.
inline constexpr std::string_view kStartDragging = "start_dragging";
inline constexpr std::string_view kToggleMaximize = "toggle_maximize";

inline constexpr std::array<std::string_view, 6> kAllowedCommands = {
    "secure_get", "secure_set", "secure_delete", "update_now", kStartDragging, kToggleMaximize,
};

[[nodiscard]] constexpr bool is_allowed_command(std::string_view name) {
  for (std::string_view allowed : kAllowedCommands) {
    if (allowed == name) return true;
  }
  return false;
}

}  // namespace kestrine::core
