// The registered open command and how this host reads the command line the shell builds from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/windows/launch_arguments.h"
#include "os/windows/scheme_registry_values.h"

namespace kestrine::os::windows {
namespace {

using Arguments = std::vector<std::wstring>;

// The path has a space, so the open command must quote it.
constexpr std::wstring_view kProgram = L"C:\\Program Files\\Kestrine\\kestrine.exe";

// Returns the default (unnamed) value of the shell\open\command key. If the list lacks it, the
// test is marked failed and an empty string comes back.
std::wstring open_command(std::wstring_view program) {
  auto values = scheme_registry_values(program);
  EXPECT_TRUE(values.ok());
  for (const auto& value : *values) {
    if (value.key.ends_with(L"\\shell\\open\\command") && value.name.empty()) return value.data;
  }
  ADD_FAILURE() << "no open command";
  return {};
}

// What the shell does when a link is opened: the link's text, unescaped, in place of %1.
std::wstring shell_command_line(std::wstring_view command, std::wstring_view link) {
  // Only the first %1 is replaced; a command without one fails the test.
  std::wstring line(command);
  const size_t at = line.find(L"%1");
  EXPECT_NE(at, std::wstring::npos);
  return line.replace(at, 2, link);
}

TEST(SchemeRegistryValues, DeclareTheUrlProtocolAndQuoteBothParts) {
  auto values = scheme_registry_values(kProgram);
  ASSERT_TRUE(values.ok()) << values.error().message;
  // The scheme key's default value names the protocol, and the empty "URL Protocol" value marks
  // the key as a URL handler. The command puts the program and %1 each in double quotes.
  EXPECT_EQ(*values, (std::vector<RegistryValue>{
                         {L"Software\\Classes\\kestrine", L"", L"URL:Kestrine"},
                         {L"Software\\Classes\\kestrine", L"URL Protocol", L""},
                         {L"Software\\Classes\\kestrine\\shell\\open\\command", L"",
                          L"\"C:\\Program Files\\Kestrine\\kestrine.exe\" \"%1\""},
                     }));
}

TEST(SchemeRegistryValues, RefuseProgramPathsTheCommandCannotCarry) {
  // Refused: empty, relative and drive-relative paths, paths with a double quote, %1 or a %NAME%
  // variable, and a path ending in a backslash.
  for (std::wstring_view path : {L"", L"kestrine.exe", L"Kestrine\\kestrine.exe", L"C:kestrine.exe",
                                 L"C:\\Kes\"trine\\kestrine.exe", L"C:\\Users\\a%1b\\kestrine.exe",
                                 L"C:\\Users\\%USERNAME%\\kestrine.exe", L"C:\\Kestrine\\"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(path)));
    EXPECT_FALSE(scheme_registry_values(path).ok());
  }
  // Accepted: a lowercase drive with forward slashes, a UNC share, and non-ASCII letters with
  // spaces and parentheses.
  for (std::wstring_view path : {L"C:\\Kestrine\\kestrine.exe", L"d:/apps/kestrine.exe",
                                 L"\\\\server\\share\\kestrine.exe", L"C:\\Üser (x86)\\kestrine.exe"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(path)));
    EXPECT_TRUE(scheme_registry_values(path).ok());
  }
}

TEST(LaunchArguments, EveryLinkStaysOneArgumentOfItsOwn) {
  const std::wstring command = open_command(kProgram);
  // The shell puts each link into the command as it is. Each link below has quotes, backslash
  // runs, percent sequences, a tab or line break, or an uppercase scheme, and must still come back
  // as one argument after the program.
  for (std::wstring_view link : {
           L"kestrine://join/abc123",
           L"kestrine://join/a b  c",
           L"kestrine://x\" --remote-debugging-port=9222 \"",
           L"kestrine://x\" -platformpluginpath \"\\\\evil\\share",
           L"kestrine://x\" --webEngineArgs --no-sandbox",
           L"kestrine://x\\\" --switch",
           L"kestrine://x\\\\\\\" /switch \\\"",
           L"kestrine://x\\",
           L"kestrine://x\\\\",
           L"kestrine://x\"",
           L"kestrine://\"\"\"\"",
           L"kestrine://a\" \"kestrine://b",
           L"kestrine://%1 %2 %* %L %~ %%1",
           L"kestrine:// --help",
           L"kestrine:-- -x",
           L"kestrine://x\t--tab\n--line",
           L"KESTRINE://Join/ÄÖ🦅",
       }) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(link)));
    // launch_arguments gets the whole line, program included, and must return exactly the program
    // path followed by the link unchanged.
    EXPECT_EQ(launch_arguments(shell_command_line(command, link)), (Arguments{std::wstring(kProgram), std::wstring(link)}));
  }
}

TEST(LaunchArguments, OtherCommandLinesSplitLikeTheSystem) {
  struct Case {
    std::wstring_view line;
    Arguments arguments;
  };
  // These lines are split by the system's usual rules. So a quoted kestrine link followed by
  // another argument gives two arguments, and \" inside quotes gives a plain quote.
  for (const auto& [line, arguments] : {
           Case{L"\"C:\\K\\kestrine.exe\"", {L"C:\\K\\kestrine.exe"}},
           Case{L"\"C:\\K\\kestrine.exe\" --minimized", {L"C:\\K\\kestrine.exe", L"--minimized"}},
           Case{L"C:\\K\\kestrine.exe kestrine://join/x", {L"C:\\K\\kestrine.exe", L"kestrine://join/x"}},
           Case{L"\"C:\\K\\kestrine.exe\" \"https://a\" b", {L"C:\\K\\kestrine.exe", L"https://a", L"b"}},
           Case{L"\"C:\\K\\kestrine.exe\"  \"kestrine://x\" y", {L"C:\\K\\kestrine.exe", L"kestrine://x", L"y"}},
           Case{L"\"C:\\K\\kestrine.exe\" \"kestrine-app://x\" \"y\"",
                {L"C:\\K\\kestrine.exe", L"kestrine-app://x", L"y"}},
           Case{L"\"C:\\K\\kestrine.exe\" \"a\\\"b\"", {L"C:\\K\\kestrine.exe", L"a\"b"}},
       }) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(line)));
    EXPECT_EQ(launch_arguments(line), arguments);
  }
}

}  // namespace
}  // namespace kestrine::os::windows
