#include "core/launch_args.h"

#include <gtest/gtest.h>

namespace kestrine::core {
namespace {

TEST(LaunchArgs, OnlyExactlyOneKestrineUrlCarriesALink) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    LaunchRequest request;
  };
  // The scheme is matched without case but in full, so kestrine-app counts as another scheme. Any
  // extra argument, even a switch before the link, falls back to bringing the window forward.
  const Case cases[] = {
      {"no argument", {"kestrine"}, LaunchRequest::BringForward},
      {"empty list", {}, LaunchRequest::BringForward},
      {"a join link", {"kestrine", "kestrine://join/abc"}, LaunchRequest::DeliverLink},
      {"scheme in capitals", {"kestrine", "KESTRINE://join/abc"}, LaunchRequest::DeliverLink},
      {"the sign-in return", {"kestrine", "kestrine://auth/callback?code=1"}, LaunchRequest::DeliverLink},
      {"another scheme", {"kestrine", "https://example.com/"}, LaunchRequest::BringForward},
      {"a look-alike scheme", {"kestrine", "kestrine-app://kestrine/"}, LaunchRequest::BringForward},
      {"not a URL", {"kestrine", "join/abc"}, LaunchRequest::BringForward},
      {"a switch", {"kestrine", "--kestrine://join/abc"}, LaunchRequest::BringForward},
      {"two arguments", {"kestrine", "kestrine://join/a", "kestrine://join/b"}, LaunchRequest::BringForward},
      {"a link after a switch", {"kestrine", "--flag", "kestrine://join/a"}, LaunchRequest::BringForward},
      {"control characters", {"kestrine", "kestrine://join/a\nb"}, LaunchRequest::RejectLink},
      {"not UTF-8", {"kestrine", "kestrine://join/\xff"}, LaunchRequest::RejectLink},
      {"too long", {"kestrine", "kestrine://join/" + std::string(kMaxLinkBytes, 'a')}, LaunchRequest::RejectLink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(read_launch_args(c.args).request, c.request);
  }
}

TEST(LaunchArgs, TheLinkIsHandedOverExactlyAsGiven) {
  // The delivered detail is the argument byte for byte, with no unescaping or normalising.
  const std::string link = "kestrine://join/a\"b\\c\xE2\x82\xAC";
  const auto read = read_launch_args({"/usr/bin/kestrine", link});
  EXPECT_EQ(read.request, LaunchRequest::DeliverLink);
  EXPECT_EQ(read.detail, link);
}

TEST(LaunchArgs, AnOversizedLinkSaysWhy) {
  const auto read = read_launch_args({"kestrine", "kestrine://" + std::string(kMaxLinkBytes, 'a')});
  EXPECT_EQ(read.detail, "a link of 8203 bytes is longer than the limit of 8192");
}

}  // namespace
}  // namespace kestrine::core
