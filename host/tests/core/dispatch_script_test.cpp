/*
 * Checks that dispatch_script wraps a deep link as the detail of a ks-deep-link CustomEvent on
 * window. It also checks that json_string_literal builds the double-quoted JSON literal that
 * script relies on, or returns nothing for text that is not valid UTF-8.
 */
#include "core/dispatch_script.h"

#include <gtest/gtest.h>

namespace kestrine::core {
namespace {

TEST(DispatchScript, HasTheExactShape) {
  EXPECT_EQ(dispatch_script("kestrine://join/abc"),
            "window.dispatchEvent(new CustomEvent('ks-deep-link', { detail: \"kestrine://join/abc\" }));");
}

TEST(DispatchScript, EscapesTheLinkAsAJsonString) {
  struct Case {
    std::string_view why, text, literal;
  };
  // U+2028 and U+2029 are escaped because older JavaScript engines reject them unescaped inside a
  // string literal. Quotes, </script> and non-ASCII bytes pass through, since they sit inside the
  // double-quoted literal.
  const Case cases[] = {
      {"quote and backslash", "kestrine://join/a\"b\\c", R"("kestrine://join/a\"b\\c")"},
      {"non-ASCII kept", "kestrine://join/\xE2\x82\xAC\xF0\x9F\x90\xA6", "\"kestrine://join/\xE2\x82\xAC\xF0\x9F\x90\xA6\""},
      {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"other control characters", std::string_view("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", R"("a\u2028b\u2029")"},
      {"script breakers stay inert", "'); alert(1); ('</script>", R"("'); alert(1); ('</script>")"},
      {"empty", "", R"("")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(json_string_literal(c.text), std::string(c.literal));
  }
}

TEST(DispatchScript, TextThatIsNotUtf8BecomesAnEmptyString) {
  // Rather than putting malformed bytes into a script, the literal is refused and the event still
  // fires, with an empty detail.
  for (std::string_view bad : {"\xff", "a\xC3", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(json_string_literal(bad), std::nullopt);
    EXPECT_EQ(dispatch_script(bad), "window.dispatchEvent(new CustomEvent('ks-deep-link', { detail: \"\" }));");
  }
}

}  // namespace
}  // namespace kestrine::core
