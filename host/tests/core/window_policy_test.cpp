/*
 * Table tests for three lookups: which links a new-window request hands to the system, which
 * main-frame navigations stay on the app's private origin, and which Content-Type a served path
 * gets from its extension. Each case runs under SCOPED_TRACE so a failure names its input.
 */
#include "core/window_policy.h"

#include <gtest/gtest.h>

#include "core/content_type.h"
#include "core/url_text.h"

namespace kestrine::core {
namespace {

// Only http, https and mailto go out, with the scheme matched in any case. The app's own schemes,
// file, javascript, tel, ftp and about are dropped, as are an empty string, a bare word and a
// scheme with a space in it.
TEST(NewWindowPolicy, WebAndMailGoToTheSystemEverythingElseIsDropped) {
  struct Case {
    std::string_view url;
    ExternalAction action;
  };
  const Case cases[] = {
      {"https://example.com/help", ExternalAction::OpenWithSystem},
      {"http://127.0.0.1:8787/", ExternalAction::OpenWithSystem},
      {"HTTPS://EXAMPLE.COM", ExternalAction::OpenWithSystem},
      {"mailto:someone@example.com", ExternalAction::OpenWithSystem},
      {"tel:+15551234", ExternalAction::Drop},
      {"ftp://example.com/file", ExternalAction::Drop},
      {"file:///etc/passwd", ExternalAction::Drop},
      {"javascript:alert(1)", ExternalAction::Drop},
      {"kestrine://join/abc", ExternalAction::Drop},
      {"kestrine-app://kestrine/index.html", ExternalAction::Drop},
      {"about:blank", ExternalAction::Drop},
      {"", ExternalAction::Drop},
      {"https", ExternalAction::Drop},
      {"ht tp://example.com", ExternalAction::Drop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(new_window_action(c.url), c.action);
  }
}

// Only scheme kestrine-app with host exactly kestrine, in any case, with or without a path, query
// or fragment, is allowed. A longer host, userinfo before it, a port or any other scheme is
// refused.
TEST(NavigationPolicy, TheMainFrameStaysOnThePrivateOrigin) {
  struct Case {
    std::string_view url;
    Navigation navigation;
  };
  const Case cases[] = {
      {"kestrine-app://kestrine/", Navigation::Allow},
      {"kestrine-app://kestrine", Navigation::Allow},
      {"kestrine-app://kestrine/join/abc?x=1#y", Navigation::Allow},
      {"KESTRINE-APP://KESTRINE/index.html", Navigation::Allow},
      {"kestrine-app://kestrine.evil/", Navigation::Refuse},
      {"kestrine-app://kestrine@evil/", Navigation::Refuse},
      {"kestrine-app://kestrine:8080/", Navigation::Refuse},
      {"kestrine-app://other/", Navigation::Refuse},
      {"https://example.com/", Navigation::Refuse},
      {"about:blank", Navigation::Refuse},
      {"data:text/html,hi", Navigation::Refuse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(main_frame_navigation(c.url), c.navigation);
  }
}

// The extension is matched in any case (.CSS), and text types carry charset=utf-8. No extension, a
// dot only in a directory name, or an unknown extension falls back to application/octet-stream.
TEST(ContentType, ChosenByExtension) {
  struct Case {
    std::string_view path, type;
  };
  const Case cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/_expo/static/js/web/entry-abc.js", "text/javascript; charset=utf-8"},
      {"/assets/theme.CSS", "text/css; charset=utf-8"},
      {"/fonts/Poppins-Regular.woff2", "font/woff2"},
      {"/icons/circles@2x.png", "image/png"},
      {"/sounds/lub.wav", "audio/wav"},
      {"/favicon.ico", "image/x-icon"},
      {"/routes.json", "application/json"},
      {"/logo.svg", "image/svg+xml"},
      {"/LICENSE", "application/octet-stream"},
      {"/archive.v1/data", "application/octet-stream"},
      {"/file.unknown", "application/octet-stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(content_type(c.path), c.type);
  }
}

}  // namespace
}  // namespace kestrine::core
