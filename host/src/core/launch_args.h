// What a second launch's argument list asks for: a deep link to hand to the page, or nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrine::core {

// Links longer than this are refused; no real invitation or sign-in return comes near it.
inline constexpr std::size_t kMaxLinkBytes = 8 * 1024;

enum class LaunchRequest {
  BringForward,  // no link: only show the window
  DeliverLink,   // the argument is a kestrine:// link
  RejectLink,    // it looked like a link for us but cannot be used; `detail` says why
};

struct LaunchArgs {
  LaunchRequest request;
  std::string detail;  // the link for DeliverLink, the reason for RejectLink
};

// The argument list of a launch, program path first. Only exactly two entries whose second is a
// URL with the kestrine scheme carry a link; any other list only brings the window forward.
[[nodiscard]] LaunchArgs read_launch_args(const std::vector<std::string>& args);

}  // namespace kestrine::core
