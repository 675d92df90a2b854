// The application's identity and its fixed window description, set at build time.
#pragma once

#include <string_view>

namespace kestrine::core {

inline constexpr std::string_view kProductName = "Kestrine";
inline constexpr std::string_view kVersion = "1.0.0";
inline constexpr std::string_view kAppIdentifier = "com.tamselworks.kestrine.desktop";
inline constexpr std::string_view kDeepLinkScheme = "kestrine";

// The private origin the page is served from. It is not the deep-link scheme, so a kestrine://
// link inside the page is never mistaken for one of our own files.
inline constexpr std::string_view kPrivateScheme = "kestrine-app";
inline constexpr std::string_view kPrivateHost = "kestrine";
inline constexpr std::string_view kPrivateOrigin = "kestrine-app://kestrine";

struct WindowDescription {
  std::string_view label;
  std::string_view page;
  std::string_view title;
  int width;
  int height;
  int min_width;
  int min_height;
};

inline constexpr WindowDescription kMainWindow{
    .label = "main",
    .page = "index.html",
    .title = "Kestrine",
    .width = 1180,
    .height = 820,
    .min_width = 880,
    .min_height = 600,
};

}  // namespace kestrine::core
