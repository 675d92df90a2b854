/*
 * Tests resolve() and decompress() against one shared fixture holding a shell page, a flat page,
 * folder index pages, bracketed and parenthesised route files and a script. The cases pin down how
 * request paths map to files: extension and index completion, percent-decoding, and fallback to
 * the shell page. They also check that malformed escapes and overlong paths are refused, and that
 * damaged compressed data is rejected.
 */
#include "core/asset_resolver.h"

#include <gtest/gtest.h>

#include "asset_fixture.h"

namespace kestrine::core {
namespace {

// Built once on first use and shared by every test in this file.
const AssetFixture& client() {
  static const AssetFixture fixture({"/index.html", "/circles.html", "/help/[topic].html", "/join/[token].html",
                                     "/(tabs)/index.html", "/settings/index.html", "/assets/main.js"});
  return fixture;
}

TEST(Resolve, FindsTheFileOrHandsTheAddressToTheShell) {
  struct Case {
    std::string_view request, file;
    Lookup how;
  };
  // For example, "/circles/" finds /circles.html, "/settings" finds /settings/index.html, and
  // "/help%2F%5btopic%5d" decodes to /help/[topic].html. Paths that match no file, including plain
  // or escaped dot segments and doubled slashes, get the shell page.
  const Case cases[] = {
      {"/", "/index.html", Lookup::Exact},
      {"", "/index.html", Lookup::Exact},
      {"/index.html", "/index.html", Lookup::Exact},
      {"/circles", "/circles.html", Lookup::Exact},
      {"/circles/", "/circles.html", Lookup::Exact},
      {"/circles.html", "/circles.html", Lookup::Exact},
      {"/settings", "/settings/index.html", Lookup::Exact},
      {"/assets/main.js", "/assets/main.js", Lookup::Exact},
      {"/help/%5Btopic%5D", "/help/[topic].html", Lookup::Exact},
      {"/help%2F%5btopic%5d", "/help/[topic].html", Lookup::Exact},
      {"/%28tabs%29/", "/(tabs)/index.html", Lookup::Exact},
      {"/join/abc", "/index.html", Lookup::ShellFallback},
      {"/circle/42/programme", "/index.html", Lookup::ShellFallback},
      {"/circles//", "/index.html", Lookup::ShellFallback},
      {"/%2e%2e/%2e%2e/etc/passwd", "/index.html", Lookup::ShellFallback},
      {"/../index.html", "/index.html", Lookup::ShellFallback},
      {"/caf%C3%A9", "/index.html", Lookup::ShellFallback},
      {"//", "/index.html", Lookup::ShellFallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const auto resolved = resolve(client().table(), c.request);
    ASSERT_TRUE(resolved) << resolved.error().message;
    EXPECT_EQ(resolved->asset->path, c.file);
    EXPECT_EQ(resolved->how, c.how);
  }
}

TEST(Resolve, MalformedPathsFailTheRequest) {
  // Each must fail rather than fall back: escapes cut short, non-hex digits, an escaped NUL byte,
  // and bytes that do not form UTF-8 (%ff, a lone %C3).
  const std::string_view cases[] = {"/help/%5", "/help/%", "/a%zz", "/a%4g", "/a%00b", "/a%ff", "/a%C3"};
  for (std::string_view request : cases) {
    SCOPED_TRACE(request);
    EXPECT_FALSE(resolve(client().table(), request));
  }
}

TEST(Resolve, VeryLongPathsFailAndLongOnesStillFallBack) {
  // kMaxRequestPathBytes bytes in all, counting the leading slash, is still accepted; one byte
  // more is refused with its own message.
  const std::string at_limit = "/" + std::string(kMaxRequestPathBytes - 1, 'a');
  EXPECT_EQ(resolve(client().table(), at_limit)->how, Lookup::ShellFallback);
  const std::string too_long = at_limit + "a";
  const auto refused = resolve(client().table(), too_long);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "the path is too long");
}

TEST(Resolve, WithoutTheShellPageAnUnknownPathFails) {
  // A table without /index.html has no shell page, so only exact matches succeed.
  const AssetFixture no_shell({"/circles.html"});
  EXPECT_TRUE(resolve(no_shell.table(), "/circles"));
  const auto missing = resolve(no_shell.table(), "/join/abc");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "the shell page is missing from the embedded files");
}

TEST(Decompress, GivesBackTheOriginalBytes) {
  const auto& table = client().table();
  for (const Asset& asset : table.assets()) {
    SCOPED_TRACE(asset.path);
    EXPECT_EQ(decompress(asset).value(), AssetFixture::content_of(asset.path));
  }
}

TEST(Decompress, DamagedBytesFailInsteadOfServingGarbage) {
  const Asset& good = *client().table().find("/index.html");
  // Half the compressed stream, and an intact stream with a declared size one byte too large; both
  // must be refused.
  const Asset truncated{good.path, good.compressed.substr(0, good.compressed.size() / 2), good.size};
  const Asset wrong_size{good.path, good.compressed, good.size + 1};
  EXPECT_FALSE(decompress(truncated));
  EXPECT_FALSE(decompress(wrong_size));
}

}  // namespace
}  // namespace kestrine::core
