/*
 * Decides window requests from URL text. A new-window request goes to the system only for http,
 * https and mailto, and a main-frame navigation stays only on the private origin.
 */
#include "window_policy.h"

#include "url_text.h"

namespace kestrine::core {

ExternalAction new_window_action(std::string_view url) {
  const auto scheme = url_scheme(url);
  if (scheme && (*scheme == "http" || *scheme == "https" || *scheme == "mailto")) {
    return ExternalAction::OpenWithSystem;
  }
  return ExternalAction::Drop;
}

Navigation main_frame_navigation(std::string_view url) {
  return is_private_origin(url) ? Navigation::Allow : Navigation::Refuse;
}

}  // namespace kestrine::core
